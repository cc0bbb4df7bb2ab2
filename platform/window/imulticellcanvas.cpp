#include "platform/window/imulticellcanvas.h"

#include "platform/base/iexception.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/guicall.h"

#include <algorithm>
#include <climits>
#include <map>

using namespace platform::window;

namespace {

struct Line {
    int size = 0;
    bool expandable = false;
};

struct Cell {
    HWND window;
    int column, row, columns, rows; // from 0
};

class MultiCellWidget : public CanvasWidget {
public:
    using CanvasWidget::CanvasWidget;

    std::map<int, Line> columns, rows; // the sizes given, by number from 0
    std::vector<Cell> cells;

    void changed() {
        updateGeometry();
        layoutNow();
    }

    QSize minimumSizeHint() const override {
        std::vector<int> widths = minimumSizes(true), heights = minimumSizes(false);
        auto sum = [](const std::vector<int>& sizes) {
            long long total = 0;
            for (int s : sizes)
                total += s;
            return static_cast<int>(std::min<long long>(total, INT_MAX));
        };
        return QSize(sum(widths), sum(heights));
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize extent() const override { return minimumSizeHint(); }

protected:
    void layoutChildren() override {
        const std::vector<int> xs = positions(true, width()), ys = positions(false, height());
        for (const Cell& cell : cells) {
            QWidget* w = widgetOf(cell.window);
            if (!w)
                continue;
            const int left = xs[cell.column], right = xs[cell.column + cell.columns];
            const int top = ys[cell.row], bottom = ys[cell.row + cell.rows];
            w->setGeometry(left, top, right - left, bottom - top);
        }
    }

private:
    const std::map<int, Line>& lines(bool across) const { return across ? columns : rows; }

    int count(bool across) const {
        const std::map<int, Line>& given = lines(across);
        int n = given.empty() ? 0 : given.rbegin()->first + 1;
        for (const Cell& cell : cells)
            n = std::max(n, across ? cell.column + cell.columns : cell.row + cell.rows);
        return n;
    }

    // Each row's or column's minimum: its given size, widened by the windows
    // in it; a window over several takes what it lacks from the last
    // expandable one among them, else from the last.
    std::vector<int> minimumSizes(bool across) const {
        std::vector<int> sizes(static_cast<std::size_t>(count(across)), 0);
        const std::map<int, Line>& given = lines(across);
        for (const auto& [at, line] : given)
            sizes[at] = line.size;
        auto need = [across](const Cell& cell) {
            const QSize s = minimumSizeOf(cell.window);
            return across ? s.width() : s.height();
        };
        for (const Cell& cell : cells)
            if ((across ? cell.columns : cell.rows) == 1) {
                const int at = across ? cell.column : cell.row;
                sizes[at] = std::max(sizes[at], need(cell));
            }
        for (const Cell& cell : cells) {
            const int first = across ? cell.column : cell.row;
            const int span = across ? cell.columns : cell.rows;
            if (span == 1)
                continue;
            int have = 0, widen = first + span - 1;
            for (int i = first; i < first + span; ++i) {
                have += sizes[i];
                if (auto it = given.find(i); it != given.end() && it->second.expandable)
                    widen = i;
            }
            sizes[widen] += std::max(0, need(cell) - have);
        }
        return sizes;
    }

    // Where each row or column begins, and where the last ends.
    std::vector<int> positions(bool across, int room) const {
        std::vector<int> sizes = minimumSizes(across);
        const std::map<int, Line>& given = lines(across);
        std::vector<int> expandable;
        int used = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            used += sizes[i];
            if (auto it = given.find(static_cast<int>(i));
                it != given.end() && it->second.expandable)
                expandable.push_back(static_cast<int>(i));
        }
        const int spare = room - used;
        if (spare > 0 && !expandable.empty()) {
            const int each = spare / static_cast<int>(expandable.size());
            for (int i : expandable)
                sizes[i] += each;
            sizes[expandable.back()] += spare - each * static_cast<int>(expandable.size());
        }
        std::vector<int> at(sizes.size() + 1, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            at[i + 1] = at[i] + sizes[i];
        return at;
    }
};

MultiCellWidget* gridOf(HWND handle) {
    return widgetAs<MultiCellWidget>(handle);
}

int index(unsigned long number) {
    if (number < 1 || number > 10000)
        throw IInvalidParameter("Rows and columns are numbered from 1.");
    return static_cast<int>(number - 1);
}

int span(unsigned long range) {
    if (range < 1 || range > 10000)
        throw IInvalidParameter("A window spans at least one row and one column.");
    return static_cast<int>(range);
}

} // namespace

IMultiCellCanvas::IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                                   const IRectangle& initial, const Style& style) {
    onGui([&] {
        createCanvas(new MultiCellWidget(parentWidgetOf(parent)), id, parent, owner, initial,
                     style.asUnsignedLong(), style.asExtendedUnsignedLong());
    });
}

IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* window, unsigned long column,
                                              unsigned long row, unsigned long columnRange,
                                              unsigned long rowRange) {
    onGui([&] {
        MultiCellWidget* grid = gridOf(handle());
        WindowRecord* rec = window ? record(window->handle()) : nullptr;
        if (!grid || !rec || rec->parent != handle())
            throw IInvalidParameter("Only a child of the canvas goes into its cells.");
        const Cell cell{rec->handle, index(column), index(row), span(columnRange), span(rowRange)};
        std::erase_if(grid->cells, [&](const Cell& c) { return c.window == cell.window; });
        grid->cells.push_back(cell);
        grid->changed();
    });
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setRowHeight(unsigned long row, unsigned long height,
                                                 Boolean expandable) {
    onGui([&] {
        if (MultiCellWidget* grid = gridOf(handle())) {
            grid->rows[index(row)] = {
                static_cast<int>(std::min<unsigned long>(height, INT_MAX / 2)), expandable};
            grid->changed();
        }
    });
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setColumnWidth(unsigned long column, unsigned long width,
                                                   Boolean expandable) {
    onGui([&] {
        if (MultiCellWidget* grid = gridOf(handle())) {
            grid->columns[index(column)] = {
                static_cast<int>(std::min<unsigned long>(width, INT_MAX / 2)), expandable};
            grid->changed();
        }
    });
    return *this;
}

namespace {
template <class Get> auto given(HWND handle, bool across, unsigned long number, Get get) {
    return onGui([&] {
        MultiCellWidget* grid = gridOf(handle);
        Line line;
        if (grid) {
            const std::map<int, Line>& lines = across ? grid->columns : grid->rows;
            if (auto it = lines.find(index(number)); it != lines.end())
                line = it->second;
        }
        return get(line);
    });
}
} // namespace

unsigned long IMultiCellCanvas::columnWidth(unsigned long column) const {
    return given(handle(), true, column,
                 [](const Line& l) { return static_cast<unsigned long>(l.size); });
}

Boolean IMultiCellCanvas::isRowExpandable(unsigned long row) const {
    return given(handle(), false, row, [](const Line& l) { return Boolean(l.expandable); });
}

Boolean IMultiCellCanvas::isColumnExpandable(unsigned long column) const {
    return given(handle(), true, column, [](const Line& l) { return Boolean(l.expandable); });
}
