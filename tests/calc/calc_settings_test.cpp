// Calculation settings kept in a settings store.
#include "vetra/calc/calc_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

// The two sections of the record.
const std::string kSettingsKey = "settings";
// Section holding the additional-component list, one text value per key: name_i, conc_i and U_i
// for consecutive indexes i from 0.
const std::string kAddCompsKey = "add_comps";

// The store's values by their full path "<section>/<key>".
class StoredValues {
public:
    // Keeps only a reference to the fixture's store, so a StoredValues must not outlive it;
    // store() builds a fresh one for each check.
    explicit StoredValues(MemorySettingsStore& store) : store_(store) {}
    std::optional<std::string> getString(const std::string& path) const {
        const auto it = store_.values().find(path);
        // Returns nullopt both for a missing path and for a value held under another type. A
        // number written as an integer where text is expected then fails the comparison instead of
        // throwing from std::get.
        if (it == store_.values().end() || !std::holds_alternative<std::string>(it->second))
            return std::nullopt;
        return std::get<std::string>(it->second);
    }
    std::optional<int32_t> getInt(const std::string& path) const {
        const auto it = store_.values().find(path);
        // Likewise, text such as "5" at an integer key reads as nullopt, so the round-trip test
        // proves the integer fields are kept as integers.
        if (it == store_.values().end() || !std::holds_alternative<int32_t>(it->second))
            return std::nullopt;
        return std::get<int32_t>(it->second);
    }
    struct Entry {
        std::string path;
        std::string textValue;
    };
    // Text values below a section, ordered by path.
    std::vector<Entry> list(const std::string& section) const {
        std::vector<Entry> entries;
        for (const auto& [path, value] : store_.values()) {
            // rfind(prefix, 0) == 0 is a starts-with test. The trailing "/" keeps a longer section
            // name that begins with the same letters out of the result.
            if (path.rfind(section + "/", 0) == 0 && std::holds_alternative<std::string>(value))
                entries.push_back({path, std::get<std::string>(value)});
        }
        // Entries come in the store's iteration order. The removal test expects "U_0" before
        // "conc_0" before "name_0", which is byte order: upper-case letters sort before lower-case
        // ones.
        return entries;
    }
    // Deletes by section name. The numeric-parse test relies on this to clear every key the
    // previous case left behind.
    void remove(const std::string& section) { store_.deleteKey(section); }

private:
    MemorySettingsStore& store_;
};

class SettingsProfileTest : public ::testing::Test {
protected:
    StoredValues store() { return StoredValues(memory); }
    void storeText(const std::string& section, const std::string& key, const std::string& value) {
        memory.setString(section, key, value);
    }
    // Qualified as vetra:: because the member of the same name would otherwise hide the free
    // function inside the class.
    void loadSettings(CalcSettings& s) { vetra::loadSettings(memory, s); }
    void saveSettings(const CalcSettings& s) { vetra::saveSettings(memory, s); }

    // One store per test, so every test starts from an empty profile.
    MemorySettingsStore memory;
};

// The integer fields, with their default after a load from an empty profile and a stored value
// that differs from it.
struct IntField {
    // Key under the "settings" section.
    const char* key;
    int32_t defaultAfterLoad;
    // For every row this differs from defaultAfterLoad, so a check can tell a loaded default from
    // a leftover or stored value.
    int32_t stored;
    // Captureless lambdas convert to these function pointers. Enum fields are cast through int32_t
    // so one table serves plain integers and enums alike.
    int32_t (*get)(const CalcSettings&);
    void (*set)(CalcSettings&, int32_t);
    // Printed with a failing check to say what the stored value means.
    const char* note;
};

