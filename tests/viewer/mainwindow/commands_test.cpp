// The main window's commands: the menu's states, the transforms of the
// source image, the split, Close view, the option windows and the pop-up
// menu, and the ids that go on to the default processing.

#include "options/compression.h"
#include "options/decompression.h"
#include "platform/window/ievent.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QTest>

#include <vector>

using namespace mainwindowtest;
using P = MainWindowProbe;

namespace {

using Ids = std::set<unsigned long>;
// These items are enabled in every state of the window. withAlways adds them to a set, so each
// expectation only has to list the items that vary.
const Ids kAlwaysEnabled = {idHorizontal,           idVertical, idCompressionOptions,
                            idDecompressionOptions, idOpen,     idAbout};
Ids withAlways(Ids ids) {
    ids.insert(kAlwaysEnabled.begin(), kAlwaysEnabled.end());
    return ids;
}

class Commands : public MainWindowTest {
protected:
    // A 640 x 480 image, as a load of "/pictures/cat.jpg" shows it.
    MainWindow& withImage() {
        // install puts a bitmap in place with a path and size text, as a load would. pump lets the
        // events this causes run before the test inspects the window.
        MainWindow& w = createShown();
        P::install(w, makeBitmap(640, 480), "/pictures/cat.jpg", "1,234,567");
        pump();
        return w;
    }
    // Every pixel of the bitmap, (x, y) from the bottom.
    static std::vector<std::uint32_t> pixelsOf(const IGBitmap& bitmap) {
        // Pixels are stored row by row with y counted from the bottom, so the pixel at (x, y) sits
        // at index y × width + x. ChangeOnlyTheSource indexes its saved copy that way.
        std::vector<std::uint32_t> all;
        const ISize s = bitmap.size();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                all.push_back(pixelAt(bitmap, x, y));
        return all;
    }
    IString destinationFields() {
        // The three fields are joined with '|', so one comparison covers all of them.
        return fieldText(1104) + "|" + fieldText(1105) + "|" + fieldText(1106);
    }
};

// Walks the menu through its states. After construction only the always-enabled items are on, and
// validateMenubar(false) during the first load leaves it so. Installing an image enables the image
// items. During a later load only the two view items stay on, and validateMenubar(true) ends that
// load state before Close view empties the menu again.
TEST_F(Commands, MenuStatesOverTheWindowsLife) {
    MainWindow& w = createShown();
    IMenuBar& menu = P::menuBar(w);
    const Ids none = withAlways({});
    const Ids shown = withAlways({idViewSource, idViewDestination, idRotate, idReflectHorizontally,
                                  idReflectVertically, idTranspose, idCloseView, idResize});
    EXPECT_EQ(enabledItems(menu), none) << "just built";

    w.validateMenubar(false);
    EXPECT_EQ(enabledItems(menu), none) << "first load under way";

    P::install(w, makeBitmap(64, 48), "/a.bmp", "10");
    EXPECT_EQ(enabledItems(menu), shown) << "image shown";

    w.validateMenubar(false);
    EXPECT_EQ(enabledItems(menu), withAlways({idViewSource, idViewDestination}))
        << "next load under way";
    w.validateMenubar(true);

    EXPECT_TRUE(command(idCloseView));
    EXPECT_EQ(enabledItems(menu), none) << "after Close view";
}

// Ctrl with 9, H, V, T or R are the image keys. With no image loaded, none of them may open a
// window, so the number of top-level widgets is compared before and after.
TEST_F(Commands, ImageKeysWithoutAnImageDoNothing) {
    MainWindow& w = createShown();
    const std::size_t windows = QApplication::topLevelWidgets().size();
    for (Qt::Key key : {Qt::Key_9, Qt::Key_H, Qt::Key_V, Qt::Key_T, Qt::Key_R})
        typeKey(w, key, Qt::ControlModifier);
    pump();
    // The handler itself is safe too when its item is not disabled.
    for (unsigned long id :
         {idRotate, idReflectHorizontally, idReflectVertically, idTranspose, idResize})
        EXPECT_TRUE(command(id)) << id;
    pump();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(P::sourceBitmap(w), nullptr);
    EXPECT_EQ(fieldText(1103), IString(""));
}

// Where the pixel at (x, y) of a w x h image goes.
struct Transform {
    // swapsSize is set for the two transforms that exchange width and height. move maps a pixel's
    // old position in a w × h image to its new position.
    const char* name;
    Qt::Key key;
    bool swapsSize;
    std::function<std::pair<int, int>(int x, int y, int w, int h)> move;
};

class Transforms : public Commands, public ::testing::WithParamInterface<Transform> {};

TEST_P(Transforms, ChangeOnlyTheSource) {
    const Transform& t = GetParam();
    MainWindow& w = withImage();
    const std::vector<std::uint32_t> before = pixelsOf(*P::sourceBitmap(w));
    const std::vector<std::uint32_t> destinationBefore = pixelsOf(*P::destinationBitmap(w));
    const IString destinationText = destinationFields();
    IGBitmap* source = P::sourceBitmap(w);

    typeKey(w, t.key, Qt::ControlModifier);
    pump();

    // The transform works on the existing bitmap, so the source pointer must stay the same object.
    ASSERT_EQ(P::sourceBitmap(w), source);
    const ISize size = source->size();
    EXPECT_EQ(size, t.swapsSize ? ISize(480, 640) : ISize(640, 480));
    EXPECT_EQ(fieldText(1103), IString(t.swapsSize ? "480x640" : "640x480"));
    // Every pixel is checked. ++wrong < 5 limits the reports to the first four mismatches, while
    // wrong still counts all of them.
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const auto [nx, ny] = t.move(x, y, 640, 480);
            if (pixelAt(*source, nx, ny) != before[std::size_t(y) * 640 + x] && ++wrong < 5)
                ADD_FAILURE() << "(" << x << "," << y << ") not at (" << nx << "," << ny << ")";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixelsOf(*P::destinationBitmap(w)), destinationBefore);
    EXPECT_EQ(destinationFields(), destinationText);
    // The size text in 1101 is kept. The test expects 1102 to read "?" after a transform.
    EXPECT_EQ(fieldText(1101), IString("1,234,567"));
    EXPECT_EQ(fieldText(1102), IString("?"));
}

