// "Отчет": the operator chooses which chromatogram lists and result tables go into the report and
// presses "Сохранить", which stores the choice and has the host render the report document from
// the results of the last run. The dialog stays open for another report; "Отмена" closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vetra/platform/ui/dialog.h"
#include "vetra/report/report_settings.h"

namespace vetra {

class HostCommands;
class Session;

inline constexpr int kReportTemplate = 107;
inline constexpr int kReportSaveButton = 1045;
inline constexpr int kReportGradListCheck = 1016;
inline constexpr int kReportAnListCheck = 1020;
inline constexpr int kReportStdListCheck = 1021;
inline constexpr int kReportGradResultCheck = 1023;
inline constexpr int kReportCompResultCheck = 1089;
inline constexpr int kReportCnResultCheck = 1028;
inline constexpr int kReportTResultCheck = 1090;
inline constexpr int kReportStdResultCheck = 1092;
inline constexpr int kReportPhysChemCheck = 1042;

// The template the host fills, relative to the host's templates folder.
inline constexpr const char* kReportTemplateFolder = "vetra";
inline constexpr const char* kReportTemplateFile = "Template_vetra.odt";

// The operator's message for a negative result of the host's export: the code and its reasons.
std::string reportFailureText(intptr_t result);

class CDlgReport : public ui::Dialog {
public:
    // `now` gives the time of a report (seconds since 1970 UTC). Reads the switches from the
    // session's settings store.
    CDlgReport(Session& session, HostCommands& host, std::function<int64_t()> now);

    const ReportSettings& settings() const { return settings_; }

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;

private:
    intptr_t onSave(ui::Notification& n);
    void exportReport();

    Session& session_;
    HostCommands& host_;
    std::function<int64_t()> now_;
    ReportSettings settings_;
    std::string templateFile_ = kReportTemplateFile;
    std::string templateFolder_ = kReportTemplateFolder;
};

}  // namespace vetra
