// The main window as built: title, menu, panes, the information area and
// its fields, hover texts and the national separators.

#include "platform/window/iflytext.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace mainwindowtest;
using P = MainWindowProbe;

namespace {

// Each test gets a fresh folder and user profile from the fixture, and builds its window with
// create() or createShown().
class MainFrame : public MainWindowTest {};

TEST_F(MainFrame, FirstRunBuildsAnEmptyHiddenWindow) {
    // The fresh folder holds no "zeltor.ini", and building the window is what writes it.
    ASSERT_FALSE(std::filesystem::exists("zeltor.ini"));
    MainWindow& w = create();
    EXPECT_TRUE(std::filesystem::exists("zeltor.ini"));

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(P::frameTitle(w), IString(kTitle));
    EXPECT_EQ(P::title(w).viewText(), IString(""));
    EXPECT_EQ(P::menuBar(w).itemText(idOpen), IString("~Open...\tAlt+O"));
    EXPECT_EQ(P::menuBar(w).itemText(idTranspose), IString("Transpose\tCtrl+T"));
    EXPECT_TRUE(P::menuBar(w).isItemChecked(idVertical));
    EXPECT_FALSE(P::menuBar(w).isItemChecked(idHorizontal));
    EXPECT_EQ(P::splitCanvas(w).orientation(), ISplitCanvas::verticalSplit);
    // Ids 1101 to 1106 are the six information fields, the source's three followed by the
    // destination's three.
    for (unsigned long id = 1101; id <= 1106; ++id)
        EXPECT_EQ(fieldText(id), IString("")) << id;
    EXPECT_EQ(P::imageLoaded(w), 0);
    EXPECT_EQ(P::sourceBitmap(w), nullptr);
    EXPECT_EQ(P::destinationBitmap(w), nullptr);
    EXPECT_EQ(P::fileMask(w), IString(kDefaultMask));
    EXPECT_EQ(P::loadDirectory(w), IString(""));
    EXPECT_EQ(P::compressionWindow(w), nullptr);
    EXPECT_EQ(P::decompressionWindow(w), nullptr);
}

TEST_F(MainFrame, PanesSideBySideAndBlackAboveTheFields) {
    MainWindow& w = createShown();
    QWidget* source = widgetOf(P::sourceViewPort(w));
    QWidget* destination = widgetOf(P::destinationViewPort(w));
    QWidget* frame = widgetOf(w);
    const QRect s(source->mapTo(frame, QPoint()), source->size());
    const QRect d(destination->mapTo(frame, QPoint()), destination->size());
    // The source pane ends left of where the destination begins, so with the default vertical
    // split the panes lie side by side.
    EXPECT_LT(s.right(), d.left());
    EXPECT_EQ(s.top(), d.top());
    EXPECT_EQ(s.height(), d.height());

    for (QWidget* pane : {source, destination}) {
        const QImage picture = pane->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        // No image is loaded, so the centre of each grabbed pane shows only the black background.
        EXPECT_EQ(picture.pixelColor(picture.rect().center()), QColor(Qt::black));
    }
    const QWidget* info = widgetOf(P::infoCanvas(w));
    EXPECT_GT(info->mapTo(frame, QPoint()).y(), s.bottom());
    EXPECT_GT(info->height(), 0);
}

TEST_F(MainFrame, FieldsAreReadOnlyCentredAndLimited) {
    MainWindow& w = createShown();
    // The limits are in field order: size 9, colours 10 and dimensions 9, for the source and then
    // the destination.
    const unsigned long limits[] = {9, 10, 9, 9, 10, 9};
    for (unsigned long id = 1101; id <= 1106; ++id) {
        IEntryField& field = P::field(w, id);
        EXPECT_EQ(field.limit(), limits[id - 1101]) << id;
        EXPECT_FALSE(field.isWriteable()) << id;
        auto* edit = qobject_cast<QLineEdit*>(widgetOf(field));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter) << id;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, "12x34");
        // The field is not writeable, so the click and keys leave its text empty.
        EXPECT_EQ(field.text(), IString("")) << id;
    }
    // Nine characters, the longest text a field is made for, are shown whole.
    P::field(w, 1103).setText("9999x9999");
    EXPECT_EQ(fieldText(1103), IString("9999x9999"));
}

