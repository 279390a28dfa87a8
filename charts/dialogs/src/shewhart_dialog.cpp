/*
 * Runs the control-chart window. It opens the chart database in the folder found at start-up and
 * fills the component and criterion lists. Whenever the component, criterion or period changes, it
 * reads the stored series and hands it, together with the current calibration, to the view that
 * paints the owner-drawn area. The current calibration (date_, entries_) must be set before the
 * window opens. It is dropped once it proves not new or has been stored, and every later redraw
 * then shows no current point. Clicks in the chart area are resolved by the view into the date and
 * value shown in the picked-point controls.
 */
#include "vetra/charts/shewhart_dialog.h"

#include <array>
#include <utility>

#include "vetra/charts/chart_folder.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra {
namespace {

using ui::Kind;

constexpr const char* kShewhartCaption = "Карты Шухарта";
constexpr int kChartIcon = 119;

// Template 168; the chart area grows with the window, everything else stays where it is.
ui::DialogTemplate shewhartTemplate() {
    ui::DialogTemplate t;
    t.id = kShewhartTemplate;
    t.caption = kShewhartCaption;
    t.cx = 521;
    t.cy = 347;
    t.systemMenu = true;
    t.controls = {
        {0, Kind::GroupBox, "Параметры просмотра", 7, 9, 268, 87},
        {0, Kind::Static, "Дата начала контроля", 17, 26, 110, 8},
        {kPeriodStartPicker, Kind::DateTimePicker, "", 15, 37, 121, 15},
        {0, Kind::Static, "Дата окончания контроля", 148, 26, 110, 8},
        {kPeriodEndPicker, Kind::DateTimePicker, "", 147, 37, 121, 15},
        {0, Kind::Static, "Компонент", 17, 60, 110, 8},
        {kChartComponentList, Kind::DropDownList, "", 16, 71, 121, 30},
        {0, Kind::Static, "Критерий", 148, 60, 110, 8},
        {kChartCriterionList, Kind::DropDownList, "", 147, 71, 121, 30},
        {0, Kind::GroupBox, "Текущая градуировка", 287, 9, 227, 41},
        {kCurrentDatePicker, Kind::DateTimePicker, "", 296, 26, 121, 15},
        {kAddToChartsButton, Kind::Button, "Добавить в карты", 423, 26, 82, 14},
        {0, Kind::GroupBox, "Данные выбранной точки", 287, 55, 227, 41},
        {0, Kind::Static, "Дата", 295, 65, 120, 8},
        {kPickedDatePicker, Kind::DateTimePicker, "", 296, 75, 121, 15},
        {0, Kind::Static, "Значение", 423, 66, 80, 8},
        {kPickedValueEdit, Kind::Edit, "", 423, 75, 81, 14},
        {kChartArea, Kind::OwnerDrawnStatic, "", 7, 108, 507, 232},
    };
    return t;
}

// The criteria in their order: 0 the mean coefficient, 1 the range of the coefficients.
constexpr std::array<const char*, 2> kCriteria{"СКО Град. коэфф", "СКО Расхождения град. коэфф"};

}  // namespace

CDlgShewhart::CDlgShewhart(const std::vector<ComponentRecord>& components,
                           std::function<int64_t()> now, ui::Window* mainWindow)
    : ui::Dialog(shewhartTemplate()),
      components_(components),
      now_(std::move(now)),
      mainWindow_(mainWindow) {
    setLayout({{kChartArea, 0, 0, 100, 100}});
}

void CDlgShewhart::setCurrentCalibration(int64_t date,
                                         std::vector<charts::ChartCalibrationEntry> entries) {
    // Only stored here; onInitDialog reads these values, so this must be called before the window
    // opens.
    date_ = date;
    entries_ = std::move(entries);
}

void CDlgShewhart::forgetCurrentCalibration() {
    // A date of 0 makes charts::currentPoint return none, so the next redraw draws no current
    // point.
    date_ = 0;
    entries_.clear();
}

void CDlgShewhart::show(const charts::ChartMessage& message) {
    ui::messageBox(
        message.text, message.caption,
        ui::kOk | (message.icon == charts::MessageIcon::Information ? ui::kIconInformation
                                                                    : ui::kIconError));
}

