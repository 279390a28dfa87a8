#include "vetra/ui/components_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "vetra/calc/components_db.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/text.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/ui/about_box.h"

namespace vetra {
namespace {

constexpr const char* kComponentsCaption = "Компоненты";
constexpr const char* kNoMolarMass = "---";

struct ColumnSpec {
    const char* header;
    int width;  // pixels
};
constexpr std::array<ColumnSpec, 5> kColumns{{{"№", 40},
                                              {"Компонент", 150},
                                              {"Имя компонента", 150},
                                              {"Формула", 80},
                                              {"Молярная масса", 80}}};

// Template 141: the list over the whole dialog, the buttons in a row below it.
ui::DialogTemplate componentsTemplate() {
    ui::DialogTemplate t;
    t.id = kComponentsTemplate;
    t.caption = kComponentsCaption;
    t.cx = 340;
    t.cy = 230;
    t.systemMenu = true;
    t.controls = {
        {kComponentsGrid, ui::Kind::ListView, "", 7, 7, 326, 195, ui::kReportView},
        {kAddComponentButton, ui::Kind::Button, "Добавить компонент", 7, 209, 80, 14},
        {kDeleteComponentsButton, ui::Kind::Button, "Удалить компонент(ы)", 91, 209, 80, 14},
        {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 229, 209, 50, 14},
        {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Cancel", 283, 209, 50, 14},
    };
    return t;
}

std::vector<ui::LayoutRule> componentsLayout() {
    return {{kComponentsGrid, 0, 0, 100, 100},
            {kAddComponentButton, 0, 100, 0, 0},
            {kDeleteComponentsButton, 0, 100, 0, 0},
            {ui::Dialog::kIdOkButton, 100, 100, 0, 0},
            {ui::Dialog::kIdCancelButton, 100, 100, 0, 0}};
}

// Why a peak name cannot go into the file, empty when it can: the file has no quoting, its cells
// are Windows-1251 and a longer cell makes the whole row unreadable on the next reading.
std::string peakNameProblem(const std::string& name) {
    if (name.find_first_of(";\r\n") != std::string::npos)
        return "Имя компонента не может содержать \";\" и переводы строки.";
    bool lossless = true;
    const std::string bytes = text::toCp1251(name, &lossless);
    if (!lossless)
        return "Имя компонента содержит знаки, которых нет в кодировке Windows-1251.";
    if (bytes.size() > static_cast<std::size_t>(kComponentCellMaxBytes))
        return "Имя компонента длиннее " + std::to_string(kComponentCellMaxBytes) + " байт.";
    return {};
}

}  // namespace

CDlgComponents::CDlgComponents(ComponentsDb& table, std::filesystem::path file)
    : ui::Dialog(componentsTemplate()), table_(table), file_(std::move(file)) {
    bindControl(kComponentsGrid, grid_);
    setLayout(componentsLayout());
}

bool CDlgComponents::onInitDialog() {
    ui::Dialog::onInitDialog();
    setIcon(ui::IconSize::Large, {kPluginIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kPluginIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    if (minTrackSize_ == ui::Point{}) {
        minTrackSize_ = {rect().width(), rect().height()};
        maxTrackSize_ = {minTrackSize_.x + kComponentsExtraWidth,
                         minTrackSize_.y + kComponentsExtraHeight};
    }
    item(kAddComponentButton)->show(false);
    item(kDeleteComponentsButton)->show(false);

    // The grid is a fresh control at every opening (its window went with the last one).
    grid_.attach();
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        grid_.insertColumn(static_cast<int>(c), kColumns[c].header, ui::kColumnLeft,
                           kColumns[c].width);

    // Every opening starts from the file, which drops the edits of a cancelled opening.
    table_.readFile(file_);
    modified_ = false;
    fillList();
    return true;
}

void CDlgComponents::fillList() {
    grid_.deleteAllRows();
    const std::vector<ComponentRecord>& records = table_.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ComponentRecord& r = records[i];
        const int row = grid_.insertRow(static_cast<int>(i), std::to_string(i + 1));
        if (row < 0)
            continue;
        grid_.setItemText(row, kComponentsNameColumn, r.name);
        grid_.setItemText(row, kComponentsPeakNameColumn, r.peakName);
        grid_.setItemText(row, kComponentsFormulaColumn, r.formula);
        grid_.setItemText(row, kComponentsMolarMassColumn,
                          r.molarMass > 0 ? number::formatFixed(r.molarMass, 3) : kNoMolarMass);
        grid_.rowRecord(row)->userValue = static_cast<int32_t>(i);
    }
}

bool CDlgComponents::dispatchNotification(ui::Notification& n) {
    static const std::array<ui::MessageMapEntry<CDlgComponents>, 2> map{{
        ui::onControl(kComponentsGrid, kGridBeginEdit, &CDlgComponents::onBeginEdit),
        ui::onControl(kComponentsGrid, kGridCellChanged, &CDlgComponents::onCellChanged),
    }};
    return ui::dispatch<CDlgComponents>(*this, map, n);
}

intptr_t CDlgComponents::onBeginEdit(ui::Notification& n) {
    return n.value2 == kComponentsPeakNameColumn ? 1 : 0;
}

intptr_t CDlgComponents::onCellChanged(ui::Notification& n) {
    const int row = static_cast<int>(n.value1);
    const GridRow* record = grid_.rowRecord(row);
    std::vector<ComponentRecord>& records = table_.records();
    if (n.value2 != kComponentsPeakNameColumn || !record || record->userValue < 0 ||
        record->userValue >= static_cast<int32_t>(records.size()))
        return 0;
    const std::string& name = grid_.itemText(row, kComponentsPeakNameColumn);
    const std::string problem = peakNameProblem(name);
    if (!problem.empty()) {
        // Refused: the cell gets its old text back and the table stays as it was.
        ui::messageBox(problem, kComponentsCaption, ui::kOk | ui::kIconWarning);
        return 0;
    }
    records[static_cast<std::size_t>(record->userValue)].peakName = name;
    modified_ = true;
    return 1;
}

bool CDlgComponents::onKeyDown(ui::Key key, bool control) {
    if (key == ui::Key::Delete && grid_.hasFocus()) {
        deleteSelected();
        return true;
    }
    return ui::Dialog::onKeyDown(key, control);
}

void CDlgComponents::deleteSelected() {
    // Each row stands for the record at its position when the list was filled; removing from
    // the back keeps the positions of the records still to be removed.
    std::vector<int32_t> positions;
    for (int row : grid_.selectedRows()) {
        const GridRow* record = grid_.rowRecord(row);
        if (record && record->userValue >= 0 &&
            record->userValue < static_cast<int32_t>(table_.records().size()))
            positions.push_back(record->userValue);
    }
    if (positions.empty())
        return;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<ComponentRecord>& records = table_.records();
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        records.erase(records.begin() + *it);
    modified_ = true;
    fillList();
}

void CDlgComponents::onOK() {
    if (modified_) {
        const std::string problem = table_.writeFileReporting(file_);
        if (!problem.empty()) {
            // The old file stays whole; the edits stay in the dialog for another try or Cancel.
            ui::messageBox("Таблица компонентов не сохранена.\n" + problem, kComponentsCaption,
                           ui::kOk | ui::kIconError);
            return;
        }
        modified_ = false;
    }
    ui::Dialog::onOK();
}

void CDlgComponents::onGetMinMaxInfo(ui::MinMaxInfo& info) {
    info.minTrackSize = minTrackSize_;
    info.maxTrackSize = maxTrackSize_;
}

}  // namespace vetra
