// The catalogue of settings by name: every field of the record reached under its own name and
// stored under its profile key, and typed values read or refused as the command line takes them.
#include "vetra/calc/settings_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

// For every entry: its name is unique, lookup returns the catalogue's own element (pointer
// equality), it has a meaning, it has choices exactly when it is a Choice, and its name appears in
// the settingNames text.
TEST(SettingsCatalogue, NamesAreDistinctAndFound) {
    std::set<std::string_view> names;
    for (const SettingEntry& e : settingsCatalogue()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(findSetting(e.name), &e) << e.name;
        EXPECT_FALSE(e.meaning.empty()) << e.name;
        EXPECT_EQ(e.kind == SettingKind::Choice, !e.choices.empty()) << e.name;
        EXPECT_NE(settingNames().find(e.name), std::string::npos) << e.name;
    }
    // Lookup is exact: a lower-case spelling of a catalogued name is not found, and neither is a
    // name outside the catalogue.
    EXPECT_EQ(findSetting("qtynumafterdot"), nullptr);
    EXPECT_EQ(findSetting("addComps"), nullptr);
}

// Each calculation setting set to a value of its own reaches its own field: saved and loaded
// again it comes back, and no other setting moved.
TEST(SettingsCatalogue, EveryCalculationSettingIsItsOwnStoredField) {
    // Store paths of the form "settings/<name>" for every calculation setting, compared at the end
    // with the paths that saveSettings writes.
    std::set<std::string> catalogued;
    for (const SettingEntry& e : settingsCatalogue()) {
        if (e.record != SettingRecord::Calculation)
            continue;
        catalogued.insert("settings/" + std::string(e.name));
        CalcSettings before;
        MemorySettingsStore empty;
        // Loading from an empty store gives the defaults, which serve as the baseline every other
        // setting is checked against.
        loadSettings(empty, before);
        SettingValue value = calcSettingValue(before, e);
        // A value the field does not hold yet: another text, or another choice or count.
        value.text += "-7";
        value.number = e.kind == SettingKind::Choice ? e.choices.back().value : value.number + 7;
        if (value.number == calcSettingValue(before, e).number)
            value.number = e.choices.front().value;
        CalcSettings changed = before;
        // Only the entry's own field should change here; the loop below checks that every other
        // field kept its baseline value.
        setCalcSetting(changed, e, value);

        MemorySettingsStore store;
        ASSERT_TRUE(saveSettings(store, changed));
        CalcSettings loaded;
        loadSettings(store, loaded);
        // After the save and load, the changed setting must read back as changed and every other
        // calculation setting as its default.
        for (const SettingEntry& other : settingsCatalogue()) {
            if (other.record != SettingRecord::Calculation)
                continue;
            const SettingValue expected = calcSettingValue(&other == &e ? changed : before, other);
            const SettingValue got = calcSettingValue(loaded, other);
            EXPECT_EQ(got.text, expected.text) << e.name << " / " << other.name;
            EXPECT_EQ(got.number, expected.number) << e.name << " / " << other.name;
        }
        // A text setting is compared by its text and every other kind by its number, against the
        // value that was actually written.
        if (e.kind == SettingKind::Text) {
            EXPECT_EQ(calcSettingValue(loaded, e).text, value.text) << e.name;
        } else {
            EXPECT_EQ(calcSettingValue(loaded, e).number, value.number) << e.name;
        }
    }
    // Every stored scalar of the record is in the catalogue.
    MemorySettingsStore store;
    // Saving the default record must write exactly the catalogued paths, so a stored field missing
    // from the catalogue, or a catalogue entry that is never stored, fails here.
    ASSERT_TRUE(saveSettings(store, CalcSettings{}));
    std::set<std::string> stored;
    for (const auto& [path, value] : store.values())
        stored.insert(path);
    EXPECT_EQ(stored, catalogued);
}

// An empty number means the value must be refused; inProblem is a part the problem text has to
// contain, and the default "" is found in any text.
struct ParseCase {
    const char* name;
    std::string typed;
    std::optional<int32_t> number;  // nothing: refused
    const char* inProblem = "";
};

