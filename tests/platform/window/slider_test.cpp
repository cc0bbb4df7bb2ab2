// Sliders: ticks from the control data, the arm moved by the program, and
// positionChanged only once the user's arm has come to rest.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/islider.h"
#include "platform/window/qt/sliderwidget.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace controltest;
using platform::window::SliderWidget;

namespace {

// Control 110 takes 11 ticks, offsets 0 to 10, from its control data. moveArmToTick clamps past
// the last tick, so 500 gives 10. Moves made by the program send no positionChanged, even after a
// pump.
TEST(Slider, TicksComeFromTheControlDataAndTheProgramsMoveTellsNobody) {
    Dialog dialog;
    ISlider slider(110, &dialog);
    SliderLog log;
    log.handleEventsFor(&dialog);
    EXPECT_EQ(slider.numberOfTicks(), 11ul);
    EXPECT_EQ(slider.armTickOffset(), 0ul);
    slider.moveArmToTick(7);
    EXPECT_EQ(slider.armTickOffset(), 7ul);
    slider.moveArmToTick(500); // beyond the last tick: the last
    EXPECT_EQ(slider.armTickOffset(), 10ul);
    windowtest::pump();
    EXPECT_TRUE(log.changed.empty());
}

TEST(Slider, DraggingTellsOfTheMovesAndOfTheRestOnlyAtTheEnd) {
    Dialog dialog;
    ISlider slider(110, &dialog);
    SliderLog log;
    log.handleEventsFor(&dialog);
    dialog.showActive();
    auto* widget = static_cast<SliderWidget*>(dialog.control(110));
    // Presses go to the arm's centre for a given tick, halfway up the widget.
    const int y = widget->height() / 2;

    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(widget->armCentre(0), y));
    QTest::mouseMove(widget, QPoint(widget->armCentre(3), y));
    QTest::mouseMove(widget, QPoint(widget->armCentre(6), y));
    EXPECT_EQ(slider.armTickOffset(), 6ul);
    EXPECT_TRUE(log.changed.empty());
    // Each mouse move during the drag is reported as a move, two here. positionChanged for control
    // 110 waits for the release.
    EXPECT_EQ(log.moves, 2);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->armCentre(6), y));
    EXPECT_EQ(log.changed, (std::vector<unsigned long>{110}));

    // A drag back to where it started is no change.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(widget->armCentre(6), y));
    QTest::mouseMove(widget, QPoint(widget->armCentre(8), y));
    QTest::mouseMove(widget, QPoint(widget->armCentre(6), y));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->armCentre(6), y));
    // Ending on tick 6, where this drag began, adds no second change.
    EXPECT_EQ(log.changed.size(), 1u);
}

// From tick 5: the increment button goes to 6 and two decrements go to 4. A shaft click beyond the
// arm moves one tick toward the click, to 5, not to tick 10. End jumps to 10, and Right there
// moves nothing. The five real moves each log one change.
TEST(Slider, ArrowButtonsKeysAndShaftClicksMoveOneTickEach) {
    Dialog dialog;
    ISlider slider(110, &dialog);
    SliderLog log;
    log.handleEventsFor(&dialog);
    dialog.showActive();
    auto* widget = static_cast<SliderWidget*>(dialog.control(110));
    slider.moveArmToTick(5);

    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->incrementButton().center());
    EXPECT_EQ(slider.armTickOffset(), 6ul);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->decrementButton().center());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->decrementButton().center());
    EXPECT_EQ(slider.armTickOffset(), 4ul);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->armCentre(10), widget->height() / 2));
    EXPECT_EQ(slider.armTickOffset(), 5ul);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClick(widget, Qt::Key_Right); // already at the end: no change
    EXPECT_EQ(slider.armTickOffset(), 10ul);
    EXPECT_EQ(log.changed.size(), 5u);
}

TEST(Slider, RibbonFromHomeToTheArmInTheHighlightBackground) {
    Dialog dialog;
    ISlider slider(110, &dialog);
    dialog.showActive();
    auto* widget = static_cast<SliderWidget*>(dialog.control(110));
    slider.moveArmToTick(5);
    const QImage image = widget->grab().toImage();
    const int y = widget->height() / 2;
    // After the move to tick 5, the pixel three to the left of the arm lies in the ribbon and has
    // the expected ribbon colour. The pixel three to its right does not.
    const QColor ribbon(128, 192, 160);
    const int leftOfArm = widget->armRect().left() - 3;
    const int rightOfArm = widget->armRect().right() + 3;
    EXPECT_EQ(image.pixelColor(leftOfArm, y), ribbon);
    EXPECT_NE(image.pixelColor(rightOfArm, y), ribbon);
}

} // namespace
