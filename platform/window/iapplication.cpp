/*
 * Keeps one application object for the whole process and passes its event-loop calls on to the
 * window engine.
 */
#include "platform/window/iapplication.h"

#include "platform/resources/iresource.h"
#include "platform/window/qt/windowops.h"

namespace engine = platform::window;

ICurrentApplication& IApplication::current() {
    static ICurrentApplication* application = new ICurrentApplication;
    engine::ensureApplication();
    return *application;
}

ICurrentApplication& ICurrentApplication::run() {
    engine::runEventLoop();
    return *this;
}

Boolean ICurrentApplication::isRunning() const {
    return engine::eventLoopRunning();
}

const IResourceLibrary& ICurrentApplication::userResourceLibrary() const {
    // A null pointer picks the program's resources; it is null until setUserResourceLibrary is
    // first called, and again after that call is given null.
    return resources ? *resources : IResourceLibrary::programResources();
}

ICurrentApplication& ICurrentApplication::setUserResourceLibrary(const IResourceLibrary* library) {
    resources = library;
    return *this;
}
