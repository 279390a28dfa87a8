// The calculation settings dialog as the operator works it: each control through the store and
// back, the fields the radio buttons enable, the additional components, the channels and their
// detector types, and what OK, Cancel and a field that holds no integer leave in the store.
#include "vetra/ui/settings_dialog.h"
#include "list_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "demo_data.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/platform/settings_store.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"

namespace vetra {
namespace {

using Act = std::function<void(CDlgSettingsCalc&)>;

// Cell texts of a list, row by row.
std::vector<std::vector<std::string>> cells(const ui::ListView& list) {
    return testing::listCells(list);
}

// The operator replaces the whole text of an edit.
void replaceText(CDlgSettingsCalc& d, int id, const std::string& text) {
    auto& edit = d.itemAs<ui::Edit>(id);
    edit.setFocus();
    // Selecting all before typing makes the typed text replace the edit's content rather than add
    // to it, so a default "0" becomes "ХГ-17" and not "0ХГ-17".
    edit.selectAll();
    edit.type(text);
}

// "Идеальный газ" shares its id with "Метан по анализу": the button after "Реальный газ".
ui::Button& idealGasButton(CDlgSettingsCalc& d) {
    const std::vector<ui::Window*>& children = d.children();
    // The button is found by its place among the dialog's children, not by id, because a lookup by
    // the shared id would reach "Метан по анализу". The bound i + 1 < size keeps children[i + 1]
    // in range, and if "Реальный газ" is absent or last the loop ends and the helper throws.
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i]->id() == kRealGasRadio)
            return dynamic_cast<ui::Button&>(*children[i + 1]);
    }
    throw std::runtime_error("no ideal gas button");
}

bool checked(CDlgSettingsCalc& d, int id) {
    return d.itemAs<ui::Button>(id).checked();
}

// The operator edits a cell of the additional components: selects the row, double-clicks the
// cell, replaces its text and presses Enter.
void editCell(CDlgSettingsCalc& d, int row, int column, const std::string& text) {
    CGridCtrl& grid = d.componentsGrid();
    // The row is selected before the double-click that opens the cell editor.
    grid.clickRow(row, column);
    grid.doubleClick(row, column);
    // ASSERT_NE returns from this void helper when no editor opened, so nothing is typed into a
    // missing editor and the Enter press is skipped.
    ASSERT_NE(grid.editor(), nullptr);
    // An empty text is entered as one backspace, since typing an empty string would leave the
    // cell's text as it was.
    if (text.empty())
        grid.editor()->backspace();
    else
        grid.editor()->type(text);
    // Enter commits the editor's text to the cell.
    ui::Window::pressKey(ui::Key::Enter);
}

// The fixture gives every test one store, a session built over it and a dialog built over that
// session. Message boxes are caught into `prompts` and answered with OK, so no test blocks on one.
class SettingsDialogTest : public ::testing::Test {
protected:
    // Opens the dialog and lets `act` work it; the result it closed with.
    intptr_t open(const Act& act) {
        // The driver scope runs `act` on the dialog once it goes modal, and doModal returns the
        // button the dialog closed with. The reference dynamic_cast throws std::bad_cast if the
        // modal dialog is not a CDlgSettingsCalc.
        testing::ModalDriverScope driver(
            [&](ui::Dialog& d) { act(dynamic_cast<CDlgSettingsCalc&>(d)); });
        return dialog.doModal(nullptr);
    }

    // Two channels, numbers 0 and 1, neither with a detector type yet.
    void openChromatograms() {
        Chromatogram c;
        // Each chromatogram gets four peaks on channels 0, 1, 0, 1, and the two copies give eight
        // peaks, four on each channel.
        for (int32_t channel : {0, 1, 0, 1}) {
            Peak p;
            p.channel = channel;
            c.peaks.push_back(p);
        }
        session.assays().chromatograms() = {c, c};
        // The session's channel list is built from the peaks just assigned, so the channel grid
        // shows two rows.
        session.channels().fill(session.assays().chromatograms());
    }

