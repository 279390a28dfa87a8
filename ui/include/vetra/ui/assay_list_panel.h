// The "Хроматограммы" tab of the main window: the opened chromatograms. The operator adds them
// through the host's assay picker, removes some or all, opens them in the host, and clicks one to
// see its peaks in the "Инфо. по хрм." table. Every change of the list asks the main window for a
// new calculation run.
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra {

inline constexpr int kAssayListTemplate = 150;
inline constexpr int kAddButton = 1000;
inline constexpr int kRemoveAllButton = 1003;
inline constexpr int kRemoveButton = 1004;
inline constexpr int kOpenInHostButton = 1005;
inline constexpr int kAssayList = 1008;
inline constexpr int kMixtureCombo = 1059;

// Posted to the main window after every change of the list: run the calculation again.
inline constexpr uint32_t kRecalculateMessage = ui::kUserMessage + 11;
// Room for identifiers the host's picker gets.
inline constexpr int32_t kAssayPickerCapacity = 256;

class CDlgMixtureList;
class HostCommands;
class ResultTablePanels;
class Session;

class CDlgAssayList : public ui::Dialog {
public:
    // The chromatograms are the session's; the peaks go to the "AssayList" table of `tables`, and
    // the mixture panel is emptied with the list.
    CDlgAssayList(Session& session, ResultTablePanels& tables, CDlgMixtureList& mixturePanel,
                  HostCommands& host);

    // Empties the "AssayList" table; when exactly one chromatogram is selected, shows its peaks
    // again (the decimals may have changed).
    void refreshChromatogramInfo();

    ui::ListView& list() { return list_; }
    ui::ComboBox& mixtureCombo() { return mixtures_; }

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    // The panel is a dialog: Enter and Escape would close it and leave its tab blank.
    bool preTranslateKey(ui::Window& target, ui::Key key, bool control) override;

private:
    intptr_t onAdd(ui::Notification& n);
    intptr_t onRemove(ui::Notification& n);
    intptr_t onRemoveAll(ui::Notification& n);
    intptr_t onOpenInHost(ui::Notification& n);
    intptr_t onListClick(ui::Notification& n);

    // Sorts the list, shows it again and asks the main window for a run.
    void sortRefreshNotify();
    void refreshView();
    void requestCalculation();
    void showPeaks(int32_t id);
    std::vector<int32_t> selectedIds() const;

    Session& session_;
    ResultTablePanels& tables_;
    CDlgMixtureList& mixturePanel_;
    HostCommands& host_;
    ui::ListView list_{kAssayList};
    ui::ComboBox mixtures_{ui::Kind::DropDownList, kMixtureCombo};
};

}  // namespace vetra
