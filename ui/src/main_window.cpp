#include "vetra/ui/main_window.h"

#include <array>

#include "vetra/calc/message_log_panel.h"
#include "vetra/charts/shewhart_dialog.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/session/session.h"
#include "vetra/ui/about_box.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/components_dialog.h"
#include "vetra/ui/current_calibration.h"
#include "vetra/ui/mixture_list_panel.h"
#include "vetra/ui/recalculation.h"
#include "vetra/ui/report_dialog.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {
namespace {

constexpr const char* kMainCaption =
    "Газ нефтяной попутный, ГОСТ Р 57975.1 — 2017. Физ-хим параметры газа, ГОСТ 31369 — 2008.";
constexpr const char* kAboutItem = "Сведения о плагине...";
constexpr const char* kChromatogramsTab = "Хроматограммы";
constexpr const char* kMixturesTab = "Смеси";
constexpr const char* kMessagesTab = "Системные сообщения";
constexpr int kMixturesTabIndex = 1;

// Tab control styles: several rows of tabs, each row only as wide as its tabs.
constexpr uint32_t kMultiLineTabs = 0x0200;
constexpr uint32_t kRaggedRightTabs = 0x0800;

// The panel inset from the tab control's client edges: left, below the tab row, right, bottom.
constexpr int kPanelInsetLeft = 2;
constexpr int kPanelInsetTop = 22;
constexpr int kPanelInsetRight = 4;
constexpr int kPanelInsetBottom = 4;

// Template 101. The buttons lie over the right part of the upper tab row, where its two tabs
// leave room.
ui::DialogTemplate mainTemplate() {
    ui::DialogTemplate t;
    t.id = kMainTemplate;
    t.caption = kMainCaption;
    t.cx = 697;
    t.cy = 389;
    t.systemMenu = true;
    t.controls = {
        {kBottomTabs, ui::Kind::TabControl, "", 7, 157, 683, 225,
         kMultiLineTabs | kRaggedRightTabs},
        {kTopTabs, ui::Kind::TabControl, "", 7, 10, 683, 138},
        {kSettingsButton, ui::Kind::Button, "Настройки расчета", 356, 7, 82, 14},
        {kChartsButton, ui::Kind::Button, "Карты Шухарта", 524, 7, 82, 14},
        {kComponentsButton, ui::Kind::Button, "Компоненты", 440, 7, 82, 14},
        {kReportButton, ui::Kind::Button, "Отчет", 608, 7, 82, 14},
    };
    return t;
}

// How the controls follow the window's size, in per cent of the change.
std::vector<ui::LayoutRule> mainLayout() {
    return {{kBottomTabs, 0, 25, 100, 75},     {kTopTabs, 0, 0, 100, 20},
            {kSettingsButton, 100, 0, 0, 0},   {kChartsButton, 100, 0, 0, 0},
            {kComponentsButton, 100, 0, 0, 0}, {kReportButton, 100, 0, 0, 0}};
}

void showOnly(const std::vector<ui::Window*>& panels, int index) {
    for (ui::Window* panel : panels)
        panel->show(false);
    if (index >= 0 && index < static_cast<int>(panels.size()))
        panels[static_cast<std::size_t>(index)]->show(true);
}

}  // namespace

CDlgMain::CDlgMain(MainWindowParts parts) : ui::Dialog(mainTemplate()), parts_(std::move(parts)) {
    bindControl(kTopTabs, topTabs_);
    bindControl(kBottomTabs, bottomTabs_);
    setLayout(mainLayout());
}

CDlgMain::~CDlgMain() {
    parts_.tables.saveAll();
}

ui::Rect CDlgMain::panelRect(const ui::Window& tabs) {
    const ui::Rect client = tabs.clientRect();
    return {client.left + kPanelInsetLeft, client.top + kPanelInsetTop,
            client.right - kPanelInsetRight, client.bottom - kPanelInsetBottom};
}

void CDlgMain::addPanel(ui::TabControl& tabs, std::vector<ui::Window*>& panels, const char* caption,
                        ui::Window& panel, bool shown) {
    tabs.insertItem(tabs.count(), caption);
    panel.setRect(panelRect(tabs));
    panel.show(shown);
    panels.push_back(&panel);
}

