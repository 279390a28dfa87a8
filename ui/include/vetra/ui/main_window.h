// The plug-in's one top-level window: the chromatogram and mixture lists in the tabs at the top,
// the result tables and the message log in the tabs at the bottom, and the buttons of the other
// dialogs. It computes nothing itself: it places and switches the panels and runs the calculation
// when the chromatogram list changes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/settings_dialog.h"
#include "vetra/ui/version_record.h"

namespace vetra {

inline constexpr int kMainTemplate = 101;
inline constexpr int kBottomTabs = 1002;
inline constexpr int kTopTabs = 1016;
inline constexpr int kSettingsButton = 1018;
inline constexpr int kChartsButton = 1079;
inline constexpr int kComponentsButton = 1011;
inline constexpr int kReportButton = 1006;
// The system-menu item of the about box; the system may set the low four bits.
inline constexpr int kAboutCommand = 16;

// The largest size the window may take, in pixels.
inline constexpr int kMainMaxTrackSize = 2000;

class CDlgAssayList;
class CDlgComponents;
class CDlgMixtureList;
class HostCommands;
class CDlgMSG;
class ResultTablePanels;
class Session;

// What the window shows: the module's objects, which outlive it, and the version record of the
// about box.
struct MainWindowParts {
    Session& session;
    ResultTablePanels& tables;
    CDlgMSG& log;
    CDlgAssayList& assays;
    CDlgMixtureList& mixtures;
    CDlgComponents& components;
    VersionRecord version;
    // The host's commands the report dialog uses, and the time a report is made at (seconds since
    // 1970 UTC).
    HostCommands& host;
    std::function<int64_t()> now;
};

class CDlgMain : public ui::Dialog {
public:
    explicit CDlgMain(MainWindowParts parts);
    // The eight result tables keep their column layouts for the next start.
    ~CDlgMain() override;

    ui::TabControl& topTabs() { return topTabs_; }
    ui::TabControl& bottomTabs() { return bottomTabs_; }
    // The panel of each tab, in tab order.
    const std::vector<ui::Window*>& topPanels() const { return topPanels_; }
    const std::vector<ui::Window*>& bottomPanels() const { return bottomPanels_; }

    // Where the panels of a tab control lie: its client rectangle less the tab row and a margin.
    static ui::Rect panelRect(const ui::Window& tabs);

    // The calculation run over the opened chromatograms, with the tables and the log shown.
    // Virtual so that a test can count the runs each operator action starts.
    virtual void runCalculation();

    intptr_t onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    void onSize(int width, int height) override;
    void onGetMinMaxInfo(ui::MinMaxInfo& info) override;
    void onSysCommand(int id) override;

private:
    intptr_t onTopTabChange(ui::Notification& n);
    intptr_t onBottomTabChange(ui::Notification& n);
    intptr_t onComponentsButton(ui::Notification& n);
    intptr_t onSettings(ui::Notification& n);
    intptr_t onReport(ui::Notification& n);
    intptr_t onCharts(ui::Notification& n);
    void addPanel(ui::TabControl& tabs, std::vector<ui::Window*>& panels, const char* caption,
                  ui::Window& panel, bool shown);
    void fitPanels();

    MainWindowParts parts_;
    // Kept while the window lives: the channel row chosen in it stays chosen between openings.
    CDlgSettingsCalc settings_{parts_.session};
    ui::TabControl topTabs_{kTopTabs};
    ui::TabControl bottomTabs_{kBottomTabs};
    std::vector<ui::Window*> topPanels_;
    std::vector<ui::Window*> bottomPanels_;
    ui::Point minTrackSize_;  // the size at creation; 0, 0 before
};

}  // namespace vetra