TEST_F(MainFrame, WideningWidensOnlyTheGap) {
    MainWindow& w = createShown();
    // The window is 600 wide here, and 900 after the second resize, which makes it 300 wider.
    w.moveSizeTo(IRectangle(50, 50, 650, 450));
    pump();
    QWidget* frame = widgetOf(w);
    auto placeOf = [&](unsigned long id) {
        QWidget* field = widgetOf(P::field(w, id));
        return QRect(field->mapTo(frame, QPoint()), field->size());
    };
    QRect before[6];
    for (unsigned long id = 1101; id <= 1106; ++id)
        before[id - 1101] = placeOf(id);
    // This requires a gap between the third and fourth field for the extra width to go into.
    ASSERT_LT(before[2].right(), before[3].left());

    w.moveSizeTo(IRectangle(50, 50, 950, 450));
    pump();
    for (unsigned long id = 1101; id <= 1106; ++id) {
        const QRect& was = before[id - 1101];
        const QRect now = placeOf(id);
        // The three source fields stay put, while the destination fields move right by the whole
        // 300.
        const int shift = id <= 1103 ? 0 : 300;
        EXPECT_EQ(now, was.translated(shift, 0)) << id;
    }
}

TEST_F(MainFrame, HoverTextChosenByTheWindowsId) {
    MainWindow& w = createShown();
    IFlyText& flyText = P::flyText(w);
    QWidget* field = widgetOf(P::field(w, 1105));
    QTest::mouseMove(field, field->rect().center());
    // The hover text may take a moment to show, so the test waits up to 5 seconds for it.
    ASSERT_TRUE(waitFor([&] { return flyText.isVisible(); }, 5000));
    EXPECT_EQ(flyText.text(), IString("number of colours in new image"));

    QWidget* pane = widgetOf(P::sourceCanvas(w));
    QTest::mouseMove(pane, pane->rect().center());
    // The source pane has no hover text of its own, so after the wait the fly text is hidden.
    QTest::qWait(700);
    EXPECT_FALSE(flyText.isVisible());
}

// The user profile as the platform's profile writes it.
struct SeparatorCase {
    // This text is written as "user.ini" before the window is created.
    const char* userProfile;
    char thousands, decimal, list;
    const char* grouped; // 1234567 by formatNumber
};

class NationalSeparators : public MainWindowTest,
                           public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(NationalSeparators, ReadOneByteOfEachKey) {
    const SeparatorCase& c = GetParam();
    // This overwrites the default profile that the fixture wrote.
    writeFile(dir.path("user.ini"), c.userProfile);
    MainWindow& w = create();
    EXPECT_EQ(P::thousandsSeparator(w), c.thousands);
    EXPECT_EQ(P::decimalSeparator(w), c.decimal);
    EXPECT_EQ(P::listSeparator(w), c.list);
    // The thousands separator is the only one grouping the digits of 1234567.
    EXPECT_EQ(w.formatNumber(1234567), IString(c.grouped));
}

// In the last case there is no [PM_National] section, so all three separators keep their defaults
// ',' '.' and ';'.
INSTANTIATE_TEST_SUITE_P(
    UserProfile, NationalSeparators,
    ::testing::Values(
        SeparatorCase{"[PM_National]\nsThousand = \"'\"\nsDecimal = \",\"\nsList = \"|\"\n", '\'',
                      ',', '|', "1'234'567"},
        // Only the first byte of a longer value.
        SeparatorCase{"[PM_National]\nsThousand = \". \"\nsDecimal = \";;\"\nsList = \"xy\"\n", '.',
                      ';', 'x', "1.234.567"},
        // A missing thousands separator keeps its default; the other two are read.
        SeparatorCase{"[PM_National]\nsDecimal = \"#\"\nsList = \"!\"\n", ',', '#', '!',
                      "1,234,567"},
        SeparatorCase{"[Other]\nsThousand = \"'\"\n", ',', '.', ';', "1,234,567"}));

} // namespace
