/*
 * Implements a list view held as three vectors: column descriptions, a display order of column
 * indices, and rows that carry their cell texts and a selected flag. Mutators end with changed()
 * so observers see the new state. Simulated input (clicks, keys, drags, scrolling) runs inside an
 * InputScope, so posted messages are pumped only when the outermost input returns. The virtual
 * hooks let subclasses observe rows being deleted or selection changing, and veto resizes or
 * column moves; by default they do nothing or agree. The focused and top rows are indices kept in
 * step as rows come and go.
 */
#include "vetra/platform/ui/list_view.h"

#include <algorithm>

#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {
namespace {

// Out-of-range lookups return this by reference, so it has to outlive every caller; a
// namespace-scope object does.
const std::string kEmpty;

}  // namespace

void ListView::setExtendedStyle(uint32_t style) {
    extendedStyle_ = style;
    changed();
}

int ListView::insertColumn(int index, std::string header, int format, int width) {
    if (index < 0)
        return -1;
    // An index past the end appends. With 3 columns, insertColumn(7, ...) inserts at 3 and returns
    // 3.
    index = std::min(index, columnCount());
    columns_.insert(columns_.begin() + index,
                    Column{std::move(header), format, std::max(width, 0)});
    // Order entries naming columns at or after the insertion point move up by one, so they still
    // name the same columns. The new column then enters the display order at its own index,
    // clamped to the order's length.
    for (int& c : order_) {
        if (c >= index)
            ++c;
    }
    order_.insert(order_.begin() + std::min<std::size_t>(index, order_.size()), index);
    // A row keeps only as many cells as have been set, so a row no longer than index needs no
    // placeholder. A longer row gets an empty cell so its later cells stay under their columns.
    for (Row& r : rows_) {
        if (static_cast<int>(r.cells.size()) > index)
            r.cells.insert(r.cells.begin() + index, std::string());
    }
    changed();
    return index;
}

bool ListView::deleteColumn(int column) {
    if (column < 0 || column >= columnCount())
        return false;
    columns_.erase(columns_.begin() + column);
    // The column leaves the display order, and higher indices drop by one to match the entry
    // erased from columns_.
    order_.erase(std::remove(order_.begin(), order_.end(), column), order_.end());
    for (int& c : order_) {
        if (c > column)
            --c;
    }
    for (Row& r : rows_) {
        if (static_cast<int>(r.cells.size()) > column)
            r.cells.erase(r.cells.begin() + column);
    }
    changed();
    return true;
}

void ListView::setColumnHeader(int column, std::string header) {
    if (column < 0 || column >= columnCount())
        return;
    columns_[column].header = std::move(header);
    changed();
}

void ListView::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount())
        return;
    columns_[column].width = std::max(width, 0);
    changed();
}

const std::string& ListView::columnHeader(int column) const {
    // An out-of-range column gives an empty header, kColumnLeft and a zero width rather than
    // failing.
    return column >= 0 && column < columnCount() ? columns_[column].header : kEmpty;
}

int ListView::columnFormat(int column) const {
    return column >= 0 && column < columnCount() ? columns_[column].format : kColumnLeft;
}

int ListView::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? columns_[column].width : 0;
}

// Sums the widths of the columns drawn before this one in display order. With order {2,0,1} and
// widths 50, 60, 70, columnLeft(0) is 70. A column not in the order gets the sum of all widths.
int ListView::columnLeft(int column) const {
    int left = 0;
    for (int c : order_) {
        if (c == column)
            return left;
        left += columns_[c].width;
    }
    return left;
}

int ListView::insertItem(int index, std::string text) {
    if (index < 0)
        return -1;
    index = std::min(index, itemCount());
    Row row;
    row.cells.push_back(std::move(text));
    rows_.insert(rows_.begin() + index, std::move(row));
    // A focused row at or after the insertion point moves down with its row. Here index is never
    // negative, so a focus of -1 stays -1.
    if (focusedRow_ >= index)
        ++focusedRow_;
    changed();
    return index;
}

