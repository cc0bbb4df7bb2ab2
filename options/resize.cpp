/*
 * Implements the resize dialog. The constructor binds each member control to its template id,
 * attaches this window as the handler of the controls' selection, focus, spin and command events,
 * and fills them through readSettings. Selection, focus and spin events all end in
 * validateControls, which chooses between Custom and Previous sizes and refreshes the new size's
 * proportion text. ratioMode (nonzero for ratios, 0 for angles) decides which text each field
 * shows; command toggles it, saves on OK and dismisses. getNewSize reads whichever radio button is
 * selected, and sizetexts formats the texts, angles with the main window's decimal separator.
 */
#include "options/resize.h"

#include "options/sizetexts.h"
#include "platform/gpi/igbitmap.h"
#include "platform/profile/iprofile.h"
#include "viewer/mainwindow.h"

namespace {
constexpr unsigned long dialogId = 105;
constexpr const char* applicationName = "ZELTOR Resize";

// okId and cancelId double as the codes command passes to dismiss; the others are the template ids
// the member controls are bound to.
enum ControlId : unsigned long {
    okId = 1,
    cancelId = 2,
    ratioId = 1500,
    sourceRatioId = 1501,
    newRatioId = 1502,
    customId = 1503,
    previousSizesId = 1504,
    widthId = 1505,
    heightId = 1506,
    keepProportionalId = 1507,
    previous1Id = 1508,
    previous2Id = 1509,
    previous3Id = 1510,
};

constexpr const char* ratioText = "R~atio";
constexpr const char* angleText = "~Angle";
// The upper bound has four digits, matching the entry limit that spinDigits sets.
const IRange spinRange(1, 9999);
constexpr unsigned long spinDigits = 4;

// Stored labels keep their text but not the '~' before the mnemonic digit.
IString withoutMnemonic(IString label) {
    // Turns "~1  640x480" into "1  640x480"; readSettings puts the '~' back in front when it loads
    // the label.
    return label.stripLeading('~');
}
} // namespace

// flyOverHelp takes flyText's address, which works because flyText is declared, and so built,
// first; ratioMode starts at 1, which is ratio mode.
ResizeWindow::ResizeWindow(MainWindow* mainWindow, IProfile& profile)
    : IFrameWindow(dialogId, IFrameWindow::dialogResource), flyText(0, this),
      flyOverHelp(&flyText, 100, 500), mainWindow(mainWindow), profile(&profile), ratioMode(1),
      ratioButton(ratioId, this), sourceRatioField(sourceRatioId, this),
      newRatioField(newRatioId, this), customButton(customId, this),
      previousSizesButton(previousSizesId, this), widthSpin(widthId, this),
      heightSpin(heightId, this), keepProportionalBox(keepProportionalId, this),
      previous1Button(previous1Id, this), previous2Button(previous2Id, this),
      previous3Button(previous3Id, this) {
    setOwner(mainWindow);
    widthSpin.setRange(spinRange).setLimit(spinDigits);
    heightSpin.setRange(spinRange).setLimit(spinDigits);

    // The dialog is its own handler for every kind of event, so the overrides below receive them;
    // the destructor detaches each one again.
    ISelectHandler::handleEventsFor(&keepProportionalBox);
    ISelectHandler::handleEventsFor(&previous1Button);
    ISelectHandler::handleEventsFor(&previous2Button);
    ISelectHandler::handleEventsFor(&previous3Button);
    ISelectHandler::handleEventsFor(&customButton);
    ISelectHandler::handleEventsFor(&previousSizesButton);
    IFocusHandler::handleEventsFor(&widthSpin);
    IFocusHandler::handleEventsFor(&heightSpin);
    ISpinHandler::handleEventsFor(&widthSpin);
    ISpinHandler::handleEventsFor(&heightSpin);
    ICommandHandler::handleEventsFor(this);
    flyOverHelp.handleEventsFor(this);

    // Runs after every handler is attached, because its clicks take effect only through the
    // command and select notifications they trigger.
    readSettings();
}

ResizeWindow::~ResizeWindow() {
    ISelectHandler::stopHandlingEventsFor(&keepProportionalBox);
    ISelectHandler::stopHandlingEventsFor(&previous1Button);
    ISelectHandler::stopHandlingEventsFor(&previous2Button);
    ISelectHandler::stopHandlingEventsFor(&previous3Button);
    ISelectHandler::stopHandlingEventsFor(&customButton);
    ISelectHandler::stopHandlingEventsFor(&previousSizesButton);
    IFocusHandler::stopHandlingEventsFor(&widthSpin);
    IFocusHandler::stopHandlingEventsFor(&heightSpin);
    ISpinHandler::stopHandlingEventsFor(&widthSpin);
    ISpinHandler::stopHandlingEventsFor(&heightSpin);
    ICommandHandler::stopHandlingEventsFor(this);
    flyOverHelp.stopHandlingEventsFor(this);
}

