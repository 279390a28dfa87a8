// "Карты Шухарта": the stability of the calibration over months. For one component and period
// the window plots the stored mean coefficients (or their ranges) with the centre line and the
// warning and action limits, shows the current calibration beside them, stores it on request and
// shows date and value of a point picked with the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vetra/charts/chart_calibration.h"
#include "vetra/charts/chart_database.h"
#include "vetra/charts/shewhart_view.h"
#include "vetra/platform/ui/dialog.h"

namespace vetra {

struct ComponentRecord;

inline constexpr int kShewhartTemplate = 168;
inline constexpr int kPeriodStartPicker = 1068;
inline constexpr int kPeriodEndPicker = 1069;
inline constexpr int kChartComponentList = 1067;
inline constexpr int kChartCriterionList = 1095;
inline constexpr int kCurrentDatePicker = 1071;
inline constexpr int kAddToChartsButton = 1070;
inline constexpr int kPickedDatePicker = 1098;
inline constexpr int kPickedValueEdit = 1088;
inline constexpr int kChartArea = 1096;

// How the window's date-time pickers show their dates.
inline constexpr const char* kChartDateFormat = "dd.MM.yyyy    hh:mm";

class CDlgShewhart : public ui::Dialog {
public:
    // `components` fills the database's table of names; `now` gives the time the period starts
    // and ends at when the window opens; `mainWindow`, when there is one, is asked to close when
    // the database folder cannot be determined.
    CDlgShewhart(const std::vector<ComponentRecord>& components, std::function<int64_t()> now,
                 ui::Window* mainWindow);

    // The current calibration, handed over before the window opens: its date (seconds since
    // 1970 UTC, 0: none) and one entry per component.
    void setCurrentCalibration(int64_t date, std::vector<charts::ChartCalibrationEntry> entries);
    int64_t currentDate() const { return date_; }

    charts::ShewhartView& view() { return view_; }
    const charts::ChartDatabase& database() const { return database_; }

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    void onGetMinMaxInfo(ui::MinMaxInfo& info) override;

private:
    intptr_t onChoice(ui::Notification& n);
    intptr_t onStore(ui::Notification& n);
    intptr_t onChartClick(ui::Notification& n);
    void listComponents();
    void redraw();
    void forgetCurrentCalibration();
    void show(const charts::ChartMessage& message);

    const std::vector<ComponentRecord>& components_;
    std::function<int64_t()> now_;
    ui::Window* mainWindow_;
    int64_t date_ = 0;
    std::vector<charts::ChartCalibrationEntry> entries_;
    charts::ChartDatabase database_{{}};
    charts::ShewhartView view_;
    ui::Point minTrackSize_;
};

}  // namespace vetra
