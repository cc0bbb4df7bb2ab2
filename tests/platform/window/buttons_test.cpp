// Buttons built from a template: radio groups as WS_GROUP marks them, the
// program's select raising nothing, click as the user's press, mnemonics
// and arrow keys.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/icheckbox.h"
#include "platform/window/ipushbutton.h"
#include "platform/window/iradiobutton.h"
#include "platform/window/istatictext.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace controltest;
using windowtest::CommandLog;
using windowtest::waitFor;

namespace {

// Wraps the dialog's four radio buttons, and states() lists their selection in id order 101 to
// 104. The tests below show that 101 and 102 form one group and 103 and 104 another.
struct Radios {
    explicit Radios(Dialog& d) : alpha(101, &d), beta(102, &d), gamma(103, &d), delta(104, &d) {}
    IRadioButton alpha, beta, gamma, delta;
    std::vector<bool> states() const {
        return {alpha.isSelected(), beta.isSelected(), gamma.isSelected(), delta.isSelected()};
    }
};

TEST(Buttons, ClickingARadioButtonClearsOnlyItsOwnGroup) {
    Dialog dialog;
    Radios radios(dialog);
    SelectLog log;
    log.handleEventsFor(&dialog);
    dialog.showActive();

    // 101 and 103 lie in different groups, so both stay selected; 102 then clears only 101.
    QTest::mouseClick(dialog.control(101), Qt::LeftButton);
    QTest::mouseClick(dialog.control(103), Qt::LeftButton);
    EXPECT_EQ(radios.states(), (std::vector<bool>{true, false, true, false}));
    QTest::mouseClick(dialog.control(102), Qt::LeftButton);
    EXPECT_EQ(radios.states(), (std::vector<bool>{false, true, true, false}));
    // A second click on the selected button keeps it selected.
    QTest::mouseClick(dialog.control(102), Qt::LeftButton);
    EXPECT_TRUE(radios.beta.isSelected());
    // Every click notifies, including the repeated one on 102.
    EXPECT_EQ(log.ids, (std::vector<unsigned long>{101, 103, 102, 102}));
}

TEST(Buttons, SelectByTheProgramSendsNoNotification) {
    Dialog dialog;
    Radios radios(dialog);
    ICheckBox keep(105, &dialog);
    SelectLog log;
    log.handleEventsFor(&dialog);

    // select(), select(true) and select(1) all select, and beta's selection clears alpha in their
    // group.
    radios.alpha.select();
    radios.beta.select(true);
    radios.delta.select(1);
    keep.select();
    EXPECT_EQ(radios.states(), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(keep.isSelected());
    // Clearing works even on the group's only selected button.
    radios.beta.select(false);
    keep.deselect();
    EXPECT_EQ(radios.states(), (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(keep.isSelected());
    // Pumping first lets any queued notification arrive, so an empty log means none was sent.
    windowtest::pump();
    EXPECT_TRUE(log.ids.empty());
}

TEST(Buttons, ClickIsTheUsersPressAndNotifiesAtOnce) {
    Dialog dialog;
    Radios radios(dialog);
    ICheckBox keep(105, &dialog);
    IPushButton ok(1, &dialog);
    SelectLog selects;
    CommandLog commands;
    selects.handleEventsFor(&dialog);
    commands.handleEventsFor(&dialog);

    radios.gamma.select();
    // delta's click clears gamma, which was selected just before in the same group; the click is
    // logged and gamma's program select is not.
    radios.delta.click();
    EXPECT_EQ(radios.states(), (std::vector<bool>{false, false, false, true}));
    keep.click();
    EXPECT_TRUE(keep.isSelected());
    keep.click();
    EXPECT_FALSE(keep.isSelected());
    // The push button's click arrives as a command whose source is a push button, not as a select.
    ok.click();
    EXPECT_EQ(selects.ids, (std::vector<unsigned long>{104, 105, 105}));
    EXPECT_EQ(commands.commands, (std::vector<unsigned long>{1}));
    EXPECT_EQ(commands.sources, (std::vector<ICommandEvent::Source>{ICommandEvent::pushButton}));
}

TEST(Buttons, TextKeepsItsMnemonicMarker) {
    Dialog dialog;
    IPushButton cancel(2, &dialog);
    EXPECT_EQ(cancel.text(), "~Cancel");
    cancel.setText("~Angle");
    EXPECT_EQ(cancel.text(), "~Angle");
    // The Qt widget shows & where the wrapper's text keeps ~.
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.control(2))->text(), "&Angle");
}

TEST(Buttons, MnemonicsPressWithAltOrAsAPlainLetter) {
    Dialog dialog;
    Radios radios(dialog);
    SelectLog log;
    log.handleEventsFor(&dialog);
    dialog.showActive();

    // Alt+B reaches beta although the key goes to alpha, and waitFor polls until the selection
    // shows.
    QTest::keyClick(dialog.control(101), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return radios.beta.isSelected(); }));
    // In a dialog the letter alone does it while a button has the focus.
    dialog.control(102)->setFocus();
    // D alone selects delta and moves the focus onto it.
    QTest::keyClick(dialog.control(102), Qt::Key_D);
    EXPECT_TRUE(radios.delta.isSelected());
    EXPECT_TRUE(dialog.control(104)->hasFocus());
    EXPECT_EQ(log.ids, (std::vector<unsigned long>{102, 104}));

