// The multi-cell canvas: a grid whose rows and columns take the largest
// minimum size of the windows in them, and share the room beyond that among
// the expandable ones.

#include "platform/base/iexception.h"
#include "platform/window/qt/canvasops.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"

#include <algorithm>
#include <climits>
#include <map>

namespace platform::window {

namespace {

// A row's or column's given size, and whether room beyond the minimums is shared into it.
struct Line {
    int size = 0;
    bool expandable = false;
};

// A cell covers columns column to column + columns - 1, and rows likewise.
struct Cell {
    HWND window;
    int column, row, columns, rows; // from 0
};

class MultiCellWidget : public CanvasWidget {
public:
    using CanvasWidget::CanvasWidget;

    // Only rows and columns that were set appear; the others count as size 0 and not expandable.
    std::map<int, Line> columns, rows; // the sizes given, by number from 0
    std::vector<Cell> cells;

    // updateGeometry tells the parent's layout that the size hints changed, and layoutNow places
    // the children at once.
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
            // Clamped so that many large lines cannot overflow the int size.
            return static_cast<int>(std::min<long long>(total, INT_MAX));
        };
        return QSize(sum(widths), sum(heights));
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize extent() const override { return minimumSizeHint(); }

protected:
    // ys count downward from the top, in Qt's coordinates. A cell runs from the start of its first
    // line to the start of the line after its last: with columns starting at 0, 40 and 100, a cell
    // at column 0 spanning 2 gets x 0 and width 100. Cells whose widget is gone are skipped.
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

    // One past the highest given line or the furthest cell edge, whichever is larger, so the
    // vectors always have an entry for every cell's end.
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
        // Single-span windows go first, so a spanning window adds only what is still missing after
        // them.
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
            // A window over columns 2 and 3 needing 150, with sizes 60 and 50 and column 2
            // expandable: have is 110, and column 2 grows by 40. With neither expandable, column 3
            // grows.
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
        // Spare room is split evenly over the expandable lines, with the remainder to the last:
        // 100 over three gives 33, 33 and 34. With no spare room or no expandable line the
        // minimums stand, even beyond the room.
        const int spare = room - used;
        if (spare > 0 && !expandable.empty()) {
            const int each = spare / static_cast<int>(expandable.size());
            for (int i : expandable)
                sizes[i] += each;
            sizes[expandable.back()] += spare - each * static_cast<int>(expandable.size());
        }
        // at[i] is where line i begins, and the extra last entry is where the last line ends.
        std::vector<int> at(sizes.size() + 1, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            at[i + 1] = at[i] + sizes[i];
        return at;
    }
};

// Turns a number counted from 1 into an index from 0. Zero or anything above 10000 throws.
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

CanvasWidget* newMultiCellCanvas(QWidget* parent) {
    return new MultiCellWidget(parent);
}

// Only a direct child of this multi-cell canvas is accepted. Adding a window again replaces its
// earlier cell instead of adding a second one.
void addToCell(HWND canvas, HWND window, unsigned long column, unsigned long row,
               unsigned long columns, unsigned long rows) {
    onGui([&] {
        auto* grid = widgetAs<MultiCellWidget>(canvas);
        WindowRecord* rec = record(window);
        if (!grid || !rec || rec->parent != canvas)
            throw IInvalidParameter("Only a child of the canvas goes into its cells.");
        const Cell cell{window, index(column), index(row), span(columns), span(rows)};
        std::erase_if(grid->cells, [&](const Cell& c) { return c.window == cell.window; });
        grid->cells.push_back(cell);
        grid->changed();
    });
}

void setGridLine(HWND canvas, bool across, unsigned long number, const GridLine& line) {
    withWidgetAs<MultiCellWidget>(canvas, [&](MultiCellWidget& grid) {
        (across ? grid.columns : grid.rows)[index(number)] = {
            static_cast<int>(std::min<unsigned long>(line.size, INT_MAX / 2)), line.expandable};
        grid.changed();
    });
}

// A row or column never set reads as a default GridLine, not as an error.
GridLine gridLine(HWND canvas, bool across, unsigned long number) {
    return askWidget<MultiCellWidget>(canvas, GridLine(), [&](MultiCellWidget& grid) {
        const std::map<int, Line>& lines = across ? grid.columns : grid.rows;
        const auto it = lines.find(index(number));
        return it == lines.end()
                   ? GridLine()
                   : GridLine{static_cast<unsigned long>(it->second.size), it->second.expandable};
    });
}

} // namespace platform::window
