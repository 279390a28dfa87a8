// The text dump of a window tree: every control kind with its state, texts escaped, hidden
// windows and zero-width columns left out.
#include "veltan/windows/window_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/system_menu.h"

namespace vetra::testing {
namespace {

using ui::Kind;

// A child dialog template with one button. In the first test it is created under the main dialog
// and shown, and it is dumped last as a "panel" line with its caption and id, with its control
// indented below it.
ui::DialogTemplate panelTemplate() {
    ui::DialogTemplate t;
    t.id = 150;
    t.child = true;
    t.controls = {{3001, Kind::Button, "Добавить", 0, 0, 40, 14, 0}};
    return t;
}

// One control of each kind the dump names, plus a second button that the first test hides. The
// caption's quotes, the edit's newline and the static's backslash produce the escaped forms in the
// expected text.
ui::DialogTemplate everyKind() {
    ui::DialogTemplate t;
    t.id = 400;
    t.caption = "Все \"элементы\"";
    t.cx = 200;
    t.cy = 100;
    t.controls = {
        {1001, Kind::Edit, "строка 1\nстрока 2", 0, 0, 50, 14, 0},
        {1002, Kind::CheckBox, "Авто", 0, 0, 50, 14, 0},
        {1003, Kind::RadioButton, "Линейно", 0, 0, 50, 14, 0},
        {1004, Kind::GroupBox, "Режим", 0, 0, 50, 14, 0},
        {1005, Kind::DropDownList, "", 0, 0, 50, 14, 0},
        {1006, Kind::ListView, "", 0, 0, 50, 14, 0},
        {1007, Kind::TabControl, "", 0, 0, 50, 14, 0},
        {1008, Kind::DateTimePicker, "", 0, 0, 50, 14, 0},
        {1009, Kind::Static, "C:\\путь", 0, 0, 50, 14, 0},
        {1010, Kind::OwnerDrawnStatic, "", 0, 0, 50, 14, 0},
        {1011, Kind::Button, "Отчет", 0, 0, 50, 14, 0},
        {1012, Kind::Button, "Скрытая", 0, 0, 50, 14, 0},
    };
    return t;
}

TEST(WindowDump, EveryKindOfControlWithItsState) {
    ui::Dialog dialog(everyKind());
    ui::Dialog panel(panelTemplate());
    dialog.create(nullptr);
    panel.create(&dialog);
    panel.show(true);

    dialog.itemAs<ui::Edit>(1001).readOnly = true;
    dialog.itemAs<ui::Button>(1002).setChecked(true);
    auto& combo = dialog.itemAs<ui::ComboBox>(1005);
    combo.addString("ДТП");
    combo.addString("ПИД");
    // Selection index 1 is the second string. The dump numbers items from 1, so "ПИД" is item 2
    // and is also the text on the dropdown line.
    combo.setCurrentSelection(1);
    auto& list = dialog.itemAs<ui::ListView>(1006);
    list.insertColumn(0, "№", ui::kColumnLeft, 30);
    // A width of 0 keeps this column out of the dump: it is missing from the columns line and its
    // cells are skipped, so row 1 shows "1" | "Метан" from columns 0 and 2.
    list.insertColumn(1, "Скрытый", ui::kColumnLeft, 0);
    list.insertColumn(2, "Имя | фамилия", ui::kColumnLeft, 80);
    list.insertItem(0, "1");
    list.setItemText(0, 2, "Метан");
    list.insertItem(1, "2");
    // Rows are numbered from 1 as well, so row index 1 appears as "row 2 (selected, focused)" with
    // an empty cell for the text never set.
    list.setSelected(1, true);
    list.setFocusedRow(1);
    auto& tabs = dialog.itemAs<ui::TabControl>(1007);
    tabs.insertItem(0, "Хроматограммы");
    tabs.insertItem(1, "Смеси");
    tabs.setCurrentSelection(1);
    dialog.itemAs<ui::DateTimePicker>(1008).setTime(1709276400);  // 1 March 2024 10:00 MSK
    dialog.item(1011)->enable(false);
    // Button 1012 is hidden, so it has no line in the expected dump. The disabled 1011 still
    // appears, marked "(disabled)".
    dialog.item(1012)->show(false);
    dialog.item(1001)->setFocus();
    // The dump lists the dialog's default system-menu entries, with "-" for the separator,
    // followed by this appended one.
    ui::systemMenu(dialog).push_back({"О программе", 16, false});

    std::ostringstream out;
    veltan::windows::dumpWindow(out, dialog);
    // For a template of cx 200 and cy 100 the dialog is reported as 300x162.
    EXPECT_EQ(out.str(),
              "window \"Все \\\"элементы\\\"\" [400] 300x162\n"
              "  system menu: \"Восстановить\" | \"Свернуть\" | \"Развернуть\" | - | "
              "\"Закрыть\" | \"О программе\"\n"
              "  edit 1001 \"строка 1\\nстрока 2\" (read-only, focused)\n"
              "  checkbox 1002 \"Авто\" (checked)\n"
              "  radio 1003 \"Линейно\"\n"
              "  group 1004 \"Режим\"\n"
              "  dropdown 1005 \"ПИД\"\n"
              "    item 1 \"ДТП\"\n"
              "    item 2 \"ПИД\" (selected)\n"
              "  list 1006\n"
              "    columns: \"№\" | \"Имя | фамилия\"\n"
              "    row 1: \"1\" | \"Метан\"\n"
              "    row 2 (selected, focused): \"2\" | \"\"\n"
              "  tabs 1007: \"Хроматограммы\" | [\"Смеси\"]\n"
              "  date 1008 01.03.2024 10:00:00\n"
              "  static 1009 \"C:\\\\путь\"\n"
              "  drawing 1010\n"
              "  button 1011 \"Отчет\" (disabled)\n"
              "  panel \"\" [150]\n"
              "    button 3001 \"Добавить\"\n");
}

TEST(WindowDump, AHiddenWindowShowsNothing) {
    ui::Dialog dialog(everyKind());
    dialog.create(nullptr);
    // Hiding the top window empties the whole dump, its controls included, not just its own line.
    dialog.show(false);
    std::ostringstream out;
    veltan::windows::dumpWindow(out, dialog);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace vetra::testing