// Some stored values lie outside their meaning on purpose: 7 for calcConsist and -4 for
// markUpStep. The tests expect them to come back unchanged, not clamped.
const IntField kIntFields[] = {
    {"qtyNumAfterDot", 3, 5, [](const CalcSettings& s) { return s.qtyNumAfterDot; },
     [](CalcSettings& s, int32_t v) { s.qtyNumAfterDot = v; }, "decimals of intermediate values"},
    {"calcKindGas", 0, 1, [](const CalcSettings& s) { return static_cast<int32_t>(s.calcKindGas); },
     [](CalcSettings& s, int32_t v) { s.calcKindGas = static_cast<GasKind>(v); }, "ideal gas"},
    {"calcConsist", 0, 7, [](const CalcSettings& s) { return static_cast<int32_t>(s.calcConsist); },
     [](CalcSettings& s, int32_t v) { s.calcConsist = static_cast<Consist>(v); },
     "outside the list: kept as stored, its user skips the parameters"},
    {"calcMethodCH4", 0, 1,
     [](const CalcSettings& s) { return static_cast<int32_t>(s.calcMethodCH4); },
     [](CalcSettings& s, int32_t v) { s.calcMethodCH4 = static_cast<MethaneMethod>(v); },
     "methane by difference"},
    {"markUpStepsFractionTypes", 0, 1,
     [](const CalcSettings& s) { return static_cast<int32_t>(s.markUpStepsFractionTypes); },
     [](CalcSettings& s, int32_t v) {
         s.markUpStepsFractionTypes = static_cast<FractionMarking>(v);
     },
     "given step"},
    {"markUpStep", 0, -4, [](const CalcSettings& s) { return s.markUpStep; },
     [](CalcSettings& s, int32_t v) { s.markUpStep = v; },
     "below 1: kept, counts as 10 where used"},
    {"roundResMethod", 0, 1,
     [](const CalcSettings& s) { return static_cast<int32_t>(s.roundResMethod); },
     [](CalcSettings& s, int32_t v) { s.roundResMethod = static_cast<RoundMethod>(v); },
     "given number of decimals"},
    {"qtyNumAfterDotRes", 3, 4, [](const CalcSettings& s) { return s.qtyNumAfterDotRes; },
     [](CalcSettings& s, int32_t v) { s.qtyNumAfterDotRes = v; }, "decimals of results"},
    {"indexCombustT", 3, 1, [](const CalcSettings& s) { return s.indexCombustT; },
     [](CalcSettings& s, int32_t v) { s.indexCombustT = v; }, "absent means 25 °C; 1 is 15 °C"},
    {"indexMeasurT", 2, 0, [](const CalcSettings& s) { return s.indexMeasurT; },
     [](CalcSettings& s, int32_t v) { s.indexMeasurT = v; }, "absent means 20 °C; 0 is 0 °C"},
};

TEST(SettingsRecord, ModuleLoadDefaultsBeforeAnyRead) {
    const CalcSettings s;
    EXPECT_EQ(s.numDevice, "0");
    EXPECT_EQ(s.qtyNumAfterDot, 3);
    EXPECT_EQ(s.qtyNumAfterDotRes, 3);
    EXPECT_EQ(s.roundResMethod, RoundMethod::Clause158);
    // The reference temperatures hold 0 until the first read gives them 25 °C and 20 °C.
    EXPECT_EQ(s.indexCombustT, 0);
    EXPECT_EQ(s.indexMeasurT, 0);
    EXPECT_TRUE(s.addComps.empty());
    // Ids start at 0, so the first two addComponent calls take ids 0 and 1.
    EXPECT_EQ(s.nextAddCompId, 0);
}

// A load from an empty profile overwrites every field with its default and empties addComps
// instead of keeping what the record already held.
TEST_F(SettingsProfileTest, FirstStartReadsTheDefaults) {
    // A record full of other values, so that every default is seen to come from the load.
    CalcSettings s;
    s.numDevice = "17";
    for (const IntField& f : kIntFields)
        f.set(s, f.stored);
    s.addComponent().name = "Гелий";

    loadSettings(s);

    EXPECT_EQ(s.numDevice, "0");
    for (const IntField& f : kIntFields)
        EXPECT_EQ(f.get(s), f.defaultAfterLoad) << f.key;
    EXPECT_TRUE(s.addComps.empty());
}

