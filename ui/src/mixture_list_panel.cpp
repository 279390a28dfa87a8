/*
 * Shows the session's mixtures as a list inside the main window's upper tab and, on a click, fills
 * the mixture-list result table with the clicked mixture's components. The columns are made in
 * onInitDialog and refresh fills the rows. Both refresh and clear empty the result table as well,
 * so it only shows the components of the mixture clicked since the list was last built. Each row
 * carries the mixture id, so a click looks the mixture up in the session rather than by row
 * position.
 */
#include "vetra/ui/mixture_list_panel.h"

#include <array>
#include <string>

#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/session/session.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {
namespace {

// Release and expiry dates: day, month and two-digit year.
constexpr const char* kMixtureDateFormat = "%d.%m.%y";

// Template 152: a borderless child of the main window's upper tab control whose list fills it.
ui::DialogTemplate mixtureListTemplate() {
    ui::DialogTemplate t;
    t.id = kMixtureListTemplate;
    t.cx = 679;
    t.cy = 121;
    t.child = true;
    t.controls = {{kMixtureList, ui::Kind::ListView, "", 7, 7, 665, 107,
                   ui::kReportView | ui::kShowSelectionAlways}};
    return t;
}

struct MixtureColumn {
    const char* header;
    int width;
};
constexpr std::array<MixtureColumn, 5> kColumns{
    {{"№", 45}, {"Имя", 400}, {"Баллон", 180}, {"Дата выпуска", 100}, {"Действителен до", 120}}};

}  // namespace

CDlgMixtureList::CDlgMixtureList(Session& session, ResultTablePanels& tables)
    : ui::Dialog(mixtureListTemplate()), session_(session), tables_(tables) {
    bindControl(kMixtureList, grid_);
    // The one list follows every change of the panel's size, so it keeps filling the panel.
    setLayout({{kMixtureList, 0, 0, 100, 100}});
}

bool CDlgMixtureList::onInitDialog() {
    ui::Dialog::onInitDialog();
    grid_.attach();
    grid_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        grid_.insertColumn(static_cast<int>(c), kColumns[c].header, ui::kColumnLeft,
                           kColumns[c].width);
    return true;
}

void CDlgMixtureList::refresh() {
    clear();
    const MixtureList& mixtures = session_.mixtures();
    for (std::size_t i = 0; i < mixtures.size(); ++i) {
        const Mixture& m = mixtures[i];
        // Rows go to the end in session order, numbered from 1 in the first column.
        const int row = grid_.insertRow(grid_.itemCount(), std::to_string(i + 1));
        // The row keeps the mixture's id: a click finds the mixture by it, not by position.
        grid_.rowRecord(row)->userValue = m.id;
        grid_.setItemText(row, 1, m.name);
        grid_.setItemText(row, 2, m.ballon);
        // Both dates are shown in local time.
        grid_.setItemText(row, 3, timefmt::formatLocal(m.release, kMixtureDateFormat));
        grid_.setItemText(row, 4, timefmt::formatLocal(m.expiry, kMixtureDateFormat));
    }
}

void CDlgMixtureList::clear() {
    grid_.deleteAllRows();
    // Emptying the list also empties the components table, which would otherwise show a mixture
    // that may no longer be listed.
    tables_.table(presentation::kMixtureListTable).clear();
}

bool CDlgMixtureList::dispatchNotification(ui::Notification& n) {
    static const std::array<ui::MessageMapEntry<CDlgMixtureList>, 1> map{{
        ui::onControl(kMixtureList, ui::kListClick, &CDlgMixtureList::onListClick),
    }};
    return ui::dispatch<CDlgMixtureList>(*this, map, n);
}

intptr_t CDlgMixtureList::onListClick(ui::Notification&) {
    CDlgOutTable& table = tables_.table(presentation::kMixtureListTable);
    // The table is emptied first, so with no selection, several selected rows or an id the session
    // no longer has, it stays empty.
    table.clear();
    const std::vector<int> selected = grid_.selectedRows();
    if (selected.size() != 1)
        return 0;
    const GridRow* record = grid_.rowRecord(selected.front());
    // A row without its record counts as no mixture found.
    const Mixture* mixture = record ? session_.mixtures().findById(record->userValue) : nullptr;
    if (!mixture)
        return 0;
    // The operator may have changed the decimals in the settings meanwhile.
    session_.loadSettings();
    // Concentration and deviation are both shown with this number of decimals.
    const int32_t decimals = session_.settings().qtyNumAfterDot;
    for (std::size_t i = 0; i < mixture->components.size(); ++i) {
        const MixtureComponent& c = mixture->components[i];
        const int row = table.appendRow();
        // Columns: number from 1, component name, concentration, deviation.
        table.setCellInteger(row, 0, static_cast<int32_t>(i + 1));
        table.setCellText(row, 1, c.name);
        table.setCellNumber(row, 2, decimals, c.concentration);
        table.setCellNumber(row, 3, decimals, c.deviation);
    }
    return 0;
}

bool CDlgMixtureList::preTranslateKey(ui::Window&, ui::Key key, bool) {
    // Enter and Escape are taken as handled here; every other key goes on as usual.
    return key == ui::Key::Enter || key == ui::Key::Escape;
}

}  // namespace vetra
