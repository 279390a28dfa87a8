// The grid control inside a dialog that logs every notification it gets and answers as each test
// says: editing of cells, row records, context menus, column resizing and moving, header clicks.

#include "vetra/ui/grid_ctrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui_driver_scopes.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/geometry.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra {
namespace {

using ui::Key;

// The same id places the list in the template, binds it to `grid` in the constructor and filters
// the notifications in dispatchNotification, so all three must agree.
constexpr int kGridId = 1042;
constexpr int kNameColumn = 0;    // left-aligned
constexpr int kConcColumn = 1;    // right-aligned
constexpr int kLabelColumn = 2;   // centred
// Given width 0 in onInitDialog; the resize and move tables rely on it starting hidden.
constexpr int kHiddenColumn = 3;  // width 0

// One row's texts in column order; the hidden column gets no text.
struct Fill {
    const char* name;
    const char* conc;
    const char* label;
};

// Eight rows, so row 8 is the first that does not exist and row 7 lies below the rows that fit;
// "ch4" gives the letter-case commit case a Latin name to change.
const Fill kRows[] = {
    {"Метан", "95.120", "CH4"},  {"Этан", "2.310", "C2H6"},
    {"Пропан", "0.870", "C3H8"}, {"и-Бутан", "0.150", "iC4"},
    {"н-Бутан", "0.140", "nC4"}, {"Азот", "0.910", "N2"},
    {"ch4", "0.400", "-"},       {"Диоксид углерода", "0.100", "CO2"},
};

// The list sits 7 units in from the dialog's corner, which the context menu test needs to tell
// client from screen coordinates.
ui::DialogTemplate componentsTemplate() {
    ui::DialogTemplate t;
    t.id = 120;
    t.caption = "Компоненты";
    t.cx = 300;
    t.cy = 100;
    t.controls = {
        // Some five rows fit below the header; the rest need scrolling.
        {kGridId, ui::Kind::ListView, "", 7, 7, 286, 60},
        {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 186, 80, 50, 14},
        {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Отмена", 243, 80, 50, 14},
    };
    return t;
}

// One logged notification, in arrival order.
struct Received {
    int code;
    intptr_t value1;
    intptr_t value2;
    std::string cell;  // for a changed cell: its text while the parent is told

    // Leaves `cell` out, so expected vectors can be written with `{}` while the cell text is
    // checked on its own.
    friend bool operator==(const Received& a, const Received& b) {
        return a.code == b.code && a.value1 == b.value1 && a.value2 == b.value2;
    }
    // Lets gtest print a Received when a comparison fails; `cell` is not printed.
    friend std::ostream& operator<<(std::ostream& os, const Received& r) {
        return os << r.code << "(" << r.value1 << ", " << r.value2 << ")";
    }
};

// The dialog around the grid: fills it when it opens, logs the grid's notifications and answers
// the codes listed in `answers`; the others it does not handle.
class ComponentsDialog : public ui::Dialog {
public:
    // Binds the template's list control to `grid`, so notifications from that control arrive with
    // `n.from == &grid`.
    ComponentsDialog() : ui::Dialog(componentsTemplate()) { bindControl(kGridId, grid); }

    CGridCtrl grid;
    std::vector<Received> received;
    // By default the parent consents to editing and accepts every changed cell; tests overwrite or
    // erase these entries, and a code with no entry is left unhandled.
    std::map<int, intptr_t> answers{{kGridBeginEdit, 1}, {kGridCellChanged, 1}};
    // Written through the pointer the grid hands with each double click; 0 lets the grid go on,
    // while 1 stops both the selecting and the editing, as the "parent that sets the result" case
    // shows.
    intptr_t doubleClickResult = 0;
    // Like a panel that must never close: Enter and Escape stop at the dialog.
    bool swallowEnterAndEscape = false;
    // Counted in onOK and onCancel, so the key tests can show that Enter and Escape never closed
    // the dialog.
    int okCount = 0;
    int cancelCount = 0;

    // Keeps the order the notifications came in.
    std::vector<Received> receivedWith(int code) const {
        std::vector<Received> out;
        for (const Received& r : received) {
            if (r.code == code)
                out.push_back(r);
        }
        return out;
    }
    // Only the codes, for sequences whose values differ between cases.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Received& r : received)
            out.push_back(r.code);
        return out;
    }
    // The operator clicks a cell and double-clicks it.
    CGridCtrlEditCell* openEditor(int row, int column) {
        // The click selects the row first, because a double click on an unselected row only
        // selects it (see kDoubleClicks); the editor is null when the parent refuses.
        grid.clickRow(row, column);
        grid.doubleClick(row, column);
        return grid.editor();
    }
    // Counts children with the editor's id, so an old editor left behind beside a new one would
    // show as 2.
    int editorsInGrid() const {
        int n = 0;
        for (const ui::Window* c : grid.children())
            n += c->id() == kGridEditorId ? 1 : 0;
        return n;
    }

protected:
    // Returning true for Enter or Escape keeps them from the dialog only while the flag is set;
    // the key tests run both ways.
    bool preTranslateKey(ui::Window&, Key key, bool) override {
        return swallowEnterAndEscape && (key == Key::Enter || key == Key::Escape);
    }
    // Runs on each creation, so a second opening of the same dialog builds its columns and rows
    // again; `attach` comes before the columns are inserted.
    bool onInitDialog() override {
        grid.attach();
        grid.insertColumn(kNameColumn, "Компонент", ui::kColumnLeft, 120);
        grid.insertColumn(kConcColumn, "Конц., %", ui::kColumnRight, 80);
        grid.insertColumn(kLabelColumn, "Метка", ui::kColumnCentre, 60);
        grid.insertColumn(kHiddenColumn, "Отн. размах", ui::kColumnLeft, 0);
        // Each row is appended at the current count, so the rows keep kRows' order.
        for (const Fill& f : kRows) {
            const int row = grid.insertRow(grid.itemCount(), f.name);
            grid.setItemText(row, kConcColumn, f.conc);
            grid.setItemText(row, kLabelColumn, f.label);
        }
        // The base is called last, after the grid is filled, and its result is passed on.
        return ui::Dialog::onInitDialog();
    }
    // Counts first, then lets the base close the dialog.
    void onOK() override {
        ++okCount;
        ui::Dialog::onOK();
    }
    void onCancel() override {
        ++cancelCount;
        ui::Dialog::onCancel();
    }
    // Anything not from this grid is left to default handling.
    bool dispatchNotification(ui::Notification& n) override {
        if (n.id != kGridId || n.from != &grid)
            return false;
        // `cell` stays empty except for a changed cell.
        Received r{n.code, n.value1, n.value2, {}};
        // Read while the parent is being asked, which shows whether the grid already wrote the new
        // text into the cell.
        if (n.code == kGridCellChanged)
            r.cell = grid.itemText(static_cast<int>(n.value1), static_cast<int>(n.value2));
        // For a double click value1 points at the hit and value2 at the result, so both are
        // replaced with plain numbers before logging.
        if (n.code == kGridDoubleClick) {
            // The values point at the hit and at the result; log the hit row instead.
            r.value1 = reinterpret_cast<const ui::ListHit*>(n.value1)->row;
            r.value2 = 0;
            *reinterpret_cast<intptr_t*>(n.value2) = doubleClickResult;
        }
        received.push_back(r);
        // A code with no answer returns false, so the grid sees it as not handled; otherwise the
        // answer goes into `n.result`.
        const auto answer = answers.find(n.code);
        if (answer == answers.end())
            return false;
        n.result = answer->second;
        return true;
    }
};

// A fresh modeless dialog per test, already filled with four columns and eight rows by
// onInitDialog.
class GridCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test when the dialog cannot be created.
        ASSERT_TRUE(dialog.create(nullptr));
        // The dialog stands away from the screen's corner, so that client and screen differ.
        dialog.setRect(dialog.rect().offset(200, 100));
    }

    // The texts of column `c`, top row first, for checking that header clicks move nothing.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> out;
        for (int r = 0; r < grid.itemCount(); ++r)
            out.push_back(grid.itemText(r, c));
        return out;
    }

    ComponentsDialog dialog;
    // Declared after `dialog`, so the reference is bound once the dialog exists.
    CGridCtrl& grid = dialog.grid;
};

