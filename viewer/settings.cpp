/*
 * Keeps the window's geometry, split layout, directories and file mask in one profile section:
 * readSettings restores them during construction, and saveSettings writes them when the system
 * menu's Close command arrives.
 */
#include "viewer/mainwindow.h"

#include "platform/window/isystemmenu.h"

namespace {
const char* const kApplication = "ZELTOR Main Window";
}

void MainWindow::readSettings() {
    profile.setDefaultApplicationName(kApplication);
    // Only x1 is checked; without it nothing was saved yet and the constructor's defaults stay.
    if (!profile.containsKeyName("x1"))
        return;

    const Coord y2 = profile.integerWithKey("y2");
    const Coord x2 = profile.integerWithKey("x2");
    const Coord y1 = profile.integerWithKey("y1");
    const Coord x1 = profile.integerWithKey("x1");
    // Minimum and maximum order the corners, so x1 500 with x2 100 still gives a rectangle from
    // 100 to 500.
    const IPair corner1(x1, y1), corner2(x2, y2);
    moveSizeTo(IRectangle(corner1.minimum(corner2), corner1.maximum(corner2)));

    showVertical(profile.integerWithKey("vertical"));

    splitCanvas.setSplitWindowPercentage(&sourceViewPort, profile.integerWithKey("split size 1"));
    splitCanvas.setSplitWindowPercentage(&destinationViewPort,
                                         profile.integerWithKey("split size 2"));

    loadDirectory = profile.elementWithKey("load directory");
    saveDirectory = profile.elementWithKey("save directory");
    fileMask = profile.elementWithKey("filemask");
}

void MainWindow::saveSettings() {
    // A minimized or maximized frame saves its restore rectangle, so the next start opens at the
    // normal size.
    const IRectangle frame = (isMinimized() || isMaximized()) ? restoreRect() : rect();
    profile.setDefaultApplicationName(kApplication);
    // The ten keys reach the file together: a kill or a failure part of the
    // way leaves the file as it was.
    IProfile::WriteBatch batch(profile);
    profile.addOrReplaceElementWithKey("x1", static_cast<long>(frame.minX()))
        .addOrReplaceElementWithKey("y1", static_cast<long>(frame.minY()))
        .addOrReplaceElementWithKey("x2", static_cast<long>(frame.maxX()))
        .addOrReplaceElementWithKey("y2", static_cast<long>(frame.maxY()))
        .addOrReplaceElementWithKey(
            "split size 1", static_cast<long>(splitCanvas.splitWindowPercentage(&sourceViewPort)))
        .addOrReplaceElementWithKey(
            "split size 2",
            static_cast<long>(splitCanvas.splitWindowPercentage(&destinationViewPort)))
        .addOrReplaceElementWithKey("vertical", (splitCanvas.extendedStyle() &
                                                 ISplitCanvas::vertical.asExtendedUnsignedLong())
                                                    ? 1L
                                                    : 0L)
        .addOrReplaceElementWithKey("load directory", loadDirectory)
        .addOrReplaceElementWithKey("save directory", saveDirectory)
        .addOrReplaceElementWithKey("filemask", fileMask);
    batch.commit();
}

Boolean MainWindow::systemCommand(ICommandEvent& event) {
    // Only this system-menu command saves; returning false lets default processing go on, so the
    // close still happens.
    if (event.commandId() == ISystemMenu::idClose)
        saveSettings();
    event.setResult(false);
    return false;
}
