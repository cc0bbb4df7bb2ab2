#include "platform/window/iapplication.h"

#include "platform/resources/iresource.h"
#include "platform/window/qt/windowbridge.h"

using namespace platform::window;

ICurrentApplication& IApplication::current() {
    static ICurrentApplication* application = new ICurrentApplication;
    ensureApplication();
    return *application;
}

ICurrentApplication& ICurrentApplication::run() {
    runEventLoop();
    return *this;
}

Boolean ICurrentApplication::isRunning() const {
    return eventLoopRunning();
}

const IResourceLibrary& ICurrentApplication::userResourceLibrary() const {
    return resources ? *resources : IResourceLibrary::programResources();
}

ICurrentApplication& ICurrentApplication::setUserResourceLibrary(const IResourceLibrary* library) {
    resources = library;
    return *this;
}
