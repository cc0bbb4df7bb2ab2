// Canvases: the multi-cell grid's sizes, the split canvas's orientation and
// shares, and a drawing canvas in a view port painting a bitmap's pixels.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/gpi/igraphic.h"
#include "platform/window/idrawingcanvas.h"
#include "platform/window/ientryfield.h"
#include "platform/window/imenuhandler.h"
#include "platform/window/imulticellcanvas.h"
#include "platform/window/isplitcanvas.h"
#include "platform/window/iviewport.h"
#include "tests/platform/gpi/gpifixtures.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using windowtest::TestFrame;
using windowtest::TestWindow;

namespace {

// Gives the Qt widget behind a wrapped window.
QWidget* widgetOf(const IWindow& window) {
    return platform::window::widgetOf(window.handle());
}

// The information area's grid: a strip, three fields, a gap that takes the
// spare width, three fields.
struct InfoGrid {
    // Row 1 is a one-pixel strip with no window, and row 2, given height 0, takes its size from
    // its fields. Column 4 is the gap: 5 pixels, the only expandable column, holding no field; the
    // other columns are given width 0 and follow their field.
    explicit InfoGrid(IWindow* parent) : grid(0, parent, parent) {
        grid.setRowHeight(1, 1).setRowHeight(2, 0);
        for (unsigned long c = 1; c <= 7; ++c)
            grid.setColumnWidth(c, c == 4 ? 5 : 0, c == 4);
        // Field i, with id 1101 + i, gets limits[i] and goes into columns[i] of row 2, which skips
        // column 4.
        const unsigned long limits[] = {9, 10, 9, 9, 10, 9};
        const unsigned long columns[] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < 6; ++i) {
            fields.push_back(std::make_unique<IEntryField>(1101 + i, &grid, &grid));
            fields.back()->setLimit(limits[i]);
            grid.addToCell(fields.back().get(), columns[i], 2);
        }
    }
    IMultiCellCanvas grid;
    std::vector<std::unique_ptr<IEntryField>> fields;
};

TEST(MultiCellCanvas, RowsAndColumnsAreAsLargeAsTheirWindowsAndGivenSizes) {
    TestFrame frame;
    InfoGrid info(&frame);
    int fieldsWidth = 0;
    for (auto& f : info.fields)
        fieldsWidth += f->minimumSize().width();
    const int fieldHeight = info.fields[0]->minimumSize().height();
    // The empty gap keeps exactly its given 5 pixels, the strip its 1.
    EXPECT_EQ(info.grid.minimumSize(), ISize(fieldsWidth + 5, 1 + fieldHeight));
    EXPECT_EQ(info.grid.columnWidth(4), 5ul);
    EXPECT_TRUE(info.grid.isColumnExpandable(4));
    EXPECT_FALSE(info.grid.isRowExpandable(2));

    // A given size larger than the windows' wins.
    info.grid.setColumnWidth(1, 500);
    // Column 1 now counts 500 instead of the first field's width. For example, six 60-pixel fields
    // give 360 + 5 = 365, and after the change 360 - 60 + 500 + 5 = 805.
    EXPECT_EQ(info.grid.minimumSize().width(),
              fieldsWidth - info.fields[0]->minimumSize().width() + 500 + 5);
    // Rows are numbered from 1, and only windows whose parent is the grid may be placed; both
    // errors throw.
    EXPECT_THROW(info.grid.setRowHeight(0, 3), IInvalidParameter);
    TestWindow stranger(&frame, &frame);
    EXPECT_THROW(info.grid.addToCell(&stranger, 1, 1), IInvalidParameter);
}

TEST(MultiCellCanvas, WideningWidensOnlyTheExpandableColumn) {
    TestFrame frame;
    InfoGrid info(&frame);
    frame.show();
    const ISize minimum = info.grid.minimumSize();
    std::vector<IRectangle> before, after;
    // The grid is laid out at two widths 300 pixels apart, and only the expandable gap takes the
    // difference. So the three fields after the gap shift right by 300 and the first three stay
    // where they are.
    info.grid.moveSizeTo(IRectangle(IPoint(0, 0), ISize(minimum.width() + 100, minimum.height())));
    for (auto& f : info.fields)
        before.push_back(f->rect());
    info.grid.moveSizeTo(IRectangle(IPoint(0, 0), ISize(minimum.width() + 400, minimum.height())));
    for (auto& f : info.fields)
        after.push_back(f->rect());

    // Positions count from the lower left, so the first field starts at x 0 and the row of fields
    // at y 0.
    EXPECT_EQ(before[0].left(), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(after[i].size(), info.fields[i]->minimumSize()) << i;
        EXPECT_EQ(after[i].bottom(), 0) << i; // the strip lies above the fields
        EXPECT_EQ(after[i].left() - before[i].left(), i < 3 ? 0 : 300) << i;
    }
    // The last field's right edge reaches the grid's full width, leaving no spare room after it.
    EXPECT_EQ(after[5].right(), minimum.width() + 400);
}

