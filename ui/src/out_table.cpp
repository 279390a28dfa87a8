/*
 * Shows result rows in a list-view child panel and keeps, per panel name, one record per column
 * (key, width, visible) in the settings store. Records are loaded at init, or by addColumn when
 * none are loaded, and reordered so record i describes column i. Every change of order, width or
 * visibility marks them dirty, and saveColumnSettings writes them only then; the destructor calls
 * it. The context menu toggles a column's visibility by setting its width to 0 or back to the
 * recorded width.
 */
#include "vetra/ui/out_table.h"

#include <algorithm>
#include <array>

#include "vetra/calc/result_format.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/message_map.h"

namespace vetra {
namespace {

// Template 103: a borderless child panel with one list view that keeps its margins when the panel
// is resized.
ui::DialogTemplate outTableTemplate() {
    ui::DialogTemplate t;
    t.id = kOutTableTemplate;
    t.cx = 309;
    t.cy = 176;
    t.child = true;
    t.controls = {{kOutTableList, ui::Kind::ListView, "", 7, 15, 295, 154, ui::kReportView}};
    return t;
}

}  // namespace

// Any value not greater than kAbsentDouble, the marker itself included, shows kAbsentText; a
// larger value goes to plainNumber with the given precision.
std::string fixedCellText(double value, int32_t precision) {
    // "Not greater than the absent marker" also catches NaN.
    if (!(value > kAbsentDouble))
        return kAbsentText;
    return plainNumber(value, precision);
}

CDlgOutTable::CDlgOutTable(std::string name, SettingsStore& store)
    : ui::Dialog(outTableTemplate()), name_(std::move(name)), store_(store) {
    bindControl(kOutTableList, grid_);
    setLayout({{kOutTableList, 0, 0, 100, 100}});
}

// Column changes made while the panel lived are written here; nothing is written unless something
// changed.
CDlgOutTable::~CDlgOutTable() {
    saveColumnSettings();
}

// Each panel name gets its own section: kSettingsRoot, a backslash, then the name.
std::string CDlgOutTable::section() const {
    return std::string(kSettingsRoot) + "\\" + name_;
}

bool CDlgOutTable::onInitDialog() {
    ui::Dialog::onInitDialog();
    grid_.attach();
    grid_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    loadColumnSettings();
    return true;
}

void CDlgOutTable::loadColumnSettings() {
    StoredColumnLayout layout = loadColumnLayout(store_, section(), legacyColumnOrder(name_));
    columns_ = std::move(layout.columns);
    // A layout by column index is written by key at the next save, so it is converted only once.
    if (layout.converted)
        dirty_ = true;
}

// The column gets its recorded width when the record is visible, 0 when hidden, and defaultWidth
// when no record has its key. Example: records [a, b, c] and addColumn(0, "c") give [c, a, b];
// addColumn(5, "d") on three records inserts d at 3.
void CDlgOutTable::addColumn(int index, const std::string& key, const std::string& header,
                             int alignment, int defaultWidth) {
    // An empty record list is reloaded from the store before the key is matched.
    if (columns_.empty())
        loadColumnSettings();
    int width = defaultWidth;
    auto found = std::find_if(columns_.begin(), columns_.end(),
                              [&](const ColumnSetting& c) { return c.key == key; });
    if (found == columns_.end()) {
        // At the place of its column, so that a record of a column the table no longer has stays
        // behind the columns and record i keeps describing column i.
        const auto at = std::min(static_cast<std::size_t>(index), columns_.size());
        columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at),
                        {key, defaultWidth, true});
        dirty_ = true;
    } else {
        width = found->visible ? found->width : 0;
        const auto position = static_cast<int>(found - columns_.begin());
        // The record moves to the place of its column, so that record i describes column i.
        if (position != index && index < static_cast<int>(columns_.size())) {
            const ColumnSetting moved = *found;
            columns_.erase(found);
            columns_.insert(columns_.begin() + index, moved);
        }
    }
    grid_.insertColumn(index, header, alignment, width);
}

