// "Компоненты": the components table as a list in which the operator corrects the name each
// component is marked with in peak tables and removes components. Every opening starts from the
// file; OK writes the table back only when it was changed, Cancel leaves the file alone.
#pragma once

#include <cstdint>
#include <filesystem>

#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/grid_ctrl.h"

namespace vetra {

class ComponentsDb;

inline constexpr int kComponentsTemplate = 141;
inline constexpr int kComponentsGrid = 1049;
// Kept in the template but hidden: they have no function.
inline constexpr int kAddComponentButton = 1067;
inline constexpr int kDeleteComponentsButton = 1047;

// The grid's columns; only the peak name may be edited.
inline constexpr int kComponentsNumberColumn = 0;
inline constexpr int kComponentsNameColumn = 1;
inline constexpr int kComponentsPeakNameColumn = 2;
inline constexpr int kComponentsFormulaColumn = 3;
inline constexpr int kComponentsMolarMassColumn = 4;

// How far the window may grow beyond its size at the first opening, in pixels.
inline constexpr int kComponentsExtraWidth = 400;
inline constexpr int kComponentsExtraHeight = 800;

class CDlgComponents : public ui::Dialog {
public:
    // `table` is the module's one components table, which the calculation runs read; `file` is
    // where it is read from and written to.
    CDlgComponents(ComponentsDb& table, std::filesystem::path file);

    CGridCtrl& grid() { return grid_; }
    // The table differs from the file.
    bool modified() const { return modified_; }

protected:
    bool onInitDialog() override;
    // Writes the table back when it was changed; a failed write keeps the dialog open.
    void onOK() override;
    bool dispatchNotification(ui::Notification& n) override;
    // Delete while the grid has the focus removes the selected components.
    bool onKeyDown(ui::Key key, bool control) override;
    void onGetMinMaxInfo(ui::MinMaxInfo& info) override;

private:
    intptr_t onBeginEdit(ui::Notification& n);
    intptr_t onCellChanged(ui::Notification& n);
    void fillList();
    void deleteSelected();

    ComponentsDb& table_;
    std::filesystem::path file_;
    bool modified_ = false;
    CGridCtrl grid_{kComponentsGrid};
    ui::Point minTrackSize_;  // 0, 0 before the first opening
    ui::Point maxTrackSize_;
};

}  // namespace vetra
