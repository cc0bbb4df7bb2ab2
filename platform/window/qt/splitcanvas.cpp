// The split canvas: its visible children side by side or one above the other,
// each taking the share of the room its weight gives it, with split bars
// the user drags between them. Only the bars show the sizing pointer; the
// panes show their own.

#include "platform/base/iexception.h"
#include "platform/window/qt/canvasops.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::window {

namespace {

// Where a split bar lies: it shows the sizing pointer, and leaves painting
// and the mouse to the canvas.
class SplitBarWidget : public QWidget {
public:
    // Made as a child of the canvas and laid over a bar by placeBars.
    explicit SplitBarWidget(QWidget* canvas) : QWidget(canvas) {}

protected:
    // Ignoring the mouse events passes them on to the canvas parent, whose handlers find the bar
    // by position.
    void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
};

// Lays out its shown children along one axis by their share weights and keeps a bar position
// between each neighbouring pair. A drag on a bar moves weight between the two panes beside it.
// layoutChildren computes pane and bar positions, and placeBars keeps a bar widget over each bar
// so the pointer changes there.
class SplitCanvasWidget : public CanvasWidget {
public:
    explicit SplitCanvasWidget(QWidget* parent, bool isVertical) : CanvasWidget(parent) {
        setVertical(isVertical);
    }

    // A split bar: a dark edge on either side of its middle.
    static constexpr int edge = 1;
    static constexpr int middle = 4;
    // Each bar is 6 pixels thick.
    static constexpr int thickness = 2 * edge + middle;

    QColor middleColor = QColor(204, 204, 204);

    // The bar pointer depends on the direction, so existing bars are given it again before the
    // relayout.
    void setVertical(bool on) {
        isVertical = on;
        for (QWidget* bar : barWidgets)
            setOwnPointer(*bar, barPointer());
        layoutNow();
        update();
    }
    bool vertical() const { return isVertical; }

    // Hidden children are left out, so they get no room and no bar.
    std::vector<HWND> panes() const {
        std::vector<HWND> shown;
        for (HWND child : childWindows())
            if (QWidget* w = widgetOf(child); w && !w->isHidden())
                shown.push_back(child);
        return shown;
    }
    // Counts hidden children too, unlike panes.
    bool isPane(HWND window) const {
        const std::vector<HWND> all = childWindows();
        return std::find(all.begin(), all.end(), window) != all.end();
    }

    // A pane with no stored share reports an equal part of 100 over the shown panes, such as 33.33
    // with three. Shares are weights and need not add up to 100.
    double share(HWND pane) const {
        auto it = shares.find(pane);
        if (it != shares.end())
            return it->second;
        const auto count = std::max<std::size_t>(1, panes().size());
        return 100.0 / static_cast<double>(count);
    }
    void setShare(HWND pane, double value) {
        shares[pane] = value;
        layoutNow();
    }

protected:
    // The room for the panes along the split, bars taken off.
    int room(std::size_t count) const {
        const int along = isVertical ? width() : height();
        // A width of 400 with three panes leaves 400 - 2 * 6 = 388.
        return std::max(0, along - static_cast<int>(count > 0 ? count - 1 : 0) * thickness);
    }

    void layoutChildren() override {
        const std::vector<HWND> shown = panes();
        const int space = room(shown.size());
        // Negative shares weigh as 0; if every pane weighs 0, each pane weighs 1 instead.
        double total = 0;
        for (HWND pane : shown)
            total += std::max(0.0, share(pane));
        double before = 0;
        int start = 0;
        bars.clear();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const double weight = total > 0 ? std::max(0.0, share(shown[i])) : 1.0;
            const double sum = total > 0 ? total : static_cast<double>(shown.size());
            // Both edges come from the running total, rounded, so the sizes add up to exactly
            // space. With space 388 and shares 50, 25 and 25, the panes cover 0 to 194, 200 to 297
            // and 303 to 400, with bars at 194 and 297.
            const int from = static_cast<int>(std::lround(space * before / sum));
            before += weight;
            const int to = static_cast<int>(std::lround(space * before / sum));
            QWidget* w = widgetOf(shown[i]);
            const int size = to - from;
            if (isVertical)
                w->setGeometry(start, 0, size, height());
            else
                w->setGeometry(0, start, width(), size);
            start += size;
            if (i + 1 < shown.size()) {
                bars.push_back(start);
                start += thickness;
            }
        }
        placeBars();
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor edgeColor = palette().color(QPalette::Dark);
        for (int at : bars) {
            if (isVertical) {
                // The whole bar is filled in the dark edge colour, then its middle is painted
                // over, leaving one edge pixel on each side.
                painter.fillRect(at, 0, thickness, height(), edgeColor);
                painter.fillRect(at + edge, 0, middle, height(), middleColor);
            } else {
                painter.fillRect(0, at, width(), thickness, edgeColor);
                painter.fillRect(0, at + edge, width(), middle, middleColor);
            }
        }
    }