// ---- Attaching and row records -----------------------------------------------------------------

TEST(GridCtrlAttach, SetsReportViewAndExactlyItsThreeExtendedStyles) {
    CGridCtrl grid;
    // Bits set before attaching; the EXPECT_EQ below compares the whole style, so any of them
    // outside the three listed flags must be gone afterwards.
    grid.setExtendedStyle(0x4 | 0x10);
    grid.attach();
    EXPECT_TRUE(grid.style() & ui::kReportView);
    EXPECT_EQ(grid.extendedStyle(), ui::kInfoTip | ui::kFullRowSelect | ui::kGridLines);
}

TEST_F(GridCtrlTest, InsertedRowsGetAFreshRecordEach) {
    // Starts from an empty grid so row indices follow the cases.
    grid.deleteAllRows();
    struct InsertCase {
        int index;
        int expectedRow;
    };
    // Traced: 0 on an empty grid is row 0 (mark 101), 1 appends row 1 (102), 0 again pushes both
    // down (103, 101, 102), 99 appends at row 3 (104), and -1 is refused with the count kept.
    const InsertCase cases[] = {{0, 0}, {1, 1}, {0, 0}, {99, 3}, {-1, -1}};
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.index);
        const int before = grid.itemCount();
        const int row = grid.insertRow(c.index, "Гелий");
        if (c.expectedRow < 0) {
            EXPECT_LT(row, 0);
            EXPECT_EQ(grid.itemCount(), before);
            continue;
        }
        ASSERT_EQ(row, c.expectedRow);
        // Each inserted row comes with its own record with default colours and a zero user value.
        const GridRow* record = grid.rowRecord(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->textColour, CLR_DEFAULT);
        EXPECT_EQ(record->backColour, CLR_DEFAULT);
        EXPECT_EQ(record->userValue, 0);
        // The owner marks each record, so a shared or reused one would show.
        grid.rowRecord(row)->userValue = 100 + grid.itemCount();
    }
    std::vector<int> marks;
    for (int r = 0; r < grid.itemCount(); ++r)
        marks.push_back(grid.rowRecord(r)->userValue);
    // 103 first shows the row inserted at 0 got its own record and the records moved with their
    // rows.
    EXPECT_EQ(marks, (std::vector<int>{103, 101, 102, 104}));
}