    // Collects the detector of every peak in chromatogram order, so with openChromatograms it
    // holds eight entries that alternate channel 0, channel 1.
    std::vector<Detector> detectors() {
        std::vector<Detector> seen;
        for (const Chromatogram& c : session.assays().chromatograms())
            for (const Peak& p : c.peaks)
                seen.push_back(p.detector);
        return seen;
    }

    // The members are initialised in declaration order, so the store must come before the session
    // that takes it and the session before the dialog that takes it.
    MemorySettingsStore store;
    Session session{store};
    CDlgSettingsCalc dialog{session};
    std::vector<std::string> prompts;
    testing::MessageBoxSinkScope sink{
        [this](const std::string& text, const std::string&, unsigned) {
            prompts.push_back(text);
            return ui::kIdOk;
        }};
};

// ---- Controls and the store --------------------------------------------------------------------

TEST_F(SettingsDialogTest, AFirstStartShowsTheDefaults) {
    // The store is empty here, so every control shows the value the dialog uses when no key
    // exists.
    open([](CDlgSettingsCalc& d) {
        EXPECT_EQ(d.text(), "Настройка расчета");
        EXPECT_EQ(d.item(kDeviceNumberEdit)->text(), "0");
        EXPECT_EQ(d.item(kDecimalsEdit)->text(), "3");
        EXPECT_TRUE(checked(d, kGostMarkingRadio));
        EXPECT_EQ(d.item(kMarkUpStepEdit)->text(), "0");
        EXPECT_TRUE(checked(d, kGostRoundingRadio));
        EXPECT_EQ(d.item(kResultDecimalsEdit)->text(), "3");
        EXPECT_EQ(d.item(kCombustTCombo)->text(), "25");
        EXPECT_EQ(d.item(kMeasurTCombo)->text(), "20");
        EXPECT_EQ(d.item(kGostEditionCombo)->text(), "2008 (ISO 6976:1995)");
        EXPECT_TRUE(checked(d, kComponentConsistRadio));
        EXPECT_TRUE(checked(d, kMethaneByAnalysisRadio));
        EXPECT_TRUE(checked(d, kRealGasRadio));
        // The ideal-gas button is reached through the helper because its id is that of the
        // methane-by-analysis radio.
        EXPECT_FALSE(idealGasButton(d).checked());
        EXPECT_EQ(d.componentsGrid().itemCount(), 0);
        // Cancel closes the dialog without writing to the store.
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
}

TEST_F(SettingsDialogTest, EveryControlReachesItsKeyAndComesBack) {
    using Value = MemorySettingsStore::Value;
    // Each case names one operator action, the store path it must write (section, slash, key), the
    // value written there, and a check that a reopened dialog shows the change again.
    struct Case {
        const char* what;
        Act change;
        const char* key;
        Value stored;
        std::function<bool(CDlgSettingsCalc&)> shown;
    } cases[] = {
        {"number", [](auto& d) { replaceText(d, kDeviceNumberEdit, "ХГ-17"); },
         "settings/numDevice", Value(std::string("ХГ-17")),
         [](auto& d) { return d.item(kDeviceNumberEdit)->text() == "ХГ-17"; }},
        {"decimals", [](auto& d) { replaceText(d, kDecimalsEdit, "5"); }, "settings/qtyNumAfterDot",
         Value(5), [](auto& d) { return d.item(kDecimalsEdit)->text() == "5"; }},
        {"given step", [](auto& d) { d.clickButton(kGivenStepRadio); },
         "settings/markUpStepsFractionTypes", Value(1),
         [](auto& d) { return checked(d, kGivenStepRadio) && !checked(d, kGostMarkingRadio); }},
        {"step",
         [](auto& d) {
             // The given-step radio is clicked first because the step edit is enabled only while
             // that radio is checked.
             d.clickButton(kGivenStepRadio);
             replaceText(d, kMarkUpStepEdit, "15");
         },
         "settings/markUpStep", Value(15),
         [](auto& d) { return d.item(kMarkUpStepEdit)->text() == "15"; }},
        {"given decimals", [](auto& d) { d.clickButton(kGivenDecimalsRadio); },
         "settings/roundResMethod", Value(1),
         [](auto& d) {
             return checked(d, kGivenDecimalsRadio) && !checked(d, kGostRoundingRadio);
         }},
        {"result decimals",
         [](auto& d) {
             // Likewise the result-decimals edit is enabled only by the given-decimals radio.
             d.clickButton(kGivenDecimalsRadio);
             replaceText(d, kResultDecimalsEdit, "2");
         },
         "settings/qtyNumAfterDotRes", Value(2),
         [](auto& d) { return d.item(kResultDecimalsEdit)->text() == "2"; }},
        {"combustion 15",
         [](auto& d) { d.template itemAs<ui::ComboBox>(kCombustTCombo).choose(1); },
         "settings/indexCombustT", Value(1),
         [](auto& d) { return d.item(kCombustTCombo)->text() == "15"; }},
        {"metering 0", [](auto& d) { d.template itemAs<ui::ComboBox>(kMeasurTCombo).choose(0); },
         "settings/indexMeasurT", Value(0),
         [](auto& d) { return d.item(kMeasurTCombo)->text() == "0"; }},
        {"edition 2021",
         [](auto& d) { d.template itemAs<ui::ComboBox>(kGostEditionCombo).choose(1); },
         "settings/gostEdition", Value(2021),
         [](auto& d) { return d.item(kGostEditionCombo)->text() == "2021 (ISO 6976:2016)"; }},
        {"Cn+", [](auto& d) { d.clickButton(kCnConsistRadio); }, "settings/calcConsist", Value(1),
         [](auto& d) {
             // Three radios share the key settings/calcConsist and store 0, 1 or 2; checking one
             // unchecks the previously checked one.
             return checked(d, kCnConsistRadio) && !checked(d, kComponentConsistRadio);
         }},
        {"°C", [](auto& d) { d.clickButton(kTempConsistRadio); }, "settings/calcConsist", Value(2),
         [](auto& d) { return checked(d, kTempConsistRadio) && !checked(d, kCnConsistRadio); }},
        {"methane by difference", [](auto& d) { d.clickButton(kMethaneByDifferenceRadio); },
         "settings/calcMethodCH4", Value(1),
         [](auto& d) {
             return checked(d, kMethaneByDifferenceRadio) && !checked(d, kMethaneByAnalysisRadio);
         }},
        {"ideal gas", [](auto& d) { idealGasButton(d).click(); }, "settings/calcKindGas", Value(1),
         [](auto& d) { return idealGasButton(d).checked() && !checked(d, kRealGasRadio); }},
    };
    // Each case gets a fresh store, session and dialog, so no earlier case's stored value can
    // satisfy a later check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore fresh;
        Session s{fresh};
        CDlgSettingsCalc d{s};
        {
            // This driver lives in the inner block and ends before the second one is made, so the
            // reopening below is driven only by the Cancel lambda.
            testing::ModalDriverScope driver([&](ui::Dialog&) {
                c.change(d);
                d.clickButton(ui::Dialog::kIdOkButton);
            });
            EXPECT_EQ(d.doModal(nullptr), ui::Dialog::kIdOkButton);
        }
        // The store keys its values by "section/key"; a missing key fails the case before the
        // value is compared.
        const auto found = fresh.values().find(c.key);
        ASSERT_NE(found, fresh.values().end());
        EXPECT_EQ(found->second, c.stored);
        bool shownAgain = false;
        // The same dialog object is opened again over the now-filled store, and Cancel keeps this
        // second opening from writing anything.
        testing::ModalDriverScope driver([&](ui::Dialog&) {
            shownAgain = c.shown(d);
            d.clickButton(ui::Dialog::kIdCancelButton);
        });
        d.doModal(nullptr);
        EXPECT_TRUE(shownAgain);
    }
}

// All four combinations of the two stored radio values are tried; a value of 1 enables the
// matching edit. Clicking the opposite marking radio must toggle only the step edit, and clicking
// the opposite rounding radio must toggle the result-decimals edit. For example marking 1 starts
// with the step enabled, and clicking "ГОСТ" marking disables it.
TEST_F(SettingsDialogTest, TheStepAndTheResultDecimalsAreEnabledByTheirRadioButtons) {
    struct Case {
        int32_t marking, rounding;
        bool stepEnabled, decimalsEnabled;
    } cases[] = {
        {0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.marking << " " << c.rounding);
        // The fixture's store is reused between cases; Cancel writes nothing, so only these two
        // keys change per case.
        store.setInt("settings", "markUpStepsFractionTypes", c.marking);
        store.setInt("settings", "roundResMethod", c.rounding);
        open([&](CDlgSettingsCalc& d) {
            EXPECT_EQ(d.item(kMarkUpStepEdit)->enabled(), c.stepEnabled);
            EXPECT_EQ(d.item(kResultDecimalsEdit)->enabled(), c.decimalsEnabled);
            d.clickButton(c.marking == 1 ? kGostMarkingRadio : kGivenStepRadio);
            EXPECT_EQ(d.item(kMarkUpStepEdit)->enabled(), !c.stepEnabled);
            EXPECT_EQ(d.item(kResultDecimalsEdit)->enabled(), c.decimalsEnabled);
            d.clickButton(c.rounding == 1 ? kGostRoundingRadio : kGivenDecimalsRadio);
            EXPECT_EQ(d.item(kResultDecimalsEdit)->enabled(), !c.decimalsEnabled);
            d.clickButton(ui::Dialog::kIdCancelButton);
        });
    }
}

// ---- Additional components ---------------------------------------------------------------------

TEST_F(SettingsDialogTest, ComponentsAreAddedAndDeletedByButtonAndByTheDeleteKey) {
    // Components are stored as strings under add_comps, with name_i, conc_i and U_i for row i.
    // With qtyNumAfterDot 4 the grid shows "0.01500000" as "0.0150".
    store.setString("add_comps", "name_0", "Гелий");
    store.setString("add_comps", "conc_0", "0.01500000");
    store.setString("add_comps", "U_0", "0.00200000");
    store.setInt("settings", "qtyNumAfterDot", 4);
    open([](CDlgSettingsCalc& d) {
        CGridCtrl& grid = d.componentsGrid();
        EXPECT_EQ(grid.columnHeaderText(0), "Компонент");
        EXPECT_EQ(grid.columnHeaderText(1), "Концентрация, моль%");
        EXPECT_EQ(grid.columnHeaderText(2), "Расш. абс. неопределенность, моль%");
        using Rows = std::vector<std::vector<std::string>>;
        EXPECT_EQ(cells(grid), (Rows{{"Гелий", "0.0150", "0.0020"}}));
        // Each added row starts with the placeholder name and zero concentration and uncertainty,
        // shown with the four decimals.
        d.clickButton(kAddCompButton);
        d.clickButton(kAddCompButton);
        EXPECT_EQ(cells(grid), (Rows{{"Гелий", "0.0150", "0.0020"},
                                     {"Задайте имя компонента", "0.0000", "0.0000"},
                                     {"Задайте имя компонента", "0.0000", "0.0000"}}));
        // Delete without a selected row removes nothing.
        d.clickButton(kDeleteCompButton);
        EXPECT_EQ(grid.itemCount(), 3);
        grid.clickRow(0, 0);
        // Deleting the selected row also clears the selection, so selectedComponent() is -1
        // afterwards.
        d.clickButton(kDeleteCompButton);
        EXPECT_EQ(d.selectedComponent(), -1);
        EXPECT_EQ(cells(grid), (Rows{{"Задайте имя компонента", "0.0000", "0.0000"},
                                     {"Задайте имя компонента", "0.0000", "0.0000"}}));
        grid.clickRow(1, 0);
        // The Delete key removes the selected row as the button does: here row 1 of two, leaving
        // one row.
        ui::Window::pressKey(ui::Key::Delete);
        EXPECT_EQ(grid.itemCount(), 1);
        grid.clickRow(0, 0);
        ui::Window::pressKey(ui::Key::Delete);
        EXPECT_EQ(grid.itemCount(), 0);
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    // OK with an empty grid must leave no key at all under add_comps; rfind(prefix, 0) == 0 is the
    // starts-with test.
    for (const auto& [path, value] : store.values())
        EXPECT_NE(path.rfind("add_comps/", 0), 0u) << path;
}

// Column 0 is the name, column 1 the concentration and column 2 the uncertainty. Numbers are
// stored with eight decimals from the leading number in the text: "1,5" keeps only the "1", "abc"
// gives zero, and "0.07 моль" drops the trailing word. An empty name falls back to the
// placeholder.
TEST_F(SettingsDialogTest, AnEditedCellBecomesTheNameOrTheDecimalValueOfItsText) {
    struct Case {
        int column;
        std::string typed;
        const char* key;
        std::string stored;
    } cases[] = {
        {0, "Гелий", "add_comps/name_0", "Гелий"},
        {0, "", "add_comps/name_0", "Задайте имя компонента"},
        {1, "12.5", "add_comps/conc_0", "12.50000000"},
        {1, "1,5", "add_comps/conc_0", "1.00000000"},
        {1, "abc", "add_comps/conc_0", "0.00000000"},
        {2, "0.07 моль", "add_comps/U_0", "0.07000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The whole add_comps section is cleared first, so each case starts with the single row
        // "Аргон".
        store.deleteKey("add_comps");
        store.setString("add_comps", "name_0", "Аргон");
        store.setString("add_comps", "conc_0", "3.00000000");
        store.setString("add_comps", "U_0", "0.50000000");
        open([&](CDlgSettingsCalc& d) {
            editCell(d, 0, c.column, c.typed);
            // The grid keeps the text as typed; only the stored value is parsed.
            EXPECT_EQ(d.componentsGrid().itemText(0, c.column), c.typed);
            d.clickButton(ui::Dialog::kIdOkButton);
        });
        const auto found = store.values().find(c.key);
        ASSERT_NE(found, store.values().end());
        EXPECT_EQ(found->second, MemorySettingsStore::Value(c.stored));
    }
}

// ---- Channels ----------------------------------------------------------------------------------

TEST_F(SettingsDialogTest, TheDetectorTypeChosenForARowReachesEveryPeakOfItsChannel) {
    openChromatograms();
    using Rows = std::vector<std::vector<std::string>>;
    open([&](CDlgSettingsCalc& d) {
        CGridCtrl& grid = d.channelGrid();
        auto& combo = d.itemAs<ui::ComboBox>(kDetectorCombo);
        EXPECT_EQ(grid.columnHeaderText(0), "Канал");
        EXPECT_EQ(grid.columnHeaderText(1), "Тип детектора");
        // Channels are shown numbered from one, so channel 0 is row "1", and neither has a
        // detector type yet.
        EXPECT_EQ(cells(grid), (Rows{{"1", "Не указан"}, {"2", "Не указан"}}));
        // No row chosen: the choice changes nothing.
        combo.choose(0);
        // All eight peaks keep NotSet and no channel counts as chosen in the session.
        EXPECT_EQ(detectors(), std::vector<Detector>(8, Detector::NotSet));
        EXPECT_FALSE(session.channels().chosen());

        // Clicking a row both selects it in the dialog and marks a channel chosen in the session.
        // The combo then shows no selection because the row has no detector type.
        grid.clickRow(1, 0);
        EXPECT_EQ(d.selectedChannel(), 1);
        EXPECT_TRUE(session.channels().chosen());
        EXPECT_EQ(combo.currentSelection(), -1);
        // Combo index 1 is "ПИД" (Fid) and index 0 is "ДТП" (Tcd), as the grid and the peak check
        // below show.
        combo.choose(1);
        EXPECT_EQ(cells(grid), (Rows{{"1", "Не указан"}, {"2", "ПИД"}}));
        grid.clickRow(0, 0);
        combo.choose(0);
        EXPECT_EQ(cells(grid), (Rows{{"1", "ДТП"}, {"2", "ПИД"}}));
        // Clicking a row sets the combo to that row's detector type, even when the click lands in
        // the second column.
        grid.clickRow(1, 1);
        EXPECT_EQ(combo.currentSelection(), 1);
        grid.clickRow(0, 1);
        EXPECT_EQ(combo.currentSelection(), 0);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    // In memory at once, and Cancel does not undo it.
    const Detector T = Detector::Tcd, F = Detector::Fid;
    // The peaks run channel 0, 1, 0, 1 in each of the two chromatograms, giving T, F, T, F twice.
    EXPECT_EQ(detectors(), (std::vector<Detector>{T, F, T, F, T, F, T, F}));
    // The chosen row is still chosen at the next opening.
    open([&](CDlgSettingsCalc& d) {
        EXPECT_EQ(cells(d.channelGrid()), (Rows{{"1", "ДТП"}, {"2", "ПИД"}}));
        // The last row clicked, row 0, is selected again and the combo shows its "ДТП".
        EXPECT_EQ(d.selectedChannel(), 0);
        EXPECT_EQ(d.itemAs<ui::ComboBox>(kDetectorCombo).currentSelection(), 0);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
}

TEST_F(SettingsDialogTest, AClickBelowTheRowsChoosesNoChannel) {
    openChromatograms();
    open([&](CDlgSettingsCalc& d) {
        d.channelGrid().clickRow(0, 0);
        EXPECT_TRUE(session.channels().chosen());
        // Row -1 is a click below the last row. It clears the dialog's selection and the session's
        // chosen channel, so the later combo choice assigns nothing.
        d.channelGrid().clickRow(-1, 0);
        EXPECT_EQ(d.selectedChannel(), -1);
        EXPECT_FALSE(session.channels().chosen());
        d.itemAs<ui::ComboBox>(kDetectorCombo).choose(1);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    EXPECT_EQ(detectors(), std::vector<Detector>(8, Detector::NotSet));
}

TEST_F(SettingsDialogTest, AChannelChosenElsewhereStaysChosenAndAnEmptiedListForgetsTheRow) {
    openChromatograms();
    // Assigning a detector through the session, outside the dialog, already marks a channel
    // chosen, and opening and cancelling the dialog keeps that.
    ASSERT_TRUE(session.assignDetector(1, Detector::Fid));
    open([](CDlgSettingsCalc& d) { d.clickButton(ui::Dialog::kIdCancelButton); });
    EXPECT_TRUE(session.channels().chosen());

    open([](CDlgSettingsCalc& d) {
        d.channelGrid().clickRow(1, 0);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    // Removing every assay leaves no peaks and no channels, so the next opening shows an empty
    // grid with nothing selected.
    session.removeAllAssays();
    open([](CDlgSettingsCalc& d) {
        EXPECT_EQ(d.selectedChannel(), -1);
        EXPECT_EQ(d.channelGrid().itemCount(), 0);
        // Nothing to assign to: the choice is ignored.
        d.itemAs<ui::ComboBox>(kDetectorCombo).choose(0);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    // Once the list has been emptied, no channel is chosen in the session.
    EXPECT_FALSE(session.channels().chosen());
}

// ---- OK, Cancel and a faulty field -------------------------------------------------------------

TEST_F(SettingsDialogTest, CancelStoresNothing) {
    const intptr_t result = open([](CDlgSettingsCalc& d) {
        replaceText(d, kDecimalsEdit, "6");
        d.clickButton(kMethaneByDifferenceRadio);
        d.clickButton(kAddCompButton);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    EXPECT_EQ(result, ui::Dialog::kIdCancelButton);
    // Neither the edited decimals, the radio nor the added component reached the store or the
    // session's settings, which keep 3, ByAnalysis and no additional components.
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(session.settings().qtyNumAfterDot, 3);
    EXPECT_EQ(session.settings().calcMethodCH4, MethaneMethod::ByAnalysis);
    EXPECT_TRUE(session.settings().addComps.empty());
}

// A field is rejected when its text is empty, has a fraction, is not a number, or is outside the
// 32-bit int range, as 99999999999 is. The prompt names the field by its label.
TEST_F(SettingsDialogTest, AFieldWithoutAnIntegerStoresNothingAndIsNamed) {
    struct Case {
        int id;
        std::string text;
        const char* prompt;
    } cases[] = {
        {kDecimalsEdit, "", "Введите целое число в поле \"Общее число знаков после запятой:\"."},
        {kDecimalsEdit, "2.5", "Введите целое число в поле \"Общее число знаков после запятой:\"."},
        {kMarkUpStepEdit, "abc", "Введите целое число в поле \"Шаг разметки (°C):\"."},
        {kResultDecimalsEdit, "99999999999", "Введите целое число в поле \"Кол-во знаков:\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Prompts are cleared for each case, so the check below expects exactly this case's one
        // prompt.
        prompts.clear();
        const intptr_t result = open([&](CDlgSettingsCalc& d) {
            replaceText(d, kDeviceNumberEdit, "42");
            // Both "given" radios are clicked so that the step and result-decimals edits are
            // enabled and can take the faulty text.
            d.clickButton(kGivenStepRadio);
            d.clickButton(kGivenDecimalsRadio);
            replaceText(d, kDecimalsEdit, "4");
            // For the decimals cases this overwrites the "4" typed just before.
            replaceText(d, c.id, c.text);
            d.clickButton(kMethaneByDifferenceRadio);
            d.clickButton(ui::Dialog::kIdOkButton);
            // A rejected OK leaves the dialog open and moves the focus to the faulty field.
            EXPECT_TRUE(d.running());
            EXPECT_TRUE(d.item(c.id)->hasFocus());
            // Nothing read before the faulty field reached the record.
            EXPECT_EQ(session.settings().numDevice, "0");
            EXPECT_EQ(session.settings().qtyNumAfterDot, 3);
            d.clickButton(ui::Dialog::kIdCancelButton);
        });
        EXPECT_EQ(result, ui::Dialog::kIdCancelButton);
        EXPECT_EQ(prompts, std::vector<std::string>{c.prompt});
        EXPECT_TRUE(store.values().empty());
    }
}

TEST_F(SettingsDialogTest, OkAfterTheFieldIsPutRightStoresEverything) {
    open([](CDlgSettingsCalc& d) {
        replaceText(d, kDeviceNumberEdit, "42");
        // "x" makes the first OK fail with one prompt; after the field is corrected, the second OK
        // closes the dialog and every field is stored.
        replaceText(d, kDecimalsEdit, "x");
        d.clickButton(ui::Dialog::kIdOkButton);
        replaceText(d, kDecimalsEdit, "4");
        d.clickButton(ui::Dialog::kIdOkButton);
        EXPECT_FALSE(d.running());
    });
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(store.values().at("settings/numDevice"), MemorySettingsStore::Value("42"));
    EXPECT_EQ(store.values().at("settings/qtyNumAfterDot"), MemorySettingsStore::Value(4));
}

// ---- The main window's button ------------------------------------------------------------------

class SettingsButtonTest : public ::testing::Test {
protected:
    // The store must be declared before the windows that are built over it.
    MemorySettingsStore store;
    testing::PluginWindows windows{store};
};

TEST_F(SettingsButtonTest, OkStoresAndRunsOnceCancelNeither) {
    struct Case {
        int button;
        bool stored;
        int runs;
    } cases[] = {{ui::Dialog::kIdCancelButton, false, 0}, {ui::Dialog::kIdOkButton, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The run count is reset for every case, so each case counts only its own runs.
        windows.main.runs = 0;
        ui::Window* owner = nullptr;
        testing::ModalDriverScope driver([&](ui::Dialog& d) {
            // The owner is recorded to check that the dialog opens over the main window.
            owner = d.owner();
            replaceText(dynamic_cast<CDlgSettingsCalc&>(d), kDecimalsEdit, "5");
            d.clickButton(c.button);
        });
        windows.main.clickButton(kSettingsButton);
        EXPECT_EQ(owner, &windows.main);
        // Cancel stores the typed decimals nowhere and starts no run; OK stores them and runs
        // once.
        EXPECT_EQ(store.values().count("settings/qtyNumAfterDot"), c.stored ? 1u : 0u);
        EXPECT_EQ(windows.main.runs, c.runs);
    }
}

TEST_F(SettingsButtonTest, OkShowsThePeaksWithTheNewDecimalsAndTheRunUsesTheDetectorTypes) {
    ::vetra::testing::TempFolder folder("settings-dialog");
    // Demo files are written into a temporary folder, and the session reads its database and the
    // components table from there and from the data directory.
    const demo::DemoFiles demo = demo::writeDemo(folder.path() / "demo");
    windows.session.setDatabase(demo.database.string());
    windows.session.readComponents(std::filesystem::path(VETRA_DATA_DIR) / "CompsTable.csv");
    windows.host.chosen = {1, 2, 3, 4, 5, 6};
    windows.assays.clickButton(kAddButton);
    // Choosing a row of the assay list fills the peak table, whose column 3 is checked below.
    windows.assays.list().clickRow(2, 0);
    const CGridCtrl& peaks = windows.table(presentation::kAssayListTable).grid();
    const CGridCtrl& composition = windows.table(presentation::kComponentsTable).grid();
    ASSERT_GT(peaks.itemCount(), 0);
    const std::string area = peaks.itemText(0, 3);
    // The distance from the dot to the end counts the dot, so 4 means three decimals, the default.
    ASSERT_EQ(area.size() - area.find('.'), 4u);  // three decimals
    // The composition stays empty while no channel has a detector type.
    ASSERT_EQ(composition.itemCount(), 0);        // no detector types yet

    testing::ModalDriverScope driver([&](ui::Dialog& dialog) {
        auto& d = dynamic_cast<CDlgSettingsCalc&>(dialog);
        replaceText(d, kDecimalsEdit, "5");
        // Each of the two channels gets a type: row 0 gets "ДТП" and row 1 gets "ПИД".
        d.channelGrid().clickRow(0, 0);
        d.itemAs<ui::ComboBox>(kDetectorCombo).choose(0);
        d.channelGrid().clickRow(1, 0);
        d.itemAs<ui::ComboBox>(kDetectorCombo).choose(1);
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    // The run count is reset just before the click, so only runs caused by the settings button are
    // counted.
    windows.main.runs = 0;
    windows.main.clickButton(kSettingsButton);
    EXPECT_EQ(windows.main.runs, 1);
    ASSERT_GT(peaks.itemCount(), 0);
    const std::string areaNow = peaks.itemText(0, 3);
    // Six characters from the dot means five decimals after OK.
    EXPECT_EQ(areaNow.size() - areaNow.find('.'), 6u);  // five decimals
    // Values rounded to three decimals differ from the same value with five decimals by at most
    // 0.0005, so the area itself is unchanged.
    EXPECT_NEAR(std::stod(areaNow), std::stod(area), 0.0005);
    // With detector types set, the run now yields composition rows.
    EXPECT_GT(composition.itemCount(), 0);
}

}  // namespace
}  // namespace vetra
