// A frame built from the program's dialog template 105: every control of the
// right kind, at its place in dialog units, in template order, which is the
// order the Tab key visits them.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/iframewindow.h"
#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/entryfieldwidget.h"
#include "platform/window/qt/spinbuttonwidget.h"
#include "platform/window/qt/statictextwidget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::window;

namespace {

// The widget class each control must be built as; isKind maps each value to one class.
enum Kind { push, entry, group, radio, label, spin, check };

// A control's id, kind and rectangle in dialog units: x and y give the lower-left corner with y
// counted upwards, and cx and cy give the width and height.
struct Expected {
    unsigned long id;
    Kind kind;
    int x, y, cx, cy;
};

// One entry per child, in template order. The group boxes and the label all share id 65535, so
// only kind and place tell those entries apart.
const Expected template105[] = {
    {1500, push, 2, 106, 42, 14},   {1501, entry, 48, 109, 34, 8},  {1502, entry, 89, 109, 34, 8},
    {65535, group, 2, 65, 123, 38}, {65535, group, 2, 17, 123, 44}, {1503, radio, 5, 94, 44, 10},
    {1504, radio, 5, 52, 72, 10},   {65535, label, 10, 83, 19, 8},  {1505, spin, 32, 81, 42, 12},
    {1506, spin, 76, 81, 42, 12},   {1507, check, 10, 69, 86, 10},  {1508, radio, 10, 40, 67, 10},
    {1509, radio, 10, 30, 67, 10},  {1510, radio, 10, 20, 67, 10},  {1, push, 46, 1, 40, 14},
    {2, push, 87, 1, 40, 14},
};

// Checks the class with dynamic_cast: a null widget or one of another class gives a null pointer,
// which converts to false.
bool isKind(QWidget* w, Kind kind) {
    switch (kind) {
    case push:
        return dynamic_cast<PushButtonWidget*>(w);
    case entry:
        return dynamic_cast<EntryFieldWidget*>(w);
    case group:
        return dynamic_cast<GroupBoxWidget*>(w);
    case radio:
        return dynamic_cast<RadioButtonWidget*>(w);
    case label:
        return dynamic_cast<StaticTextWidget*>(w);
    case spin:
        return dynamic_cast<SpinButtonWidget*>(w);
    case check:
        return dynamic_cast<CheckBoxWidget*>(w);
    }
    return false;
}

TEST(DialogTemplate, Template105BuildsEveryControlInOrderAtItsPlace) {
    IFrameWindow dialog(105, IFrameWindow::dialogResource);
    const std::vector<HWND> children = childrenOf(dialog.handle());
    ASSERT_EQ(children.size(), std::size(template105));

    // The expected font of every control; the dialog units below are derived from its metrics.
    QFont font("Liberation Sans");
    font.setPointSize(10);
    QFontMetricsF metrics(font);
    // A quarter of the letters' average width, an eighth of the height.
    const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Floating division throughout: if the 52 letters advance 312 pixels and the height is 16,
    // then ux = 312 / 52 / 4 = 1.5 and uy = 16 / 8 = 2.
    const double ux = metrics.horizontalAdvance(letters) / 52 / 4, uy = metrics.height() / 8;
    // Rounds to the nearest pixel: 48 units at 1.5 gives 72.
    auto px = [](int du, double unit) { return static_cast<int>(std::lround(du * unit)); };

    // The children and the table are walked together; the size check above keeps i within the
    // table.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Expected& e = template105[i];
        WindowRecord* rec = record(children[i]);
        IWindow* control = IWindow::windowWithHandle(children[i]);
        SCOPED_TRACE(e.id);
        EXPECT_EQ(rec->id, e.id);
        EXPECT_TRUE(isKind(rec->widget, e.kind));
        EXPECT_EQ(rec->widget->font().family(), "Liberation Sans");
        EXPECT_EQ(rec->widget->font().pointSize(), 10);
        // With no IWindow wrapping the child, its Qt geometry is converted instead, using the
        // parent's height to turn y from top-down to bottom-up.
        const IRectangle r =
            control ? control->rect()
                    : fromQtRect(rec->widget->geometry(), rec->widget->parentWidget()->height());
        // For push button 1500, {2, 106, 42, 14} with ux 1.5 and uy 2 gives left 3, bottom 212,
        // right 66 and top 240.
        const IRectangle given(px(e.x, ux), px(e.y, uy), px(e.x + e.cx, ux), px(e.y + e.cy, uy));
        if (e.kind != entry) {
            EXPECT_EQ(r, given);
            continue;
        }
        // A margin field's border and margin stand around the given
        // rectangle, the same on opposite sides.
        const int dx = given.left() - r.left(), dy = given.bottom() - r.bottom();
        EXPECT_GE(dx, 2);
        EXPECT_GE(dy, 2);
        EXPECT_EQ(r, IRectangle(given.left() - dx, given.bottom() - dy, given.right() + dx,
                                given.top() + dy));
    }
    // The static_cast relies on an entry field's widget being a QLineEdit.
    auto* ratios = static_cast<QLineEdit*>(widgetOf(childWithId(dialog.handle(), 1501)));
    EXPECT_TRUE(ratios->isReadOnly());
    EXPECT_EQ(ratios->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(widgetOf(childWithId(dialog.handle(), 1505))->palette().color(QPalette::Base),
              QColor(255, 255, 255));
}

TEST(DialogTemplate, TabVisitsTheTabStopsInTemplateOrder) {
    IFrameWindow dialog(105, IFrameWindow::dialogResource);
    dialog.show();
    dialog.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(dialog.handle())));
    // Focus is set directly to the first tab stop, so the Tab walk starts from a known control.
    QWidget* ratio = widgetOf(childWithId(dialog.handle(), 1500));
    ratio->setFocus();

    std::vector<unsigned long> visited;
    // Twelve presses cover the eleven tab stops and one more, which shows that Tab wraps back to
    // 1500.
    for (int i = 0; i < 12; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // Maps the focused widget to the record of the control that encloses it; 0 stands for
        // focus outside every control.
        WindowRecord* rec = enclosingRecord(focused);
        visited.push_back(rec ? rec->id : 0);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The entry fields, group boxes and label do not appear in this sequence.
    EXPECT_EQ(visited, (std::vector<unsigned long>{1500, 1503, 1504, 1505, 1506, 1507, 1508, 1509,
                                                   1510, 1, 2, 1500}));

    // The Ratio switch takes no focus from a click.
    widgetOf(childWithId(dialog.handle(), 1))->setFocus();
    // Focus is first placed on OK, so if the click took focus, ratio->hasFocus() would turn true.
    QTest::mouseClick(ratio, Qt::LeftButton);
    EXPECT_FALSE(ratio->hasFocus());
}

} // namespace