bool CDlgShewhart::onInitDialog() {
    ui::Dialog::onInitDialog();
    setIcon(ui::IconSize::Large, {kChartIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kChartIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    // Captured at opening and handed out by onGetMinMaxInfo, so the window cannot be shrunk below
    // its first size.
    minTrackSize_ = {rect().width(), rect().height()};

    auto& area = itemAs<ui::Static>(kChartArea);
    area.notifiesClicks = true;
    // The view paints into the control's client rectangle each time the static repaints; the
    // lambda captures the dialog that owns view_.
    area.draw = [this](ui::Static& s, gfx::DeviceContext& dc) { view_.paint(dc, s.clientRect()); };
    auto& value = itemAs<ui::Edit>(kPickedValueEdit);
    value.setText(charts::kNoValueText);
    value.enable(false);
    // now_ is called once, so all four pickers start at the same time.
    const int64_t now = now_();
    for (int id : {kPeriodStartPicker, kPeriodEndPicker, kCurrentDatePicker, kPickedDatePicker}) {
        auto& picker = itemAs<ui::DateTimePicker>(id);
        picker.format = kChartDateFormat;
        picker.setTime(now);
    }
    // These two pickers only display dates: the current calibration's date and the picked point's
    // date.
    item(kCurrentDatePicker)->enable(false);
    item(kPickedDatePicker)->enable(false);

    const charts::ChartFolder folder = charts::determineChartFolder();
    if (folder.failure) {
        show(*folder.failure);
        // The plug-in cannot keep charts without their folder; the window itself goes on.
        if (mainWindow_)
            ui::postMessage(*mainWindow_, ui::kCloseMessage);
    }
    // The database is opened even after a folder failure, with whatever path the result holds; it
    // replaces the default-constructed database_.
    database_ = charts::ChartDatabase(folder.databasePath);
    if (const auto failure = database_.CheckDatabase(components_))
        show(*failure);
    // Set before listComponents so that the names go into a sorted list.
    itemAs<ui::ComboBox>(kChartComponentList).sorted = true;
    listComponents();
    auto& criteria = itemAs<ui::ComboBox>(kChartCriterionList);
    for (const char* criterion : kCriteria)
        criteria.addString(criterion);
    criteria.setCurrentSelection(charts::kCriterionMean);

    // isNew stays false when there is no current calibration, and it takes the answer's value even
    // when a failure was reported.
    bool isNew = false;
    if (date_ > 0) {
        const charts::CalibrationNewAnswer answer = database_.IsCalibrationNew(date_);
        if (answer.failure)
            show(*answer.failure);
        isNew = answer.isNew;
    }
    // A calibration that is not new is dropped, so it is neither drawn as the current point nor
    // offered for storing; the button follows isNew.
    if (isNew)
        itemAs<ui::DateTimePicker>(kCurrentDatePicker).setTime(date_);
    else
        forgetCurrentCalibration();
    item(kAddToChartsButton)->enable(isNew);
    // Comes last because redraw reads the selections and the period pickers set up above.
    redraw();
    return true;
}

void CDlgShewhart::listComponents() {
    auto& list = itemAs<ui::ComboBox>(kChartComponentList);
    list.resetContent();
    const charts::ComponentNamesOutcome names = database_.ListComponentNames();
    // The failure is shown, but any names that came back are still listed.
    if (names.failure)
        show(*names.failure);
    for (const std::string& name : names.names)
        list.addString(name);
    // Selects the first name, or nothing when the list is empty.
    list.setCurrentSelection(list.count() > 0 ? 0 : -1);
}

void CDlgShewhart::redraw() {
    const auto& component = itemAs<ui::ComboBox>(kChartComponentList);
    // The criterion is the list position, which follows the order of kCriteria.
    const int criterion = itemAs<ui::ComboBox>(kChartCriterionList).currentSelection();
    charts::SeriesOutcome points = database_.ReadSeries(
        component.text(), criterion, itemAs<ui::DateTimePicker>(kPeriodStartPicker).time(),
        itemAs<ui::DateTimePicker>(kPeriodEndPicker).time());
    // A failed read is reported, and whatever points came back are still handed to the view.
    if (points.failure)
        show(*points.failure);
    view_.show(std::move(points.x), std::move(points.y),
               charts::currentPoint(date_, entries_, component.text(), criterion));
    itemAs<ui::Static>(kChartArea).redraw();
}

bool CDlgShewhart::dispatchNotification(ui::Notification& n) {
    // Built once, on first use: four sources trigger a redraw, the button leads to onStore and a
    // click in the chart area to onChartClick.
    static const std::array<ui::MessageMapEntry<CDlgShewhart>, 6> map{{
        ui::onControl(kChartComponentList, ui::kSelChange, &CDlgShewhart::onChoice),
        ui::onControl(kChartCriterionList, ui::kSelChange, &CDlgShewhart::onChoice),
        ui::onControl(kPeriodStartPicker, ui::kDateTimeChange, &CDlgShewhart::onChoice),
        ui::onControl(kPeriodEndPicker, ui::kDateTimeChange, &CDlgShewhart::onChoice),
        ui::onControl(kAddToChartsButton, ui::kClicked, &CDlgShewhart::onStore),
        ui::onControl(kChartArea, ui::kClicked, &CDlgShewhart::onChartClick),
    }};
    return ui::dispatch<CDlgShewhart>(*this, map, n);
}

intptr_t CDlgShewhart::onChoice(ui::Notification&) {
    redraw();
    return 0;
}

intptr_t CDlgShewhart::onStore(ui::Notification&) {
    const charts::AddCalibrationOutcome outcome = database_.AddCalibration(date_, entries_);
    // The outcome's message is shown whether or not the calibration was stored.
    if (outcome.message)
        show(*outcome.message);
    if (outcome.stored) {
        // Stored once: the button goes, the date stays shown.
        item(kAddToChartsButton)->enable(false);
        forgetCurrentCalibration();
    }
    // Rebuilt because storing may add a component name; this also moves the selection back to the
    // first name before the redraw.
    listComponents();
    redraw();
    return 0;
}

intptr_t CDlgShewhart::onChartClick(ui::Notification& n) {
    const ui::Rect area = item(kChartArea)->clientRect();
    // The pick uses the area's current size, because the area grows with the window.
    const auto picked = view_.pick(static_cast<int>(n.value1), {area.width(), area.height()});
    if (!picked)
        return 0;
    // A date of 0 or below leaves the date picker unchanged, while the value text is always
    // replaced.
    if (picked->date > 0)
        itemAs<ui::DateTimePicker>(kPickedDatePicker).setTime(picked->date);
    item(kPickedValueEdit)->setText(picked->valueText);
    itemAs<ui::Static>(kChartArea).redraw();
    return 0;
}

void CDlgShewhart::onGetMinMaxInfo(ui::MinMaxInfo& info) {
    // The base class's values are kept, apart from the minimum tracking size.
    ui::Dialog::onGetMinMaxInfo(info);
    // Never smaller than at the first opening.
    info.minTrackSize = minTrackSize_;
}

}  // namespace vetra
