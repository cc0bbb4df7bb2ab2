#pragma once
// What the window tests share: a small resource library, a plain window
// class made through the bridge, handlers that record what they see, and
// ways to let the user-interface thread run.

#include "platform/resources/iresource.h"
#include "platform/window/icommandhandler.h"
#include "platform/window/iframewindow.h"
#include "platform/window/qt/windowbridge.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace windowtest {

// Menu and accelerator table 10, dialog templates 20 (a dialog with a
// default push button), 21 (placed from the mouse pointer) and strings.
const IResourceLibrary& resources();

// Lets queued messages and deferred deletions happen.
void pump();
// Runs the user-interface thread's events until the condition holds or the
// time is up; returns the condition.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);

// A plain child window: a QWidget registered under a handle, as a control
// class makes its window.
class TestWindow : public IWindow {
public:
    TestWindow(IWindow* parent, IWindow* owner, unsigned long id = 0,
               WindowClass windowClass = WC_STATIC);
    QWidget* widget() const { return platform::window::widgetOf(handle()); }
};

// A top-level frame with title bar and system menu, 300 x 200 at (100, 100).
class TestFrame : public IFrameWindow {
public:
    explicit TestFrame(const Style& style = titleBar | systemMenu | sizingBorder);
    ~TestFrame() override;
    QWidget* widget() const { return platform::window::widgetOf(handle()); }
    bool* deleted = nullptr; // set when the object goes
};

// Records the command ids it sees and answers with a fixed verdict.
class CommandLog : public ICommandHandler {
public:
    explicit CommandLog(bool handles = true) : handles(handles) {}
    std::vector<unsigned long> commands, systemCommands;
    std::vector<ICommandEvent::Source> sources;
    bool handles;

protected:
    Boolean command(ICommandEvent& event) override {
        commands.push_back(event.commandId());
        sources.push_back(event.source());
        event.setResult(handles);
        return handles;
    }
    Boolean systemCommand(ICommandEvent& event) override {
        systemCommands.push_back(event.commandId());
        return handles;
    }
};

} // namespace windowtest