TEST_F(GridCtrlTest, RowsArePaintedWithTheirRecordColoursUnlessSelected) {
    // Row 2 of the filled fixture already has a record from insertRow.
    GridRow* record = grid.rowRecord(2);
    ASSERT_NE(record, nullptr);
    record->textColour = 0x000000FF;
    record->backColour = 0x00E0FFFF;
    // insertItem, unlike insertRow, adds a row without a record.
    const int plain = grid.insertItem(grid.itemCount(), "без записи");

    EXPECT_EQ(grid.rowColours(2), std::make_pair(0x000000FFu, 0x00E0FFFFu));
    EXPECT_EQ(grid.rowColours(1), std::make_pair(CLR_DEFAULT, CLR_DEFAULT));
    // A row without a record has a null record and is painted in default colours rather than
    // failing.
    EXPECT_EQ(grid.rowRecord(plain), nullptr);
    EXPECT_EQ(grid.rowColours(plain), std::make_pair(CLR_DEFAULT, CLR_DEFAULT));

    // While selected, the highlight colours win over the record's.
    grid.clickRow(2, 0);
    EXPECT_EQ(grid.rowColours(2), std::make_pair(kHighlightTextColour, kHighlightColour));
    // Clicking another row replaces the selection, so row 2 is back to its record colours.
    grid.clickRow(3, 0);
    EXPECT_EQ(grid.rowColours(2), std::make_pair(0x000000FFu, 0x00E0FFFFu));
}

TEST_F(GridCtrlTest, DeletingRowsFreesTheirRecords) {
    // Attaching again gives row 0 a new record in place of the one it had.
    grid.attachRowRecord(0);  // replaces the record; the old one must not leak
    grid.rowRecord(0)->userValue = 7;
    // Deletes one row and then all, the two ways rows go.
    ASSERT_TRUE(grid.deleteItem(1));
    grid.deleteAllRows();
    EXPECT_EQ(grid.itemCount(), 0);
    // With no rows left, asking for row 0's record gives null.
    EXPECT_EQ(grid.rowRecord(0), nullptr);
    // New rows start from fresh records again.
    ASSERT_EQ(grid.insertRow(0, "Метан"), 0);
    // A zero user value means the new row did not get the record marked 7 back.
    EXPECT_EQ(grid.rowRecord(0)->userValue, 0);
}

// ---- Double click ------------------------------------------------------------------------------

struct DoubleClickCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks;  // row, column
    intptr_t parentResult;                    // what the parent sets on 3434
    // With editedColumn, where the editor must be at the end.
    int editedRow;                            // -1: no editor open at the end
    int editedColumn;
    int focusedRow;
    std::vector<int> selectedRows;
    std::vector<int> codes;
};

// The first double click on an unselected row is told to the parent and then selects; a second on
// the selected row asks to begin editing; on another row it only selects that row too.
const DoubleClickCase kDoubleClicks[] = {
    {"the first double click only selects",
     {{2, 1}},
     0,
     -1,
     -1,
     2,
     {2},
     {kGridDoubleClick, kGridRowSelected}},
    {"the second double click edits the clicked cell",
     {{2, 0}, {2, 1}},
     0,
     2,
     1,
     2,
     {2},
     {kGridDoubleClick, kGridRowSelected, kGridDoubleClick, kGridBeginEdit}},
    // The list may hold several selected rows: the double click adds its row to them.
    {"another row the second time selects it as well",
     {{2, 0}, {4, 0}},
     0,
     -1,
     -1,
     4,
     {2, 4},
     {kGridDoubleClick, kGridRowSelected, kGridDoubleClick, kGridRowSelected}},
    {"a parent that sets the result stops both",
     {{2, 0}, {2, 0}},
     1,
     -1,
     -1,
     -1,
     {},
     {kGridDoubleClick, kGridDoubleClick}},
    {"below the last row nothing happens",
     {{-1, 0}, {-1, 0}},
     0,
     -1,
     -1,
     -1,
     {},
     {kGridDoubleClick, kGridDoubleClick}},
};