// Rotate sends (x, y) to (h − 1 − y, x). In 640 × 480, (0, 0) goes to (479, 0) and (639, 479) goes
// to (0, 639), both inside the new 480 × 640 image. The last lambda names each instance after its
// transform.
INSTANTIATE_TEST_SUITE_P(
    Source, Transforms,
    ::testing::Values(Transform{"Rotate", Qt::Key_9, true,
                                [](int x, int y, int, int h) { return std::pair(h - 1 - y, x); }},
                      Transform{"ReflectHorizontally", Qt::Key_H, false,
                                [](int x, int y, int w, int) { return std::pair(w - 1 - x, y); }},
                      Transform{"ReflectVertically", Qt::Key_V, false,
                                [](int x, int y, int, int h) { return std::pair(x, h - 1 - y); }},
                      Transform{"Transpose", Qt::Key_T, true,
                                [](int x, int y, int, int) { return std::pair(y, x); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Four quarter turns return a 640 × 480 image with every pixel back in its place.
TEST_F(Commands, FourRotationsRestoreThePicture) {
    MainWindow& w = withImage();
    const std::vector<std::uint32_t> before = pixelsOf(*P::sourceBitmap(w));
    for (int i = 0; i < 4; ++i)
        typeKey(w, Qt::Key_9, Qt::ControlModifier);
    pump();
    EXPECT_EQ(fieldText(1103), IString("640x480"));
    EXPECT_TRUE(pixelsOf(*P::sourceBitmap(w)) == before);
}

// The shares are set to 70/30 first. Pressing each orientation key twice shows that choosing the
// current orientation again changes nothing, and the final checks show the shares survive both
// switches. In the horizontal split the source lies above the destination with equal widths; in
// the vertical split the panes sit side by side.
TEST_F(Commands, OrientationMovesTheCheckMarkAndKeepsTheShares) {
    MainWindow& w = withImage();
    IMenuBar& menu = P::menuBar(w);
    ISplitCanvas& split = P::splitCanvas(w);
    QWidget* source = widgetOf(P::sourceViewPort(w));
    QWidget* destination = widgetOf(P::destinationViewPort(w));
    split.setSplitWindowPercentage(&P::sourceViewPort(w), 70);
    split.setSplitWindowPercentage(&P::destinationViewPort(w), 30);

    for (int twice = 0; twice < 2; ++twice) {
        typeKey(w, Qt::Key_H, Qt::AltModifier);
        pump();
        EXPECT_EQ(split.orientation(), ISplitCanvas::horizontalSplit);
        EXPECT_TRUE(menu.isItemChecked(idHorizontal));
        EXPECT_FALSE(menu.isItemChecked(idVertical));
        EXPECT_LT(source->geometry().bottom(), destination->geometry().top()); // source on top
        EXPECT_EQ(source->width(), destination->width());
    }
    for (int twice = 0; twice < 2; ++twice) {
        typeKey(w, Qt::Key_V, Qt::AltModifier);
        pump();
        EXPECT_EQ(split.orientation(), ISplitCanvas::verticalSplit);
        EXPECT_FALSE(menu.isItemChecked(idHorizontal));
        EXPECT_TRUE(menu.isItemChecked(idVertical));
        EXPECT_LT(source->geometry().right(), destination->geometry().left());
    }
    EXPECT_EQ(split.splitWindowPercentage(&P::sourceViewPort(w)), 70u);
    EXPECT_EQ(split.splitWindowPercentage(&P::destinationViewPort(w)), 30u);
}

TEST_F(Commands, ViewSourceAndViewDestinationShareTheSplit) {
    MainWindow& w = withImage();
    ISplitCanvas& split = P::splitCanvas(w);
    QWidget* source = widgetOf(P::sourceViewPort(w));
    QWidget* destination = widgetOf(P::destinationViewPort(w));
    const int whole = widgetOf(split)->width();

    // Alt+1 gives the source all of the split and Alt+2 gives it to the destination. The 10-pixel
    // margin allows for frames and the splitter bar. The emptied pane may be hidden or collapsed
    // to at most one pixel.
    typeKey(w, Qt::Key_1, Qt::AltModifier);
    pump();
    EXPECT_EQ(split.splitWindowPercentage(&P::sourceViewPort(w)), 100u);
    EXPECT_EQ(split.splitWindowPercentage(&P::destinationViewPort(w)), 0u);
    EXPECT_GE(source->width(), whole - 10);
    EXPECT_TRUE(!destination->isVisible() || destination->width() <= 1);

    typeKey(w, Qt::Key_2, Qt::AltModifier);
    pump();
    EXPECT_EQ(split.splitWindowPercentage(&P::sourceViewPort(w)), 0u);
    EXPECT_EQ(split.splitWindowPercentage(&P::destinationViewPort(w)), 100u);
    EXPECT_GE(destination->width(), whole - 10);
    EXPECT_TRUE(P::menuBar(w).isItemChecked(idVertical));
    EXPECT_FALSE(P::menuBar(w).isItemChecked(idHorizontal));
}

// Close view must drop both bitmaps and their graphics, reset imageLoaded, the view title and the
// frame title, and clear fields 1101 to 1106. The canvas must shrink below the 640 × 480 area and
// the menu must go back to the always-enabled items.
TEST_F(Commands, CloseViewEmptiesTheView) {
    MainWindow& w = withImage();
    QWidget* canvas = widgetOf(P::sourceCanvas(w));
    ASSERT_GE(canvas->width(), 640);
    ASSERT_GE(canvas->height(), 480);

    EXPECT_TRUE(command(idCloseView));
    pump();
    EXPECT_EQ(P::sourceBitmap(w), nullptr);
    EXPECT_EQ(P::destinationBitmap(w), nullptr);
    EXPECT_TRUE(P::sourceGraphics(w).isEmpty());
    EXPECT_TRUE(P::destinationGraphics(w).isEmpty());
    EXPECT_EQ(P::imageLoaded(w), 0);
    EXPECT_EQ(P::title(w).viewText(), IString(""));
    EXPECT_EQ(P::frameTitle(w), IString(kTitle));
    for (unsigned long id = 1101; id <= 1106; ++id)
        EXPECT_EQ(fieldText(id), IString("")) << id;
    // Laid out again for no picture.
    EXPECT_LT(canvas->width() * canvas->height(), 640 * 480);
    EXPECT_EQ(enabledItems(P::menuBar(w)), withAlways({}));
    // Again on the empty view: nothing to remove.
    EXPECT_TRUE(command(idCloseView));
}

// Ids the window does not handle return false, so they reach the default processing; idHorizontal
// and idResize are handled.
TEST_F(Commands, UnhandledIdsGoOnToTheDefault) {
    createShown();
    const std::pair<unsigned long, bool> cases[] = {
        {idCrop, false}, {idSave, false},      {idSaveAs, false}, {1106, false},
        {1124, false},   {idHorizontal, true}, {idResize, true},
    };
    for (auto [id, handled] : cases)
        EXPECT_EQ(command(id), handled) << id;
}

// The first command builds the window at its template position. A second command while the window
// is open reuses the same window and centres it on the pointer: at 301 × 200 the offset is (150,
// 100), the integer halves. The pointer is read back through IWindow::pointerPosition, so the
// expectation is in that call's coordinates.
TEST_F(Commands, OptionWindowIsMadeOnceThenCentredOnThePointer) {
    MainWindow& w = createShown();
    QCursor::setPos(QPoint(500, 300));
    EXPECT_TRUE(command(idCompressionOptions));
    pump();
    CompressionWindow* first = P::compressionWindow(w);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    const IPoint templatePlace = first->position();

    first->sizeTo(ISize(301, 200));
    QCursor::setPos(QPoint(420, 350));
    pump();
    const IPoint pointer = IWindow::pointerPosition();
    EXPECT_TRUE(command(idCompressionOptions));
    pump();
    EXPECT_EQ(P::compressionWindow(w), first);
    EXPECT_EQ(first->position(), IPoint(pointer.x() - 150, pointer.y() - 100));
    EXPECT_TRUE(first->hasFocus() || QApplication::activeWindow() == widgetOf(*first));

    // Cancel ends it; the next command builds a new one at the template's place.
    first->sendEvent(WM_COMMAND, MPFROMSHORT(2), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 1));
    pump();
    EXPECT_EQ(P::compressionWindow(w), nullptr);
    QCursor::setPos(QPoint(500, 300));
    EXPECT_TRUE(command(idCompressionOptions));
    pump();
    ASSERT_NE(P::compressionWindow(w), nullptr);
    EXPECT_EQ(P::compressionWindow(w)->position(), templatePlace);
}

TEST_F(Commands, PopUpMenuOverEitherPane) {
    MainWindow& w = createShown();
    // For each pane the pointer is moved to the pane's centre and a context-menu event is sent
    // there. The visible QMenu is then looked up among the top-level widgets. The menu must have
    // exactly two enabled entries and open within 2 pixels (Manhattan distance) of the pointer.
    for (IDrawingCanvas* pane : {&P::sourceCanvas(w), &P::destinationCanvas(w)}) {
        QWidget* target = widgetOf(*pane);
        const QPoint at = target->rect().center();
        QCursor::setPos(target->mapToGlobal(at));
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
        pump();

        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), QString("JPEG &compression options"));
        EXPECT_EQ(items[1]->text(), QString("JPEG &decompression options"));
        EXPECT_TRUE(items[0]->isEnabled() && items[1]->isEnabled());
        EXPECT_LE((menu->pos() - QCursor::pos()).manhattanLength(), 2);

        // The second entry opens the decompression window, like its menu item.
        const bool wasOpen = P::decompressionWindow(w) != nullptr;
        items[1]->trigger();
        menu->hide();
        pump();
        ASSERT_NE(P::decompressionWindow(w), nullptr);
        EXPECT_EQ(P::compressionWindow(w), nullptr);
        if (!wasOpen) {
            EXPECT_TRUE(P::decompressionWindow(w)->isVisible());
        }
    }
}

} // namespace
