// Windows: coordinates with y up, the life of a window and its object, the
// event loop, and calls from other threads.

#include "windowtesting.h"

#include "platform/base/iexception.h"
#include "platform/window/classsupport.h"
#include "platform/window/guithread.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/wincalls.h"

#include <QCursor>
#include <QEvent>
#include <QFontInfo>
#include <QPalette>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace windowtest;

namespace {

// Gives the desktop height that turns the y-up coordinates of the windows into Qt's top-down ones.
int screenHeight() {
    return platform::window::desktopGeometry().height();
}

// Turns an IFont into the QFont that the platform would use, so that Qt can report which face it
// actually resolves.
QFont qtFont(const IFont& font) {
    return platform::window::toQFont(platform::window::fontSpecOf(font));
}

// The rectangle is given as left, bottom, right, top, so Qt sees a top of screen height minus 300
// and a size of 300 by 200. On a 1080-row screen the top is 780.
TEST(Coordinates, FrameOnTheDesktopCountsUpFromTheScreensBottom) {
    TestFrame frame;
    EXPECT_EQ(frame.rect(), IRectangle(100, 100, 400, 300));
    EXPECT_EQ(frame.widget()->geometry(), QRect(100, screenHeight() - 300, 300, 200));

    // The bottom of a QRect is its top plus its height minus one, so a frame standing on y 0 ends
    // on the screen's last row.
    frame.moveTo(IPoint(10, 0));
    EXPECT_EQ(frame.widget()->geometry().bottom(), screenHeight() - 1) << "y 0 is the bottom row";
    frame.sizeTo(ISize(100, 50));
    EXPECT_EQ(frame.rect(), IRectangle(10, 0, 110, 50)) << "sizing keeps the lower-left corner";
    // The desktop window has the same height as the screen, so the y-up origin is the screen's
    // bottom edge.
    EXPECT_EQ(IWindow::desktopWindow()->rect().height(), screenHeight());
}

TEST(Coordinates, ChildKeepsItsPlaceAboveTheParentsBottomEdge) {
    TestFrame frame;
    TestWindow child(&frame, &frame);
    child.moveSizeTo(IRectangle(10, 20, 60, 40));
    // In a parent 200 high, a child whose top is at 40 lies at Qt y 200 - 40 = 160, with a size of
    // 50 by 20.
    EXPECT_EQ(child.widget()->geometry(), QRect(10, 200 - 40, 50, 20));
    EXPECT_EQ(child.position(), IPoint(10, 20));

    // The child's y-up rectangle stays the same when the parent's height changes. Its Qt y is
    // worked out again: 250 - 40 = 210.
    frame.sizeTo(ISize(300, 250));
    EXPECT_EQ(child.rect(), IRectangle(10, 20, 60, 40));
    EXPECT_EQ(child.widget()->geometry().y(), 250 - 40);
}

TEST(Coordinates, PointerAndPointsOfAWindow) {
    TestFrame frame;
    frame.show();
    // Row 0 of the y-up system is Qt row height - 1, so the y-up value 120 becomes height - 1 -
    // 120.
    QCursor::setPos(150, screenHeight() - 1 - 120);
    EXPECT_EQ(IWindow::pointerPosition(), IPoint(150, 120));
    // A point relative to the frame, mapped back to the desktop, must give the pointer position
    // again.
    const IPoint inFrame(IWindow::pointerPosition() - frame.position());
    EXPECT_EQ(frame.mapToDesktop(IPoint(inFrame)), IPoint(150, 120));
}

TEST(Presentation, ColoursGoToThePalette) {
    TestFrame frame;
    TestWindow child(&frame, &frame);
    // The setters return the window, so calls can be chained.
    child.setBackgroundColor(IColor(128, 192, 160)).setForegroundColor(IColor::black);
    child.setHiliteBackgroundColor(IColor(204, 204, 204));
    const QPalette palette = child.widget()->palette();
    // The background colour goes to both the Window and the Base roles, so plain widgets and text
    // fields take it alike.
    EXPECT_EQ(palette.color(QPalette::Window), QColor(128, 192, 160));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(128, 192, 160));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(204, 204, 204));
    EXPECT_EQ(child.backgroundColor(), IColor(128, 192, 160));
}

