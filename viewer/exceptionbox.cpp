/*
 * Reports an exception through its text(0) in an OK-only, system-modal error box over the desktop.
 */
#include "viewer/exceptionbox.h"

#include "platform/base/iexception.h"
#include "platform/window/imessagebox.h"
#include "platform/window/iwindow.h"

void showExceptionBox(const IException& exception) {
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("ZELTOR - Exception Error!");
    box.show(exception.text(0),
             IMessageBox::defButton1 | IMessageBox::okButton | IMessageBox::errorIcon |
                 IMessageBox::moveable | IMessageBox::systemModal,
             0);
}