TEST(SplitCanvas, OrientationPlacesThePanesAndSetsTheStyle) {
    TestFrame frame;
    ISplitCanvas split(0, &frame, &frame);
    frame.setClient(&split);
    TestWindow first(&split, &split), second(&split, &split);
    frame.show();
    windowtest::pump();

    // A new split canvas splits vertically: its panes sit side by side, each full height, sharing
    // the width about evenly.
    EXPECT_EQ(split.orientation(), ISplitCanvas::verticalSplit);
    EXPECT_TRUE(split.extendedStyle() & ISplitCanvas::vertical.asExtendedUnsignedLong());
    EXPECT_LT(first.rect().right(), second.rect().left()); // side by side
    EXPECT_EQ(first.rect().height(), split.rect().height());
    EXPECT_NEAR(first.rect().width(), second.rect().width(), 1);

    // Changing the orientation swaps the style bits and lays out the panes again at once. y grows
    // upward, so the first pane's bottom lying above the second's top puts the first on top.
    split.setOrientation(ISplitCanvas::horizontalSplit);
    EXPECT_TRUE(split.extendedStyle() & ISplitCanvas::horizontal.asExtendedUnsignedLong());
    EXPECT_FALSE(split.extendedStyle() & ISplitCanvas::vertical.asExtendedUnsignedLong());
    EXPECT_GT(first.rect().bottom(), second.rect().top()); // the first on top
    EXPECT_EQ(first.rect().width(), split.rect().width());
}

TEST(SplitCanvas, SharesDivideTheRoomAndTheUserMovesTheBar) {
    TestFrame frame;
    ISplitCanvas split(0, &frame, &frame);
    frame.setClient(&split);
    TestWindow first(&split, &split), second(&split, &split);
    frame.show();
    windowtest::pump();
    EXPECT_EQ(split.splitWindowPercentage(&first), 50ul);

    // Shares are percentages per pane, and 100 with 0 leaves the second pane no width.
    split.setSplitWindowPercentage(&first, 100).setSplitWindowPercentage(&second, 0);
    EXPECT_EQ(second.rect().width(), 0);
    EXPECT_EQ(split.splitWindowPercentage(&first), 100ul);
    EXPECT_EQ(split.splitWindowPercentage(&second), 0ul);

    split.setSplitWindowPercentage(&first, 25).setSplitWindowPercentage(&second, 75);
    const int room = first.rect().width() + second.rect().width();
    EXPECT_NEAR(first.rect().width(), room / 4, 1);

    // Drag the bar to the middle: the shares follow and still add up. The
    // mouse acts on what lies over the bar, as the user's does.
    QWidget* w = widgetOf(split);
    // The bar lies two pixels right of the first pane, and the mouse events go to whatever widget
    // is there, in that widget's coordinates. A drag of a quarter of the room moves the first
    // share from 25 to about 50.
    const int bar = first.rect().right() + 2, y = w->height() / 2;
    QWidget* over = w->childAt(bar, y);
    ASSERT_NE(over, nullptr);
    const QPoint start = over->mapFrom(w, QPoint(bar, y)), end = start + QPoint(room / 4, 0);
    QTest::mousePress(over, Qt::LeftButton, {}, start);
    QTest::mouseMove(over, end);
    QTest::mouseRelease(over, Qt::LeftButton, {}, end);
    EXPECT_NEAR(split.splitWindowPercentage(&first), 50, 1);
    EXPECT_EQ(split.splitWindowPercentage(&first) + split.splitWindowPercentage(&second), 100ul);

    // A window that is not a pane of this canvas is rejected.
    TestWindow stranger(&frame, &frame);
    EXPECT_THROW(split.setSplitWindowPercentage(&stranger, 10), IInvalidParameter);
    split.setSplitBarMiddleColor(IColor(128, 192, 160));
    EXPECT_EQ(split.splitBarMiddleColor(), IColor(128, 192, 160));
}

