/*
 * Lists the session's opened chromatograms and lets the operator add them from the database
 * through the host's picker, remove some or all, and open their files in the host. A click on a
 * row shows that chromatogram's peaks in the "AssayList" result table. Every change to the list
 * goes through sortRefreshNotify: the session's list is sorted, the rows and the disabled mixture
 * box are rebuilt, and a recalculation message is posted to the main window. Removing everything
 * also empties the mixture panel and the six calculation tables.
 */
#include "vetra/ui/assay_list_panel.h"

#include <array>
#include <string>

#include "vetra/calc/result_format.h"
#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/presentation/display_texts.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/session/session.h"
#include "vetra/sqlite/database.h"
#include "vetra/ui/host_commands.h"
#include "vetra/ui/mixture_list_panel.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {
namespace {

// Two blanks between the year and the hour.
constexpr const char* kAcquisitionFormat = "%d.%m.%y  %H:%M";
constexpr const char* kReadErrorCaption = "Ошибка чтения БД";
constexpr const char* kNoDatabaseText = "База данных Veltan не задана.";

// Button styles: the host button's text runs over two lines.
constexpr uint32_t kMultiLineButton = 0x2000;
// Combo box style: items in alphabetical order.
constexpr uint32_t kSortedCombo = 0x100;

// Template 150: a borderless child of the main window's upper tab control. The list fills the
// panel; the buttons and the mixture box stand at its right edge.
ui::DialogTemplate assayListTemplate() {
    ui::DialogTemplate t;
    t.id = kAssayListTemplate;
    t.cx = 679;
    t.cy = 121;
    t.child = true;
    t.controls = {
        {kAssayList, ui::Kind::ListView, "", 7, 7, 560, 107,
         ui::kReportView | ui::kShowSelectionAlways | ui::kNoSortHeader},
        {kAddButton, ui::Kind::Button, "Добавить", 574, 7, 98, 14},
        {kRemoveButton, ui::Kind::Button, "Удалить", 574, 24, 98, 14},
        {kRemoveAllButton, ui::Kind::Button, "Удалить все", 574, 41, 98, 14},
        {kOpenInHostButton, ui::Kind::Button, "Открыть в ПО Veltan", 574, 58, 98, 22,
         kMultiLineButton},
        {0, ui::Kind::Static, "Смесь для градуировки:", 574, 86, 98, 8},
        {kMixtureCombo, ui::Kind::DropDownList, "", 574, 96, 98, 60, kSortedCombo},
    };
    return t;
}

struct ListColumn {
    const char* header;
    int width;
};
// The list's columns in order. refreshView writes the texts by index 0 to 4, so reordering these
// means changing those indices too.
constexpr std::array<ListColumn, 5> kColumns{
    {{"№", 45}, {"Проба", 200}, {"Время анализа", 130}, {"Тип", 100}, {"Смесь", 250}}};

// The peaks go to the "AssayList" result table in its own tab, not to this panel's list.
CDlgOutTable& peakTable(ResultTablePanels& tables) {
    return tables.table(presentation::kAssayListTable);
}

void showDatabaseError(const DataBase::SqlException& e) {
    ui::messageBox(e.what(), kReadErrorCaption, ui::kOk | ui::kIconError);
}

}  // namespace

CDlgAssayList::CDlgAssayList(Session& session, ResultTablePanels& tables,
                             CDlgMixtureList& mixturePanel, HostCommands& host)
    : ui::Dialog(assayListTemplate()),
      session_(session),
      tables_(tables),
      mixturePanel_(mixturePanel),
      host_(host) {
    bindControl(kAssayList, list_);
    bindControl(kMixtureCombo, mixtures_);
    mixtures_.sorted = true;
    // The list follows the panel's width and height, while the buttons and the mixture box keep to
    // its right edge, as the template places them.
    setLayout({{kAssayList, 0, 0, 100, 100},
               {kAddButton, 100, 0, 0, 0},
               {kRemoveButton, 100, 0, 0, 0},
               {kRemoveAllButton, 100, 0, 0, 0},
               {kOpenInHostButton, 100, 0, 0, 0},
               {kMixtureCombo, 100, 0, 0, 0}});
}

