// One result table in a tab of the main window: a borderless panel with a grid, whose columns the
// operator can hide (column menu on a right click) and resize. Hidden columns and widths are kept
// in the settings store under the table's name, by column key, so the table looks the same after a
// restart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/column_layout.h"
#include "vetra/ui/grid_ctrl.h"

namespace vetra {

inline constexpr int kOutTableTemplate = 103;
inline constexpr int kOutTableList = 1026;
// Commands of the column menu: 4024 + column index.
inline constexpr int kColumnMenuFirst = 4024;
inline constexpr int kColumnMenuLast = 4124;

// Column alignment codes (the list's column formats).
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCentre = 2;

class SettingsStore;

class CDlgOutTable : public ui::Dialog {
public:
    static constexpr const char* kSettingsRoot = "TablesSettings";

    // The column layout is read from and written to `store`, which outlives the panel.
    CDlgOutTable(std::string name, SettingsStore& store);
    // Saves the column settings if they are still unsaved.
    ~CDlgOutTable() override;

    const std::string& name() const { return name_; }
    CGridCtrl& grid() { return grid_; }
    const CGridCtrl& grid() const { return grid_; }
    const std::vector<ColumnSetting>& columnSettings() const { return columns_; }
    bool dirty() const { return dirty_; }

    // Inserts column `index`, whose stable key is `key`, with the stored width (0 when hidden), or
    // the default width for a column the stored layout does not know yet.
    void addColumn(int index, const std::string& key, const std::string& header, int alignment,
                   int defaultWidth);
    // A column as the table shows it: key, header, alignment code, default width.
    struct ColumnSpec {
        std::string key;
        std::string header;
        int alignment = 0;
        int defaultWidth = 0;
    };
    // Makes the grid's columns `columns` (by key, in order) when they differ: a run that took
    // more chromatograms of a kind than the table has columns for gets one column for each, and
    // the next run's table goes back. Rows are removed with the columns; widths come from the
    // stored layout by key, and the settings of a column that goes are kept.
    void showColumns(const std::vector<ColumnSpec>& columns);
    // Writes the column settings when they changed: the table's section is replaced.
    void saveColumnSettings();

    // Rows: an appended row has empty text and a fresh row record; returns its index.
    int appendRow();
    void clear();
    void setCellText(int row, int column, const std::string& text);
    // "%d", or "---" for the absent integer.
    void setCellInteger(int row, int column, int32_t value);
    // "%.*f" with `precision` decimals, or "---" for a value not above the absent marker (NaN too).
    void setCellNumber(int row, int column, int32_t precision, double value);

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    // The panel is a dialog: Enter and Escape would close it and leave its tab blank.
    bool preTranslateKey(ui::Window& target, ui::Key key, bool control) override;

private:
    std::string section() const;
    void loadColumnSettings();
    intptr_t onContextMenu(ui::Notification& n);
    intptr_t onEndResize(ui::Notification& n);
    intptr_t onColumnCommand(ui::Notification& n);

    std::string name_;
    SettingsStore& store_;
    CGridCtrl grid_{kOutTableList};
    std::vector<ColumnSetting> columns_;
    bool dirty_ = false;
};

// The text of a fixed cell (see setCellNumber).
std::string fixedCellText(double value, int32_t precision);

}  // namespace vetra
