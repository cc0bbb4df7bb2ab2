// Hover help: the text is the string resource with the id of the window
// under the pointer, after the initial delay; no string, no hover window.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/iapplication.h"
#include "platform/window/iflyoverhelphandler.h"
#include "platform/window/iflytext.h"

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

} // namespace