    // A label's mnemonic moves the focus to the control after it.
    QTest::keyClick(dialog.control(104), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return dialog.control(107)->hasFocus(); }));
}

TEST(Buttons, ArrowKeysMoveWithinTheGroupAndSelectAutoRadioButtons) {
    Dialog dialog;
    Radios radios(dialog);
    dialog.showActive();
    dialog.control(101)->setFocus();

    // Down moves the focus to the next button of the group and selects it.
    QTest::keyClick(dialog.control(101), Qt::Key_Down);
    EXPECT_TRUE(dialog.control(102)->hasFocus());
    EXPECT_TRUE(radios.beta.isSelected());
    QTest::keyClick(dialog.control(102), Qt::Key_Down); // wraps within the group
    EXPECT_TRUE(dialog.control(101)->hasFocus());
    // Wrapping back to 101 selects it and clears 102, and the other group stays untouched.
    EXPECT_EQ(radios.states(), (std::vector<bool>{true, false, false, false}));
}

TEST(Buttons, EnterPressesTheDefaultButtonOrTheFocusedPushButton) {
    Dialog dialog;
    CommandLog commands;
    commands.handleEventsFor(&dialog);
    dialog.showActive();

    // Return in control 107, which is not a push button, presses the default button, giving
    // command 1; on the focused button 2 it presses that button. pump after each key lets the
    // command arrive.
    dialog.control(107)->setFocus();
    QTest::keyClick(dialog.control(107), Qt::Key_Return);
    windowtest::pump();
    dialog.control(2)->setFocus();
    QTest::keyClick(dialog.control(2), Qt::Key_Return);
    windowtest::pump();
    EXPECT_EQ(commands.commands, (std::vector<unsigned long>{1, 2}));
}

TEST(Buttons, WrappingAnIdOfAnotherKindOrNoneThrows) {
    Dialog dialog;
    // 101 is a radio button, 999 is no control at all, and 107 is an editable field, as its
    // accessible role shows.
    EXPECT_THROW(IPushButton(101, &dialog), IInvalidParameter);
    EXPECT_THROW(IRadioButton(999, &dialog), IInvalidParameter);
    EXPECT_THROW(IStaticText(107, &dialog), IInvalidParameter);
    // The failed wrapper left the control alone.
    IRadioButton alpha(101, &dialog);
    EXPECT_TRUE(alpha.isValid());
}

} // namespace