// Columns are rebuilt only when their count or any key differs from the records in order; when all
// match, columns and rows are kept, so a caller that wants empty rows clears them first.
void CDlgOutTable::showColumns(const std::vector<ColumnSpec>& columns) {
    bool same = grid_.columnCount() == static_cast<int>(columns.size());
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same = i < columns_.size() && columns_[i].key == columns[i].key;
    if (same)
        return;
    grid_.deleteAllRows();
    while (grid_.columnCount() > 0)
        grid_.deleteColumn(grid_.columnCount() - 1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnSpec& c = columns[i];
        addColumn(static_cast<int>(i), c.key, c.header, c.alignment, c.defaultWidth);
    }
}

void CDlgOutTable::saveColumnSettings() {
    if (!dirty_)
        return;
    saveColumnLayout(store_, section(), columns_);
    dirty_ = false;
}

int CDlgOutTable::appendRow() {
    return grid_.insertRow(grid_.itemCount(), "");
}

void CDlgOutTable::clear() {
    grid_.deleteAllRows();
}

void CDlgOutTable::setCellText(int row, int column, const std::string& text) {
    grid_.setItemText(row, column, text);
}

void CDlgOutTable::setCellInteger(int row, int column, int32_t value) {
    grid_.setItemText(row, column, plainInteger(value));
}

void CDlgOutTable::setCellNumber(int row, int column, int32_t precision, double value) {
    grid_.setItemText(row, column, fixedCellText(value, precision));
}

bool CDlgOutTable::dispatchNotification(ui::Notification& n) {
    static const std::array<ui::MessageMapEntry<CDlgOutTable>, 3> map{{
        ui::onControl(kOutTableList, kGridContextMenu, &CDlgOutTable::onContextMenu),
        ui::onControl(kOutTableList, kGridEndResize, &CDlgOutTable::onEndResize),
        ui::onCommandRange(kColumnMenuFirst, kColumnMenuLast, &CDlgOutTable::onColumnCommand),
    }};
    return ui::dispatch<CDlgOutTable>(*this, map, n);
}

bool CDlgOutTable::preTranslateKey(ui::Window&, ui::Key key, bool) {
    return key == ui::Key::Enter || key == ui::Key::Escape;
}

// Each column becomes an item with id kColumnMenuFirst plus its index, checked when its record is
// visible; a column without a record is unchecked. The menu opens at the point carried in value1
// and value2.
intptr_t CDlgOutTable::onContextMenu(ui::Notification& n) {
    ui::PopupMenu menu;
    for (int c = 0; c < grid_.columnCount(); ++c) {
        const bool visible = c < static_cast<int>(columns_.size()) && columns_[c].visible;
        menu.append(grid_.columnHeaderText(c), kColumnMenuFirst + c, visible);
    }
    ui::trackPopupMenu(menu, {static_cast<int>(n.value1), static_cast<int>(n.value2)}, *this);
    return 1;
}

// value1 is the column and value2 its new width; a column without a record is ignored.
intptr_t CDlgOutTable::onEndResize(ui::Notification& n) {
    const auto column = static_cast<std::size_t>(n.value1);
    if (column < columns_.size()) {
        columns_[column].width = static_cast<int32_t>(n.value2);
        dirty_ = true;
    }
    return 1;
}

// The command id minus kColumnMenuFirst is the column, so kColumnMenuFirst + 2 toggles column 2; a
// column outside the records or the grid changes nothing. Showing a column again restores its
// recorded width.
intptr_t CDlgOutTable::onColumnCommand(ui::Notification& n) {
    const int column = n.id - kColumnMenuFirst;
    if (column < 0 || column >= static_cast<int>(columns_.size()) || column >= grid_.columnCount())
        return 0;
    ColumnSetting& c = columns_[static_cast<std::size_t>(column)];
    c.visible = !c.visible;
    dirty_ = true;
    grid_.setColumnWidth(column, c.visible ? c.width : 0);
    return 0;
}

}  // namespace vetra
