// Hover help: the text is the string resource with the id of the window
// under the pointer, after the initial delay; no string, no hover window.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/iapplication.h"
#include "platform/window/iflyoverhelphandler.h"
#include "platform/window/iflytext.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace controltest;
using windowtest::waitFor;

namespace {

struct HoverHelp : ::testing::Test {
    HoverHelp() {
        IApplication::current().setUserResourceLibrary(&resources());
        help.handleEventsFor(&dialog);
        dialog.showActive();
    }
    ~HoverHelp() override {
        help.stopHandlingEventsFor(&dialog);
        IApplication::current().setUserResourceLibrary(nullptr);
    }
    bool showing() const { return flyText.isVisible(); }
    QWidget* tip() const { return platform::window::widgetOf(flyText.handle()); }
    void pointAt(unsigned long id) {
        QWidget* w = dialog.control(id);
        QTest::mouseMove(w, w->rect().center());
    }

    Dialog dialog;
    IFlyText flyText{0, &dialog};
    IFlyOverHelpHandler help{&flyText, 100, 500};
};

TEST_F(HoverHelp, ShowsTheStringWithTheControlsIdAfterTheDelay) {
    pointAt(107);
    EXPECT_FALSE(showing());
    ASSERT_TRUE(waitFor([&] { return showing(); }, 3000));
    EXPECT_EQ(flyText.text(), "the name");
    EXPECT_EQ(help.initialDelayTime(), 100ul);
    EXPECT_EQ(help.delayTime(), 500ul);

    pointAt(110);
    ASSERT_TRUE(waitFor([&] { return showing() && flyText.text() == "how many"; }, 3000));
}

TEST_F(HoverHelp, WindowWithoutAStringShowsNone) {
    pointAt(107);
    ASSERT_TRUE(waitFor([&] { return showing(); }, 3000));
    pointAt(108);
    EXPECT_FALSE(showing());
    QTest::qWait(700);
    EXPECT_FALSE(showing());
    // A click puts the text away.
    pointAt(110);
    ASSERT_TRUE(waitFor([&] { return showing(); }, 3000));
    QTest::mousePress(dialog.control(110), Qt::LeftButton);
    EXPECT_FALSE(showing());
    QTest::mouseRelease(dialog.control(110), Qt::LeftButton);
}

// The window and the place come from the events Qt delivers: where the
// window system says the pointer is plays no part, so that nothing asks it
// once per event.
TEST_F(HoverHelp, TakesTheWindowAndThePlaceFromTheEvent) {
    pointAt(110);
    ASSERT_TRUE(waitFor([&] { return showing() && flyText.text() == "how many"; }, 3000));
    QTest::keyClick(dialog.control(110), Qt::Key_Shift);
    ASSERT_FALSE(showing());
    windowtest::pump(); // what the window system says of the hidden text
    // The pointer stays over 110; an entry into 107 alone changes the text.
    QWidget* w = dialog.control(107);
    const QPointF local(3, 2);
    const QPointF global = w->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(waitFor([&] { return showing() && flyText.text() == "the name"; }, 3000));
    EXPECT_EQ(tip()->pos(), global.toPoint() + QPoint(4, 20));
}

// Qt tells a parent nothing when the pointer comes back to it from a child.
TEST_F(HoverHelp, BackOnTheDialogFromAControlTheTextGoes) {
    pointAt(110);
    ASSERT_TRUE(waitFor([&] { return showing(); }, 3000));
    QTest::mouseMove(dialog.widget(), dialog.widget()->rect().bottomRight() - QPoint(3, 3));
    EXPECT_TRUE(waitFor([&] { return !showing(); }, 3000));
    QTest::qWait(700);
    EXPECT_FALSE(showing());
}

} // namespace