TEST(Presentation, HelvIsLiberationSansAndDialogUnitsFollowTheFont) {
    // In a presentation name the point size comes before the dot and the face name after it.
    IFont font = IFont::fromPresentationName("10.Helv");
    EXPECT_EQ(font.pointSize(), 10u);
    // The face found, not only the one asked for: a missing font would be
    // replaced without a word.
    EXPECT_EQ(QFontInfo(qtFont(font)).family(), "Liberation Sans");
    // Dialog units come from the font's metrics, so a larger font gives larger units on both axes.
    auto small = platform::window::dialogUnits(qtFont(IFont("Helv", 8)));
    auto large = platform::window::dialogUnits(qtFont(font));
    EXPECT_GT(small.x, 1.0);
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
}

// Counts the paint events its widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returns false so the widget still gets and handles each event it counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(Presentation, ImmediateRefreshPaintsTheWindowAndItsChildrenBeforeReturning) {
    TestFrame frame;
    TestWindow child(&frame, &frame);
    child.moveSizeTo(IRectangle(0, 0, 50, 50));
    frame.show();
    // Paints caused by show are flushed before the filter goes in, so only the paints from refresh
    // are counted.
    pump();
    PaintCounter counter;
    child.widget()->installEventFilter(&counter);
    // No pump follows this call, so the child must already have been painted when refresh returns.
    frame.refresh(IWindow::paintAllImmediate);
    EXPECT_GE(counter.paints, 1);
}

TEST(Presentation, MousePointerAndPresentationSpace) {
    TestFrame frame;
    // A default system pointer handle gives the wait cursor, and a pointer handle of 0 gives the
    // arrow.
    frame.setMousePointer(ISystemPointerHandle());
    EXPECT_EQ(frame.widget()->cursor().shape(), Qt::WaitCursor);
    frame.setMousePointer(IPointerHandle(0));
    EXPECT_EQ(frame.widget()->cursor().shape(), Qt::ArrowCursor);

    IPresSpaceHandle ps = frame.presSpace();
    EXPECT_TRUE(ps.isValid());
    // Each presentation space taken with presSpace is handed back with releasePresSpace.
    frame.releasePresSpace(ps);
}

TEST(Life, AutoDeleteObjectGoesWithItsWindowAndNeverDestroysItTwice) {
    bool deleted = false;
    auto* frame = new TestFrame;
    frame->deleted = &deleted;
    // The object is deleted together with its window. Because autoDestroyWindow is off, its own
    // deletion does not try to destroy the window a second time.
    frame->setAutoDeleteObject(true).setAutoDestroyWindow(false);
    const HWND handle = frame->handle();
    frame->close();
    EXPECT_TRUE(WinIsWindow(handle)) << "close only posts the request";
    EXPECT_FALSE(deleted);
    // Handling the posted close destroys the window, and that destruction deletes the object.
    pump();
    EXPECT_FALSE(WinIsWindow(handle));
    EXPECT_TRUE(deleted);
}

TEST(Life, DeletingAnObjectThatKeepsItsWindowLeavesTheWindow) {
    auto* frame = new TestFrame;
    const HWND handle = frame->handle();
    frame->setAutoDestroyWindow(false);
    delete frame;
    ASSERT_TRUE(WinIsWindow(handle));
    // Once the object is gone, its handle no longer maps to any object, but the window can still
    // be destroyed through the handle.
    EXPECT_EQ(IWindow::windowWithHandle(handle), nullptr);
    EXPECT_TRUE(WinDestroyWindow(handle));
    EXPECT_FALSE(WinIsWindow(handle));
}

// Writes into a shared trace when its window is destroyed.
class DestroyLog : public IHandler {
public:
    // Holds the trace by reference, so the string must outlive the handler.
    DestroyLog(std::string& trace, char name) : trace(trace), name(name) {}
    Boolean dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() == WM_DESTROY)
            trace += name;
        // Returns false so the other handlers and the window still get WM_DESTROY.
        return false;
    }
    std::string& trace;
    char name;
};