ResizeWindow& ResizeWindow::readSettings() {
    profile->setDefaultApplicationName(applicationName);
    // Only the first key is tested: once it is there, a missing later key
    // is a damaged profile and fails the dialog.
    if (profile->containsKeyName("Ratio")) {
        ratioMode = profile->integerWithKey("Ratio");
        keepProportionalBox.select(profile->integerWithKey("Keep Proportional") != 0);
        // saveSettings stored the label without its '~', so it is prefixed again to restore the
        // mnemonic.
        previous1Button.setText(IString("~") + profile->elementWithKey("Previous 1"));
        previous2Button.setText(IString("~") + profile->elementWithKey("Previous 2"));
        previous3Button.setText(IString("~") + profile->elementWithKey("Previous 3"));
    }

    // A dimension beyond the spin range is refused and the old value stays.
    const ISize source = sourceSize();
    widthSpin.spinTo(source.width(), true);
    heightSpin.spinTo(source.height(), true);

    // Any nonzero stored value means ratio mode. For 0 the mode is first set to 1 because command
    // toggles it, so the click leaves it at 0.
    if (ratioMode == 0) {
        // The switch's own command turns the dialog into angle mode.
        ratioMode = 1;
        ratioButton.click();
        newRatioField.setText(calcAngle(getNewSize()));
    } else {
        sourceRatioField.setText(calcRatio(source));
        newRatioField.setText(calcRatio(getNewSize()));
    }

    // Selects the first preset and, through its notification, Previous sizes.
    previous1Button.click();
    return *this;
}

ResizeWindow& ResizeWindow::saveSettings() {
    profile->setDefaultApplicationName(applicationName);
    // The five keys reach the profile only at commit; a throwing write skips the commit.
    IProfile::WriteBatch batch(*profile);
    profile->addOrReplaceElementWithKey("Ratio", ratioMode);
    profile->addOrReplaceElementWithKey("Keep Proportional",
                                        keepProportionalBox.isSelected() ? 1L : 0L);
    profile->addOrReplaceElementWithKey("Previous 1", withoutMnemonic(previous1Button.text()));
    profile->addOrReplaceElementWithKey("Previous 2", withoutMnemonic(previous2Button.text()));
    profile->addOrReplaceElementWithKey("Previous 3", withoutMnemonic(previous3Button.text()));
    batch.commit();
    return *this;
}

// A spin or the proportional box selects Custom and a preset selects Previous sizes, so getNewSize
// reads the control just touched; any other id, such as lostFocus's 0, only refreshes the text.
ResizeWindow& ResizeWindow::validateControls(const int controlId) {
    switch (controlId) {
    case widthId:
    case heightId:
    case keepProportionalId:
        customButton.select();
        break;
    case previous1Id:
    case previous2Id:
    case previous3Id:
        previousSizesButton.select();
        break;
    default:
        break;
    }
    const ISize size = getNewSize();
    newRatioField.setText(ratioMode ? calcRatio(size) : calcAngle(size));
    return *this;
}

ISize ResizeWindow::getNewSize() const {
    // Custom is checked first, so whichever preset is marked underneath it is ignored while Custom
    // is selected.
    if (customButton.isSelected())
        return ISize(static_cast<Coord>(widthSpin.value()), static_cast<Coord>(heightSpin.value()));
    IString label;
    if (previous1Button.isSelected())
        label = previous1Button.text();
    else if (previous2Button.isSelected())
        label = previous2Button.text();
    else if (previous3Button.isSelected())
        label = previous3Button.text();
    // A label such as "~3  1024x768" gives 1024 by 768.
    return sizetexts::presetSize(label);
}

IString ResizeWindow::calcRatio(const IPair size) const {
    return sizetexts::ratio(size);
}

IString ResizeWindow::calcAngle(const IPair size) const {
    return sizetexts::angle(size, mainWindow->decimalSeparator);
}

Boolean ResizeWindow::command(ICommandEvent& event) {
    switch (event.commandId()) {
    case okId:
        // A failed write leaves the dialog open.
        saveSettings();
        dismiss(okId);
        break;
    case cancelId:
        dismiss(cancelId);
        break;
    case ratioId:
        // Toggles between 1 and 0 whatever the stored value was, so a profile's 5 becomes 0 on the
        // first switch.
        ratioMode = ratioMode ? 0 : 1;
        showRatioMode();
        break;
    default:
        event.setResult(false);
        return false;
    }
    event.setResult(true);
    return true;
}

// With a 640 by 480 source, ratio mode shows 4:3 in the source field and angle mode the diagonal's
// angle of about 36.87 degrees.
void ResizeWindow::showRatioMode() {
    const ISize source = sourceSize(), size = getNewSize();
    ratioButton.setText(ratioMode ? ratioText : angleText);
    sourceRatioField.setText(ratioMode ? calcRatio(source) : calcAngle(source));
    newRatioField.setText(ratioMode ? calcRatio(size) : calcAngle(size));
}

Boolean ResizeWindow::selected(IControlEvent& event) {
    validateControls(static_cast<int>(event.controlId()));
    event.setResult(true);
    return true;
}

Boolean ResizeWindow::gotFocus(IControlEvent& event) {
    validateControls(static_cast<int>(event.controlId()));
    event.setResult(true);
    return true;
}

Boolean ResizeWindow::lostFocus(IControlEvent& event) {
    // Passes 0, which no case matches: leaving a spin refreshes the proportion text but changes no
    // selection.
    validateControls(0);
    event.setResult(true);
    return true;
}

Boolean ResizeWindow::spinEnded(IControlEvent& event) {
    validateControls(static_cast<int>(event.controlId()));
    event.setResult(true);
    return true;
}

// Without an image the source counts as 0 by 0, which both spin buttons refuse.
ISize ResizeWindow::sourceSize() const {
    const IGBitmap* source = mainWindow->sourceBitmap;
    return source ? source->size() : ISize();
}