// Choices are read by index or by a caption, a part of one or any letter case, with outer spaces
// ignored; a part found in more than one caption, such as "метан", is refused. Temperatures match
// by index or by the temperature shown. Counts take trimmed whole numbers from 0 to 2147483647.
TEST(SettingsCatalogue, TypedValuesAreReadOrRefusedWithWhatIsAllowed) {
    const ParseCase cases[] = {
        {"calcMethodCH4", "1", 1},
        {"calcMethodCH4", "Метан по разности", 1},
        {"calcMethodCH4", "по разности", 1},
        {"calcMethodCH4", "МЕТАН ПО АНАЛИЗУ", 0},
        {"calcMethodCH4", " 0 ", 0},
        {"calcMethodCH4", "2", std::nullopt, "0 \"Метан по анализу\", 1 \"Метан по разности\""},
        {"calcMethodCH4", "метан", std::nullopt, "allowed: 0 \"Метан по анализу\""},
        {"calcMethodCH4", "", std::nullopt, "calcMethodCH4: \"\" is not allowed"},
        {"calcKindGas", "идеальный", 1},
        {"calcKindGas", "-1", std::nullopt, "1 \"Идеальный газ\""},
        {"calcConsist", "Компонентный", 0},
        {"calcConsist", "(°C)", 2},
        {"calcConsist", "Сn+", 1},
        {"calcConsist", "Компонентно-фракционный", std::nullopt,
         "2 \"Компонентно-фракционный (°C)\""},
        {"markUpStepsFractionTypes", "заданный", 1},
        {"roundResMethod", "п 15.8", 0},
        {"roundResMethod", "ГОСТ", 0},
        {"roundResMethod", "до заданного числа знаков", 1},
        // The temperatures by item index or by the temperature the list shows.
        {"indexCombustT", "3", 3},
        {"indexCombustT", "25", 3},
        {"indexCombustT", "15", 1},
        {"indexCombustT", "0", 0},
        {"indexCombustT", "5", std::nullopt, "3 \"25\""},
        {"indexCombustT", "4", std::nullopt, "0 \"0\", 1 \"15\", 2 \"20\", 3 \"25\""},
        {"indexMeasurT", "20", 2},
        {"indexMeasurT", "25", std::nullopt, "0 \"0\", 1 \"15\", 2 \"20\""},
        {"indexMeasurT", "3", std::nullopt, "2 \"20\""},
        {"qtyNumAfterDot", "5", 5},
        {"qtyNumAfterDot", " 7 ", 7},
        {"qtyNumAfterDot", "0", 0},
        {"qtyNumAfterDot", "2147483647", 2147483647},
        {"qtyNumAfterDot", "2147483648", std::nullopt, "a whole number from 0 to 2147483647"},
        {"qtyNumAfterDot", "-1", std::nullopt, "a whole number from 0"},
        {"qtyNumAfterDot", "1.5", std::nullopt, "a whole number from 0"},
        {"qtyNumAfterDot", "пять", std::nullopt, "qtyNumAfterDot: \"пять\" is not allowed"},
        {"markUpStep", "20", 20},
        {"qtyNumAfterDotRes", "", std::nullopt, "a whole number"},
        {"EnChrmStdList", "0", 0},
        {"EnChrmStdList", "нет", 0},
        {"EnChrmStdList", "Да", 1},
        {"EnChrmStdList", "2", std::nullopt, "0 \"нет\", 1 \"да\""},
        {"EnGradBaloon", "1", 1},
    };
    for (const ParseCase& c : cases) {
        const SettingEntry* e = findSetting(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        std::string problem;
        const auto value = parseSettingValue(*e, c.typed, problem);
        if (c.number) {
            // The problem text is printed when an accepted row fails to parse, to show why it was
            // refused.
            ASSERT_TRUE(value.has_value()) << c.name << "=" << c.typed << ": " << problem;
            EXPECT_EQ(value->number, *c.number) << c.name << "=" << c.typed;
        } else {
            EXPECT_FALSE(value.has_value()) << c.name << "=" << c.typed;
            EXPECT_NE(problem.find(c.inProblem), std::string::npos)
                << c.name << "=" << c.typed << ": " << problem;
        }
    }
}

// Text settings are kept exactly as typed, with no trimming, and may be empty. The limit is 127
// characters, not bytes: 127 Cyrillic letters pass although each takes two bytes in UTF-8, while
// 128 of them, or 128 ASCII letters, are refused.
TEST(SettingsCatalogue, TextsAreKeptWholeUpToWhatTheProfileGivesBack) {
    const SettingEntry& e = *findSetting("numDevice");
    std::string problem;
    const std::string cyrillic127 = [] {
        std::string s;
        for (int i = 0; i < 127; ++i)
            s += "Б";
        return s;
    }();
    for (const std::string& typed :
         {std::string("17-Б"), std::string(" 3 "), std::string(), cyrillic127}) {
        // problem is reused across calls, so only the text left by the last refusal is inspected.
        const auto value = parseSettingValue(e, typed, problem);
        ASSERT_TRUE(value.has_value()) << typed;
        EXPECT_EQ(value->text, typed);
    }
    EXPECT_FALSE(parseSettingValue(e, cyrillic127 + "Б", problem).has_value());
    EXPECT_NE(problem.find("at most 127 characters"), std::string::npos) << problem;
    EXPECT_FALSE(parseSettingValue(e, std::string(128, 'x'), problem).has_value());
}

// choiceCaption gives the whole caption for a stored value and an empty string for a value with no
// choice; allowedValues lists every choice as its value and its quoted caption, separated by
// commas.
TEST(SettingsCatalogue, ChoiceCaptionsAreTheDialogs) {
    const SettingEntry& consist = *findSetting("calcConsist");
    EXPECT_EQ(choiceCaption(consist, 1), "Компонентно-фракционный (Сn+)");
    EXPECT_EQ(choiceCaption(consist, 3), "");
    EXPECT_EQ(choiceCaption(*findSetting("indexMeasurT"), 2), "20");
    EXPECT_EQ(allowedValues(*findSetting("calcKindGas")),
              "0 \"Реальный газ\", 1 \"Идеальный газ\"");
}

}  // namespace
}  // namespace vetra
