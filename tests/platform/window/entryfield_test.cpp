// Entry fields: the limit holds back typing, read-only fields take no input,
// the minimum size holds the limit's characters, focus reaches the owner.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/ientryfield.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace controltest;

namespace {

// The template field starts with a limit of 32. After setLimit(4), six typed characters leave only
// the first four.
TEST(EntryField, TypingStopsAtTheLimitWhileTheProgramsTextShowsWhole) {
    Dialog dialog;
    IEntryField name(107, &dialog);
    dialog.showActive();
    EXPECT_EQ(name.limit(), 32ul);
    name.setLimit(4);
    dialog.control(107)->setFocus();
    QTest::keyClicks(dialog.control(107), "123456");
    EXPECT_EQ(name.text(), "1234");

    // Text set by the program may exceed the limit and is kept whole; further typing is still
    // refused, because the text is already past the limit.
    name.setText("9,999,999,999");
    EXPECT_EQ(name.text(), "9,999,999,999");
    QTest::keyClick(dialog.control(107), Qt::Key_End);
    QTest::keyClicks(dialog.control(107), "7");
    EXPECT_EQ(name.text(), "9,999,999,999");
}

TEST(EntryField, ReadOnlyFieldIgnoresTyping) {
    Dialog dialog;
    // Field 108 is read-only by its template style, while 107 is not.
    IEntryField shown(108, &dialog), typed(107, &dialog);
    dialog.showActive();
    shown.setText("640x480");
    dialog.control(108)->setFocus();
    QTest::keyClicks(dialog.control(108), "12");
    // Deleting is refused as well as inserting.
    QTest::keyClick(dialog.control(108), Qt::Key_Backspace);
    EXPECT_EQ(shown.text(), "640x480");
    EXPECT_FALSE(shown.isWriteable());
    EXPECT_TRUE(typed.isWriteable());
}

TEST(EntryField, CreatedFieldIsCentredReadOnlyAndHoldsItsLimit) {
    windowtest::TestFrame frame;
    IEntryField field(1103, &frame, &frame, IRectangle(),
                      IEntryField::classDefaultStyle | IEntryField::centerAlign |
                          IEntryField::readOnly);
    field.setLimit(9);
    // The static_cast relies on the field's widget being a QLineEdit.
    auto* edit = static_cast<QLineEdit*>(platform::window::widgetOf(field.handle()));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Nine characters such as 9999x9999 fit into the minimum size.
    const ISize minimum = field.minimumSize();
    // The minimum width must hold nine characters of the field's own font plus 4 pixels.
    EXPECT_GE(minimum.width(), edit->fontMetrics().horizontalAdvance("9999x9999") + 4);
    // A larger limit must give a wider minimum size.
    field.setLimit(18);
    EXPECT_GT(field.minimumSize().width(), minimum.width());
}

TEST(EntryField, FocusComingAndGoingReachesTheOwner) {
    Dialog dialog;
    FocusLog log;
    log.handleEventsFor(&dialog);
    dialog.showActive();
    // Focus is placed elsewhere first and the log is cleared, so only the entry field's gain and
    // loss remain in it.
    dialog.control(101)->setFocus();
    log.events.clear();
    dialog.control(107)->setFocus();
    dialog.control(101)->setFocus();
    EXPECT_EQ(log.events, (std::vector<std::pair<char, unsigned long>>{{'+', 107}, {'-', 107}}));
}

// Text is set 51 times from another thread while the main thread waits; what remains must be the
// last text, whole.
TEST(EntryField, TextSetFromAnotherThreadArrivesWhole) {
    Dialog dialog;
    IEntryField name(107, &dialog);
    std::atomic<bool> done = false;
    std::thread reader([&] {
        for (int i = 0; i < 50; ++i)
            name.setText(IString(i * 1000));
        name.setText("12,345");
        done = true;
    });
    // The thread is joined only after done turns true, and the text is read after the join.
    EXPECT_TRUE(windowtest::waitFor([&] { return done.load(); }));
    reader.join();
    EXPECT_EQ(name.text(), "12,345");
}

} // namespace
