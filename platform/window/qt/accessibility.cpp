// What assistive technology sees of the platform's windows. Our radio
// buttons keep their group themselves, so Qt's own interface would take them
// for check boxes; and its actions would toggle a button, or set a spin
// button's value, without the notification that the dialog's logic runs on.
// Sliders and group boxes are widgets of our own, which Qt knows nothing of.
// An open pop-up menu is a child of the application, which Qt leaves out.

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/sliderwidget.h"
#include "platform/window/qt/spinbuttonwidget.h"
#include "platform/window/qt/statictextwidget.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

namespace platform::window {

namespace {

// Removes each "&". After a removal the next character shifts to i and the loop moves past it, so
// "&Open" gives "Open" and "A&&B" gives "A&B".
QString withoutMnemonicMarker(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&')
            text.remove(i, 1); // "&&" keeps the second
    return text;
}

// Serves both radio buttons and check boxes, with the role given by the factory.
class SettingButtonAccessible : public QAccessibleWidget {
public:
    SettingButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override {
        // A name or other text already set on the widget takes precedence; only empty texts fall
        // back to the button's label.
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonicMarker(button()->text());
        case QAccessible::Accelerator: {
            // For "&Open" this gives the native form of Alt+O; a label without a marker gives an
            // empty string.
            const QKeySequence mnemonic = QKeySequence::mnemonic(button()->text());
            return mnemonic.toString(QKeySequence::NativeText);
        }
        default:
            return QString();
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Both kinds are always reported as checkable. A partially checked box reports mixed
        // instead of checked.
        s.checkable = true;
        s.pressed = button()->isDown();
        auto* box = qobject_cast<QCheckBox*>(button());
        if (box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        else
            s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        // Press and toggle are offered only while enabled, ahead of the base class's actions.
        if (widget()->isEnabled())
            names << pressAction() << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    // Both act as a click does: the state changes as the platform's rules
    // say, and the owner gets the notification.
    void doAction(const QString& name) override {
        // A disabled button passes even these names on to the base class.
        if (widget()->isEnabled() && (name == pressAction() || name == toggleAction()))
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The arm's tick is the value; a change of it is the user's move.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(SliderWidget* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Values run from 0 to ticks - 1. With 5 ticks, setting 9 moves the arm to tick 4; with no
    // ticks the maximum stays 0.
    QVariant currentValue() const override { return slider()->tick(); }
    void setCurrentValue(const QVariant& value) override {
        if (widget()->isEnabled())
            slider()->userMove(std::clamp(value.toInt(), 0, std::max(0, slider()->ticks() - 1)));
    }
    QVariant maximumValue() const override { return std::max(0, slider()->ticks() - 1); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << increaseAction() << decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Both actions go through setCurrentValue, so they are clamped and ignored while disabled.
        // Increasing at the last tick moves to that same tick.
        if (name == increaseAction())
            setCurrentValue(slider()->tick() + 1);
        else if (name == decreaseAction())
            setCurrentValue(slider()->tick() - 1);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    SliderWidget* slider() const { return static_cast<SliderWidget*>(widget()); }
};

// The value is the spin button's; a change of it is the user's spin.
class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinButtonAccessible(SpinButtonWidget* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant& value) override {
        // Ignored while the spin button is disabled or read-only.
        if (changeable())
            spin()->userSpinTo(value.toInt());
    }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }

    QStringList actionNames() const override {
        QStringList names;
        if (changeable())
            names << increaseAction() << decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Steps by the spin button's own step size: a value of 10 with step 5 goes to 15 or 5.
        if (name == increaseAction())
            setCurrentValue(spin()->value() + spin()->singleStep());
        else if (name == decreaseAction())
            setCurrentValue(spin()->value() - spin()->singleStep());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    SpinButtonWidget* spin() const { return static_cast<SpinButtonWidget*>(widget()); }
    bool changeable() const { return widget()->isEnabled() && !spin()->isReadOnly(); }
};

// The application with the pop-up menus that are open at the moment.
class ApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override {
        // The children are the base class's windows followed by the open menus, so indexes from
        // windows onward address menus.
        return QAccessibleApplication::childCount() + static_cast<int>(openMenus().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QMenu*> menus = openMenus();
        // An index past both lists gives null.
        return index - windows < menus.size()
                   ? QAccessible::queryAccessibleInterface(menus[index - windows])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int windows = QAccessibleApplication::childCount();
        const int index = QAccessibleApplication::indexOfChild(child);
        // A child found among the windows, or a null child, gives the base class's answer.
        if (index >= 0 || !child)
            return index;
        // The open menus are listed again at each call, so counts and indexes reflect the menus
        // open at that moment.
        const qsizetype menu = openMenus().indexOf(qobject_cast<QMenu*>(child->object()));
        return menu < 0 ? -1 : windows + static_cast<int>(menu);
    }

private:
    // Menus that pop up on their own; a submenu is the child of its menu.
    static QList<QMenu*> openMenus() {
        QList<QMenu*> menus;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // Only visible pop-up windows count. Submenus and menu-bar drop-downs are left out
            // because they are reached through their parent menu.
            if (window->type() != Qt::Popup || !window->isVisible())
                continue;
            QAccessibleInterface* root = window->accessibleRoot();
            auto* menu = root ? qobject_cast<QMenu*>(root->object()) : nullptr;
            if (menu && !qobject_cast<QMenu*>(menu->parentWidget()) &&
                !qobject_cast<QMenuBar*>(menu->parentWidget()))
                menus.append(menu);
        }
        return menus;
    }
};

// Returns null for any other object, so Qt falls back to its own interfaces. The application
// object is checked first.
QAccessibleInterface* platformAccessible(const QString&, QObject* object) {
    if (object && object == QCoreApplication::instance())
        return new ApplicationAccessible;
    if (auto* radio = dynamic_cast<RadioButtonWidget*>(object))
        return new SettingButtonAccessible(radio, QAccessible::RadioButton);
    if (auto* box = dynamic_cast<CheckBoxWidget*>(object))
        return new SettingButtonAccessible(box, QAccessible::CheckBox);
    if (auto* slider = dynamic_cast<SliderWidget*>(object))
        return new SliderAccessible(slider);
    if (auto* spin = dynamic_cast<SpinButtonWidget*>(object))
        return new SpinButtonAccessible(spin);
    // A group box gets the Grouping role, named from its platform text.
    if (auto* group = dynamic_cast<GroupBoxWidget*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping,
                                     QString::fromLocal8Bit(group->platformText().c_str()));
    return nullptr;
}

} // namespace

// None of the interfaces above apply until this factory is installed.
void installAccessibility() {
    QAccessible::installFactory(platformAccessible);
}

} // namespace platform::window
