// The list control of the plug-in's tables: a report-view list with per-row colours, in-place
// editing of single cells, and notifications with which it asks its parent for decisions (may this
// cell be edited, is this edit accepted, may this column be resized or moved) and reports events
// (row selected, context menu, column resized).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/list_view.h"

namespace vetra {

// Notification codes to the parent; the two values of each are given with the code.
inline constexpr int kGridCellChanged = 3426;  // row, column; answer 0 restores the old text
inline constexpr int kGridBeginEdit = 3427;    // row, column; answer non-zero opens the editor
inline constexpr int kGridRowSelected = 3428;  // row, sub-item of the change (0)
inline constexpr int kGridContextMenu = 3429;  // x, y on the screen
inline constexpr int kGridSortRequest = 3430;  // column, ascending 1 or 0
inline constexpr int kGridColumnMoved = 3431;  // column, new order index; answer 1 cancels
inline constexpr int kGridBeginResize = 3432;  // column, 0; answer non-zero refuses
inline constexpr int kGridEndResize = 3433;    // column, new width; answer 1: handled
inline constexpr int kGridDoubleClick = 3434;  // ui::ListHit*, intptr_t* result

inline constexpr int kGridEditorId = 9801;

// Colour values: 0x00BBGGRR, or the list's default.
inline constexpr uint32_t CLR_DEFAULT = 0xFF000000;
inline constexpr uint32_t kHighlightTextColour = 0x00FFFFFF;
inline constexpr uint32_t kHighlightColour = 0x00D77800;

// Kept for every row the grid (or a table panel) inserts.
struct GridRow {
    uint32_t textColour = CLR_DEFAULT;
    uint32_t backColour = CLR_DEFAULT;
    int32_t userValue = 0;  // free for the owner
};

class CGridCtrl;

// The single-line edit box placed over a cell while it is edited.
class CGridCtrlEditCell : public ui::Edit {
public:
    CGridCtrlEditCell(CGridCtrl& grid, int row, int column, std::string initialText);

    int row() const { return row_; }
    int column() const { return column_; }
    const std::string& initialText() const { return initialText_; }
    bool cancelled() const { return cancelled_; }

protected:
    bool preTranslateKey(ui::Window& target, ui::Key key, bool control) override;
    bool onKeyDown(ui::Key key, bool control) override;
    void onKillFocus(ui::Window* next) override;

private:
    CGridCtrl& grid_;
    int row_;
    int column_;
    std::string initialText_;
    bool cancelled_ = false;
};

class CGridCtrl : public ui::ListView {
public:
    explicit CGridCtrl(int id = 0) : ui::ListView(id) {}
    ~CGridCtrl() override;

    // Takes over a list control of a dialog: report view, and exactly info tips, full-row
    // selection and grid lines.
    void attach();

    // A row with the text in column 0 and a fresh row record; the row's index, or negative.
    int insertRow(int index, const std::string& text);
    // Frees every row record, then removes all rows.
    void deleteAllRows();
    // The record of a row, none when the row has none (inserted by plain list operations).
    GridRow* rowRecord(int row) const;
    void attachRowRecord(int row);
    // Header text of a column as read with a 512-character buffer; empty when there is none.
    std::string columnHeaderText(int column) const;

    // Opens the editor over a cell when the parent agrees; returns it, or none.
    CGridCtrlEditCell* editCell(int row, int column);
    // The editor while a cell is edited.
    CGridCtrlEditCell* editor() const { return editor_; }

    // The colours a row is painted with (text, background).
    std::pair<uint32_t, uint32_t> rowColours(int row) const;

    int sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }

    // From the editor when it loses the focus: its text, or none when cancelled.
    void endLabelEdit(int row, int column, const std::optional<std::string>& text);

protected:
    bool onKeyDown(ui::Key key, bool control) override;
    void onSelectionChanged(int row, bool nowSelected) override;
    void onDoubleClick(const ui::ListHit& hit) override;
    void onContextMenu(ui::Point screen) override;
    void onHeaderClick(int column) override;
    bool onBeginResize(int column) override;
    void onEndResize(int column, int newWidth) override;
    bool onColumnMoved(int column, int newIndex) override;
    void onScroll() override;
    void onDeletingRow(int row) override;

private:
    friend class CGridCtrlEditCell;
    void editorClosing(CGridCtrlEditCell& editor);

    int sortColumn_ = -1;
    bool ascending_ = true;
    CGridCtrlEditCell* editor_ = nullptr;
    std::vector<std::unique_ptr<CGridCtrlEditCell>> editors_;
};

}  // namespace vetra
