// The chart window "Карты Шухарта" as the operator works it from the main window: the hand-over of
// the last run's calibration, storing it once, the chart of the period chosen, the point picked
// with the mouse, the folder's failures and how the window follows a resize.
#include "vetra/charts/shewhart_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "demo_data.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/calc/components_db.h"
#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/current_calibration.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;

// PUBLIC for one test, as the host gives it to its plug-ins, put back afterwards.
class PublicFolder {
public:
    explicit PublicFolder(std::optional<std::string> value) {
        if (const char* old = std::getenv("PUBLIC"))
            saved_ = old;
        if (value)
            setenv("PUBLIC", value->c_str(), 1);
        else
            unsetenv("PUBLIC");
    }
    ~PublicFolder() {
        if (saved_)
            setenv("PUBLIC", saved_->c_str(), 1);
        else
            unsetenv("PUBLIC");
    }

private:
    std::optional<std::string> saved_;
};

constexpr int64_t kDay = 86400;
constexpr int64_t kNow = 1765198800;  // 2025-12-08 13:00 UTC
// The demo's first calibration chromatogram: 08.12.25 11:00 Moscow time.
constexpr int64_t kCalibrated = 1765180800;

class ShewhartDialogTest : public ::testing::Test {
protected:
    ShewhartDialogTest() { fs::create_directories(folder.path() / "Documents" / "Veltan4"); }

    fs::path databasePath() const {
        return folder.path() / "Documents" / "Veltan4" / "vetra" / "vetra.sqlite";
    }

    void calculateDemo(std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6}) {
        windows.calculateDemo(folder.path() / "demo", std::move(ids));
    }

    // Presses "Карты Шухарта" and lets `operate` work the window.
    void openCharts(const std::function<void(CDlgShewhart&)>& operate) {
        testing::ModalDriverScope driver([&](ui::Dialog& d) {
            auto& dialog = dynamic_cast<CDlgShewhart&>(d);
            EXPECT_EQ(dialog.owner(), &windows.main);
            operate(dialog);
        });
        windows.main.clickButton(kChartsButton);
    }

    // Ten stored calibrations of "Метан" a day apart with mean coefficients 1, 2, ..., 10.
    void storeTenDays() {
        charts::ChartDatabase db(databasePath());
        fs::create_directories(databasePath().parent_path());
        ASSERT_FALSE(db.CheckDatabase({}));
        for (int i = 1; i <= 10; ++i) {
            const charts::ChartCalibrationEntry methane{"Метан", 2, 1, 1, 1, double(i), 0.5 * i};
            ASSERT_TRUE(db.AddCalibration(kNow - (20 - i) * kDay, {methane}).stored);
        }
    }

    testing::TempFolder folder{"shewhart-dialog"};
    PublicFolder publicFolder{folder.path().string()};
    MemorySettingsStore store;
    testing::PluginWindows windows{store};
    testing::MessageBoxRecorder shown;
    std::vector<testing::ShownBox>& boxes = shown.boxes;
};

