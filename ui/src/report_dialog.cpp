/*
 * Lets the operator choose the sections of the report, stores that choice and exports the report
 * through the host. kSwitches ties each check box to one ReportSettings field, so opening copies
 * the stored settings into the boxes and Save copies the boxes back, saves them and exports.
 * Export stops with an error box when the host cannot open assay files; otherwise an XML document
 * is built from the session results and its root element goes to the host with the template path.
 * A negative result from the host is shown with reportFailureText.
 */
#include "vetra/ui/report_dialog.h"

#include <array>
#include <utility>

#include <pugixml.hpp>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/report/report_data.h"
#include "vetra/session/session.h"
#include "vetra/ui/about_box.h"
#include "vetra/ui/host_commands.h"

namespace vetra {
namespace {

using ui::Kind;

constexpr const char* kReportCaption = "Отчет";
// A host without chromatogram files in its own windows is older than the report export.
constexpr const char* kOldHostText = "Невозможно сформировать отчет в текущей версии ПО Veltan.";
constexpr const char* kOldHostCaption = "Ошибка отчета";
constexpr const char* kFailureCaption = "Ошибка формирования отчета";

// The check boxes and the switch each stands for, in the order of the switches.
struct Switch {
    int id;
    // A pointer to the int32_t field of ReportSettings the box stands for; nonzero means the
    // section is on.
    int32_t ReportSettings::*member;
};
// A new report section needs a row here and a check box in the template; opening and saving both
// walk this table, so one row serves both directions.
constexpr std::array<Switch, 9> kSwitches{{
    {kReportGradListCheck, &ReportSettings::EnChrmGradList},
    {kReportAnListCheck, &ReportSettings::EnChrmAnList},
    {kReportStdListCheck, &ReportSettings::EnChrmStdList},
    {kReportGradResultCheck, &ReportSettings::EnGradResault},
    {kReportCompResultCheck, &ReportSettings::EnAnResaultComp},
    {kReportCnResultCheck, &ReportSettings::EnAnResaultCn},
    {kReportTResultCheck, &ReportSettings::EnAnResaultT},
    {kReportStdResultCheck, &ReportSettings::EnStdResault},
    {kReportPhysChemCheck, &ReportSettings::EnPhysChemRes},
}};

// Template 107; the check boxes stand from top to bottom in the order of their y positions.
ui::DialogTemplate reportTemplate() {
    ui::DialogTemplate t;
    t.id = kReportTemplate;
    t.caption = kReportCaption;
    t.cx = 295;
    t.cy = 231;
    t.systemMenu = true;
    t.controls = {
        {ui::Dialog::kIdCancelButton, Kind::Button, "Отмена", 238, 210, 50, 14},
        {0, Kind::GroupBox, "Настройки содержимого отчета", 7, 7, 281, 199},
        {kReportGradListCheck, Kind::CheckBox, "Список градуировочных хроматограмм", 22, 24, 149,
         10},
        {kReportGradResultCheck, Kind::CheckBox, "Результаты градуировки", 22, 84, 103, 10},
        {kReportStdListCheck, Kind::CheckBox, "Список хроматограмм стандартного образца", 22, 64,
         168, 10},
        {kReportAnListCheck, Kind::CheckBox, "Список анализируемых хроматограмм", 22, 44, 144, 10},
        {kReportCompResultCheck, Kind::CheckBox, "Результаты расчета (компонентный состав)", 22,
         104, 167, 10},
        {kReportCnResultCheck, Kind::CheckBox, "Результаты расчета (комп-фракционный состав, n-Cx)",
         22, 124, 203, 10},
        {kReportTResultCheck, Kind::CheckBox, "Результаты расчета (комп-фракционный состав, °C)",
         22, 144, 196, 10},
        {kReportStdResultCheck, Kind::CheckBox, "Результат анализа стандартного образца", 22, 164,
         159, 10},
        {kReportPhysChemCheck, Kind::CheckBox, "Физико-химические показатели", 22, 184, 124, 10},
        {kReportSaveButton, Kind::Button, "Сохранить", 182, 210, 50, 14},
    };
    return t;
}

}  // namespace

// Maps an export code to a list of causes: -1 and -2 each have their own, -3 to -5 share one, -6
// has one, -7 to -10 share one, and any code below -10 gets the unknown-error line. Example: -4
// adds the temporary-file processing line. A code of zero or above gets only the header with the
// code.
std::string reportFailureText(intptr_t result) {
    std::string text = "Ошибка формирования отчета! Код ошибки: " + std::to_string(result) +
                       " \r\nВозможные причины:\r\n";
    if (result == -1)
        text +=
            " - Не удалось найти шаблон отчета.\r\n"
            " - Отсутствует плагин формирования ODT отчетов.\r\n";
    else if (result == -2)
        text += " - Не удалось создать временный файл.\r\n";
    else if (result >= -5 && result <= -3)
        text += " - Ошибка обработки временного файла.\r\n";
    else if (result == -6)
        text += " - Ошибка обработки данных отчета.\r\n";
    else if (result >= -10 && result <= -7)
        text += " - Ошибка окончания формирования отчета.\r\n";
    else if (result < -10)
        text += " - Неизвестная ошибка.\r\n";
    return text;
}

// now_ supplies the time stamp that buildReportData puts into the report data.
CDlgReport::CDlgReport(Session& session, HostCommands& host, std::function<int64_t()> now)
    : ui::Dialog(reportTemplate()),
      session_(session),
      host_(host),
      now_(std::move(now)),
      settings_(loadReportSettings(session.store())) {}

bool CDlgReport::onInitDialog() {
    ui::Dialog::onInitDialog();
    setIcon(ui::IconSize::Large, {kPluginIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kPluginIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    // Read again on each opening, so the boxes show what is stored now, not what the constructor
    // read.
    settings_ = loadReportSettings(session_.store());
    for (const Switch& s : kSwitches)
        itemAs<ui::Button>(s.id).setChecked(settings_.*s.member != 0);
    return true;
}

bool CDlgReport::dispatchNotification(ui::Notification& n) {
    static const std::array<ui::MessageMapEntry<CDlgReport>, 1> map{{
        ui::onControl(kReportSaveButton, ui::kClicked, &CDlgReport::onSave),
    }};
    return ui::dispatch<CDlgReport>(*this, map, n);
}

intptr_t CDlgReport::onSave(ui::Notification&) {
    // A checked box writes 1, an unchecked one 0.
    for (const Switch& s : kSwitches)
        settings_.*s.member = itemAs<ui::Button>(s.id).checked() ? 1 : 0;
    // A refused write is the store's to report; the report is made with the operator's choice.
    saveReportSettings(session_.store(), settings_);
    exportReport();
    return 0;
}

void CDlgReport::exportReport() {
    if (!host_.canOpenAssayFiles()) {
        ui::messageBox(kOldHostText, kOldHostCaption, ui::kOk | ui::kIconError);
        return;
    }
    // A fresh document for each export, so nothing from an earlier report carries over.
    pugi::xml_document report;
    buildReportData(report, session_.results(), session_.settings(), settings_, now_());
    const intptr_t result =
        host_.exportReport(report.child("root"), templateFolder_ + "\\" + templateFile_);
    // Only a negative result counts as a failure; zero and positive results show nothing.
    if (result < 0)
        ui::messageBox(reportFailureText(result), kFailureCaption, ui::kOk | ui::kIconWarning);
}

}  // namespace vetra