// Each case uses a new dialog with nothing selected and no click before the double clicks.
TEST(GridCtrlDoubleClick, SelectsFirstAndEditsOnTheNextOne) {
    for (const DoubleClickCase& c : kDoubleClicks) {
        SCOPED_TRACE(c.name);
        ComponentsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        dialog.doubleClickResult = c.parentResult;
        for (const auto& [row, column] : c.clicks)
            dialog.grid.doubleClick(row, column);
        // The double click is always told before the selection or the edit request it leads to.
        EXPECT_EQ(dialog.codes(), c.codes);
        // Each double click hands its hit to the parent.
        const std::vector<Received> hits = dialog.receivedWith(kGridDoubleClick);
        // value1 holds the hit row that dispatchNotification logged, -1 for a click below the last
        // row.
        ASSERT_EQ(hits.size(), c.clicks.size());
        for (std::size_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(hits[i].value1, c.clicks[i].first);
        // A parent result of 1 or a click below the rows leaves no row focused or selected.
        EXPECT_EQ(dialog.grid.focusedRow(), c.focusedRow);
        EXPECT_EQ(dialog.grid.selectedRows(), c.selectedRows);
        CGridCtrlEditCell* editor = dialog.grid.editor();
        if (c.editedRow < 0) {
            EXPECT_EQ(editor, nullptr);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->row(), c.editedRow);
        EXPECT_EQ(editor->column(), c.editedColumn);
        // Exactly one request to begin editing, for the cell that ended up in the editor.
        EXPECT_EQ(dialog.receivedWith(kGridBeginEdit),
                  (std::vector<Received>{{kGridBeginEdit, c.editedRow, c.editedColumn, {}}}));
    }
}

// ---- The editor --------------------------------------------------------------------------------

struct EditorPlaceCase {
    int row;
    int column;
    ui::TextAlign align;
};

// Rows 1 and 2 are on screen; row 7 is not until the grid scrolls.
const EditorPlaceCase kEditorPlaces[] = {
    {1, kNameColumn, ui::TextAlign::Left},
    {1, kConcColumn, ui::TextAlign::Right},
    {2, kLabelColumn, ui::TextAlign::Centre},
    {7, kNameColumn, ui::TextAlign::Left},  // below the visible rows: scrolled into view first
};

// editCell is called with no click, and each call replaces the editor of the case before.
TEST_F(GridCtrlTest, EditorCoversTheCellWithItsTextSelected) {
    for (const EditorPlaceCase& c : kEditorPlaces) {
        SCOPED_TRACE(::testing::Message() << c.row << ", " << c.column);
        CGridCtrlEditCell* editor = grid.editCell(c.row, c.column);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(grid.editor(), editor);
        EXPECT_EQ(editor->id(), kGridEditorId);
        EXPECT_EQ(editor->parent(), &grid);
        EXPECT_TRUE(editor->visible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->align, c.align);

        const ui::Rect cell = grid.cellRect(c.row, c.column);
        // The editor keeps the cell's left and right and reaches 2 above and below: a cell from 20
        // to 34 gets an editor from 18 to 36.
        EXPECT_EQ(editor->rect(), (ui::Rect{cell.left, cell.top - 2, cell.right, cell.bottom + 2}));
        // The row is on screen, at least partly.
        EXPECT_GE(cell.top, ui::ListView::kHeaderHeight);
        EXPECT_LT(cell.top, grid.rect().height());

        const std::string text = grid.itemText(c.row, c.column);
        EXPECT_EQ(editor->text(), text);
        EXPECT_EQ(editor->initialText(), text);
        // The whole text is selected from 0, so typing replaces it and Delete empties it.
        EXPECT_EQ(editor->selectionStart(), 0);
        EXPECT_EQ(editor->selectedText(), text);
        EXPECT_FALSE(editor->cancelled());
    }
    // Only row 7 could have scrolled the grid.
    EXPECT_GT(grid.topRow(), 0);
    // Four editors opened, one left.
    EXPECT_EQ(dialog.editorsInGrid(), 1);
}

struct CommitCase {
    const char* name;
    std::string before;
    std::string typed;
    // False erases the answer, so the parent does not handle the change at all.
    bool handlesChange;
    intptr_t answer;
    // Whether the parent is told of a changed cell.
    bool told;
    std::string after;
};

// Only an identical text goes untold: a change of letter case, Latin or Cyrillic, counts, and so
// does Ё for Е; a parent answering 0 or not handling the change keeps the old text.
const CommitCase kCommits[] = {
    {"same text", "Этан", "Этан", true, 1, false, "Этан"},
    {"letter case only, Latin", "ch4", "CH4", true, 1, true, "CH4"},
    {"letter case only, Cyrillic", "Метан", "МЕТАН", true, 1, true, "МЕТАН"},
    {"ё is not е", "Ёмкость", "Емкость", true, 1, true, "Емкость"},
    {"new text accepted", "Этан", "Этилен", true, 1, true, "Этилен"},
    {"new text refused", "Этан", "Этилен", true, 0, true, "Этан"},
    {"parent not handling the change", "Этан", "Этилен", false, 0, true, "Этан"},
    {"emptied cell", "Этан", "", true, 1, true, ""},
};

TEST_F(GridCtrlTest, EnterCommitsAChangedTextAndTheParentMayRefuseIt) {
    // The fixture's dialog serves every case, so the log, the answer and the cell are reset each
    // time.
    for (const CommitCase& c : kCommits) {
        SCOPED_TRACE(c.name);
        dialog.received.clear();
        dialog.answers[kGridCellChanged] = c.answer;
        if (!c.handlesChange)
            dialog.answers.erase(kGridCellChanged);
        grid.setItemText(1, kNameColumn, c.before);
        CGridCtrlEditCell* editor = dialog.openEditor(1, kNameColumn);
        ASSERT_NE(editor, nullptr);
        // The editor opens with all its text selected, so Delete empties it.
        if (c.typed.empty())
            ui::Window::pressKey(Key::Delete);
        else
            editor->type(c.typed);
        ui::Window::pressKey(Key::Enter);

        // Enter closes the editor and gives the focus back to the grid.
        EXPECT_EQ(grid.editor(), nullptr);
        EXPECT_TRUE(grid.hasFocus());
        EXPECT_EQ(grid.itemText(1, kNameColumn), c.after);
        const std::vector<Received> changes = dialog.receivedWith(kGridCellChanged);
        ASSERT_EQ(changes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(changes[0], (Received{kGridCellChanged, 1, kNameColumn, {}}));
            // The parent sees the new text in the cell when it is asked.
            EXPECT_EQ(changes[0].cell, c.typed);
        }
    }
}

TEST_F(GridCtrlTest, EscapeLeavesTheCellUnchanged) {
    // Typed text, then Escape.
    CGridCtrlEditCell* editor = dialog.openEditor(2, kConcColumn);
    ASSERT_NE(editor, nullptr);
    editor->type("1.000");
    ui::Window::pressKey(Key::Escape);
    EXPECT_EQ(grid.editor(), nullptr);
    // The editor child is gone at once, not only detached.
    EXPECT_EQ(dialog.editorsInGrid(), 0);
    EXPECT_TRUE(grid.hasFocus());
    EXPECT_EQ(grid.itemText(2, kConcColumn), "0.870");
    EXPECT_TRUE(dialog.receivedWith(kGridCellChanged).empty());
    // Escape ends the edit without reaching the dialog's cancel.
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.cancelCount, 0);
}

