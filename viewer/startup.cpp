/*
 * Starts the program: shows a banner while the main window is built, then gives focus either to
 * the verse frame, owned by the main window, or to the main window, closes the banner and runs the
 * event loop.
 */
#include "viewer/startup.h"

#include "options/banner.h"
#include "platform/base/iexception.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/iframewindow.h"
#include "viewer/exceptionbox.h"
#include "viewer/mainwindow.h"

namespace {

bool isVerseSecond(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds since local midnight, whose value modulo 60 is the seconds field, so 14:03:25 gives
    // 50605 and true.
    long s = local.tm_sec + 60L * (local.tm_min + 60L * local.tm_hour);
    s = s >= 0 ? s % 86400 : 86400 - ((-s) % 86400);
    return s % 60 == 25;
}

} // namespace

int startZeltor(const Clock& clock) {
    int exitCode = 0;
    try {
        BannerWindow* banner = new BannerWindow();
        MainWindow* mainWindow = new MainWindow();
        mainWindow->show(true);

        if (isVerseSecond(clock())) {
            auto* verse = new IFrameWindow(
                IResourceId(104, IApplication::current().userResourceLibrary()),
                IWindow::desktopWindow(), mainWindow, IFrameWindow::dialogResource);
            verse->setAutoDeleteObject(true).setAutoDestroyWindow(false).show(true).setFocus();
        } else {
            mainWindow->setFocus();
        }

        banner->close();
        IApplication::current().run();
    } catch (IException& exception) {
        showExceptionBox(exception);
        exitCode = -1;
    }
    return exitCode;
}