// The sizing pointer over the bar only; a frame's pointer over all of it,
// the bar and a read-only field included, until the frame takes it back.
TEST(SplitCanvas, TheBarAloneShowsTheSizingPointerUnlessTheFrameShowsOne) {
    TestFrame frame;
    ISplitCanvas split(0, &frame, &frame);
    frame.setClient(&split);
    TestWindow first(&split, &split), second(&split, &split);
    IEntryField field(7, &first, &first, IRectangle(10, 10, 60, 30),
                      IEntryField::classDefaultStyle | IEntryField::readOnly);
    frame.show();
    windowtest::pump();
    QWidget* w = widgetOf(split);
    // Finds the bar's widget two pixels past the first pane's edge; in a horizontal split the
    // pane's upward-counted bottom becomes w->height() - bottom in Qt's downward coordinates.
    auto barWidget = [&] {
        const IRectangle r = first.rect();
        return split.orientation() == ISplitCanvas::verticalSplit
                   ? w->childAt(r.right() + 2, w->height() / 2)
                   : w->childAt(w->width() / 2, w->height() - r.bottom() + 2);
    };
    // Gives the pointer shapes of the first pane, the read-only field inside it and the bar, in
    // that order.
    auto shapes = [&] {
        return std::vector<Qt::CursorShape>{first.widget()->cursor().shape(),
                                            widgetOf(field)->cursor().shape(),
                                            barWidget()->cursor().shape()};
    };
    using Shapes = std::vector<Qt::CursorShape>;
    ASSERT_NE(barWidget(), nullptr);
    EXPECT_EQ(shapes(), (Shapes{Qt::ArrowCursor, Qt::ArrowCursor, Qt::SplitHCursor}));

    // The frame's pointer covers every part, including the bar and the field.
    frame.setMousePointer(ISystemPointerHandle(ISystemPointerHandle::wait));
    EXPECT_EQ(shapes(), (Shapes{Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));
    // A bar's own pointer that changes meanwhile waits for its turn.
    split.setOrientation(ISplitCanvas::horizontalSplit);
    EXPECT_EQ(shapes(), (Shapes{Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));
    // A null pointer handle gives the parts their own pointers back, and the bar now shows the
    // vertical sizing pointer of the horizontal split it became meanwhile.
    frame.setMousePointer(IPointerHandle(0));
    EXPECT_EQ(shapes(), (Shapes{Qt::ArrowCursor, Qt::ArrowCursor, Qt::SplitVCursor}));
}

// Counts each pop-up menu request that reaches the window it handles events for.
class PopUpLog : public IMenuHandler {
public:
    int requests = 0;

protected:
    Boolean makePopUpMenu(IMenuEvent&) override { return ++requests, true; }
};

// A view port as the frame's client, black where nothing is drawn, holding a drawing canvas that
// draws the graphics list.
struct Pane {
    explicit Pane(TestFrame& frame) : port(0, &frame, &frame), canvas(0, &port, &port) {
        frame.setClient(&port);
        port.setBackgroundColor(IColor::black);
        canvas.setGraphicList(&graphics);
    }
    // The old bitmap is taken out of the list before the unique_ptr replaces and frees it, and the
    // new one is added as the first graphic. The re-layout call then makes the canvas take the
    // picture's extent, which is 40 x 30 in the test below.
    void install(std::unique_ptr<IGBitmap> picture) {
        if (bitmap)
            graphics.removeFirst();
        bitmap = std::move(picture);
        graphics.addAsFirst(*bitmap);
        canvas.setLayoutDistorted(0x118, 0);
    }
    IViewPort port;
    IDrawingCanvas canvas;
    IGList graphics;
    std::unique_ptr<IGBitmap> bitmap;
};

TEST(DrawingCanvas, PaintsTheBitmapBottomUpAtTheUpperLeftOfTheViewPort) {
    TestFrame frame;
    Pane pane(frame);
    frame.show();
    pane.install(gpitest::makeBitmap(40, 30));
    EXPECT_EQ(pane.canvas.size(), ISize(40, 30));

    const QImage canvas = widgetOf(pane.canvas)->grab().toImage();
    // Drawing is bottom-up, so picture row y shows at widget row 29 - y of the 30-row canvas.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {39, 0}, {0, 29}, {17, 11}, {39, 29}})
        EXPECT_EQ(canvas.pixel(x, 29 - y), gpitest::place(x, y)) << x << "," << y;
    const QImage port = widgetOf(pane.port)->grab().toImage();
    // The canvas sits at the upper left of the port, so the picture's top row, y 29, shows at the
    // port's (0, 0); past the 40 x 30 picture the port shows its black.
    EXPECT_EQ(port.pixel(0, 0), gpitest::place(0, 29));
    EXPECT_EQ(port.pixelColor(100, 100), QColor(Qt::black));

    // A new extent: the canvas takes it.
    pane.bitmap->rotateBy90();
    pane.canvas.setLayoutDistorted(0x118, 0);
    EXPECT_EQ(pane.canvas.size(), ISize(30, 40));
}

// What the window's surface holds, not a fresh rendering of the widgets.
QRgb shownAt(const TestFrame& frame, const IWindow& window, int x, int y) {
    QWidget* top = frame.widget();
    const QPoint at = widgetOf(window)->mapTo(top, QPoint(x, y));
    return QGuiApplication::primaryScreen()->grabWindow(top->winId()).toImage().pixel(at);
}

// A picture of the old size, or one turned in place, changes no geometry,
// and still reaches the screen before the call returns.
TEST(DrawingCanvas, ReLayoutPaintsANewPictureOfTheSameSizeAtOnce) {
    TestFrame frame;
    Pane pane(frame);
    frame.show();
    // The screen grab is meaningful only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.widget()));
    const gpitest::Colour red = [](int, int) { return PixelBuffer::rgb(255, 0, 0); };
    const gpitest::Colour blue = [](int, int) { return PixelBuffer::rgb(0, 0, 255); };
    // No pump runs between install and check, so the same-sized red and then blue pictures must
    // each already be on the screen.
    pane.install(gpitest::makeBitmap(30, 30, red));
    EXPECT_EQ(shownAt(frame, pane.canvas, 5, 5), qRgb(255, 0, 0));
    pane.install(gpitest::makeBitmap(30, 30, blue));
    EXPECT_EQ(shownAt(frame, pane.canvas, 5, 5), qRgb(0, 0, 255));

    pane.install(gpitest::makeBitmap(30, 30));
    const QRgb before = shownAt(frame, pane.canvas, 0, 0);
    // A square bitmap turned in place keeps its size, so only a repaint can change what the window
    // shows, and the screen must match a fresh rendering.
    pane.bitmap->rotateBy90();
    pane.canvas.setLayoutDistorted(0x118, 0);
    EXPECT_NE(shownAt(frame, pane.canvas, 0, 0), before);
    EXPECT_EQ(shownAt(frame, pane.canvas, 0, 0),
              widgetOf(pane.canvas)->grab().toImage().pixel(0, 0));
}

TEST(ViewPort, ScrollsOverALargerCanvas) {
    TestFrame frame;
    Pane pane(frame);
    frame.show();
    pane.install(gpitest::makeBitmap(400, 300));
    // The test expects both scroll bars for the 400 x 300 picture, each in the application palette
    // rather than the pane's black.
    auto bars = widgetOf(pane.port)->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars) {
        EXPECT_TRUE(bar->isVisible());
        // The system's scroll bars, not in the pane's black.
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::ButtonText})
            EXPECT_EQ(bar->palette().color(role), QApplication::palette().color(role)) << role;
        bar->setValue(bar->maximum());
    }
    // The lower-right corner of the picture now shows at the lower right.
    QWidget* area = widgetOf(pane.canvas)->parentWidget();
    const QImage shown = area->grab().toImage();
    // With both bars at their maximum, the picture's lower right corner shows in the corner of the
    // canvas's parent widget; that corner is pixel (399, 0), since rows count from the bottom.
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), gpitest::place(399, 0));
}

TEST(ViewPort, PopUpRequestOverTheEmptyPartGoesToTheViewWindow) {
    TestFrame frame;
    Pane pane(frame);
    PopUpLog log;
    log.handleEventsFor(&pane.canvas);
    frame.show();
    pane.install(gpitest::makeBitmap(10, 10));
    QWidget* area = widgetOf(pane.canvas)->parentWidget();
    // The 10 x 10 picture leaves the area's point (100, 100) empty, yet a request sent there still
    // reaches the handler on the canvas, exactly once.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(100, 100),
                              area->mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(area, &request);
    EXPECT_EQ(log.requests, 1);
}

} // namespace