bool CDlgAssayList::onInitDialog() {
    ui::Dialog::onInitDialog();
    list_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        list_.insertColumn(static_cast<int>(c), kColumns[c].header, ui::kColumnLeft,
                           kColumns[c].width);
    // The box only shows the mixture of the opened calibrations; nobody chooses in it.
    mixtures_.enable(false);
    return true;
}

bool CDlgAssayList::dispatchNotification(ui::Notification& n) {
    // A double click on a row does the same as the host button: it opens the selected
    // chromatograms' files.
    static const std::array<ui::MessageMapEntry<CDlgAssayList>, 6> map{{
        ui::onControl(kAddButton, ui::kClicked, &CDlgAssayList::onAdd),
        ui::onControl(kRemoveButton, ui::kClicked, &CDlgAssayList::onRemove),
        ui::onControl(kRemoveAllButton, ui::kClicked, &CDlgAssayList::onRemoveAll),
        ui::onControl(kOpenInHostButton, ui::kClicked, &CDlgAssayList::onOpenInHost),
        ui::onControl(kAssayList, ui::kListDoubleClick, &CDlgAssayList::onOpenInHost),
        ui::onControl(kAssayList, ui::kListClick, &CDlgAssayList::onListClick),
    }};
    return ui::dispatch<CDlgAssayList>(*this, map, n);
}

intptr_t CDlgAssayList::onAdd(ui::Notification&) {
    const std::optional<HostCommands::AssayPick> pick =
        host_.pickAssays(kAssayPickerCapacity, *this);
    // Cancelled, or more than there was room for: nothing was taken.
    if (!pick || pick->count <= 0 || pick->count > kAssayPickerCapacity)
        return 0;
    if (!session_.database()) {
        ui::messageBox(kNoDatabaseText, kReadErrorCaption, ui::kOk | ui::kIconError);
        return 0;
    }
    // The picker's count and its id vector may disagree; only ids that are really present are
    // used, e.g. count 5 with 3 ids gives 3.
    const std::size_t count = std::min(static_cast<std::size_t>(pick->count), pick->ids.size());
    const std::vector<int32_t> ids(pick->ids.begin(), pick->ids.begin() + count);
    // The storage address is taken before the read so that a throwing addAssays can be checked for
    // having moved the vector.
    const Chromatogram* storage = session_.assays().chromatograms().data();
    std::vector<int32_t> missing;
    try {
        missing = session_.addAssays(ids);
    } catch (const DataBase::SqlException& e) {
        showDatabaseError(e);
        // The list is as it was, but it may have moved while the batch was read, and the last
        // run's results point into it: the same list gives the same results again.
        if (session_.assays().chromatograms().data() != storage)
            requestCalculation();
        return 0;
    }
    // An identifier already listed counts as added.
    if (missing.size() < ids.size())
        sortRefreshNotify();
    return 0;
}

intptr_t CDlgAssayList::onRemove(ui::Notification&) {
    // The peak table is emptied before the rows are rebuilt, since the chromatogram it shows may
    // be one of those removed.
    peakTable(tables_).clear();
    session_.removeAssays(selectedIds());
    sortRefreshNotify();
    // The rows were rebuilt without a selection: no peaks to show.
    return 0;
}

intptr_t CDlgAssayList::onRemoveAll(ui::Notification&) {
    // Everything derived from the chromatograms is emptied here as well: the mixture box, the
    // mixture panel and the calculation tables. sortRefreshNotify then shows the empty list and
    // still requests a run.
    peakTable(tables_).clear();
    mixtures_.resetContent();
    session_.removeAllAssays();
    mixturePanel_.clear();
    ResultTableFiller(tables_, session_.settings()).clearCalculationTables();
    sortRefreshNotify();
    return 0;
}

intptr_t CDlgAssayList::onOpenInHost(ui::Notification&) {
    // Without the host's support for opening files, the button and the double click do nothing.
    if (!host_.canOpenAssayFiles())
        return 0;
    const std::vector<int32_t> ids = selectedIds();
    if (ids.empty())
        return 0;
    try {
        session_.forEachAssayFile(ids, [&](const std::string& file) { host_.openAssayFile(file); });
    } catch (const DataBase::SqlException& e) {
        showDatabaseError(e);
    }
    return 0;
}

// With several rows selected, only the first one's peaks are shown.
intptr_t CDlgAssayList::onListClick(ui::Notification&) {
    const std::vector<int> rows = list_.selectedRows();
    if (rows.empty()) {
        peakTable(tables_).clear();
        return 0;
    }
    showPeaks(static_cast<int32_t>(list_.itemData(rows.front())));
    return 0;
}

