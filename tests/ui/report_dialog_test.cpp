// The report dialog as the operator works it from the main window's button "Отчет": the switches
// through the store and back, what "Сохранить" and "Отмена" leave there, the report the host is
// asked for, and the message for every answer of the host.
#include "vetra/ui/report_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "demo_data.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/platform/settings_store.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"

namespace vetra {
namespace {

// The nine check boxes of the dialog; the tests loop over them to check every switch at once.
constexpr int kAllSwitches[] = {
    kReportGradListCheck,   kReportAnListCheck,     kReportStdListCheck,
    kReportGradResultCheck, kReportCompResultCheck, kReportCnResultCheck,
    kReportTResultCheck,    kReportStdResultCheck,  kReportPhysChemCheck};

// Members are built in declaration order, so `store` must come before `windows`, which holds a
// reference to it, and `shown` before `boxes`, which refers into it.
class ReportDialogTest : public ::testing::Test {
protected:
    // Gives the session a calculated run, so the export carries result tables; tests that skip it
    // export only the creation date.
    void calculateDemo() { windows.calculateDemo(folder.path() / "demo"); }

    // Presses "Отчет" and lets `operate` work the dialog; a dialog left open is closed as the close
    // box would.
    void openReport(const std::function<void(CDlgReport&)>& operate) {
        // The driver has to be in place before the click, because the click opens the dialog
        // modally and returns only once the dialog has closed.
        testing::ModalDriverScope driver([&](ui::Dialog& d) {
            // A cast by reference throws if a dialog of another kind opened, which fails the test
            // instead of working the wrong dialog.
            auto& dialog = dynamic_cast<CDlgReport&>(d);
            EXPECT_EQ(dialog.owner(), &windows.main);
            operate(dialog);
        });
        windows.main.clickButton(kReportButton);
    }

    // The report data the session gives for the time of the report, as the host receives it.
    std::string expectedReport() const {
        // The session's data is re-printed with pugixml's default formatting (tab indents, a
        // newline after each element), the form the recorded reports take, as the date-only report
        // below shows.
        pugi::xml_document doc;
        doc.load_string(windows.session.reportData(windows.reportTime).c_str());
        std::ostringstream text;
        doc.child("root").print(text);
        return text.str();
    }

