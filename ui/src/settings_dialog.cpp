/*
 * Edits the calculation settings in a dialog: integer fields, radio groups, combo boxes, a grid of
 * additional components and a grid of channels with their detector types. Opening reloads the
 * stored settings into the session and shows them. OK reads every control into a copy, puts the
 * copy into the session only when all integer fields parse, and closes only when the session
 * saves. Component edits change the session's record at once, which is why Cancel reloads the
 * stored settings. A radio group is found by walking the dialog's children from its first id, and
 * a button's index in its group is the value of the matching setting.
 */
#include "vetra/ui/settings_dialog.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/session/session.h"

namespace vetra {
namespace {

constexpr const char* kSettingsCaption = "Настройка расчета";
constexpr uint32_t kDigitsOnly = 0x2000;  // the edit style that admits digits only

// The labels beside the controls are plain statics without an id of their own.
constexpr int kLabel = 0;
constexpr int kIdealGasRadio = kMethaneByAnalysisRadio;

// The field names the prompt for a faulty integer field uses: the label beside each.
constexpr const char* kDecimalsName = "Общее число знаков после запятой:";
// Each name is shown in the prompt when its edit does not hold an integer, so it matches the label
// text beside that edit.
constexpr const char* kMarkUpStepName = "Шаг разметки (°C):";
constexpr const char* kResultDecimalsName = "Кол-во знаков:";

ui::DialogTemplate settingsTemplate() {
    using ui::Kind;
    ui::DialogTemplate t;
    t.id = kSettingsTemplate;
    t.caption = kSettingsCaption;
    t.cx = 420;
    t.cy = 356;
    t.systemMenu = true;
    // radioGroup walks the children in this order, so the buttons of one group must stay
    // consecutive, and a button's position in its group is the enum value it stands for: the first
    // marking button is 0, the given-step button 1.
    t.controls = {
        // The longest label, "Общее число знаков после запятой:", needs about 135 units.
        {kLabel, Kind::Static, "Номер прибора:", 7, 9, 140, 8},
        {kDeviceNumberEdit, Kind::Edit, "", 150, 7, 47, 12},
        {kLabel, Kind::Static, kDecimalsName, 7, 25, 140, 8},
        {kDecimalsEdit, Kind::Edit, "", 150, 23, 47, 12, kDigitsOnly},
        {0, Kind::GroupBox, "Шаг разметки температурных фракций", 7, 41, 190, 52},
        {kGostMarkingRadio, Kind::RadioButton, "по ГОСТ Р 57975.1-2017", 14, 53, 170, 10},
        {kGivenStepRadio, Kind::RadioButton, "Заданный", 14, 65, 170, 10},
        {kLabel, Kind::Static, kMarkUpStepName, 14, 79, 110, 8},
        {kMarkUpStepEdit, Kind::Edit, "", 130, 77, 60, 12, kDigitsOnly},
        {0, Kind::GroupBox, "Способ округления результатов", 7, 97, 190, 52},
        {kGostRoundingRadio, Kind::RadioButton, "По ГОСТ Р 57975.1—2017 п 15.8", 14, 109, 170, 10},
        {kGivenDecimalsRadio, Kind::RadioButton, "До заданного числа знаков", 14, 121, 170, 10},
        {kLabel, Kind::Static, kResultDecimalsName, 14, 135, 110, 8},
        {kResultDecimalsEdit, Kind::Edit, "", 130, 133, 60, 12, kDigitsOnly},
        {0, Kind::GroupBox, "Настройка расчета физ-хим параметров", 205, 7, 208, 58},
        {kLabel, Kind::Static, "Температура сгорания (°C)", 212, 19, 110, 8},
        {kCombustTCombo, Kind::DropDownList, "", 330, 17, 60, 60},
        {kLabel, Kind::Static, "Температура измерения (°C)", 212, 33, 110, 8},
        {kMeasurTCombo, Kind::DropDownList, "", 330, 31, 60, 60},
        {kLabel, Kind::Static, "Редакция ГОСТ 31369", 212, 47, 80, 8},
        {kGostEditionCombo, Kind::DropDownList, "", 296, 45, 110, 40},
        {0, Kind::GroupBox, "Состав для расчета физ-хим параметров", 205, 69, 208, 50},
        {kComponentConsistRadio, Kind::RadioButton, "Компонентный", 212, 81, 190, 10},
        {kCnConsistRadio, Kind::RadioButton, "Компонентно-фракционный (Сn+)", 212, 93, 190, 10},
        {kTempConsistRadio, Kind::RadioButton, "Компонентно-фракционный (°C)", 212, 105, 190, 10},
        // The two choices of a group side by side, so the long group titles are never cut.
        {0, Kind::GroupBox, "Способ расчета метана", 205, 123, 208, 26},
        {kMethaneByAnalysisRadio, Kind::RadioButton, "Метан по анализу", 212, 135, 90, 10},
        {kMethaneByDifferenceRadio, Kind::RadioButton, "Метан по разности", 310, 135, 96, 10},
        {0, Kind::GroupBox, "Вид расчета физ-хим параметров газа", 205, 153, 208, 26},
        {kRealGasRadio, Kind::RadioButton, "Реальный газ", 212, 165, 90, 10},
        {kIdealGasRadio, Kind::RadioButton, "Идеальный газ", 310, 165, 96, 10},
        {kLabel, Kind::Static, "Дополнительные компоненты анализа", 7, 185, 190, 8},
        {kAddCompsGrid, Kind::ListView, "", 7, 195, 320, 90},
        {kAddCompButton, Kind::Button, "Добавить компонент", 333, 195, 80, 14},
        {kDeleteCompButton, Kind::Button, "Удалить компонент", 333, 213, 80, 14},
        {0, Kind::GroupBox, "Настройка каналов", 7, 289, 320, 62},
        {kChannelGrid, Kind::ListView, "", 14, 300, 100, 46},
        {kLabel, Kind::Static, "Тип детектора:", 122, 302, 60, 8},
        {kDetectorCombo, Kind::DropDownList, "", 185, 300, 60, 40},
        {ui::Dialog::kIdOkButton, Kind::Button, "OK", 333, 317, 80, 14},
        {ui::Dialog::kIdCancelButton, Kind::Button, "Cancel", 333, 335, 80, 14},
    };
    return t;
}

// The radio buttons of a group: from the one with the id through the radio buttons after it.
std::vector<ui::Button*> radioGroup(const ui::Dialog& dialog, int firstId) {
    std::vector<ui::Button*> group;
    const std::vector<ui::Window*>& children = dialog.children();
    bool inGroup = false;
    for (ui::Window* w : children) {
        if (!inGroup && w->id() != firstId)
            continue;
        // The first button is itself marked groupStart; inGroup is still false on it, so it does
        // not end the group.
        auto* b = dynamic_cast<ui::Button*>(w);
        if (!b || b->kind() != ui::Kind::RadioButton || (inGroup && b->groupStart))
            break;
        inGroup = true;
        group.push_back(b);
    }
    return group;
}

// An index outside the group, such as -1, leaves every button unchecked.
void checkRadio(const ui::Dialog& dialog, int firstId, int index) {
    const std::vector<ui::Button*> group = radioGroup(dialog, firstId);
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(static_cast<int>(i) == index);
}

// The index of the checked button, -1 when none is.
int checkedRadio(const ui::Dialog& dialog, int firstId) {
    const std::vector<ui::Button*> group = radioGroup(dialog, firstId);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (group[i]->checked())
            return static_cast<int>(i);
    }
    return -1;
}

// Parsed as 64 bits, then range-checked: 3000000000 parses but is refused, since it exceeds
// int32_t.
std::optional<int32_t> readInt(const ui::Window& edit) {
    const std::optional<int64_t> value = number::parseInt(edit.text());
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

// The list is emptied first, so each item's position is its selection index and opening again adds
// no duplicates.
void fillCombo(ui::ComboBox& combo, std::initializer_list<const char*> items) {
    combo.resetContent();
    for (const char* item : items)
        combo.addString(item);
}

}  // namespace

CDlgSettingsCalc::CDlgSettingsCalc(Session& session)
    : ui::Dialog(settingsTemplate()),
      session_(session),
      channels_(session.channels(), session.assays().chromatograms()) {
    bindControl(kAddCompsGrid, componentsGrid_);
    bindControl(kChannelGrid, channelGrid_);
}

bool CDlgSettingsCalc::onInitDialog() {
    ui::Dialog::onInitDialog();
    setIcon(ui::IconSize::Large, {kSettingsIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kSettingsIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    // The methane and gas groups lie side by side: each starts a group of its own.
    for (int first : {kGostMarkingRadio, kGostRoundingRadio, kComponentConsistRadio,
                      kMethaneByAnalysisRadio, kRealGasRadio})
        itemAs<ui::Button>(first).groupStart = true;
    itemAs<ui::Edit>(kDeviceNumberEdit).align = ui::TextAlign::Centre;
    for (int id : {kDecimalsEdit, kMarkUpStepEdit, kResultDecimalsEdit})
        itemAs<ui::Edit>(id).align = ui::TextAlign::Centre;
    // The settings keep the selection index, not the value: indexCombustT 2 stands for "20".
    fillCombo(itemAs<ui::ComboBox>(kCombustTCombo), {"0", "15", "20", "25"});
    fillCombo(itemAs<ui::ComboBox>(kMeasurTCombo), {"0", "15", "20"});
    fillCombo(itemAs<ui::ComboBox>(kGostEditionCombo),
              {"2008 (ISO 6976:1995)", "2021 (ISO 6976:2016)"});
    fillCombo(itemAs<ui::ComboBox>(kDetectorCombo), {"ДТП", "ПИД"});

    componentsGrid_.attach();
    componentsGrid_.insertColumn(0, "Компонент", ui::kColumnLeft, 280);
    componentsGrid_.insertColumn(1, "Концентрация, моль%", ui::kColumnCentre, 140);
    componentsGrid_.insertColumn(2, "Расш. абс. неопределенность, моль%", ui::kColumnCentre, 220);
    channelGrid_.attach();
    channelGrid_.insertColumn(0, "Канал", ui::kColumnCentre, 45);
    channelGrid_.insertColumn(1, "Тип детектора", ui::kColumnCentre, 90);

    // Loaded before showing, so the controls show the stored record and not edits thrown away
    // earlier.
    session_.loadSettings();
    showSettings();
    // No component is chosen until a row is clicked, so Delete removes nothing before then.
    selectedComponent_ = -1;
    fillComponents();
    // The chosen row outlives the dialog, but not the emptying of the chromatogram list.
    // The row chosen at an earlier opening stays chosen unless the list was emptied since; the
    // combo box then shows its type, as after a click on it.
    const int32_t row = channels_.selectedRow();
    if (row >= 0) {
        const bool stillChosen =
            session_.channels().chosen() && row < static_cast<int32_t>(channels_.rowCount());
        // A row no longer chosen is cleared with -1; the combo box gets whatever item selectRow
        // returns.
        const int32_t item = channels_.selectRow(stillChosen ? row : -1);
        itemAs<ui::ComboBox>(kDetectorCombo).setCurrentSelection(item);
    }
    // The grid is filled after the choice is settled, so the chosen row comes up selected.
    fillChannels();
    return true;
}

void CDlgSettingsCalc::showSettings() {
    const CalcSettings& s = session_.settings();
    item(kDeviceNumberEdit)->setText(s.numDevice);
    item(kDecimalsEdit)->setText(std::to_string(s.qtyNumAfterDot));
    checkRadio(*this, kGostMarkingRadio, static_cast<int>(s.markUpStepsFractionTypes));
    item(kMarkUpStepEdit)->setText(std::to_string(s.markUpStep));
    checkRadio(*this, kGostRoundingRadio, static_cast<int>(s.roundResMethod));
    item(kResultDecimalsEdit)->setText(std::to_string(s.qtyNumAfterDotRes));
    itemAs<ui::ComboBox>(kCombustTCombo).setCurrentSelection(s.indexCombustT);
    itemAs<ui::ComboBox>(kMeasurTCombo).setCurrentSelection(s.indexMeasurT);
    // Index 1 stands for the 2021 edition; readControls maps 1 back to Gost2021 and any other
    // index to Gost2008.
    itemAs<ui::ComboBox>(kGostEditionCombo).setCurrentSelection(followsGost2021(s) ? 1 : 0);
    checkRadio(*this, kComponentConsistRadio, static_cast<int>(s.calcConsist));
    checkRadio(*this, kMethaneByAnalysisRadio, static_cast<int>(s.calcMethodCH4));
    checkRadio(*this, kRealGasRadio, static_cast<int>(s.calcKindGas));
    // Called after the radio buttons are set, so each edit's state matches the loaded choice.
    enableFields();
}

// Starts from a copy of the current record, so fields without a control here, such as the
// additional components, keep their values.
bool CDlgSettingsCalc::readControls() {
    CalcSettings read = session_.settings();
    struct IntField {
        int id;
        const char* name;
        int32_t* value;
    };
    const std::array<IntField, 3> fields{{
        {kDecimalsEdit, kDecimalsName, &read.qtyNumAfterDot},
        {kMarkUpStepEdit, kMarkUpStepName, &read.markUpStep},
        {kResultDecimalsEdit, kResultDecimalsName, &read.qtyNumAfterDotRes},
    }};
    // The first field that fails gets the prompt and the focus; later fields are not checked and
    // the session's record is untouched.
    for (const IntField& field : fields) {
        const std::optional<int32_t> value = readInt(*item(field.id));
        if (!value) {
            ui::messageBox(std::string("Введите целое число в поле \"") + field.name + "\".",
                           kSettingsCaption, ui::kOk | ui::kIconWarning);
            item(field.id)->setFocus();
            return false;
        }
        *field.value = *value;
    }
    // The device number is taken as typed, with no check.
    read.numDevice = item(kDeviceNumberEdit)->text();
    read.markUpStepsFractionTypes =
        static_cast<FractionMarking>(checkedRadio(*this, kGostMarkingRadio));
    read.roundResMethod = static_cast<RoundMethod>(checkedRadio(*this, kGostRoundingRadio));
    read.indexCombustT = itemAs<ui::ComboBox>(kCombustTCombo).currentSelection();
    read.indexMeasurT = itemAs<ui::ComboBox>(kMeasurTCombo).currentSelection();
    read.gostEdition = itemAs<ui::ComboBox>(kGostEditionCombo).currentSelection() == 1
                           ? GostEdition::Gost2021
                           : GostEdition::Gost2008;
    read.calcConsist = static_cast<Consist>(checkedRadio(*this, kComponentConsistRadio));
    read.calcMethodCH4 = static_cast<MethaneMethod>(checkedRadio(*this, kMethaneByAnalysisRadio));
    read.calcKindGas = static_cast<GasKind>(checkedRadio(*this, kRealGasRadio));
    // Every field was read and checked: only now does the record change, all at once.
    session_.settings() = std::move(read);
    return true;
}

void CDlgSettingsCalc::enableFields() {
    // Each edit is enabled only while the second button of its group, the given step or the given
    // number of decimals, is checked.
    item(kMarkUpStepEdit)->enable(checkedRadio(*this, kGostMarkingRadio) == 1);
    item(kResultDecimalsEdit)->enable(checkedRadio(*this, kGostRoundingRadio) == 1);
}

void CDlgSettingsCalc::fillComponents() {
    const CalcSettings& s = session_.settings();
    componentsGrid_.deleteAllRows();
    for (const AdditionalComponent& c : s.addComps) {
        const int row = componentsGrid_.insertRow(componentsGrid_.itemCount(), c.name);
        // Both numbers are shown with qtyNumAfterDot decimals, the same count as the general
        // decimals field.
        componentsGrid_.setItemText(row, 1, number::formatFixed(c.conc, s.qtyNumAfterDot));
        componentsGrid_.setItemText(row, 2, number::formatFixed(c.U, s.qtyNumAfterDot));
        // The component id, not the row index, ties a row to its entry, so clicks and edits find
        // the right component.
        componentsGrid_.rowRecord(row)->userValue = c.id;
    }
}

void CDlgSettingsCalc::fillChannels() {
    channelGrid_.deleteAllRows();
    for (std::size_t r = 0; r < channels_.rowCount(); ++r) {
        const int row = channelGrid_.insertRow(static_cast<int>(r), channels_.label(r));
        channelGrid_.setItemText(row, 1, channels_.detectorText(r));
    }
    const int32_t selected = channels_.selectedRow();
    if (selected >= 0)
        channelGrid_.setSelected(selected, true);
}

// A field that fails to read keeps the dialog open with the focus on it; a failed save keeps it
// open too, though the session's record already holds the values read.
void CDlgSettingsCalc::onOK() {
    if (!readControls())
        return;
    if (!session_.saveSettings()) {
        ui::messageBox("Настройки расчета не сохранены.", kSettingsCaption,
                       ui::kOk | ui::kIconError);
        return;
    }
    ui::Dialog::onOK();
}

void CDlgSettingsCalc::onCancel() {
    // The additional components may have been edited: the record goes back to what is stored, so
    // that no run in between sees changes the operator threw away.
    session_.loadSettings();
    ui::Dialog::onCancel();
}

bool CDlgSettingsCalc::dispatchNotification(ui::Notification& n) {
    using D = CDlgSettingsCalc;
    // Both buttons of a radio group go to the same handler, which sets the edits' states from the
    // checked button.
    static const std::array<ui::MessageMapEntry<D>, 11> map{{
        ui::onControl(kGostMarkingRadio, ui::kClicked, &D::onMarkingChosen),
        ui::onControl(kGivenStepRadio, ui::kClicked, &D::onMarkingChosen),
        ui::onControl(kGostRoundingRadio, ui::kClicked, &D::onRoundingChosen),
        ui::onControl(kGivenDecimalsRadio, ui::kClicked, &D::onRoundingChosen),
        ui::onControl(kAddCompButton, ui::kClicked, &D::onAddComponent),
        ui::onControl(kDeleteCompButton, ui::kClicked, &D::onDeleteComponent),
        ui::onControl(kAddCompsGrid, ui::kListClick, &D::onComponentClick),
        ui::onControl(kAddCompsGrid, kGridBeginEdit, &D::onComponentBeginEdit),
        ui::onControl(kAddCompsGrid, kGridCellChanged, &D::onComponentEdited),
        ui::onControl(kChannelGrid, ui::kListClick, &D::onChannelClick),
        ui::onControl(kDetectorCombo, ui::kSelChange, &D::onDetectorChosen),
    }};
    return ui::dispatch<D>(*this, map, n);
}

bool CDlgSettingsCalc::onKeyDown(ui::Key key, bool control) {
    // Delete removes the chosen component only while the components grid has the focus; every
    // other key goes to the base handler.
    if (key == ui::Key::Delete && componentsGrid_.hasFocus()) {
        deleteSelectedComponent();
        return true;
    }
    return ui::Dialog::onKeyDown(key, control);
}

intptr_t CDlgSettingsCalc::onMarkingChosen(ui::Notification&) {
    enableFields();
    return 0;
}

intptr_t CDlgSettingsCalc::onRoundingChosen(ui::Notification&) {
    enableFields();
    return 0;
}

intptr_t CDlgSettingsCalc::onAddComponent(ui::Notification&) {
    // The grid is refilled so the new component shows as a row.
    session_.settings().addComponent();
    fillComponents();
    return 0;
}

intptr_t CDlgSettingsCalc::onDeleteComponent(ui::Notification&) {
    deleteSelectedComponent();
    return 0;
}

void CDlgSettingsCalc::deleteSelectedComponent() {
    std::vector<AdditionalComponent>& comps = session_.settings().addComps;
    // Removes each component whose id is the chosen one; the choice is cleared because its row no
    // longer exists.
    std::erase_if(comps, [&](const AdditionalComponent& c) { return c.id == selectedComponent_; });
    selectedComponent_ = -1;
    fillComponents();
}

intptr_t CDlgSettingsCalc::onComponentClick(ui::Notification&) {
    const std::vector<int> rows = componentsGrid_.selectedRows();
    // The first selected row's record gives the chosen id; with no row selected, or no record, the
    // choice is -1.
    const GridRow* record = rows.empty() ? nullptr : componentsGrid_.rowRecord(rows.front());
    selectedComponent_ = record ? record->userValue : -1;
    return 0;
}

intptr_t CDlgSettingsCalc::onComponentBeginEdit(ui::Notification&) {
    return 1;  // every column may be edited
}

// value1 is the row and value2 the column: column 0 sets the name, with kNewComponentName when
// empty, column 1 the concentration and column 2 the uncertainty; any other column changes
// nothing. The grid is not refilled here, so the cell keeps the typed text until fillComponents
// runs.
intptr_t CDlgSettingsCalc::onComponentEdited(ui::Notification& n) {
    // The entry of the edited row: the row a double click edits is the one it selected.
    const GridRow* record = componentsGrid_.rowRecord(static_cast<int>(n.value1));
    if (!record)
        return 1;
    for (AdditionalComponent& c : session_.settings().addComps) {
        if (c.id != record->userValue)
            continue;
        const std::string text =
            componentsGrid_.itemText(static_cast<int>(n.value1), static_cast<int>(n.value2));
        if (n.value2 == 0)
            c.name = text.empty() ? kNewComponentName : text;
        else if (n.value2 == 1)
            c.conc = number::parseLeadingPointNumber(text);
        else if (n.value2 == 2)
            c.U = number::parseLeadingPointNumber(text);
    }
    return 1;
}

intptr_t CDlgSettingsCalc::onChannelClick(ui::Notification&) {
    const std::vector<int> rows = channelGrid_.selectedRows();
    // With no selected row the channel choice is cleared with -1; the combo box follows only when
    // a row stays chosen.
    const int32_t item = channels_.selectRow(rows.empty() ? -1 : rows.front());
    if (channels_.selectedRow() >= 0)
        itemAs<ui::ComboBox>(kDetectorCombo).setCurrentSelection(item);
    return 0;
}

intptr_t CDlgSettingsCalc::onDetectorChosen(ui::Notification&) {
    // The grid is refilled only when assignDetector reports a change, so the detector column shows
    // the new type.
    if (channels_.assignDetector(itemAs<ui::ComboBox>(kDetectorCombo).currentSelection()))
        fillChannels();
    return 0;
}

}  // namespace vetra
