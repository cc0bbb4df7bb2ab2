/*
 * Shows the file chooser while the object is being constructed and keeps the paths it returns.
 * pressedOK is true exactly when at least one path came back.
 */
#include "platform/window/ifiledialog.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/dialogops.h"

IFileDialog::IFileDialog(IWindow*, IWindow* owner, const Settings& settings, const Style&)
    : files(platform::window::chooseFiles(platform::window::handleOf(owner), settings.dialogTitle,
                                          settings.okText, settings.initialName)) {
    ok = !files.empty();
}

IFileDialog::~IFileDialog() = default;

IString IFileDialog::fileName(unsigned long index) const {
    // An index past the last path gives an empty string.
    return index < files.size() ? files[index] : IString();
}