struct EditorKeyCase {
    const char* name;
    Key key;
    bool control;
    bool stillEditing;
    // Checked only while the editor is still open.
    std::string editorText;  // while still editing
    std::string cell;
};

// The editor shows "Пропан" with the caret after "Пр" (4 bytes) and nothing selected.
const EditorKeyCase kEditorKeys[] = {
    {"Enter commits", Key::Enter, false, false, "", "Пропан"},
    {"Escape cancels", Key::Escape, false, false, "", "Пропан"},
    {"Control with Enter commits", Key::Enter, true, false, "", "Пропан"},
    {"Delete removes the character after the caret", Key::Delete, false, true, "Прпан", "Пропан"},
    {"a key with Control stays in the editor", Key::Tab, true, true, "Пропан", "Пропан"},
};

TEST_F(GridCtrlTest, EnterEscapeAndDeleteInTheEditorNeverReachTheDialog) {
    // The same keys with a dialog that lets Enter and Escape through and one that stops them, so
    // the editor, not the dialog's flag, keeps the dialog open.
    for (const bool swallow : {false, true}) {
        for (const EditorKeyCase& c : kEditorKeys) {
            SCOPED_TRACE(::testing::Message() << c.name << (swallow ? ", quiet dialog" : ""));
            dialog.swallowEnterAndEscape = swallow;
            CGridCtrlEditCell* editor = dialog.openEditor(2, kNameColumn);
            ASSERT_NE(editor, nullptr);
            // Byte offsets: each Cyrillic letter takes two bytes in UTF-8, so 4 puts the caret
            // after "Пр"; Delete then removes "о", giving "Прпан".
            editor->setSelection(4, 4);
            ui::Window::pressKey(c.key, c.control);
            EXPECT_TRUE(dialog.visible());
            EXPECT_EQ(dialog.okCount, 0);
            EXPECT_EQ(dialog.cancelCount, 0);
            EXPECT_EQ(grid.editor() != nullptr, c.stillEditing);
            if (c.stillEditing) {
                EXPECT_EQ(grid.editor()->text(), c.editorText);
                EXPECT_TRUE(grid.editor()->hasFocus());
            }
            EXPECT_EQ(grid.itemText(2, kNameColumn), c.cell);
            // Moving the focus commits an edit still open, which in the Delete case would write
            // "Прпан" into the cell.
            grid.setFocus();  // ends an edit still open
            // Puts the row's text back for the next case.
            grid.setItemText(2, kNameColumn, "Пропан");
        }
    }
}

TEST_F(GridCtrlTest, DeleteWithEverythingSelectedEmptiesTheEditor) {
    // The editor opens with "Метан" all selected.
    ASSERT_NE(dialog.openEditor(0, kNameColumn), nullptr);
    ui::Window::pressKey(Key::Delete);
    // Delete stays in the editor: the editor is emptied, the cell keeps its text until a commit.
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(grid.editor()->text(), "");
    EXPECT_EQ(grid.itemText(0, kNameColumn), "Метан");
    EXPECT_TRUE(dialog.visible());
}

struct ReadOnlyCase {
    const char* name;
    bool handled;
    intptr_t answer;
};

const ReadOnlyCase kReadOnly[] = {
    {"parent does not handle the request", false, 0},
    {"parent answers 0", true, 0},
};

