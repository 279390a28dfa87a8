// The table of a list view shows the model's cells after every kind of change, also when a mirror
// pass touches only the cells that differ from what the table already shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <functional>
#include <string>

#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"

namespace vetra {
namespace {

// Control id of the list view, shared by the template and the itemAs lookup below.
constexpr int kList = 50;

// One list view filling the dialog but a 5-unit margin on each side: 5 + 240 = 245 of 250 wide, 5
// + 140 = 145 of 150 high.
ui::DialogTemplate listDialog() {
    ui::DialogTemplate t;
    t.id = 740;
    t.caption = "Таблица";
    t.cx = 250;
    t.cy = 150;
    t.controls = {{kList, ui::Kind::ListView, "", 5, 5, 240, 140}};
    return t;
}

// Column formats other than right and centre, kColumnLeft among them, map to left alignment.
Qt::Alignment horizontal(int format) {
    return format == ui::kColumnRight    ? Qt::AlignRight
           : format == ui::kColumnCentre ? Qt::AlignHCenter
                                         : Qt::AlignLeft;
}

struct ChangeCase {
    const char* source;
    std::function<void(ui::ListView&)> change;
};

// The cases run in order on the same list, each from the state the previous one left: after "a row
// at the top" the rows are Азот, Метан, Этан, Пропан, so deleting row 2 removes Этан.
TEST(ListPeer, TheTableShowsTheModelsCellsAfterEachChange) {
    gui::FrontEnd frontEnd;
    ui::Dialog dialog(listDialog());
    ASSERT_TRUE(dialog.createOwned(nullptr));
    auto& list = dialog.itemAs<ui::ListView>(kList);
    list.insertColumn(0, "Компонент", ui::kColumnLeft, 90);
    list.insertColumn(1, "Доля", ui::kColumnRight, 60);
    for (const char* name : {"Метан", "Этан", "Пропан"}) {
        const int row = list.insertItem(list.itemCount(), name);
        list.setItemText(row, 1, std::to_string(row * 10));
    }
    const ChangeCase cases[] = {
        {"the first mirror", [](ui::ListView&) {}},
        {"one cell", [](ui::ListView& l) { l.setItemText(1, 1, "12,5"); }},
        {"a row at the top shifts the others", [](ui::ListView& l) { l.insertItem(0, "Азот"); }},
        {"rows at the end",
         [](ui::ListView& l) {
             for (int i = 0; i < 3; ++i)
                 l.insertItem(l.itemCount(), "н-Бутан " + std::to_string(i));
         }},
        {"a row in the middle removed", [](ui::ListView& l) { l.deleteItem(2); }},
        {"a cell emptied", [](ui::ListView& l) { l.setItemText(0, 0, ""); }},
        {"a column at the front, right-aligned",
         [](ui::ListView& l) { l.insertColumn(0, "№", ui::kColumnRight, 30); }},
        {"the same texts again after all rows went",
         [](ui::ListView& l) {
             // Empties the list and refills a row with texts the table has shown before, so the
             // table must still end up equal to the model.
             l.deleteAllItems();
             l.insertItem(0, "");
             l.setItemText(0, 1, "Метан");
         }},
        {"a column removed", [](ui::ListView& l) { l.deleteColumn(0); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.source);
        c.change(list);
        // Mirrors the model into the widgets before the table is read; the widget is looked up
        // again each case.
        frontEnd.sync();
        auto* table = qobject_cast<QTableWidget*>(frontEnd.widgetOf(list));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), list.itemCount());
        ASSERT_EQ(table->columnCount(), list.columnCount());
        for (int r = 0; r < list.itemCount(); ++r) {
            for (int col = 0; col < list.columnCount(); ++col) {
                const QTableWidgetItem* item = table->item(r, col);
                ASSERT_NE(item, nullptr) << r << ", " << col;
                EXPECT_EQ(item->text().toStdString(), list.itemText(r, col)) << r << ", " << col;
                // Only the horizontal bits are compared, so a vertical alignment the table adds
                // does not matter.
                EXPECT_EQ(Qt::Alignment(item->textAlignment()) & Qt::AlignHorizontal_Mask,
                          horizontal(list.columnFormat(col)))
                    << r << ", " << col;
            }
        }
    }
}

}  // namespace
}  // namespace vetra
