// The operator's column layout of a result table as the settings store keeps it: for every column,
// by its stable key, the width it was given and whether it is hidden.
//
// Layout of the section "TablesSettings\<table>" (all integers but the keys):
//   qtyCols      number of column records
//   <i>_key      key of the column that record i describes (text)
//   <i>_width    width in pixels when shown
//   <i>_visible  1 shown, 0 hidden
//
// Layouts written before columns were stored by key name their column by index instead
// ("<i>_id"); such a layout is read once, converted by the table's column order of that time, and
// written in the form above at the next save.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

class SettingsStore;

struct ColumnSetting {
    std::string key;      // key of the column this record belongs to
    int32_t width = 0;    // pixels, when shown
    bool visible = true;  // false when the operator has hidden the column
};

struct StoredColumnLayout {
    std::vector<ColumnSetting> columns;  // in stored order
    bool converted = false;              // read from an index-keyed layout
};

// Reads the layout of `section`. A record by index is given the key at that index of
// `legacyOrder` (a record without index counts as index 0, as it always did); one whose index names
// no column there is dropped.
StoredColumnLayout loadColumnLayout(SettingsStore& store, std::string_view section,
                                    std::span<const std::string_view> legacyOrder);
// Replaces the whole section with `columns`.
void saveColumnLayout(SettingsStore& store, std::string_view section,
                      const std::vector<ColumnSetting>& columns);

// The column keys of a table in the column order of index-keyed layouts; empty for a table that
// never had one. This order is history: it does not follow later changes of the columns.
std::span<const std::string_view> legacyColumnOrder(std::string_view table);

}  // namespace vetra