    // dragged is the bar's index, with bar i lying between shown panes i and i+1. A press off
    // every bar leaves it at -1, so moves then do nothing.
    void mousePressEvent(QMouseEvent* event) override {
        const int at = along(event);
        dragged = -1;
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (at >= bars[i] && at < bars[i] + thickness) {
                dragged = static_cast<int>(i);
                grabOffset = at - bars[i];
            }
        event->accept();
    }

    // The two panes beside the bar share their room anew; their shares
    // together stay what they were.
    void mouseMoveEvent(QMouseEvent* event) override {
        const std::vector<HWND> shown = panes();
        // Panes are looked up again on each move. If the index no longer has a pane after it, for
        // instance because a pane was hidden since the press, nothing moves.
        if (dragged < 0 || static_cast<std::size_t>(dragged) + 1 >= shown.size())
            return;
        const HWND first = shown[dragged], second = shown[dragged + 1];
        QWidget* a = widgetOf(first);
        QWidget* b = widgetOf(second);
        const int begin = isVertical ? a->x() : a->y();
        const int end = isVertical ? b->x() + b->width() : b->y() + b->height();
        // both is the number of pixels the two panes hold together; the first pane's new size is
        // clamped into 0 to both so neither pane goes negative.
        const int both = std::max(0, end - begin - thickness);
        const int firstSize = std::clamp(along(event) - grabOffset - begin, 0, both);
        double combined = share(first) + share(second);
        // If the pair's combined share is not positive, one is made from their part of the room as
        // a percentage.
        if (combined <= 0)
            combined = room(shown.size()) > 0 ? 100.0 * both / room(shown.size()) : 0;
        // The shares are split in pixel proportion: combined 50, both 200 and firstSize 120 give
        // 30 and 20.
        const double firstShare = both > 0 ? combined * firstSize / both : combined / 2;
        shares[first] = firstShare;
        shares[second] = combined - firstShare;
        layoutNow();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        dragged = -1;
        event->accept();
    }

private:
    // Panes side by side have upright bars, which are dragged left and right.
    Qt::CursorShape barPointer() const { return isVertical ? Qt::SplitHCursor : Qt::SplitVCursor; }

    // One widget over each bar, made and dropped as bars come and go.
    void placeBars() {
        // Surplus bar widgets are deleted from the end; missing ones are made, given the pointer
        // and shown.
        while (barWidgets.size() > bars.size()) {
            delete barWidgets.back();
            barWidgets.pop_back();
        }
        while (barWidgets.size() < bars.size()) {
            auto* bar = new SplitBarWidget(this);
            setOwnPointer(*bar, barPointer());
            bar->show();
            barWidgets.push_back(bar);
        }
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (isVertical)
                barWidgets[i]->setGeometry(bars[i], 0, thickness, height());
            else
                barWidgets[i]->setGeometry(0, bars[i], width(), thickness);
            // Raised so the bar widget sits above any pane and its pointer shows.
            barWidgets[i]->raise();
        }
    }

    int along(const QMouseEvent* event) const {
        const QPoint at = event->position().toPoint();
        return isVertical ? at.x() : at.y();
    }

    bool isVertical = true;
    std::map<HWND, double> shares;
    std::vector<int> bars; // where each bar begins
    std::vector<QWidget*> barWidgets;
    int dragged = -1;
    int grabOffset = 0;
};

} // namespace

CanvasWidget* newSplitCanvas(QWidget* parent, bool vertical) {
    return new SplitCanvasWidget(parent, vertical);
}

namespace {
// Throws unless pane is a child of the canvas; hidden children pass.
HWND checkedPane(const SplitCanvasWidget& split, HWND pane) {
    if (!split.isPane(pane))
        throw IInvalidParameter("The window is no pane of the split canvas.");
    return pane;
}
} // namespace

void setSplitVertical(HWND canvas, bool vertical, unsigned long extendedStyle) {
    // The extended style is stored on the record before the direction changes. Nothing happens if
    // the canvas has no record or is not a split canvas.
    onGui([&] {
        WindowRecord* rec = record(canvas);
        auto* split = widgetAs<SplitCanvasWidget>(canvas);
        if (!rec || !split)
            return;
        rec->extendedStyle = extendedStyle;
        split->setVertical(vertical);
    });
}

void setPaneShare(HWND canvas, HWND pane, double share) {
    withWidgetAs<SplitCanvasWidget>(
        canvas, [&](SplitCanvasWidget& w) { w.setShare(checkedPane(w, pane), share); });
}

double paneShare(HWND canvas, HWND pane) {
    return askWidget<SplitCanvasWidget>(
        canvas, 0.0, [&](SplitCanvasWidget& w) { return w.share(checkedPane(w, pane)); });
}

void setSplitBarColor(HWND canvas, RgbColor color) {
    withWidgetAs<SplitCanvasWidget>(canvas, [&](SplitCanvasWidget& w) {
        // Only the middle colour is set; the edges follow the palette's Dark colour.
        w.middleColor = toQColor(color);
        w.update();
    });
}

RgbColor splitBarColor(HWND canvas) {
    return askWidget<SplitCanvasWidget>(
        canvas, RgbColor(0xCCCCCC), [](SplitCanvasWidget& w) { return fromQColor(w.middleColor); });
}

} // namespace platform::window
