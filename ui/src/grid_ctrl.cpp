#include "vetra/ui/grid_ctrl.h"

#include "vetra/platform/text.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra {
namespace {

// The header text is read into a buffer of this many characters, the terminating zero included.
constexpr std::size_t kHeaderBuffer = 512;

ui::TextAlign editorAlign(int columnFormat) {
    switch (columnFormat & 0x3) {
        case ui::kColumnRight:
            return ui::TextAlign::Right;
        case ui::kColumnCentre:
            return ui::TextAlign::Centre;
        default:
            return ui::TextAlign::Left;
    }
}

}  // namespace

CGridCtrlEditCell::CGridCtrlEditCell(CGridCtrl& grid, int row, int column, std::string initialText)
    : ui::Edit(kGridEditorId),
      grid_(grid),
      row_(row),
      column_(column),
      initialText_(std::move(initialText)) {}

bool CGridCtrlEditCell::preTranslateKey(ui::Window& target, ui::Key key, bool control) {
    if (&target != this)
        return false;
    // Enter, Escape and Delete, and every key with Control, belong to the editor: the dialog around
    // the grid would otherwise close itself or act on them.
    if (key == ui::Key::Enter || key == ui::Key::Escape || key == ui::Key::Delete || control) {
        onKeyDown(key, control);
        return true;
    }
    return false;
}

bool CGridCtrlEditCell::onKeyDown(ui::Key key, bool) {
    switch (key) {
        case ui::Key::Enter:
            grid_.setFocus();
            return true;
        case ui::Key::Escape:
            cancelled_ = true;
            grid_.setFocus();
            return true;
        case ui::Key::Delete: {
            // Deletes the selection, or the character after the caret.
            if (selectionStart() == selectionEnd()) {
                int end = selectionEnd();
                const int size = static_cast<int>(text().size());
                if (end >= size)
                    return true;
                do {
                    ++end;
                } while (end < size && (static_cast<unsigned char>(text()[end]) & 0xC0) == 0x80);
                setSelection(selectionStart(), end);
            }
            backspace();
            return true;
        }
        default:
            return false;
    }
}

void CGridCtrlEditCell::onKillFocus(ui::Window*) {
    const int row = row_;
    const int column = column_;
    const std::optional<std::string> result =
        cancelled_ ? std::nullopt : std::optional<std::string>(text());
    CGridCtrl& grid = grid_;
    // The grid hears of the edit first; then the editor goes (the object itself is destroyed once
    // the current handler has returned).
    grid.endLabelEdit(row, column, result);
    grid.editorClosing(*this);
}

CGridCtrl::~CGridCtrl() {
    for (int r = 0; r < itemCount(); ++r)
        delete rowRecord(r);
}

void CGridCtrl::attach() {
    setStyle(style() | ui::kReportView);
    setExtendedStyle(ui::kInfoTip | ui::kFullRowSelect | ui::kGridLines);
}

int CGridCtrl::insertRow(int index, const std::string& text) {
    const int row = insertItem(index, text);
    if (row >= 0)
        attachRowRecord(row);
    return row;
}

void CGridCtrl::attachRowRecord(int row) {
    delete rowRecord(row);
    setItemData(row, reinterpret_cast<intptr_t>(new GridRow));
}

void CGridCtrl::deleteAllRows() {
    // Each record is freed as its row goes (onDeletingRow).
    deleteAllItems();
}

GridRow* CGridCtrl::rowRecord(int row) const {
    if (row < 0 || row >= itemCount())
        return nullptr;
    return reinterpret_cast<GridRow*>(itemData(row));
}

std::string CGridCtrl::columnHeaderText(int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    std::u16string header = text::toUtf16(columnHeader(column));
    if (header.size() >= kHeaderBuffer)
        header.resize(kHeaderBuffer - 1);
    return text::toUtf8(header);
}

