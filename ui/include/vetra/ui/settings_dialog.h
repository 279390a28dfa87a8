// The calculation settings dialog "Настройка расчета": the operator edits the settings record of
// the session, the additional components of the analysis and the detector type of each channel.
// OK stores the record; the caller (the main window) then starts a run. The detector types change
// in memory the moment they are chosen, whatever button closes the dialog.
#pragma once

#include <cstdint>

#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/channel_table.h"
#include "vetra/ui/grid_ctrl.h"

namespace vetra {

inline constexpr int kSettingsTemplate = 133;
inline constexpr int kSettingsIcon = 119;
inline constexpr int kDeviceNumberEdit = 1048;
inline constexpr int kDecimalsEdit = 1062;
inline constexpr int kGostMarkingRadio = 1082;
inline constexpr int kGivenStepRadio = 1093;
inline constexpr int kMarkUpStepEdit = 1063;
inline constexpr int kGostRoundingRadio = 1083;
inline constexpr int kGivenDecimalsRadio = 1081;
inline constexpr int kResultDecimalsEdit = 1065;
inline constexpr int kCombustTCombo = 1074;
inline constexpr int kMeasurTCombo = 1075;
// The edition of GOST 31369: item 0 the 2008 edition, item 1 the 2021 edition.
inline constexpr int kGostEditionCombo = 1101;
inline constexpr int kComponentConsistRadio = 1084;
inline constexpr int kCnConsistRadio = 1090;
inline constexpr int kTempConsistRadio = 1089;
// The template gives "Идеальный газ" the id of "Метан по анализу" as well: 1085 reaches the
// methane button, the ideal gas button is only the second of the group that starts with 1088.
inline constexpr int kMethaneByAnalysisRadio = 1085;
inline constexpr int kMethaneByDifferenceRadio = 1086;
inline constexpr int kRealGasRadio = 1088;
inline constexpr int kAddCompsGrid = 1078;
inline constexpr int kAddCompButton = 1052;
inline constexpr int kDeleteCompButton = 1053;
inline constexpr int kChannelGrid = 1080;
inline constexpr int kDetectorCombo = 1064;

inline constexpr const char* kNewComponentName = "Задайте имя компонента";

class Session;

class CDlgSettingsCalc : public ui::Dialog {
public:
    // The session's settings record, its channels and opened chromatograms; the object is kept
    // for the main window's life so that the chosen channel row stays between openings.
    explicit CDlgSettingsCalc(Session& session);

    CGridCtrl& componentsGrid() { return componentsGrid_; }
    CGridCtrl& channelGrid() { return channelGrid_; }
    // The additional component whose row was clicked last, -1 for none.
    int32_t selectedComponent() const { return selectedComponent_; }
    int32_t selectedChannel() const { return channels_.selectedRow(); }

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    bool dispatchNotification(ui::Notification& n) override;
    bool onKeyDown(ui::Key key, bool control) override;

private:
    intptr_t onMarkingChosen(ui::Notification& n);
    intptr_t onRoundingChosen(ui::Notification& n);
    intptr_t onAddComponent(ui::Notification& n);
    intptr_t onDeleteComponent(ui::Notification& n);
    intptr_t onComponentClick(ui::Notification& n);
    intptr_t onComponentBeginEdit(ui::Notification& n);
    intptr_t onComponentEdited(ui::Notification& n);
    intptr_t onChannelClick(ui::Notification& n);
    intptr_t onDetectorChosen(ui::Notification& n);

    void showSettings();
    // Reads every control into a copy of the record; on the first field that is not an integer
    // the operator is told which field and false is returned, the record untouched.
    bool readControls();
    void enableFields();
    void fillComponents();
    void fillChannels();
    void deleteSelectedComponent();

    Session& session_;
    ChannelTable channels_;
    CGridCtrl componentsGrid_{kAddCompsGrid};
    CGridCtrl channelGrid_{kChannelGrid};
    int32_t selectedComponent_ = -1;
};

}  // namespace vetra
