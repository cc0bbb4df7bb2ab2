// Numeric spin buttons: range refusal, the text limit, and the notifications
// of spinning and of the focus.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/inumericspinbutton.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace controltest;

namespace {

// With a range of 1 to 9999, spinTo(value, true) leaves an out-of-range value unapplied without
// throwing, so 640 stays. With false the value is brought to the bound instead, so 20000 becomes
// 9999. The range reads back unchanged.
TEST(SpinButton, ValuesOutsideTheRangeAreRefusedWithoutAnError) {
    Dialog dialog;
    INumericSpinButton spin(109, &dialog);
    spin.setRange(IRange(1, 9999));
    spin.spinTo(640, true);
    EXPECT_EQ(spin.value(), 640);
    for (long outside : {0L, -5L, 10000L, 123456L}) {
        EXPECT_NO_THROW(spin.spinTo(outside, true));
        EXPECT_EQ(spin.value(), 640) << outside;
    }
    spin.spinTo(9999, true);
    EXPECT_EQ(spin.value(), 9999);
    spin.spinTo(20000, false); // brought into the range instead
    EXPECT_EQ(spin.value(), 9999);
    EXPECT_EQ(spin.range().lowerBound(), 1);
    EXPECT_EQ(spin.range().upperBound(), 9999);
}

TEST(SpinButton, TypingStopsAtTheLimit) {
    Dialog dialog;
    INumericSpinButton spin(109, &dialog);
    spin.setRange(IRange(1, 99999));
    spin.setLimit(4);
    dialog.showActive();
    QWidget* widget = dialog.control(109);
    widget->setFocus();
    // Ctrl+A selects the existing text so the typing replaces it. The limit of 4 keeps only 1234
    // of 123456, well inside the range.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, "123456");
    EXPECT_EQ(spin.value(), 1234);
    EXPECT_EQ(spin.limit(), 4ul);
}

TEST(SpinButton, SpinningNotifiesEachStepAndTheEndOnce) {
    Dialog dialog;
    INumericSpinButton spin(109, &dialog);
    spin.setRange(IRange(1, 100));
    spin.spinTo(50);
    SpinLog spins;
    FocusLog focus;
    spins.handleEventsFor(&dialog);
    focus.handleEventsFor(&dialog);
    dialog.showActive();

    QWidget* widget = dialog.control(109);
    widget->setFocus();
    // Each Up press while the key is held logs a step. The release adds one end, and a Down click
    // logs a step and then an end. So the value goes 50, 51, 52 and back to 51.
    QTest::keyPress(widget, Qt::Key_Up);
    QTest::keyPress(widget, Qt::Key_Up); // still held
    EXPECT_EQ(spins.log, (std::vector<std::string>{"up 109", "up 109"}));
    QTest::keyRelease(widget, Qt::Key_Up);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(spin.value(), 51);
    const std::vector<std::string> spun = {"up 109", "up 109", "end 109", "down 109", "end 109"};
    EXPECT_EQ(spins.log, spun);

    // The program's spinTo tells nobody.
    spin.spinTo(10);
    EXPECT_EQ(spins.log, spun);
    // Moving the focus to control 107 shows the order of events: 109's earlier gain, then 109's
    // loss, then 107's gain.
    dialog.control(107)->setFocus();
    // The spin button hears of losing the focus before the field hears of
    // getting it.
    EXPECT_EQ(focus.events,
              (std::vector<std::pair<char, unsigned long>>{{'+', 109}, {'-', 109}, {'+', 107}}));
}

} // namespace