TEST_F(ShewhartDialogTest, OpensWithTheLastRunsCalibrationToStore) {
    calculateDemo();
    windows.reportTime = kNow;
    openCharts([&](CDlgShewhart& d) {
        EXPECT_EQ(d.text(), "Карты Шухарта");
        // The earliest of the three calibration chromatograms.
        EXPECT_EQ(d.currentDate(), kCalibrated);
        EXPECT_TRUE(d.item(kAddToChartsButton)->enabled());
        EXPECT_EQ(d.itemAs<ui::DateTimePicker>(kCurrentDatePicker).time(), kCalibrated);
        EXPECT_FALSE(d.item(kCurrentDatePicker)->enabled());
        EXPECT_EQ(d.itemAs<ui::DateTimePicker>(kPeriodStartPicker).time(), kNow);
        EXPECT_EQ(d.itemAs<ui::DateTimePicker>(kPeriodEndPicker).format, "dd.MM.yyyy    hh:mm");
        EXPECT_EQ(d.item(kPickedValueEdit)->text(), "---");
        const auto& criteria = d.itemAs<ui::ComboBox>(kChartCriterionList);
        ASSERT_EQ(criteria.count(), 2);
        EXPECT_EQ(criteria.itemText(0), "СКО Град. коэфф");
        EXPECT_EQ(criteria.itemText(1), "СКО Расхождения град. коэфф");
        EXPECT_EQ(criteria.currentSelection(), 0);
        EXPECT_EQ(d.itemAs<ui::ComboBox>(kChartComponentList).count(), 0);  // nothing stored yet
        EXPECT_FALSE(d.view().chart());  // the first period holds no points
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(fs::is_regular_file(databasePath()));
}

TEST_F(ShewhartDialogTest, OnlyACalibrationOfThreeChromatogramsIsHandedOver) {
    calculateDemo({1, 2, 4, 5});  // two calibrations
    openCharts([](CDlgShewhart& d) {
        EXPECT_EQ(d.currentDate(), 0);
        EXPECT_FALSE(d.item(kAddToChartsButton)->enabled());
    });
}

TEST_F(ShewhartDialogTest, StoringOnceDisablesTheButtonAndTheNextOpeningOffersNothing) {
    calculateDemo();
    openCharts([&](CDlgShewhart& d) {
        d.clickButton(kAddToChartsButton);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Градуировка успешно добавлена в базу данных.");
        EXPECT_EQ(boxes[0].caption, "");
        EXPECT_EQ(boxes[0].type, ui::kOk | ui::kIconInformation);
        EXPECT_FALSE(d.item(kAddToChartsButton)->enabled());
        EXPECT_EQ(d.currentDate(), 0);
        // The date stays shown; the components stored are listed, sorted, the first chosen.
        EXPECT_EQ(d.itemAs<ui::DateTimePicker>(kCurrentDatePicker).time(), kCalibrated);
        const auto& names = d.itemAs<ui::ComboBox>(kChartComponentList);
        EXPECT_EQ(names.count(), 13);
        EXPECT_EQ(names.currentSelection(), 0);
        EXPECT_EQ(names.itemText(0), "Азот");
    });
    openCharts([](CDlgShewhart& d) {
        EXPECT_EQ(d.currentDate(), 0);
        EXPECT_FALSE(d.item(kAddToChartsButton)->enabled());
    });
    // One row per component of the calibration, stored once.
    charts::ChartDatabase db(databasePath());
    const auto points = db.ReadSeries("Метан", charts::kCriterionMean, 0, kNow);
    ASSERT_EQ(points.x.size(), 1u);
    EXPECT_DOUBLE_EQ(points.x[0] * 1e6, double(kCalibrated));
}

TEST_F(ShewhartDialogTest, ThePeriodChosenGivesTheChartAndAClickPicksThePoint) {
    storeTenDays();
    openCharts([&](CDlgShewhart& d) {
        d.itemAs<ui::DateTimePicker>(kPeriodStartPicker).pick(kNow - 30 * kDay);
        ASSERT_TRUE(d.view().chart());
        const charts::ShewhartChart& chart = *d.view().chart();
        ASSERT_EQ(chart.x.size(), 10u);
        EXPECT_DOUBLE_EQ(chart.mean, 5.5);
        EXPECT_DOUBLE_EQ(chart.deviation, std::sqrt(8.25));
        EXPECT_EQ(d.view().plot().series.size(), 6u);  // five lines and the stored points

        // A click on the third point's column.
        const ui::Rect area = d.item(kChartArea)->clientRect();
        gfx::Bitmap scratch(1, 1);
        ASSERT_TRUE(d.view().plot().Layout(scratch.dc(), {area.width(), area.height()}));
        const int px = d.view().plot().XToPixel(chart.x[2]);
        d.itemAs<ui::Static>(kChartArea).click({px, area.height() / 2});
        EXPECT_EQ(d.item(kPickedValueEdit)->text(), "3.00000000");
        EXPECT_EQ(d.itemAs<ui::DateTimePicker>(kPickedDatePicker).time(), kNow - 17 * kDay);
        EXPECT_EQ(d.view().plot().series.size(), 8u);  // and the cross
        d.itemAs<ui::Static>(kChartArea).click({area.width() - 1, 0});
        EXPECT_EQ(d.item(kPickedValueEdit)->text(), "10.00000000");
        EXPECT_EQ(d.view().plot().series.size(), 8u);  // the cross moved

        // The range of the coefficients: another chart, the cross gone.
        d.itemAs<ui::ComboBox>(kChartCriterionList).choose(1);
        ASSERT_TRUE(d.view().chart());
        EXPECT_DOUBLE_EQ(d.view().chart()->mean, 2.75);
        EXPECT_EQ(d.view().plot().series.size(), 6u);
        // A period that ends before the first point: an empty chart.
        d.itemAs<ui::DateTimePicker>(kPeriodEndPicker).pick(kNow - 25 * kDay);
        EXPECT_FALSE(d.view().chart());
        EXPECT_TRUE(d.view().plot().series.empty());
    });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ShewhartDialogTest, WithoutPublicTheOperatorIsToldAndThePluginWindowAskedToClose) {
    PublicFolder unset(std::nullopt);
    openCharts([](CDlgShewhart&) {});
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Не удалось получить значение переменной \"PUBLIC\"\r\nПриложение не будет запущено");
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    EXPECT_EQ(boxes[0].type, ui::kOk | ui::kIconError);
    ui::pumpMessages();
    EXPECT_FALSE(windows.main.visible());
}

TEST_F(ShewhartDialogTest, OnlyTheChartAreaFollowsAResizeAndTheWindowKeepsItsFirstSize) {
    openCharts([](CDlgShewhart& d) {
        const ui::Rect frame = d.rect();
        const ui::Rect chart = d.item(kChartArea)->rect();
        const ui::Rect button = d.item(kAddToChartsButton)->rect();
        d.dragFrame({frame.left, frame.top, frame.right + 200, frame.bottom + 100});
        const ui::Rect grown = d.item(kChartArea)->rect();
        EXPECT_EQ(grown.width(), chart.width() + 200);
        EXPECT_EQ(grown.height(), chart.height() + 100);
        EXPECT_EQ(grown.left, chart.left);
        EXPECT_EQ(d.item(kAddToChartsButton)->rect(), button);
        d.dragFrame({frame.left, frame.top, frame.left + 100, frame.top + 100});
        EXPECT_EQ(d.rect().width(), frame.width());
        EXPECT_EQ(d.rect().height(), frame.height());
    });
}

}  // namespace
}  // namespace vetra
