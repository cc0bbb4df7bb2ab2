// What assistive technology sees, through Qt's accessibility interface: each
// control's real role, actions that go the way of a click, and the pop-up
// menu in the tree while it is open.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/icheckbox.h"
#include "platform/window/imenu.h"
#include "platform/window/inumericspinbutton.h"
#include "platform/window/iradiobutton.h"

#include <QAccessible>
#include <QMenu>

#include <gtest/gtest.h>

using namespace controltest;
using windowtest::pump;
using windowtest::TestFrame;

namespace {

// Returns null when Qt has no interface for the widget; the role test asserts that one exists
// before using it.
QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

TEST(Accessibility, EachControlAnnouncesItsOwnRole) {
    Dialog dialog;
    // Control ids of the shared test dialog, each paired with the role it must report.
    const std::pair<unsigned long, QAccessible::Role> cases[] = {
        {101, QAccessible::RadioButton},  {104, QAccessible::RadioButton},
        {105, QAccessible::CheckBox},     {106, QAccessible::StaticText},
        {107, QAccessible::EditableText}, {109, QAccessible::SpinBox},
        {110, QAccessible::Slider},       {1, QAccessible::Button},
    };
    for (const auto& [id, role] : cases) {
        QAccessibleInterface* iface = accessible(dialog.control(id));
        ASSERT_NE(iface, nullptr) << id;
        EXPECT_EQ(iface->role(), role) << id;
    }
    // A radio button selected by the program reports itself as checkable and checked.
    IRadioButton alpha(101, &dialog);
    alpha.select();
    QAccessibleInterface* radio = accessible(dialog.control(101));
    EXPECT_TRUE(radio->state().checkable);
    EXPECT_TRUE(radio->state().checked);
    EXPECT_FALSE(radio->text(QAccessible::Name).contains(u'&')) << "no mnemonic marker";
    EXPECT_FALSE(radio->text(QAccessible::Name).isEmpty());
}

// Press and toggle on a radio button or check box do what a click does:
// the group keeps one selected button and the owner hears of it.
TEST(Accessibility, ActionsOfSettingButtonsAreClicks) {
    Dialog dialog;
    IRadioButton alpha(101, &dialog), beta(102, &dialog);
    ICheckBox box(105, &dialog);
    SelectLog log;
    log.handleEventsFor(&dialog);
    alpha.select();

    // Both actions run the same steps. alpha.select() and box.deselect() reset the state without
    // notifying, so each pass's log holds only what the actions caused.
    for (const QString& action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        SCOPED_TRACE(action.toStdString());
        log.ids.clear();
        alpha.select();
        box.deselect();
        QAccessibleActionInterface* radio = accessible(dialog.control(102))->actionInterface();
        ASSERT_NE(radio, nullptr);
        ASSERT_TRUE(radio->actionNames().contains(action));
        radio->doAction(action);
        EXPECT_TRUE(beta.isSelected());
        EXPECT_FALSE(alpha.isSelected()) << "one selected button in the group";
        // On the selected button it stays selected, as a second click leaves it.
        radio->doAction(action);
        EXPECT_TRUE(beta.isSelected());

        accessible(dialog.control(105))->actionInterface()->doAction(action);
        EXPECT_TRUE(box.isSelected());
        // 102 appears twice, because the second action on the already selected button still
        // notifies, as a second click does.
        EXPECT_EQ(log.ids, (std::vector<unsigned long>{102, 102, 105}));
    }
}

TEST(Accessibility, SliderValueIsItsTickAndAChangeIsTheUsersMove) {
    Dialog dialog;
    SliderLog log;
    log.handleEventsFor(&dialog);
    QAccessibleInterface* slider = accessible(dialog.control(110));
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 10);
    // The increase action and the two set values each count as a move by the user; 99 is clamped
    // to the maximum 10, and since 7 becomes 10 it is still a change.
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    value->setCurrentValue(7);
    value->setCurrentValue(99);
    EXPECT_EQ(value->currentValue().toInt(), 10);
    EXPECT_EQ(log.changed, (std::vector<unsigned long>{110, 110, 110}));
}

// A screen reader's change of the value is a spin to it and its end, as the
// arrows give; no change, no notification.
TEST(Accessibility, SpinButtonValueChangeIsTheUsersSpin) {
    Dialog dialog;
    INumericSpinButton spin(109, &dialog);
    spin.setRange(IRange(1, 100));
    // The range and the starting value are set before the log is attached, so they are not logged.
    spin.spinTo(50);
    SpinLog log;
    log.handleEventsFor(&dialog);
    QAccessibleInterface* iface = accessible(dialog.control(109));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 100);

    // Traced from 50: 70 spins up, 20 spins down, a second 20 changes nothing, and 999 is clamped
    // to 100 and spins up. Increase at the maximum changes nothing, and decrease gives 99, which
    // makes four moves, each followed by its end.
    value->setCurrentValue(70);
    value->setCurrentValue(20);
    value->setCurrentValue(20);
    value->setCurrentValue(999);
    iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(spin.value(), 99);
    EXPECT_EQ(iface->text(QAccessible::Value), "99");
    EXPECT_EQ(log.log, (std::vector<std::string>{"up 109", "end 109", "down 109", "end 109",
                                                 "up 109", "end 109", "down 109", "end 109"}));
}

// Gives the index of the first child of the application's interface with the PopupMenu role, or -1
// when no pop-up is open.
int indexOfOpenMenu(QAccessibleInterface* app) {
    for (int i = 0; i < app->childCount(); ++i)
        if (QAccessibleInterface* child = app->child(i);
            child && child->role() == QAccessible::PopupMenu)
            return i;
    return -1;
}

TEST(Accessibility, OpenPopUpMenuIsAChildOfTheApplication) {
    TestFrame frame;
    frame.show();
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(indexOfOpenMenu(app), -1);

    auto* menu = new IPopUpMenu(&frame);
    menu->addText(1115, "JPEG ~compression options").addText(1116, "JPEG ~decompression options");
    menu->setAutoDeleteObject(true);
    // Showing the menu adds it to the application's children, and parent() and indexOfChild() must
    // agree with the index found.
    menu->show(IPoint(20, 30));
    const int index = indexOfOpenMenu(app);
    ASSERT_GE(index, 0);
    QAccessibleInterface* shown = app->child(index);
    EXPECT_EQ(app->indexOfChild(shown), index);
    EXPECT_EQ(shown->parent(), app);
    EXPECT_EQ(shown->childCount(), 2);
    // Item names drop the ~ mnemonic marker.
    EXPECT_EQ(shown->child(1)->text(QAccessible::Name), "JPEG decompression options");

    // Closes the menu through the QMenu behind the interface; pump lets the close be processed
    // before the tree is searched again.
    static_cast<QMenu*>(shown->object())->hide();
    pump();
    EXPECT_EQ(indexOfOpenMenu(app), -1) << "gone once it closes";
}

} // namespace