    testing::TempFolder folder{"report-dialog"};
    MemorySettingsStore store;
    testing::PluginWindows windows{store};
    testing::MessageBoxRecorder shown;
    std::vector<testing::ShownBox>& boxes = shown.boxes;
};

TEST_F(ReportDialogTest, FirstUseTicksEverySwitch) {
    openReport([](CDlgReport& d) {
        EXPECT_EQ(d.text(), "Отчет");
        for (int id : kAllSwitches)
            EXPECT_TRUE(d.itemAs<ui::Button>(id).checked()) << id;
    });
    // Every switch shows ticked although nothing is stored, so missing keys read as on and opening
    // writes no defaults.
    EXPECT_TRUE(store.values().empty());  // opening stores nothing
}

TEST_F(ReportDialogTest, OpeningShowsTheStoredSwitches) {
    // Only these two keys are stored as 0; the seven without a stored value stay ticked.
    store.setInt("report_settings", "EnChrmAnList", 0);
    store.setInt("report_settings", "EnPhysChemRes", 0);
    openReport([](CDlgReport& d) {
        for (int id : kAllSwitches)
            EXPECT_EQ(d.itemAs<ui::Button>(id).checked(),
                      id != kReportAnListCheck && id != kReportPhysChemCheck)
                << id;
    });
}

TEST_F(ReportDialogTest, SaveStoresTheSwitchesAndExportsTheLastRunWithoutTheTablesSwitchedOff) {
    calculateDemo();
    // This value has no check box in `kAllSwitches`; the save must keep the 0 rather than reset it
    // to 1.
    store.setInt("report_settings", "EnGradBaloon", 0);  // no check box: written back as it was
    openReport([&](CDlgReport& d) {
        d.itemAs<ui::Button>(kReportStdListCheck).click();
        d.clickButton(kReportSaveButton);
        // "Сохранить" stores and exports but does not close the dialog.
        EXPECT_TRUE(d.running());  // open for another report
    });
    // Of the nine keys behind check boxes, only the standard-sample list was clicked, from ticked
    // to unticked, so it alone reads 0.
    const std::map<std::string, int32_t> expected = {
        {"EnGradBaloon", 0},  {"EnChrmGradList", 1},  {"EnChrmAnList", 1},  {"EnChrmStdList", 0},
        {"EnGradResault", 1}, {"EnAnResaultComp", 1}, {"EnAnResaultCn", 1}, {"EnAnResaultT", 1},
        {"EnStdResault", 1},  {"EnPhysChemRes", 1}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(store.getInt("report_settings", key, -1), value) << key;

    ASSERT_EQ(windows.host.reports.size(), 1u);
    EXPECT_EQ(windows.host.templates[0], "vetra\\Template_vetra.odt");
    EXPECT_EQ(windows.host.reports[0], expectedReport());
    // With the standard-sample list switched off, `<table4>` is left out while `<table3>` stays.
    EXPECT_EQ(windows.host.reports[0].find("<table4>"), std::string::npos);
    EXPECT_NE(windows.host.reports[0].find("<table3>"), std::string::npos);
    // 2025-12-08 13:00 UTC in Moscow time.
    EXPECT_NE(windows.host.reports[0].find("<DateCreated>08.12.2025, 16:00</DateCreated>"),
              std::string::npos);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReportDialogTest, CancelAfterSaveKeepsWhatWasSavedAndDropsLaterChanges) {
    openReport([](CDlgReport& d) {
        d.itemAs<ui::Button>(kReportStdListCheck).click();
        d.clickButton(kReportSaveButton);
        d.itemAs<ui::Button>(kReportCnResultCheck).click();
        // Cancel closes the dialog without storing the click made after the save.
        d.clickButton(ui::Dialog::kIdCancelButton);
        EXPECT_FALSE(d.running());
    });
    // 0 from the save; the Cn switch clicked afterwards is still 1 because Cancel dropped it.
    EXPECT_EQ(store.getInt("report_settings", "EnChrmStdList", -1), 0);
    EXPECT_EQ(store.getInt("report_settings", "EnAnResaultCn", -1), 1);
}

TEST_F(ReportDialogTest, SavingTwiceExportsTwice) {
    calculateDemo();
    openReport([](CDlgReport& d) {
        d.clickButton(kReportSaveButton);
        // Each press exports again; nothing prevents repeating the same report.
        d.clickButton(kReportSaveButton);
    });
    EXPECT_EQ(windows.host.reports.size(), 2u);
}

TEST_F(ReportDialogTest, AHostTooOldForReportsIsToldAndTheSwitchesAreStoredAllTheSame) {
    // The host refuses to open a report: an error box instead of an export, but the switches are
    // still stored.
    windows.host.canOpen = false;
    openReport([](CDlgReport& d) {
        d.itemAs<ui::Button>(kReportPhysChemCheck).click();
        d.clickButton(kReportSaveButton);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Невозможно сформировать отчет в текущей версии ПО Veltan.");
    EXPECT_EQ(boxes[0].caption, "Ошибка отчета");
    EXPECT_EQ(boxes[0].type, ui::kOk | ui::kIconError);
    EXPECT_TRUE(windows.host.reports.empty());
    EXPECT_EQ(store.getInt("report_settings", "EnPhysChemRes", -1), 0);
}

TEST_F(ReportDialogTest, WithoutACalibrationTheReportHoldsOnlyTheDate) {
    // No demo run was calculated, so only the creation date is exported.
    openReport([](CDlgReport& d) { d.clickButton(kReportSaveButton); });
    ASSERT_EQ(windows.host.reports.size(), 1u);
    EXPECT_EQ(windows.host.reports[0],
              "<root>\n\t<DateCreated>08.12.2025, 16:00</DateCreated>\n</root>\n");
}

// Every answer of the host and the message the operator gets: the code, then its reasons.
TEST_F(ReportDialogTest, EachFailureOfTheHostShowsItsReasons) {
    const std::string head = "Ошибка формирования отчета! Код ошибки: ";
    const std::string reasons = " \r\nВозможные причины:\r\n";
    struct Case {
        intptr_t answer;
        std::string lines;  // empty: success, no message
    };
    // Zero and 3 are both success; -3 to -5 share one reason, -7 and -10 another, and -11 and -400
    // both give the unknown-error line.
    const Case cases[] = {
        {0, ""},
        {3, ""},
        {-1,
         " - Не удалось найти шаблон отчета.\r\n - Отсутствует плагин формирования ODT "
         "отчетов.\r\n"},
        {-2, " - Не удалось создать временный файл.\r\n"},
        {-3, " - Ошибка обработки временного файла.\r\n"},
        {-4, " - Ошибка обработки временного файла.\r\n"},
        {-5, " - Ошибка обработки временного файла.\r\n"},
        {-6, " - Ошибка обработки данных отчета.\r\n"},
        {-7, " - Ошибка окончания формирования отчета.\r\n"},
        {-10, " - Ошибка окончания формирования отчета.\r\n"},
        {-11, " - Неизвестная ошибка.\r\n"},
        {-400, " - Неизвестная ошибка.\r\n"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so each case sees only its own box; reports and stored switches
        // build up across passes, but no check reads them.
        boxes.clear();
        windows.host.exportAnswer = c.answer;
        openReport([](CDlgReport& d) { d.clickButton(kReportSaveButton); });
        if (c.lines.empty()) {
            EXPECT_TRUE(boxes.empty()) << c.answer;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.answer;
        // For -2, for example: the head, "-2", the reasons line, then " - Не удалось создать
        // временный файл.\r\n".
        EXPECT_EQ(boxes[0].text, head + std::to_string(c.answer) + reasons + c.lines);
        EXPECT_EQ(boxes[0].caption, "Ошибка формирования отчета");
        // A warning icon, unlike the error icon shown to a host too old for reports.
        EXPECT_EQ(boxes[0].type, ui::kOk | ui::kIconWarning);
    }
}

}  // namespace
}  // namespace vetra