// Both the double-click path and a direct editCell are tried; the parent is asked each time and
// nothing opens.
TEST_F(GridCtrlTest, CellsStayReadOnlyWithoutTheParentsConsent) {
    for (const ReadOnlyCase& c : kReadOnly) {
        SCOPED_TRACE(c.name);
        dialog.received.clear();
        // Erased first; the handled case then answers 0.
        dialog.answers.erase(kGridBeginEdit);
        if (c.handled)
            dialog.answers[kGridBeginEdit] = c.answer;
        EXPECT_EQ(dialog.openEditor(3, kNameColumn), nullptr);
        EXPECT_EQ(grid.editCell(3, kConcColumn), nullptr);
        // No editor child was created for a refused request.
        EXPECT_EQ(dialog.editorsInGrid(), 0);
        EXPECT_EQ(dialog.receivedWith(kGridBeginEdit),
                  (std::vector<Received>{{kGridBeginEdit, 3, kNameColumn, {}},
                                         {kGridBeginEdit, 3, kConcColumn, {}}}));
        // The grid keeps the focus after a refusal.
        EXPECT_TRUE(grid.hasFocus());
    }
}

TEST_F(GridCtrlTest, CellsThatDoNotExistAreNotEdited) {
    // Row -1 and column -1, row 8 past the eight rows, column 4 past the four columns.
    const std::pair<int, int> cells[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 4}};
    for (const auto& [row, column] : cells) {
        SCOPED_TRACE(::testing::Message() << row << ", " << column);
        EXPECT_EQ(grid.editCell(row, column), nullptr);
    }
    // An absent cell is refused before the parent is asked.
    EXPECT_TRUE(dialog.received.empty());
}

TEST_F(GridCtrlTest, ScrollingEndsAnOpenEditWithItsText) {
    CGridCtrlEditCell* editor = dialog.openEditor(1, kNameColumn);
    ASSERT_NE(editor, nullptr);
    editor->type("Бутан");
    // Scrolling by one row commits the typed text and closes the editor.
    grid.scroll(1);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_TRUE(grid.hasFocus());
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_EQ(grid.itemText(1, kNameColumn), "Бутан");
    EXPECT_EQ(dialog.receivedWith(kGridCellChanged).size(), 1u);
}

TEST_F(GridCtrlTest, OpeningASecondEditorCommitsTheFirst) {
    // The first editor is opened directly, without clicks.
    CGridCtrlEditCell* first = grid.editCell(0, kNameColumn);
    ASSERT_NE(first, nullptr);
    first->type("Метан (CH4)");
    // Opening another cell closes the first and commits its text.
    CGridCtrlEditCell* second = grid.editCell(2, kConcColumn);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(grid.editor(), second);
    EXPECT_EQ(second->row(), 2);
    EXPECT_EQ(second->column(), kConcColumn);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(dialog.editorsInGrid(), 1);
    EXPECT_EQ(grid.itemText(0, kNameColumn), "Метан (CH4)");
    // The second cell's request comes before the first cell's change: the grid asks for the new
    // cell before ending the old edit.
    EXPECT_EQ(dialog.received, (std::vector<Received>{{kGridBeginEdit, 0, kNameColumn, {}},
                                                      {kGridBeginEdit, 2, kConcColumn, {}},
                                                      {kGridCellChanged, 0, kNameColumn, {}}}));
    ui::pumpMessages();  // the closed editor goes now
    // Whatever is destroyed by the pumped messages does not take the current editor with it.
    EXPECT_EQ(grid.editor(), second);
}

TEST(GridCtrlModal, EditingKeepsTheDialogOpenAndClosingItCommitsTheEdit) {
    std::vector<std::string> cellAfterEnter;
    bool runningAfterEditorKeys = false;
    // The driver acts inside doModal, after the dialog is filled and before it returns.
    testing::ModalDriverScope driver([&](ui::Dialog& d) {
        // dynamic_cast to a reference throws if the dialog is of another type.
        auto& dialog = dynamic_cast<ComponentsDialog&>(d);
        // Enter commits "Этилен".
        dialog.openEditor(1, kNameColumn)->type("Этилен");
        ui::Window::pressKey(Key::Enter);
        cellAfterEnter.push_back(dialog.grid.itemText(1, kNameColumn));
        dialog.openEditor(1, kNameColumn)->type("Ацетилен");
        // Escape throws "Ацетилен" away, so the cell still reads "Этилен".
        ui::Window::pressKey(Key::Escape);
        cellAfterEnter.push_back(dialog.grid.itemText(1, kNameColumn));
        // Delete with no editor open must not end the modal loop either.
        ui::Window::pressKey(Key::Delete);
        runningAfterEditorKeys = dialog.running();
        // OK while a cell is edited: the edit ends with its text before the dialog closes.
        dialog.openEditor(2, kConcColumn)->type("1.5");
        dialog.clickButton(ui::Dialog::kIdOkButton);
    });
    ComponentsDialog dialog;
    // doModal returns the id of the button that closed the dialog.
    const intptr_t result = dialog.doModal(nullptr);

    EXPECT_EQ(result, ui::Dialog::kIdOkButton);
    EXPECT_TRUE(runningAfterEditorKeys);
    EXPECT_EQ(cellAfterEnter, (std::vector<std::string>{"Этилен", "Этилен"}));
    const std::vector<Received> changes = dialog.receivedWith(kGridCellChanged);
    // Two changes: "Этилен" and "1.5"; the Escape edit is never told.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], (Received{kGridCellChanged, 2, kConcColumn, {}}));
    EXPECT_EQ(changes[1].cell, "1.5");
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_EQ(dialog.cancelCount, 0);
}

