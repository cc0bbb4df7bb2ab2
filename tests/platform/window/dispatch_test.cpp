// Messages through the handlers of a window and on to its default procedure;
// notifications of a control reaching its owner.

#include "windowtesting.h"

#include "platform/window/icontrolhandlers.h"
#include "platform/window/imenuhandler.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

using namespace windowtest;

namespace {

// A message number above WM_USER, which only these probes and the default procedure below respond
// to.
constexpr unsigned long WM_PROBE = WM_USER + 1;

// Writes its name into a shared trace and answers as told.
class Probe : public IHandler {
public:
    Probe(std::string& trace, char name, bool handles)
        : trace(trace), name(name), handles(handles) {}
    // Appends its name for every probe it is asked about, but sets a result only when it handles
    // it. The return value tells dispatch whether to stop.
    Boolean dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() != WM_PROBE)
            return false;
        trace += name;
        if (handles)
            event.setResult(static_cast<unsigned long>(name));
        return handles;
    }
    std::string& trace;
    char name;
    bool handles;
};

class Recorded : public TestWindow {
public:
    using TestWindow::TestWindow;
    // Reached only when no handler returned true; it marks 'D' and answers 99, so a test can see
    // that the event fell through.
    Boolean defaultProcedure(IEvent& event) override {
        if (event.eventId() == WM_PROBE) {
            trace += 'D';
            event.setResult(99ul);
            return true;
        }
        return TestWindow::defaultProcedure(event);
    }
    std::string trace;
};

// Handlers are asked from the last attached to the first. A disabled handler is skipped, and the
// first one that returns true ends the walk.
TEST(Dispatch, LastAttachedFirstDisabledSkippedFirstTrueStops) {
    TestFrame frame;
    Recorded window(&frame, &frame);
    std::string& trace = window.trace;
    Probe a(trace, 'a', true), b(trace, 'b', false), c(trace, 'c', true);
    a.handleEventsFor(&window);
    b.handleEventsFor(&window);
    c.handleEventsFor(&window);

    EXPECT_EQ(LONGFROMMR(window.sendEvent(WM_PROBE)), unsigned('c'));
    EXPECT_EQ(trace, "c");

    trace.clear();
    c.disable();
    // With c disabled, b is asked first and declines, then a answers: "ba".
    EXPECT_EQ(LONGFROMMR(window.sendEvent(WM_PROBE)), unsigned('a'));
    EXPECT_EQ(trace, "ba");

    trace.clear();
    a.stopHandlingEventsFor(&window);
    // With a detached and c still disabled, b declines and the event reaches the default
    // procedure.
    EXPECT_EQ(LONGFROMMR(window.sendEvent(WM_PROBE)), 99u) << "nobody handled it: the default";
    EXPECT_EQ(trace, "bD");

    trace.clear();
    c.enable();
    // Once enabled again, c keeps its place at the front of the chain.
    EXPECT_EQ(LONGFROMMR(window.sendEvent(WM_PROBE)), unsigned('c'));
    EXPECT_EQ(trace, "c");
}

// The probe is destroyed at the end of the block while still attached; afterwards only the default
// procedure answers.
TEST(Dispatch, HandlerThatGoesAwayWhileAttachedIsNoLongerAsked) {
    TestFrame frame;
    Recorded window(&frame, &frame);
    {
        Probe gone(window.trace, 'g', true);
        gone.handleEventsFor(&window);
    }
    EXPECT_EQ(LONGFROMMR(window.sendEvent(WM_PROBE)), 99u);
    EXPECT_EQ(window.trace, "D");
}

// A handler that detaches the one asked after it, while the event is on its way.
class Detacher : public IHandler {
public:
    Detacher(IHandler& victim, IWindow& window) : victim(victim), window(window) {}
    Boolean dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() == WM_PROBE)
            victim.stopHandlingEventsFor(&window);
        return false;
    }
    IHandler& victim;
    IWindow& window;
};

// The detacher is attached last, so it is asked first and removes the victim before the victim's
// turn comes.
TEST(Dispatch, HandlerDetachedDuringDispatchIsSkipped) {
    TestFrame frame;
    Recorded window(&frame, &frame);
    Probe victim(window.trace, 'v', true);
    Detacher detacher(victim, window);
    victim.handleEventsFor(&window);
    detacher.handleEventsFor(&window);
    window.sendEvent(WM_PROBE);
    EXPECT_EQ(window.trace, "D");
}

// An accelerator command with id 1117 and a system command from a menu each land in their own
// list, and the command answers 0.
TEST(Dispatch, CommandsAndSystemCommandsReachTheCommandHandler) {
    TestFrame frame;
    CommandLog log(false);
    log.handleEventsFor(&frame);
    EXPECT_EQ(LONGFROMMR(frame.sendEvent(WM_COMMAND, MPFROMSHORT(1117),
                                         MPFROM2SHORT(CMDSRC_ACCELERATOR, 0))),
              0u);
    frame.sendEvent(WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), MPFROM2SHORT(CMDSRC_MENU, 0));
    EXPECT_EQ(log.commands, std::vector<unsigned long>{1117});
    EXPECT_EQ(log.sources, std::vector{ICommandEvent::accelerator});
    EXPECT_EQ(log.systemCommands, std::vector<unsigned long>{SC_MOVE});
}

