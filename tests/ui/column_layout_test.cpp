// Stored column layouts: layouts by column index of earlier versions are converted to column keys,
// and the new form is read back as written.
#include "vetra/ui/column_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vetra/platform/settings_store.h"
#include "vetra/presentation/result_tables.h"

namespace vetra {
namespace {

// The same section name that an index-keyed Grad layout was stored under.
constexpr const char* kSection = "TablesSettings\\Grad";

// An index-keyed record as earlier versions wrote it.
struct OldRecord {
    int32_t id;
    int32_t width;
    // Earlier versions stored visibility as an integer, where 1 means shown.
    int32_t visible;
};

struct Expected {
    const char* key;
    int32_t width;
    bool visible;
};

struct ConversionCase {
    const char* table;
    std::vector<OldRecord> stored;
    std::vector<Expected> expected;
    const char* note;
};

// Each old id is an index into legacyColumnOrder(table). For Grad, 0 is num, 2 is channel, 3 to 6
// are the three coefficients and their mean, 7 is range and 9 is ok. Record order and widths
// survive the conversion. An index outside the order, such as -4 or 10 for Grad, is dropped, and
// an unknown table drops everything.
const ConversionCase kCases[] = {
    {"Grad",
     {{0, 40, 1}, {1, 90, 0}},
     {{"num", 40, true}, {"name", 90, false}},
     "the golden run's layout: the name column hidden"},
    {"Grad",
     {{7, 100, 0}, {9, 50, 1}},
     {{"range", 100, false}, {"ok", 50, true}},
     "relative range hidden, the mark column"},
    {"Grad",
     {{3, 70, 1}, {4, 70, 1}, {5, 70, 1}, {6, 71, 1}},
     {{"k1", 70, true}, {"k2", 70, true}, {"k3", 70, true}, {"mean_k", 71, true}},
     "the coefficients and their mean"},
    {"Grad",
     {{-4, 99, 1}, {10, 80, 1}, {2, 45, 1}},
     {{"channel", 45, true}},
     "a negative index and one beyond the columns of that time are dropped"},
    {"AnalysisComps",
     {{2, 100, 1}, {3, 100, 0}, {6, 120, 1}},
     {{"c1", 100, true}, {"c2", 100, false}, {"diff", 120, true}},
     "the analysis tables had no channel column in the window"},
    {"CheckSTD",
     {{3, 100, 0}, {4, 100, 1}},
     {{"mean", 100, false}, {"passport", 100, true}},
     "the standard sample's mean and certified concentration"},
    {"PhysChemicalIndicators",
     {{1, 300, 1}, {4, 0, 1}},
     {{"parameter", 300, true}, {"limit", 0, true}},
     "a visible column stored with width 0 stays so"},
    {"AssayList", {{5, 135, 0}}, {{"height", 135, false}}, "the peaks panel"},
    {"MixtureList", {{3, 210, 1}}, {{"u", 210, true}}, "the mixture panel"},
    {"NoSuchTable", {{0, 40, 1}}, {}, "a table that never had an index-keyed layout"},
};

// Writes the old form: a record count under qtyCols, then three integers per record under keys
// prefixed with the record's position and an underscore.
void storeOld(SettingsStore& store, const std::string& section,
              const std::vector<OldRecord>& records) {
    store.setInt(section, "qtyCols", static_cast<int32_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string n = std::to_string(i) + "_";
        store.setInt(section, n + "id", records[i].id);
        store.setInt(section, n + "width", records[i].width);
        store.setInt(section, n + "visible", records[i].visible);
    }
}

TEST(ColumnLayout, IndexKeyedLayoutsAreConvertedToKeys) {
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.note);
        MemorySettingsStore store;
        const std::string section = std::string("TablesSettings\\") + c.table;
        storeOld(store, section, c.stored);
        const StoredColumnLayout layout =
            loadColumnLayout(store, section, legacyColumnOrder(c.table));
        // Every old-form section reports a conversion, even when no record survives it, as in the
        // NoSuchTable case.
        EXPECT_TRUE(layout.converted);
        ASSERT_EQ(layout.columns.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(layout.columns[i].key, c.expected[i].key) << "record " << i;
            EXPECT_EQ(layout.columns[i].width, c.expected[i].width) << "record " << i;
            EXPECT_EQ(layout.columns[i].visible, c.expected[i].visible) << "record " << i;
        }
    }
}

TEST(ColumnLayout, SavedLayoutIsReadBackByKeyWithoutConversion) {
    MemorySettingsStore store;
    storeOld(store, kSection, {{0, 40, 1}, {7, 100, 0}});
    const StoredColumnLayout old = loadColumnLayout(store, kSection, legacyColumnOrder("Grad"));
    // Saving writes the key form and replaces the whole section, so no old id key is left behind.
    saveColumnLayout(store, kSection, old.columns);
    // Only the new fields remain: the section was replaced.
    EXPECT_EQ(store.getInt(kSection, "0_id", -99), -99);
    EXPECT_EQ(store.getString(kSection, "1_key", ""), "range");

    const StoredColumnLayout again = loadColumnLayout(store, kSection, legacyColumnOrder("Grad"));
    // A section in the key form is read as it is and is not reported as converted.
    EXPECT_FALSE(again.converted);
    ASSERT_EQ(again.columns.size(), 2u);
    EXPECT_EQ(again.columns[0].key, "num");
    EXPECT_EQ(again.columns[0].width, 40);
    EXPECT_TRUE(again.columns[0].visible);
    EXPECT_EQ(again.columns[1].key, "range");
    EXPECT_EQ(again.columns[1].width, 100);
    EXPECT_FALSE(again.columns[1].visible);
}

// With no qtyCols stored, the layout is empty and is not marked converted.
TEST(ColumnLayout, NothingStoredGivesAnEmptyLayout) {
    MemorySettingsStore store;
    const StoredColumnLayout layout = loadColumnLayout(store, kSection, legacyColumnOrder("Grad"));
    EXPECT_TRUE(layout.columns.empty());
    EXPECT_FALSE(layout.converted);
}

// A damaged count (the profile says two thousand million records) reads a bounded number of
// records, not one per count.
TEST(ColumnLayout, AnAbsurdCountReadsABoundedLayout) {
    // Only record 0 exists, but qtyCols claims two thousand million. The loader must stop at no
    // more than 1024 records and still keep the one real record.
    MemorySettingsStore store;
    store.setInt(kSection, "qtyCols", 2000000000);
    store.setString(kSection, "0_key", "num");
    const StoredColumnLayout layout = loadColumnLayout(store, kSection, legacyColumnOrder("Grad"));
    ASSERT_FALSE(layout.columns.empty());
    EXPECT_EQ(layout.columns[0].key, "num");
    EXPECT_LE(layout.columns.size(), 1024u);
}

// The index order of old layouts is history; the keys it names must still be columns of the
// tables, or a converted record would describe no column.
TEST(ColumnLayout, LegacyOrderNamesColumnsOfTheTables) {
    // For every panel, the legacy order must be non-empty, and each key in it must be one of that
    // panel's column keys.
    for (const presentation::PanelLayout& panel : presentation::panelLayouts()) {
        SCOPED_TRACE(panel.name);
        const auto legacy = legacyColumnOrder(panel.name);
        EXPECT_FALSE(legacy.empty());
        for (std::string_view key : legacy) {
            bool found = false;
            for (const presentation::Column& c : panel.columns)
                found = found || c.key == key;
            EXPECT_TRUE(found) << key;
        }
    }
}

}  // namespace
}  // namespace vetra
