// A list view in report view: columns with headers, rows of cell texts with item data, selection
// and focus. What the operator does with the mouse and keyboard arrives through the entry points
// below and reaches subclasses (the grid control) through the protected hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/platform/ui/window.h"

namespace vetra::ui {

// Column formats (alignment codes of the header).
inline constexpr int kColumnLeft = 0;
inline constexpr int kColumnRight = 1;
inline constexpr int kColumnCentre = 2;

// Extended styles.
inline constexpr uint32_t kGridLines = 0x1;
inline constexpr uint32_t kFullRowSelect = 0x20;
inline constexpr uint32_t kInfoTip = 0x400;

// List styles.
inline constexpr uint32_t kReportView = 0x1;
inline constexpr uint32_t kSingleSelection = 0x4;
inline constexpr uint32_t kShowSelectionAlways = 0x8;
inline constexpr uint32_t kNoSortHeader = 0x8000;

// Notifications to the parent: the row (-1 below the last row) and the column of the click.
inline constexpr int kListClick = -2;
inline constexpr int kListDoubleClick = -3;

// Where a click hit the list.
struct ListHit {
    int row = -1;  // -1 when below the last row
    int column = -1;
    Point point;  // client coordinates
};

class ListView : public Window {
public:
    // Geometry of report view in pixels: the header above the rows, then one row after the other.
    static constexpr int kHeaderHeight = 21;
    static constexpr int kRowHeight = 17;

    explicit ListView(int id = 0) : Window(Kind::ListView, id) {}

    uint32_t extendedStyle() const { return extendedStyle_; }
    void setExtendedStyle(uint32_t style);

    // Columns. A column that does not exist reads as empty, left-aligned and 0 wide, and changes
    // to it are ignored, as a list control answers.
    int insertColumn(int index, std::string header, int format, int width);
    // Removes a column with its cells; false when there is no such column.
    bool deleteColumn(int column);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const std::string& columnHeader(int column) const;
    void setColumnHeader(int column, std::string header);
    int columnFormat(int column) const;
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Left edge of a column in client coordinates, after the columns before it.
    int columnLeft(int column) const;

    // Rows.
    int insertItem(int index, std::string text);
    bool deleteItem(int row);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(rows_.size()); }
    const std::string& itemText(int row, int column) const;
    bool setItemText(int row, int column, std::string text);
    // Rows that do not exist read as empty, with no data and not selected.
    intptr_t itemData(int row) const { return validRow(row) ? rows_[row].data : 0; }
    void setItemData(int row, intptr_t data) {
        if (validRow(row))
            rows_[row].data = data;
    }
    bool selected(int row) const { return validRow(row) && rows_[row].selected; }
    void setSelected(int row, bool selected);
    // The focused row, -1 for none.
    int focusedRow() const { return focusedRow_; }
    void setFocusedRow(int row);
    std::vector<int> selectedRows() const;
    // Rectangle of a cell's label in client coordinates.
    Rect cellRect(int row, int column) const;
    // First row shown; rows above it are scrolled away.
    int topRow() const { return topRow_; }
    // Scrolls so that the row is at least partly visible; false when there is no such row.
    bool ensureVisible(int row);

    // Operator entry points. A click selects the row alone; the parent is told (kListClick).
    void clickRow(int row, int column);
    // A click with Ctrl held: the row's selection toggles and the others keep theirs; in a list
    // with single selection it is a plain click.
    void controlClickRow(int row, int column);
    void doubleClick(int row, int column);
    void rightClick(Point screen);
    // The context-menu key (or Shift+F10) while the list has the focus.
    void contextMenuKey();
    void clickHeader(int column);
    // Drags the divider right of a column to a new width.
    void dragDivider(int column, int newWidth);
    // Drags a header item to a new position in the column order.
    void dragHeader(int column, int newIndex);
    void scroll(int rows);
    // The column order after header drags (display position -> column).
    const std::vector<int>& columnOrder() const { return order_; }

protected:
    // Up and Down move the focus to the row above or below and select it alone (the first row
    // when none has the focus), as the list's keyboard does; the parent hears of the selection
    // only through onSelectionChanged, not as a click.
    bool onKeyDown(Key key, bool control) override;
    // A row changed its selection state (by the operator or the program).
    virtual void onSelectionChanged(int row, bool nowSelected);
    // Default: selects and focuses the clicked row as a click does, then tells the parent
    // (kListDoubleClick). A list that handles double clicks itself keeps them from the parent.
    virtual void onDoubleClick(const ListHit& hit);
    // A context menu was asked for at a screen point ({-1, -1} from the keyboard).
    virtual void onContextMenu(Point screen);
    virtual void onHeaderClick(int column);
    // Returns false to refuse the resize; default allows it.
    virtual bool onBeginResize(int column);
    // The drag ended; the column still has its old width and takes the new one afterwards.
    virtual void onEndResize(int column, int newWidth);
    // Returns false to cancel the move; default allows it.
    virtual bool onColumnMoved(int column, int newIndex);
    virtual void onScroll();
    // Rows are about to be deleted (item data still attached).
    virtual void onDeletingRow(int row);
    // Rows (through onDeletingRow), columns and styles go with the window.
    void onDestroy() override;

private:
    bool validRow(int row) const { return row >= 0 && row < itemCount(); }
    struct Column {
        std::string header;
        int format;
        int width;
    };
    struct Row {
        std::vector<std::string> cells;
        intptr_t data = 0;
        bool selected = false;
    };
    uint32_t extendedStyle_ = 0;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::vector<int> order_;
    int focusedRow_ = -1;
    int topRow_ = 0;
};

}  // namespace vetra::ui