// Unlike the shared SelectLog, this one also records the control window and answers as told;
// handles is public so a test can switch it.
class SelectLog : public ISelectHandler {
public:
    explicit SelectLog(bool handles) : handles(handles) {}
    std::vector<unsigned long> ids;
    std::vector<IWindow*> controls;
    bool handles;

protected:
    Boolean selected(IControlEvent& event) override {
        ids.push_back(event.controlId());
        controls.push_back(event.controlWindow());
        // The result is 1 when handled, and that value reaches the caller of notifyOwner.
        event.setResult(handles);
        return handles;
    }
};

// The notification goes first to the button's own handlers, then to the canvas, which has no
// select handler and passes it on, and then to the frame.
TEST(Dispatch, NotificationGoesToTheControlFirstThenUpTheOwnerChain) {
    TestFrame frame;
    TestWindow canvas(&frame, &frame, 0, WC_CANVAS);
    TestWindow button(&canvas, &canvas, 1503, WC_BUTTON);
    SelectLog onButton(false), onFrame(true);
    onButton.handleEventsFor(&button);
    onFrame.handleEventsFor(&frame);

    MRESULT result = platform::window::notifyOwner(button.handle(), BN_CLICKED);
    EXPECT_EQ(onButton.ids, std::vector<unsigned long>{1503});
    EXPECT_EQ(onFrame.ids, std::vector<unsigned long>{1503}) << "the canvas passed it on";
    EXPECT_EQ(onFrame.controls, std::vector<IWindow*>{&button});
    // The 1 is the result set by onFrame, since onButton declined.
    EXPECT_EQ(LONGFROMMR(result), 1u);

    // Now the button's handler stops the notification, so the frame's list stays at one entry.
    onButton.handles = true;
    platform::window::notifyOwner(button.handle(), BN_CLICKED);
    EXPECT_EQ(onFrame.ids.size(), 1u) << "handled at the control, the owner does not see it";
}

TEST(Dispatch, NotificationCodesCountOnlyForTheirWindowClass) {
    TestFrame frame;
    TestWindow field(&frame, &frame, 1101, WC_ENTRYFIELD);
    SelectLog log(true);
    log.handleEventsFor(&frame);
    // EN_SETFOCUS has the number of BN_CLICKED.
    platform::window::notifyOwner(field.handle(), EN_SETFOCUS);
    // The sender is an entry field, so the same code is not read as a click, and the frame's
    // select handler is not called.
    EXPECT_TRUE(log.ids.empty());
}

class PopUpLog : public IMenuHandler {
public:
    std::vector<IPoint> points;
    std::vector<IWindow*> windows;

protected:
    // Records the point and the window of the request and reports it as handled.
    Boolean makePopUpMenu(IMenuEvent& event) override {
        points.push_back(event.mousePosition());
        windows.push_back(event.window());
        event.setResult(true);
        return true;
    }
};

TEST(Dispatch, PopUpRequestReachesTheHandlerOfTheWindowUnderThePointer) {
    TestFrame frame;
    frame.show();
    TestWindow canvas(&frame, &frame, 0, WC_CANVAS);
    canvas.moveSizeTo(IRectangle(0, 0, 200, 100));
    TestWindow inner(&canvas, &canvas);
    inner.moveSizeTo(IRectangle(10, 10, 50, 50));
    PopUpLog log;
    log.handleEventsFor(&canvas);

    // Over the canvas itself: the point in its coordinates, y up.
    QContextMenuEvent overCanvas(QContextMenuEvent::Mouse, QPoint(30, 20),
                                 canvas.widget()->mapToGlobal(QPoint(30, 20)));
    QCoreApplication::sendEvent(canvas.widget(), &overCanvas);
    ASSERT_EQ(log.points.size(), 1u);
    // The y axis is flipped in the canvas's coordinates: on a canvas 100 pixels high, row 20 from
    // the top becomes 100 - 1 - 20 = 79.
    EXPECT_EQ(log.points[0], IPoint(30, 100 - 1 - 20));

    // Over a child without a menu handler: its owner, the canvas, gets it.
    QContextMenuEvent overInner(QContextMenuEvent::Mouse, QPoint(5, 5),
                                inner.widget()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(inner.widget(), &overInner);
    ASSERT_EQ(log.windows.size(), 2u);
    // The recorded window is the canvas, the owner that holds the handler, not the inner window
    // that was under the pointer.
    EXPECT_EQ(log.windows[1], &canvas);
}

} // namespace