bool CDlgMain::onInitDialog() {
    ui::Dialog::onInitDialog();
    if (ui::PopupMenu* menu = systemMenu()) {
        menu->appendSeparator();
        menu->append(kAboutItem, kAboutCommand, false);
    }
    setIcon(ui::IconSize::Large, {kPluginIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kPluginIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    minTrackSize_ = {rect().width(), rect().height()};

    // The panels are children of their tab control and lie in its panel rectangle.
    parts_.assays.create(&topTabs_);
    addPanel(topTabs_, topPanels_, kChromatogramsTab, parts_.assays, true);
    parts_.mixtures.create(&topTabs_);
    addPanel(topTabs_, topPanels_, kMixturesTab, parts_.mixtures, false);

    const std::vector<presentation::PanelLayout>& layouts = presentation::panelLayouts();
    for (std::size_t i = 0; i < ResultTablePanels::kCount; ++i) {
        CDlgOutTable& table = parts_.tables.at(i);
        ResultTablePanels::createPanel(table, &bottomTabs_);
        addPanel(bottomTabs_, bottomPanels_, layouts.at(i).tab, table, i == 0);
    }
    parts_.log.create(&bottomTabs_);
    addPanel(bottomTabs_, bottomPanels_, kMessagesTab, parts_.log, false);
    return true;
}

bool CDlgMain::dispatchNotification(ui::Notification& n) {
    static const std::array<ui::MessageMapEntry<CDlgMain>, 6> map{{
        ui::onControl(kTopTabs, ui::kTabSelChange, &CDlgMain::onTopTabChange),
        ui::onControl(kBottomTabs, ui::kTabSelChange, &CDlgMain::onBottomTabChange),
        ui::onControl(kComponentsButton, ui::kClicked, &CDlgMain::onComponentsButton),
        ui::onControl(kSettingsButton, ui::kClicked, &CDlgMain::onSettings),
        ui::onControl(kReportButton, ui::kClicked, &CDlgMain::onReport),
        ui::onControl(kChartsButton, ui::kClicked, &CDlgMain::onCharts),
    }};
    return ui::dispatch<CDlgMain>(*this, map, n);
}

intptr_t CDlgMain::onTopTabChange(ui::Notification&) {
    const int index = topTabs_.currentSelection();
    showOnly(topPanels_, index);
    // The mixture list is rebuilt only here; its components table waits for the next click.
    if (index == kMixturesTabIndex)
        parts_.mixtures.refresh();
    return 0;
}

intptr_t CDlgMain::onBottomTabChange(ui::Notification&) {
    showOnly(bottomPanels_, bottomTabs_.currentSelection());
    return 0;
}

intptr_t CDlgMain::onComponentsButton(ui::Notification&) {
    // A changed peak name changes which peaks are recognised; the results wait for the next run.
    if (parts_.components.doModal(this) == ui::kIdOk)
        parts_.assays.refreshChromatogramInfo();
    return 0;
}

intptr_t CDlgMain::onSettings(ui::Notification&) {
    // The decimals may have changed: the peaks are shown again before the one run.
    if (settings_.doModal(this) == ui::Dialog::kIdOkButton) {
        parts_.assays.refreshChromatogramInfo();
        runCalculation();
    }
    return 0;
}

intptr_t CDlgMain::onReport(ui::Notification&) {
    // Made for each opening; the report is of the last run's results.
    CDlgReport report(parts_.session, parts_.host, parts_.now);
    report.doModal(this);
    return 0;
}

intptr_t CDlgMain::onCharts(ui::Notification&) {
    // Made for each opening, with the calibration of the last run when it had three chromatograms.
    CDlgShewhart charts(parts_.session.components().records(), parts_.now, this);
    const CurrentCalibration current = currentCalibration(parts_.session.results());
    charts.setCurrentCalibration(current.date, chartEntries(current));
    charts.doModal(this);
    return 0;
}

intptr_t CDlgMain::onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == kRecalculateMessage) {
        runCalculation();
        return 0;
    }
    return ui::Dialog::onMessage(message, wparam, lparam);
}

void CDlgMain::runCalculation() {
    vetra::runCalculation(parts_.session, parts_.tables, parts_.log);
}

void CDlgMain::onSize(int width, int height) {
    ui::Dialog::onSize(width, height);
    if (created())
        fitPanels();
}

void CDlgMain::fitPanels() {
    // After the tab controls have been laid out.
    for (ui::Window* panel : topPanels_)
        panel->setRect(panelRect(topTabs_));
    for (ui::Window* panel : bottomPanels_)
        panel->setRect(panelRect(bottomTabs_));
}

void CDlgMain::onGetMinMaxInfo(ui::MinMaxInfo& info) {
    info.minTrackSize = minTrackSize_;
    info.maxTrackSize = {kMainMaxTrackSize, kMainMaxTrackSize};
}

void CDlgMain::onSysCommand(int id) {
    if ((id & 0xFFF0) != kAboutCommand) {
        ui::Dialog::onSysCommand(id);
        return;
    }
    // A fresh about box for each opening.
    CAboutDlg about(parts_.version);
    about.doModal(this);
}

}  // namespace vetra