TEST(GridCtrlModal, EachOpeningStartsFromAnEmptyGrid) {
    // Recorded by the driver as each opening starts.
    std::vector<std::pair<int, int>> seen;  // columns, rows
    testing::ModalDriverScope driver([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<ComponentsDialog&>(d);
        seen.emplace_back(dialog.grid.columnCount(), dialog.grid.itemCount());
    });
    ComponentsDialog dialog;
    dialog.doModal(nullptr);
    // The same object opened a second time.
    dialog.doModal(nullptr);
    // Four columns and eight rows both times: nothing from the first opening is added to the
    // second.
    const std::pair<int, int> filled{4, static_cast<int>(std::size(kRows))};
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{filled, filled}));
}

TEST(GridCtrlLifetime, ClosingTheWindowWhileEditingDropsTheEditor) {
    {
        // Destroyed at the end of the block while its editor is open.
        ComponentsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        ASSERT_NE(dialog.openEditor(0, kNameColumn), nullptr);
    }
    // The focus is not left pointing at a destroyed editor.
    EXPECT_EQ(ui::Window::focused(), nullptr);
}

// ---- Selection and context menu ----------------------------------------------------------------

TEST_F(GridCtrlTest, SelectingARowTellsTheParentOnce) {
    // The second click on row 2 selects nothing new, so only the click is told.
    grid.clickRow(2, 0);
    grid.clickRow(2, 1);
    grid.clickRow(5, 0);
    grid.clickRow(-1, 0);  // below the rows: nothing selected, only the click is told
    // Each click is told as well, after the selection it made.
    EXPECT_EQ(dialog.received, (std::vector<Received>{{kGridRowSelected, 2, 0, {}},
                                                      {ui::kListClick, 2, 0, {}},
                                                      {ui::kListClick, 2, 1, {}},
                                                      {kGridRowSelected, 5, 0, {}},
                                                      {ui::kListClick, 5, 0, {}},
                                                      {ui::kListClick, -1, 0, {}}}));
    // The click below the rows also cleared the selection.
    EXPECT_TRUE(grid.selectedRows().empty());
}

TEST_F(GridCtrlTest, ContextMenuIsAskedForWithScreenCoordinates) {
    // The list's upper left client corner on the screen: the dialog's place plus the list's.
    const int left = dialog.rect().left + grid.rect().left;
    const int top = dialog.rect().top + grid.rect().top;
    // Both must be positive, or client and screen coordinates would coincide for the list.
    ASSERT_GT(grid.rect().left, 0);
    ASSERT_GT(grid.rect().top, 0);

    // A right click hands its screen point through unchanged.
    grid.rightClick({640, 480});
    // The context menu key, and Apps with the grid focused, report a point 5 in and 5 down from
    // the list's client corner, in screen coordinates.
    grid.contextMenuKey();
    grid.setFocus();
    ui::Window::pressKey(Key::Apps);
    EXPECT_EQ(dialog.received, (std::vector<Received>{{kGridContextMenu, 640, 480, {}},
                                                      {kGridContextMenu, left + 5, top + 5, {}},
                                                      {kGridContextMenu, left + 5, top + 5, {}}}));
}

// ---- Columns -----------------------------------------------------------------------------------

struct ResizeCase {
    const char* name;
    // The column dragged each time.
    int column;
    int zeroFirst;  // a column the owner sets to width 0 beforehand, or -1
    // New widths, dragged one after another.
    std::vector<int> drags;
    bool refuse;  // the parent answers 3432 with 1
    std::vector<Received> received;
    int width;
};

// A refused drag is told only as its start and keeps the width 80; a column at width 0, whether
// hidden from the start, set so by the owner or dragged there, stays at 0 with no notification for
// later drags.
const ResizeCase kResizes[] = {
    {"a visible column",
     kConcColumn,
     -1,
     {120},
     false,
     {{kGridBeginResize, kConcColumn, 0, {}}, {kGridEndResize, kConcColumn, 120, {}}},
     120},
    {"the parent refuses",
     kConcColumn,
     -1,
     {120},
     true,
     {{kGridBeginResize, kConcColumn, 0, {}}},
     80},
    {"a hidden column cannot be widened", kHiddenColumn, -1, {50}, false, {}, 0},
    {"a column the owner set to 0", kLabelColumn, kLabelColumn, {50, 70}, false, {}, 0},
    {"dragged to 0, it stays hidden",
     kNameColumn,
     -1,
     {0, 90},
     false,
     {{kGridBeginResize, kNameColumn, 0, {}}, {kGridEndResize, kNameColumn, 0, {}}},
     0},
};

// A new dialog per case, so widths start as onInitDialog set them.
TEST(GridCtrlColumns, ZeroWidthColumnsCannotBeResizedByDragging) {
    for (const ResizeCase& c : kResizes) {
        SCOPED_TRACE(c.name);
        ComponentsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        if (c.refuse)
            dialog.answers[kGridBeginResize] = 1;
        // Answered in every case; only the answer at the start of a drag decides.
        dialog.answers[kGridEndResize] = 1;
        if (c.zeroFirst >= 0)
            dialog.grid.setColumnWidth(c.zeroFirst, 0);
        for (int width : c.drags)
            dialog.grid.dragDivider(c.column, width);
        EXPECT_EQ(dialog.received, c.received);
        EXPECT_EQ(dialog.grid.columnWidth(c.column), c.width);
    }
}