CGridCtrlEditCell* CGridCtrl::editCell(int row, int column) {
    if (row < 0 || column < 0 || column >= columnCount() || !ensureVisible(row))
        return nullptr;
    if (notifyParent(kGridBeginEdit, row, column) == 0)
        return nullptr;
    const ui::Rect cell = cellRect(row, column);
    auto editor =
        std::make_unique<CGridCtrlEditCell>(*this, row, column, std::string(itemText(row, column)));
    CGridCtrlEditCell* e = editor.get();
    e->align = editorAlign(columnFormat(column));
    e->setRect({cell.left, cell.top - 2, cell.right, cell.bottom + 2});
    e->setText(itemText(row, column));
    e->setParent(this);
    editors_.push_back(std::move(editor));
    // Taking the focus closes an editor that is still open elsewhere.
    e->setFocus();
    editor_ = e;
    e->selectAll();
    return e;
}

void CGridCtrl::editorClosing(CGridCtrlEditCell& editor) {
    if (editor_ == &editor)
        editor_ = nullptr;
    editor.show(false);
    editor.setParent(nullptr);
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
        if (it->get() == &editor) {
            ui::deleteLater(std::move(*it));
            editors_.erase(it);
            break;
        }
    }
}

void CGridCtrl::endLabelEdit(int row, int column, const std::optional<std::string>& text) {
    if (!text || row < 0 || row >= itemCount())
        return;
    const std::string previous = itemText(row, column);
    if (*text == previous)
        return;
    setItemText(row, column, *text);
    if (notifyParent(kGridCellChanged, row, column) == 0)
        setItemText(row, column, previous);
}

std::pair<uint32_t, uint32_t> CGridCtrl::rowColours(int row) const {
    if (row >= 0 && row < itemCount() && selected(row))
        return {kHighlightTextColour, kHighlightColour};
    const GridRow* record = rowRecord(row);
    if (!record)
        return {CLR_DEFAULT, CLR_DEFAULT};
    return {record->textColour, record->backColour};
}

bool CGridCtrl::onKeyDown(ui::Key key, bool control) {
    if (key == ui::Key::Apps) {
        onContextMenu({-1, -1});
        return true;
    }
    return ui::ListView::onKeyDown(key, control);
}

void CGridCtrl::onSelectionChanged(int row, bool nowSelected) {
    if (nowSelected)
        notifyParent(kGridRowSelected, row, 0);
}

void CGridCtrl::onDoubleClick(const ui::ListHit& hit) {
    ui::ListHit h = hit;
    intptr_t result = 0;
    notifyParent(kGridDoubleClick, reinterpret_cast<intptr_t>(&h),
                 reinterpret_cast<intptr_t>(&result));
    if (result != 0 || hit.row < 0)
        return;
    if (focusedRow() == hit.row) {
        editCell(hit.row, hit.column);
        return;
    }
    // The first double click on a row only selects it; the next one edits.
    setSelected(hit.row, true);
    setFocusedRow(hit.row);
}

void CGridCtrl::onContextMenu(ui::Point screen) {
    // From the keyboard the menu opens just inside the upper left corner of the list.
    if (screen == ui::Point{-1, -1})
        screen = clientToScreen({5, 5});
    notifyParent(kGridContextMenu, screen.x, screen.y);
}

void CGridCtrl::onHeaderClick(int column) {
    ascending_ = column != sortColumn_ ? true : !ascending_;
    if (style() & ui::kNoSortHeader)
        return;
    sortColumn_ = column;
    // Nobody sorts: whatever the answer, the rows and the header stay as they are.
    notifyParent(kGridSortRequest, column, ascending_ ? 1 : 0);
}

bool CGridCtrl::onBeginResize(int column) {
    // A zero-width column is a hidden one: only its owner may widen it.
    if (columnWidth(column) == 0)
        return false;
    return notifyParent(kGridBeginResize, column, 0) == 0;
}

void CGridCtrl::onEndResize(int column, int newWidth) {
    if (columnWidth(column) != 0)
        notifyParent(kGridEndResize, column, newWidth);
}

bool CGridCtrl::onColumnMoved(int column, int newIndex) {
    if (columnWidth(column) == 0)
        return true;
    return notifyParent(kGridColumnMoved, column, newIndex) != 1;
}

void CGridCtrl::onScroll() {
    // Taking the focus ends an open edit before the cells move.
    if (!hasFocus())
        setFocus();
}

void CGridCtrl::onDeletingRow(int row) {
    delete rowRecord(row);
    setItemData(row, 0);
}

}  // namespace vetra