bool ListView::deleteItem(int row) {
    if (row < 0 || row >= itemCount())
        return false;
    // The hook runs while the row still exists.
    onDeletingRow(row);
    rows_.erase(rows_.begin() + row);
    // Deleting the focused row leaves no focus; a focus below it moves up by one.
    if (focusedRow_ == row)
        focusedRow_ = -1;
    else if (focusedRow_ > row)
        --focusedRow_;
    changed();
    return true;
}

void ListView::deleteAllItems() {
    // Every row is reported to the hook before any is removed.
    for (int r = 0; r < itemCount(); ++r)
        onDeletingRow(r);
    rows_.clear();
    focusedRow_ = -1;
    topRow_ = 0;
    changed();
}

const std::string& ListView::itemText(int row, int column) const {
    if (!validRow(row))
        return kEmpty;
    const Row& r = rows_[row];
    return column >= 0 && column < static_cast<int>(r.cells.size()) ? r.cells[column] : kEmpty;
}

bool ListView::setItemText(int row, int column, std::string text) {
    // A list without columns still accepts text in column 0, through max(columnCount(), 1). The
    // row's cells grow on demand.
    if (row < 0 || row >= itemCount() || column < 0 || column >= std::max(columnCount(), 1))
        return false;
    Row& r = rows_[row];
    if (static_cast<int>(r.cells.size()) <= column)
        r.cells.resize(column + 1);
    r.cells[column] = std::move(text);
    changed();
    return true;
}

void ListView::setSelected(int row, bool selected) {
    if (!validRow(row))
        return;
    Row& r = rows_[row];
    // onSelectionChanged fires only when the flag actually flips.
    if (r.selected == selected)
        return;
    r.selected = selected;
    changed();
    onSelectionChanged(row, selected);
}

void ListView::setFocusedRow(int row) {
    // Anything outside the list, including -1, clears the focus.
    focusedRow_ = row >= 0 && row < itemCount() ? row : -1;
    changed();
}

std::vector<int> ListView::selectedRows() const {
    std::vector<int> out;
    for (int r = 0; r < itemCount(); ++r) {
        if (rows_[r].selected)
            out.push_back(r);
    }
    return out;
}

Rect ListView::cellRect(int row, int column) const {
    const int left = columnLeft(column);
    // The row is placed relative to topRow_, so a row scrolled above the view gets a top above the
    // header.
    const int top = kHeaderHeight + (row - topRow_) * kRowHeight;
    return {left, top, left + columnWidth(column), top + kRowHeight};
}

bool ListView::ensureVisible(int row) {
    if (row < 0 || row >= itemCount())
        return false;
    // Rows that fit at least partly below the header.
    const int room = std::max(rect().height() - kHeaderHeight, 0);
    // Rounded up and at least one: 50 pixels of room with a row height of 16 gives (50+15)/16 = 4
    // rows, counting the partly shown fourth.
    const int shown = std::max((room + kRowHeight - 1) / kRowHeight, 1);
    // Scrolls only as far as needed. A row above the view becomes the top row, and a row below
    // becomes the last shown: topRow_ 0, shown 4 and row 9 give topRow_ 6.
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + shown)
        topRow_ = row - shown + 1;
    changed();
    return true;
}

void ListView::clickRow(int row, int column) {
    // Messages posted by the selection hooks or by the parent's handler are pumped only after the
    // whole click is done.
    InputScope scope;
    setFocus();
    for (int r = 0; r < itemCount(); ++r) {
        if (r != row)
            setSelected(r, false);
    }
    if (row >= 0 && row < itemCount()) {
        setSelected(row, true);
        setFocusedRow(row);
    }
    // The parent is told of every click. A row outside the list is reported as -1, after all
    // selections were cleared.
    notifyParent(kListClick, validRow(row) ? row : -1, column);
}