TEST(Life, DestroyingAWindowDestroysTheWindowsItOwnsFirstThenItsChildren) {
    std::string trace;
    auto* owner = new TestFrame;
    owner->setAutoDeleteObject(true);
    auto* owned = new TestFrame;
    owned->setOwner(owner).setAutoDeleteObject(true);
    auto* child = new TestWindow(owner, owner);
    child->setAutoDeleteObject(true);
    DestroyLog ownerLog(trace, 'O'), ownedLog(trace, 'w'), childLog(trace, 'c');
    ownerLog.handleEventsFor(owner);
    ownedLog.handleEventsFor(owned);
    childLog.handleEventsFor(child);
    WinDestroyWindow(owner->handle());
    // The owned frame gets WM_DESTROY before its owner, and the child after it.
    EXPECT_EQ(trace, "wOc");
}

TEST(EventLoop, RunEndsWhenTheLastWindowOnTheDesktopIsDestroyed) {
    auto* first = new TestFrame;
    auto* second = new TestFrame;
    first->setAutoDeleteObject(true);
    second->setAutoDeleteObject(true);
    first->close();
    bool secondStillThere = false;
    // After 20 ms the second frame must still exist, which proves the first frame's close did not
    // end run. It is then closed so that run can return.
    QTimer::singleShot(20, [&] {
        secondStillThere = second->isValid();
        second->close();
    });
    IApplication::current().run();
    EXPECT_TRUE(secondStillThere) << "the first frame's end did not end the loop";
    EXPECT_EQ(platform::window::desktopWindowCount(), 0);
    // With no window on the desktop there is nothing to wait for.
    IApplication::current().run();
}

class Thrower : public ICommandHandler {
protected:
    // Throws out of the command dispatch, so the exception must leave run.
    Boolean command(ICommandEvent&) override { throw IAccessError("from a handler"); }
};

TEST(EventLoop, ExceptionFromAHandlerLeavesRun) {
    TestFrame frame;
    Thrower thrower;
    thrower.handleEventsFor(&frame);
    // Posts command 5, which run dispatches to the throwing handler.
    frame.postEvent(WM_COMMAND, MPFROMSHORT(5));
    try {
        IApplication::current().run();
        FAIL() << "run returned normally";
    } catch (const IAccessError& e) {
        EXPECT_STREQ(e.text(), "from a handler");
    }
}

TEST(Threads, CallsFromAnotherThreadRunOnTheUserInterfaceThread) {
    TestFrame frame;
    QThread* gui = QThread::currentThread();
    // Only done is atomic. The main thread reads the other values only after join.
    std::atomic<bool> done = false;
    bool ranOnGui = false;
    IRectangle seen;
    IString title;
    std::string error;
    std::thread worker([&] {
        frame.setTitle("from the reader");
        frame.moveTo(IPoint(20, 30));
        seen = frame.rect();
        title = frame.title();
        // Checks that the code passed in runs on the thread that created the frame.
        platform::runOnGuiThread([&] { ranOnGui = QThread::currentThread() == gui; });
        try {
            // An exception thrown on the user-interface thread comes back to the calling thread
            // and is thrown there.
            platform::runOnGuiThread([] { throw IInvalidRequest("passed back"); });
        } catch (const IInvalidRequest& e) {
            error = e.text();
        }
        frame.close();
        done = true;
    });
    // The main thread must keep handling events while it waits, because the worker's window calls
    // run on this thread. Close is posted, so the wait also covers the frame going away.
    EXPECT_TRUE(waitFor([&] { return done.load() && !frame.isValid(); }));
    worker.join();
    EXPECT_EQ(title, "from the reader");
    EXPECT_EQ(seen.bottomLeft(), IPoint(20, 30));
    EXPECT_TRUE(ranOnGui);
    EXPECT_EQ(error, "passed back");
}

} // namespace