struct MoveCase {
    const char* name;
    int column;
    int newIndex;
    bool handled;
    intptr_t answer;
    // Expected notifications; value2 is the index asked for.
    std::vector<Received> received;
    // Column indices in display order after the drag.
    std::vector<int> order;
};

// An answer of 1 cancels; 0 or no handling lets it move: column 2 to index 0 gives {2, 0, 1, 3}.
// The hidden column 3 moves to index 1 without asking, giving {0, 3, 1, 2}, though the parent
// would have cancelled.
const MoveCase kMoves[] = {
    {"the parent cancels",
     kConcColumn,
     0,
     true,
     1,
     {{kGridColumnMoved, kConcColumn, 0, {}}},
     {0, 1, 2, 3}},
    {"the parent lets it move",
     kConcColumn,
     0,
     true,
     0,
     {{kGridColumnMoved, kConcColumn, 0, {}}},
     {1, 0, 2, 3}},
    {"the parent does not handle it",
     kLabelColumn,
     0,
     false,
     0,
     {{kGridColumnMoved, kLabelColumn, 0, {}}},
     {2, 0, 1, 3}},
    {"a hidden column moves without asking", kHiddenColumn, 1, true, 1, {}, {0, 3, 1, 2}},
};

// A new dialog per case, so the order starts at {0, 1, 2, 3}.
TEST(GridCtrlColumns, ParentCanCancelAColumnMove) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        ComponentsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        if (c.handled)
            dialog.answers[kGridColumnMoved] = c.answer;
        dialog.grid.dragHeader(c.column, c.newIndex);
        EXPECT_EQ(dialog.received, c.received);
        EXPECT_EQ(dialog.grid.columnOrder(), c.order);
    }
}

TEST_F(GridCtrlTest, HeaderClicksAskToSortButNothingMoves) {
    // Snapshots taken before any header click.
    const std::vector<std::string> names = column(kNameColumn);
    const std::vector<std::string> concs = column(kConcColumn);
    const std::vector<int> order = grid.columnOrder();
    dialog.answers[kGridSortRequest] = 1;  // even a parent that says yes gets no sorting

    // value2 is the direction: a first click on a column asks for 1, a second on the same one for
    // 0, a third for 1; another column starts from 1, and so does returning to the concentration
    // column after the label column.
    for (int c : {kConcColumn, kConcColumn, kConcColumn, kLabelColumn, kConcColumn})
        grid.clickHeader(c);
    EXPECT_EQ(dialog.received, (std::vector<Received>{{kGridSortRequest, kConcColumn, 1, {}},
                                                      {kGridSortRequest, kConcColumn, 0, {}},
                                                      {kGridSortRequest, kConcColumn, 1, {}},
                                                      {kGridSortRequest, kLabelColumn, 1, {}},
                                                      {kGridSortRequest, kConcColumn, 1, {}}}));
    // The grid remembers the last column and direction asked for, yet the rows and columns are
    // untouched.
    EXPECT_EQ(grid.sortColumn(), kConcColumn);
    EXPECT_TRUE(grid.ascending());
    EXPECT_EQ(column(kNameColumn), names);
    EXPECT_EQ(column(kConcColumn), concs);
    EXPECT_EQ(grid.columnOrder(), order);
}

TEST_F(GridCtrlTest, HeaderThatCannotBeClickedSendsNoSortRequest) {
    // With the header not clickable, clicks make no request and no sort column is set.
    grid.setStyle(grid.style() | ui::kNoSortHeader);
    grid.clickHeader(kNameColumn);
    grid.clickHeader(kNameColumn);
    EXPECT_TRUE(dialog.received.empty());
    EXPECT_EQ(grid.sortColumn(), -1);
}

struct HeaderTextCase {
    const char* name;
    std::string header;
    std::string expected;
};

// Joins `times` copies of `piece`; zero or fewer gives an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// "ж" takes two bytes, so 511 of them are 1022 bytes and still fit: the limit is counted in
// characters, and 512 or more keep 511, Latin or Cyrillic.
const HeaderTextCase kHeaderTexts[] = {
    {"short", "Конц., %", "Конц., %"},
    {"511 characters fit", repeat("ж", 511), repeat("ж", 511)},
    {"the 512th character is cut, not the 512th byte", repeat("ж", 512), repeat("ж", 511)},
    {"long Latin", repeat("a", 600), repeat("a", 511)},
    {"empty", "", ""},
};

// Each case rewrites the label column's header.
TEST_F(GridCtrlTest, HeaderTextIsReadWithA512CharacterBuffer) {
    for (const HeaderTextCase& c : kHeaderTexts) {
        SCOPED_TRACE(c.name);
        grid.setColumnHeader(kLabelColumn, c.header);
        EXPECT_EQ(grid.columnHeaderText(kLabelColumn), c.expected);
    }
    // Columns before the first or past the last read as empty text.
    EXPECT_EQ(grid.columnHeaderText(-1), "");
    EXPECT_EQ(grid.columnHeaderText(grid.columnCount()), "");
}

}  // namespace
}  // namespace vetra