TEST_F(SettingsProfileTest, EveryValueIsStoredUnderItsKeyAndReadBack) {
    CalcSettings saved;
    // Non-ASCII text checks that the device name survives the store byte for byte.
    saved.numDevice = "ХРОМ-5000 №12";
    for (const IntField& f : kIntFields)
        f.set(saved, f.stored);
    saveSettings(saved);

    EXPECT_EQ(store().getString(kSettingsKey + "/numDevice"), "ХРОМ-5000 №12");
    for (const IntField& f : kIntFields)
        EXPECT_EQ(store().getInt(kSettingsKey + "/" + f.key), f.stored) << f.key << ": " << f.note;

    CalcSettings loaded;
    loadSettings(loaded);
    EXPECT_EQ(loaded.numDevice, "ХРОМ-5000 №12");
    for (const IntField& f : kIntFields)
        EXPECT_EQ(f.get(loaded), f.stored) << f.key << ": " << f.note;
}

// Doubles are kept as text with eight decimals and a point. For example, 0.015 becomes
// "0.01500000" and 0.123456789 rounds to "0.12345679".
TEST_F(SettingsProfileTest, AdditionalComponentsAreStoredWithEightDecimalsAndAPoint) {
    CalcSettings saved;
    AdditionalComponent& helium = saved.addComponent();
    helium.name = "Гелий";
    helium.conc = 0.015;
    helium.U = 0.002;
    AdditionalComponent& hydrogen = saved.addComponent();
    hydrogen.name = "Водород";
    hydrogen.conc = 0.3;
    hydrogen.U = 0.123456789;  // the ninth decimal is rounded away
    saveSettings(saved);

    const struct {
        const char* key;
        const char* text;
    } stored[] = {
        {"name_0", "Гелий"},   {"conc_0", "0.01500000"}, {"U_0", "0.00200000"},
        {"name_1", "Водород"}, {"conc_1", "0.30000000"}, {"U_1", "0.12345679"},
    };
    for (const auto& row : stored)
        EXPECT_EQ(store().getString(kAddCompsKey + "/" + row.key), row.text) << row.key;

    CalcSettings loaded;
    loadSettings(loaded);
    ASSERT_EQ(loaded.addComps.size(), 2u);
    EXPECT_EQ(loaded.addComps[0].name, "Гелий");
    EXPECT_DOUBLE_EQ(loaded.addComps[0].conc, 0.015);
    EXPECT_DOUBLE_EQ(loaded.addComps[0].U, 0.002);
    EXPECT_EQ(loaded.addComps[1].name, "Водород");
    EXPECT_DOUBLE_EQ(loaded.addComps[1].conc, 0.3);
    // The loaded value is the rounded text, not the value that was saved.
    EXPECT_DOUBLE_EQ(loaded.addComps[1].U, 0.12345679);
}

TEST_F(SettingsProfileTest, RemovingTheFirstOfTwoComponentsLeavesOnlyIndexZero) {
    CalcSettings s;
    AdditionalComponent& first = s.addComponent();
    first.name = "Гелий";
    first.conc = 0.015;
    first.U = 0.002;
    AdditionalComponent& second = s.addComponent();
    second.name = "Водород";
    second.conc = 0.25;
    second.U = 0.01;
    saveSettings(s);

    s.addComps.erase(s.addComps.begin());
    // The second save must renumber the remaining component to index 0 and delete the index-1 keys
    // left by the first save.
    saveSettings(s);

    const std::vector<StoredValues::Entry> left = store().list(kAddCompsKey);
    const struct {
        std::string path;
        const char* text;
    } expected[] = {
        {kAddCompsKey + "/U_0", "0.01000000"},
        {kAddCompsKey + "/conc_0", "0.25000000"},
        {kAddCompsKey + "/name_0", "Водород"},
    };
    // Exactly three entries: name_1, conc_1 and U_1 from the first save must be gone.
    ASSERT_EQ(left.size(), std::size(expected));
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].path, expected[i].path);
        EXPECT_EQ(left[i].textValue, expected[i].text) << expected[i].path;
    }

    CalcSettings loaded;
    loadSettings(loaded);
    ASSERT_EQ(loaded.addComps.size(), 1u);
    EXPECT_EQ(loaded.addComps[0].name, "Водород");
}

