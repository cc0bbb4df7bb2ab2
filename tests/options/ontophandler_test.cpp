/*
 * Checks OnTopHandler, which reacts to the WM_VRNENABLED notice that covering a frame brings. Two
 * probes sit on the same windows. CountingOnTop counts each call that reaches the handler's
 * reaction. Recorder counts every event it is offered and stamps the result 7 on it. The tests
 * expect the handler to attach only to frames and to pass every event on. They also expect it to
 * keep two kept-on-top frames from raising each other without end, and to leave the notification
 * on until stopHandlingEventsFor is called for the frame.
 */
#include "options/ontophandler.h"

#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/ievent.h"
#include "platform/window/iframewindow.h"
#include "platform/window/istatictext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the notices that reach the handler's reaction.
class CountingOnTop : public OnTopHandler {
public:
    // Bumped before the base reaction runs. Tests reset it to 0 after show(), which already brings
    // notices.
    int raises = 0;

protected:
    Boolean visibleRegionEnabled(IEvent& event) override {
        ++raises;
        return OnTopHandler::visibleRegionEnabled(event);
    }
};

// Sees every event that reaches it and answers with a result of its own.
class Recorder : public IHandler {
public:
    // notices counts WM_VRNENABLED and others counts every other id; both include events that
    // arrive while another handler is still at work.
    int notices = 0;
    int others = 0;
    Boolean dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() == WM_VRNENABLED)
            ++notices;
        else
            ++others;
        // The 7 becomes what sendEvent returns, so a 7 there shows the event got this far;
        // returning false lets dispatch go on.
        event.setResult(7ul);
        return false;
    }
};

// A frame from template 0 of the user resource library, with a dialog border, placed but not yet
// shown.
std::unique_ptr<IFrameWindow> frameAt(const IRectangle& rect) {
    auto frame = std::make_unique<IFrameWindow>(
        IResourceId(0, IApplication::current().userResourceLibrary()), IFrameWindow::dialogBorder);
    frame->moveSizeTo(rect);
    return frame;
}

// The two rectangles overlap, so a frame at over covers part of one at below, and that covering is
// what brings the lower one a notice.
const IRectangle below(100, 100, 400, 300);
const IRectangle over(200, 150, 500, 350);

} // namespace

TEST(OnTopHandler, AttachesToFramesOnly) {
    auto frame = frameAt(below);
    IStaticText text(0, frame.get(), frame.get());
    CountingOnTop handler;
    handler.handleEventsFor(&text);
    // Neither a static text nor the desktop is a frame, so the notice sent to the text must not
    // reach the reaction.
    handler.handleEventsFor(IWindow::desktopWindow());
    text.sendEvent(WM_VRNENABLED);
    EXPECT_EQ(handler.raises, 0);

    handler.handleEventsFor(frame.get());
    frame->sendEvent(WM_VRNENABLED);
    EXPECT_EQ(handler.raises, 1);
}

TEST(OnTopHandler, StopHandlingLeavesNonFramesAlone) {
    auto frame = frameAt(below);
    IStaticText text(0, frame.get(), frame.get());
    CountingOnTop handler;
    // The base IHandler::handleEventsFor attaches the handler to the text anyway; the test expects
    // stopHandlingEventsFor to leave such a window attached, hence one raise.
    handler.IHandler::handleEventsFor(&text);
    handler.stopHandlingEventsFor(&text);
    text.sendEvent(WM_VRNENABLED);
    EXPECT_EQ(handler.raises, 1);
}

TEST(OnTopHandler, CoveringTheFrameRaisesItWithoutMovingOrActivatingIt) {
    auto banner = frameAt(below);
    CountingOnTop handler;
    handler.handleEventsFor(banner.get());
    banner->show();
    const IRectangle before = banner->rect();

    auto other = frameAt(over);
    other->show();
    // Covering the banner and taking the focus: the banner must be raised without being moved or
    // given the focus.
    other->setFocus();
    EXPECT_GE(handler.raises, 1);
    EXPECT_EQ(banner->rect(), before);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(banner->hasFocus());
    EXPECT_TRUE(handler.isEnabled());
}

TEST(OnTopHandler, NeverConsumesAnEvent) {
    auto frame = frameAt(below);
    Recorder earlier; // asked after the handler
    earlier.handleEventsFor(frame.get());
    CountingOnTop handler;
    handler.handleEventsFor(frame.get());

    IEvent command(frame->handle(), WM_COMMAND);
    // Asked directly, the handler returns false for a command and writes no result, so 0 remains.
    EXPECT_FALSE(handler.dispatchHandlerEvent(command));
    EXPECT_EQ(command.resultAsLong(), 0u);

    // Both calls return the Recorder's 7, so the handler consumed neither the notice nor the
    // command; only the notice reached the reaction.
    EXPECT_EQ(LONGFROMMR(frame->sendEvent(WM_VRNENABLED)), 7u);
    EXPECT_EQ(LONGFROMMR(frame->sendEvent(WM_COMMAND, MPFROMSHORT(999))), 7u);
    EXPECT_EQ(handler.raises, 1);
    EXPECT_EQ(earlier.notices, 1);
    EXPECT_EQ(earlier.others, 1);
}

TEST(OnTopHandler, TwoFramesKeptOnTopDoNotRaiseEachOtherForever) {
    // Raising one covers the other, whose raise covers the first again: the
    // first must not hear of it while it raises itself.
    auto first = frameAt(below);
    auto second = frameAt(over);
    CountingOnTop firstHandler, secondHandler;
    Recorder firstNotices;
    firstNotices.handleEventsFor(first.get());
    firstHandler.handleEventsFor(first.get());
    secondHandler.handleEventsFor(second.get());
    first->show();
    second->show();
    // Showing the frames already brings notices; counting starts from zero here so the checks see
    // only what the next notice causes.
    firstHandler.raises = secondHandler.raises = firstNotices.notices = 0;

    // First's raise covers second, and second's raise covers first again. That second notice
    // reaches the Recorder (2) but not firstHandler's reaction (still 1), which ends the loop.
    first->sendEvent(WM_VRNENABLED);
    EXPECT_EQ(firstHandler.raises, 1);
    EXPECT_EQ(secondHandler.raises, 1);
    EXPECT_EQ(firstNotices.notices, 2); // the second one arrived during the raise
    EXPECT_TRUE(firstHandler.isEnabled());
    EXPECT_TRUE(secondHandler.isEnabled());
}

TEST(OnTopHandler, OnlyStoppingSwitchesTheNotificationOff) {
    auto banner = frameAt(below);
    Recorder notices;
    notices.handleEventsFor(banner.get());
    banner->show();
    {
        // Destroyed at the end of the block without stopHandlingEventsFor; the test expects the
        // frame to keep getting notices after that.
        OnTopHandler handler;
        handler.handleEventsFor(banner.get());
    }
    auto other = frameAt(over);
    other->show();
    EXPECT_GE(notices.notices, 1);

    OnTopHandler handler;
    handler.handleEventsFor(banner.get());
    // Stopping switches them off: hiding and showing the cover then brings the Recorder none.
    handler.stopHandlingEventsFor(banner.get());
    notices.notices = 0;
    other->hide();
    other->show();
    EXPECT_EQ(notices.notices, 0);
}
