/*
 * Shows a modal list of the assays in a database and returns the ids of those the user selects, up
 * to a given capacity. pickAssays reads the rows and runs the picker, returning an empty list on
 * cancel or a read error. onInitDialog fills the list, and each row keeps its index into assays_
 * as item data. onOK checks the selection against the capacity and the 32-bit limit before ending
 * the dialog.
 */
#include "veltan/windows/assay_picker.h"

#include <limits>

#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/sqlite/database.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

// Column indices in the list, in display order from 0.
enum Column { kId, kSample, kDate, kKind, kFile };

ui::DialogTemplate pickerTemplate() {
    ui::DialogTemplate t;
    t.id = AssayPicker::kTemplateId;
    t.caption = AssayPicker::kCaption;
    t.cx = 380;
    t.cy = 200;
    t.controls = {
        {AssayPicker::kListId, ui::Kind::ListView, "", 7, 7, 366, 160, ui::kReportView},
        {AssayPicker::kHintId, ui::Kind::Static, "", 7, 176, 220, 10, 0},
        {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 269, 174, 50, 14, 0},
        {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Отмена", 323, 174, 50, 14, 0},
    };
    return t;
}

}  // namespace

AssayPicker::AssayPicker(std::vector<AssayRow> assays, int32_t capacity)
    : Dialog(pickerTemplate()), assays_(std::move(assays)), capacity_(capacity) {
    bindControl(kListId, list_);
}

bool AssayPicker::onInitDialog() {
    list_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    list_.insertColumn(kId, "№", ui::kColumnRight, 40);
    list_.insertColumn(kSample, "Проба", ui::kColumnLeft, 160);
    list_.insertColumn(kDate, "Дата", ui::kColumnLeft, 100);
    list_.insertColumn(kKind, "Вид", ui::kColumnLeft, 90);
    list_.insertColumn(kFile, "Файл", ui::kColumnLeft, 200);
    for (std::size_t i = 0; i < assays_.size(); ++i) {
        const AssayRow& a = assays_[i];
        // An assay with no id is shown, and later returned, as 0.
        const int row = list_.insertItem(list_.itemCount(), std::to_string(a.id.value_or(0)));
        list_.setItemText(row, kSample, a.sample);
        list_.setItemText(row, kDate, vetra::timefmt::formatLocal(a.date, "%d.%m.%Y %H:%M"));
        list_.setItemText(row, kKind, a.isCalibration ? "Градуировка" : "Анализ");
        list_.setItemText(row, kFile, a.filename);
        // The index goes with the row, so reading the selection does not depend on the rows'
        // display order.
        list_.setItemData(row, static_cast<intptr_t>(i));
    }
    item(kHintId)->setText("Выберите хроматограммы (не более " + std::to_string(capacity_) + ")");
    return Dialog::onInitDialog();
}

void AssayPicker::onOK() {
    const std::vector<int> rows = list_.selectedRows();
    // An over-full selection leaves the dialog open so the user can change it.
    if (static_cast<int64_t>(rows.size()) > capacity_) {
        ui::messageBox("Можно выбрать не более " + std::to_string(capacity_) + " хроматограмм.",
                       kCaption, ui::kOk | ui::kIconWarning);
        return;
    }
    std::vector<int32_t> ids;
    for (int row : rows) {
        // Maps each selected row back to its assay through the stored index.
        const int64_t id = assays_[static_cast<std::size_t>(list_.itemData(row))].id.value_or(0);
        // The plug-ins' interface carries 32-bit ids: a larger one would name another assay.
        if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
            ui::messageBox("Хроматограмму " + std::to_string(id) +
                               " нельзя передать модулю: номер не умещается в 32 бита.",
                           kCaption, ui::kOk | ui::kIconWarning);
            return;
        }
        ids.push_back(static_cast<int32_t>(id));
    }
    chosen_ = std::move(ids);
    endDialog(ui::kIdOk);
}

// A double click on a row selects it and then acts as OK, so the same capacity and id checks
// apply.
void AssayPicker::List::onDoubleClick(const ui::ListHit& hit) {
    // A negative row means the click hit no row.
    if (hit.row < 0)
        return;
    clickRow(hit.row, hit.column);
    if (parent())
        parent()->command(ui::Dialog::kIdOkButton);
}

std::vector<int32_t> pickAssays(const std::optional<std::string>& database, int32_t capacity,
                                ui::Window* owner) {
    std::vector<AssayRow> assays;
    // Without a database the picker still opens, with an empty list.
    if (database) {
        try {
            assays = visibleAssays(*database);
        } catch (const vetra::DataBase::SqlException& e) {
            ui::messageBox("Базу данных " + *database + " не удалось прочитать: " + e.what(),
                           AssayPicker::kCaption, ui::kOk | ui::kIconError);
            // A database that cannot be read gives no choice, the same result as a cancel.
            return {};
        }
    }
    AssayPicker picker(std::move(assays), capacity);
    if (picker.doModal(owner) != ui::kIdOk)
        return {};
    return picker.chosen();
}

}  // namespace veltan::windows