// Only the leading numeric part counts: "12,5" reads 12 because the comma stops the number, and
// text without a number reads 0.
TEST_F(SettingsProfileTest, NumbersReadTheirLeadingNumericPart) {
    const struct {
        const char* stored;  // nullptr: the key is missing
        double expected;
        const char* note;
    } cases[] = {
        {"abc", 0.0, "no number at all"},
        {"", 0.0, "empty text"},
        {"1.25000000", 1.25, "as written"},
        {"  7.5 mol %", 7.5, "blanks before, text after"},
        {"12,5", 12.0, "a comma ends the number"},
        {"-0.25", -0.25, "negative"},
        {nullptr, 0.0, "missing key reads \"0.0\""},
    };
    for (const auto& c : cases) {
        // The fixture's store is shared by every case, so the section is cleared before each one.
        store().remove(kAddCompsKey);
        // A name is always present, so the list holds one component even when conc_0 and U_0 are
        // missing.
        storeText(kAddCompsKey, "name_0", "Азот");
        if (c.stored != nullptr) {
            storeText(kAddCompsKey, "conc_0", c.stored);
            storeText(kAddCompsKey, "U_0", c.stored);
        }
        CalcSettings s;
        loadSettings(s);
        ASSERT_EQ(s.addComps.size(), 1u) << c.note;
        EXPECT_DOUBLE_EQ(s.addComps[0].conc, c.expected) << c.note;
        EXPECT_DOUBLE_EQ(s.addComps[0].U, c.expected) << c.note;
    }
}

TEST_F(SettingsProfileTest, ANameOfDashEndsTheList) {
    storeText(kAddCompsKey, "name_0", "Гелий");
    // A name of "-" stops reading even though conc_1 and name_2 exist.
    storeText(kAddCompsKey, "name_1", "-");
    storeText(kAddCompsKey, "conc_1", "5.0");
    storeText(kAddCompsKey, "name_2", "Водород");
    CalcSettings s;
    loadSettings(s);
    ASSERT_EQ(s.addComps.size(), 1u);
    EXPECT_EQ(s.addComps[0].name, "Гелий");
}

TEST_F(SettingsProfileTest, AGapInTheIndexesEndsTheList) {
    storeText(kAddCompsKey, "name_0", "Гелий");
    // The loader reads indexes 0, 1, 2… in turn and stops at the first missing name_i, so name_2
    // is never reached.
    storeText(kAddCompsKey, "name_2", "Водород");
    CalcSettings s;
    loadSettings(s);
    ASSERT_EQ(s.addComps.size(), 1u);
    EXPECT_EQ(s.addComps[0].name, "Гелий");
}

TEST_F(SettingsProfileTest, EveryLoadGivesFreshIdsAndDropsUnsavedEntries) {
    CalcSettings s;
    s.addComponent().name = "Гелий";
    s.addComponent().name = "Водород";
    saveSettings(s);  // ids 0 and 1 used
    // Takes id 2 and is never saved, so the next load drops it.
    s.addComponent().name = "не сохранён";

    loadSettings(s);
    ASSERT_EQ(s.addComps.size(), 2u);
    // A load discards the in-memory list and numbers the entries from nextAddCompId, which it does
    // not reset. Trace: after three addComponent calls nextAddCompId is 3, so the loaded entries
    // get 3 and 4; the second load gives 5 and 6 and leaves 7.
    EXPECT_EQ(s.addComps[0].id, 3);
    EXPECT_EQ(s.addComps[1].id, 4);

    loadSettings(s);
    ASSERT_EQ(s.addComps.size(), 2u);
    EXPECT_EQ(s.addComps[0].id, 5);
    EXPECT_EQ(s.addComps[1].id, 6);
    EXPECT_EQ(s.nextAddCompId, 7);
}

// A store that refuses writes (a full disk, a write-protected profile): the caller learns that the
// settings were not kept.
TEST(SettingsSave, ARefusedWriteIsReported) {
    struct Refusing : MemorySettingsStore {
        // Only integer writes are refused. Since a save writes the integer fields, this is enough
        // to make saveSettings return false.
        bool setInt(std::string_view, std::string_view, int32_t) override { return false; }
    } refusing;
    EXPECT_FALSE(saveSettings(refusing, CalcSettings{}));
    MemorySettingsStore accepting;
    EXPECT_TRUE(saveSettings(accepting, CalcSettings{}));
}

}  // namespace
}  // namespace vetra