// Unlike a click, this shows peaks only when exactly one row is selected; with several selected,
// the table stays empty.
void CDlgAssayList::refreshChromatogramInfo() {
    peakTable(tables_).clear();
    const std::vector<int> rows = list_.selectedRows();
    if (rows.size() == 1)
        showPeaks(static_cast<int32_t>(list_.itemData(rows.front())));
}

// The sort comes first so that the row numbers and ids in refreshView follow the sorted order, and
// the run is requested last, on the final list.
void CDlgAssayList::sortRefreshNotify() {
    session_.assays().sort();
    refreshView();
    requestCalculation();
}

void CDlgAssayList::requestCalculation() {
    // The panel lies in a tab control of the main window.
    ui::Window* tabs = parent();
    if (tabs && tabs->parent())
        ui::postMessage(*tabs->parent(), kRecalculateMessage);
}

void CDlgAssayList::refreshView() {
    list_.deleteAllItems();
    peakTable(tables_).clear();
    const std::vector<Chromatogram>& chromatograms = session_.assays().chromatograms();
    for (std::size_t i = 0; i < chromatograms.size(); ++i) {
        const Chromatogram& c = chromatograms[i];
        const int row = list_.insertItem(list_.itemCount(), std::to_string(i + 1));
        // Each row keeps the chromatogram id as its item data. Selection handlers map rows back to
        // chromatograms through this id, not through the row number.
        list_.setItemData(row, c.id);
        list_.setItemText(row, 1, c.sample);
        list_.setItemText(row, 2, timefmt::formatLocal(c.date, kAcquisitionFormat));
        list_.setItemText(row, 3, kindText(c));
        // Only calibrations have a mixture column; one without a mixture shows the absent-value
        // text.
        if (c.isCalibration)
            list_.setItemText(row, 4, c.mixture ? c.mixture->name : kAbsentText);
    }
    mixtures_.resetContent();
    const MixtureList& loaded = session_.mixtures();
    for (std::size_t i = 0; i < loaded.size(); ++i)
        mixtures_.addString(loaded[i].name, loaded[i].id);
    // The box is sorted, so item 0 is the first name in sort order, not necessarily loaded[0].
    if (mixtures_.count() > 0)
        mixtures_.setCurrentSelection(0);
}

void CDlgAssayList::showPeaks(int32_t id) {
    CDlgOutTable& table = peakTable(tables_);
    table.clear();
    // An id no longer in the session leaves the table empty.
    const Chromatogram* c = session_.assays().findById(id);
    if (!c)
        return;
    // The operator may have changed the decimals in the settings meanwhile.
    session_.loadSettings();
    const int32_t decimals = session_.settings().qtyNumAfterDot;
    // Starting at 0 means there is no separator before channel-0 peaks. For peaks on channels 0,
    // 0, 1, the rows are peak 1, peak 2, separator, peak 3; the numbering counts peaks, not rows.
    int32_t previousChannel = 0;
    for (std::size_t k = 0; k < c->peaks.size(); ++k) {
        const Peak& p = c->peaks[k];
        // A separator row before the peaks of each further channel.
        if (p.channel != previousChannel) {
            table.setCellText(table.appendRow(), 1, presentation::kChannelSeparator);
            previousChannel = p.channel;
        }
        const int row = table.appendRow();
        table.setCellInteger(row, 0, static_cast<int32_t>(k + 1));
        table.setCellText(row, 1, p.name);
        // Channels are stored from 0 and shown from 1.
        table.setCellInteger(row, 2, p.channel + 1);
        table.setCellNumber(row, 3, decimals, p.area);
        table.setCellNumber(row, 4, decimals, p.time);
        table.setCellNumber(row, 5, decimals, p.height);
    }
}

std::vector<int32_t> CDlgAssayList::selectedIds() const {
    std::vector<int32_t> ids;
    for (int row : list_.selectedRows())
        ids.push_back(static_cast<int32_t>(list_.itemData(row)));
    return ids;
}

bool CDlgAssayList::preTranslateKey(ui::Window&, ui::Key key, bool) {
    return key == ui::Key::Enter || key == ui::Key::Escape;
}

}  // namespace vetra
