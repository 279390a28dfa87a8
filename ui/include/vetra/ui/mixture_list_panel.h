// The "Смеси" tab of the main window: the calibration gas mixtures of the opened chromatograms.
// Clicking one shows its certified components in the "Инфо. о смеси." table.
#pragma once

#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/grid_ctrl.h"

namespace vetra {

inline constexpr int kMixtureListTemplate = 152;
inline constexpr int kMixtureList = 1057;

class Session;
class ResultTablePanels;

class CDlgMixtureList : public ui::Dialog {
public:
    // The mixtures are the session's; the components go to the "MixtureList" table of `tables`.
    CDlgMixtureList(Session& session, ResultTablePanels& tables);

    // Rebuilds the list from the loaded mixtures and empties the "MixtureList" table. The list is
    // rebuilt only here, so it may lag behind the mixtures until the next refresh.
    void refresh();
    // Empties the list and the "MixtureList" table (every mixture went).
    void clear();

    CGridCtrl& grid() { return grid_; }

protected:
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    // The panel is a dialog: Enter and Escape would close it and leave its tab blank.
    bool preTranslateKey(ui::Window& target, ui::Key key, bool control) override;

private:
    intptr_t onListClick(ui::Notification& n);

    Session& session_;
    ResultTablePanels& tables_;
    CGridCtrl grid_{kMixtureList};
};

}  // namespace vetra