bool ListView::onKeyDown(Key key, bool control) {
    // Only Up and Down on a non-empty list are handled here; every other key goes to
    // Window::onKeyDown.
    if ((key != Key::Up && key != Key::Down) || itemCount() == 0)
        return Window::onKeyDown(key, control);
    const int step = key == Key::Down ? 1 : -1;
    // With no focus the first row is taken. Otherwise the step is clamped, so Down on the last row
    // stays there.
    const int row = focusedRow() < 0 ? 0 : std::clamp(focusedRow() + step, 0, itemCount() - 1);
    for (int r = 0; r < itemCount(); ++r) {
        if (r != row)
            setSelected(r, false);
    }
    setSelected(row, true);
    setFocusedRow(row);
    ensureVisible(row);
    return true;
}

void ListView::controlClickRow(int row, int column) {
    // A single-selection list treats a control-click as a plain click.
    if (style() & kSingleSelection) {
        clickRow(row, column);
        return;
    }
    InputScope scope;
    setFocus();
    if (validRow(row)) {
        // Only this row toggles; the selection of the others stays as it is.
        setSelected(row, !selected(row));
        setFocusedRow(row);
    }
    notifyParent(kListClick, validRow(row) ? row : -1, column);
}

void ListView::doubleClick(int row, int column) {
    InputScope scope;
    setFocus();
    ListHit hit;
    hit.row = row >= 0 && row < itemCount() ? row : -1;
    hit.column = column;
    // The hit point is set to the cell's centre only for a valid row and column; otherwise it
    // keeps ListHit's default.
    if (hit.row >= 0 && column >= 0 && column < columnCount()) {
        const Rect r = cellRect(row, column);
        hit.point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    onDoubleClick(hit);
}

void ListView::rightClick(Point screen) {
    InputScope scope;
    setFocus();
    onContextMenu(screen);
}

void ListView::contextMenuKey() {
    InputScope scope;
    // Unlike rightClick, this passes {-1, -1} in place of a screen point and does not move the
    // focus.
    onContextMenu({-1, -1});
}

void ListView::clickHeader(int column) {
    if (column < 0 || column >= columnCount())
        return;
    InputScope scope;
    onHeaderClick(column);
}

void ListView::dragDivider(int column, int newWidth) {
    if (column < 0 || column >= columnCount())
        return;
    InputScope scope;
    // A false return vetoes the resize, and the width stays unchanged.
    if (!onBeginResize(column))
        return;
    // The end of the drag is reported while the column still has its old width.
    newWidth = std::max(newWidth, 0);
    onEndResize(column, newWidth);
    setColumnWidth(column, newWidth);
}

void ListView::dragHeader(int column, int newIndex) {
    if (column < 0 || column >= columnCount() || newIndex < 0 || newIndex >= columnCount())
        return;
    InputScope scope;
    // A false return vetoes the move.
    if (!onColumnMoved(column, newIndex))
        return;
    // The column leaves the order and is reinserted at newIndex, so newIndex is its final
    // position: order {0,1,2} with dragHeader(0, 2) becomes {1,2,0}.
    std::erase(order_, column);
    order_.insert(order_.begin() + newIndex, column);
    changed();
}

void ListView::scroll(int rows) {
    InputScope scope;
    // onScroll runs before the top row moves. The top row is clamped to 0..itemCount()-1, and to 0
    // for an empty list.
    onScroll();
    topRow_ = std::clamp(topRow_ + rows, 0, std::max(itemCount() - 1, 0));
    changed();
}

void ListView::onSelectionChanged(int, bool) {}

void ListView::onDoubleClick(const ListHit& hit) {
    // The default double-click first acts as a plain click on a valid row, then notifies the
    // parent even for row -1.
    if (hit.row >= 0)
        clickRow(hit.row, hit.column);
    notifyParent(kListDoubleClick, hit.row, hit.column);
}

void ListView::onContextMenu(Point) {}

void ListView::onHeaderClick(int) {}

bool ListView::onBeginResize(int) {
    return true;
}

void ListView::onEndResize(int, int) {}

bool ListView::onColumnMoved(int, int) {
    return true;
}

void ListView::onScroll() {}

void ListView::onDeletingRow(int) {}

void ListView::onDestroy() {
    // Items go first so onDeletingRow still sees each row; the columns, order and extended style
    // are reset after.
    deleteAllItems();
    columns_.clear();
    order_.clear();
    extendedStyle_ = 0;
}

}  // namespace vetra::ui
