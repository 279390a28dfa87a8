// One rule for a peak that meets an entry of its name in the calibration, the analysis and the
// standard sample: an empty slot takes it; a component marked twice in one set keeps the peak of
// the detector that suits its concentration, and only a hydrocarbon with a known concentration
// switches at all.
#include "vetra/calc/peak_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "problem_codes.h"
#include "vetra/calc/components_db.h"
#include "vetra/platform/absent.h"

namespace vetra {
namespace {

using testing::Codes;
using testing::problemsOf;

// The smallest entry the rule works on: a name, a record, a channel and slots that hold a peak.
struct TestSlot {
    const Peak* peak = nullptr;
};
struct TestEntry {
    std::string name;
    const ComponentRecord* component = nullptr;
    int32_t channel = -1;
    std::vector<TestSlot> slots;
};

enum class Record { None, NonHydrocarbon, CarbonZero, Hydrocarbon };

ComponentRecord record(Record kind) {
    ComponentRecord r;
    r.name = "Пропан";
    r.carbon = kind == Record::Hydrocarbon ? 3 : kind == Record::CarbonZero ? 0 : -1;
    return r;
}

TEST(PeakSlots, PeakForAnEntryOfItsName) {
    struct Case {
        const char* note;
        bool slotFilled;
        Record record;
        std::optional<double> concMolPct;
        Detector detector;
        bool taken;
    };
    const std::optional<double> unknown;
    const Case cases[] = {
        {"an empty slot takes any peak", false, Record::None, unknown, Detector::NotSet, true},
        {"an empty slot, hydrocarbon on the other detector", false, Record::Hydrocarbon, 5.0,
         Detector::Fid, true},
        {"above 1 mol %: the TCD peak replaces", true, Record::Hydrocarbon, 1.5, Detector::Tcd,
         true},
        {"above 1 mol %: an FID peak does not", true, Record::Hydrocarbon, 1.5, Detector::Fid,
         false},
        {"at exactly 1 mol % the FID suits", true, Record::Hydrocarbon, 1.0, Detector::Fid, true},
        {"at exactly 1 mol % the TCD does not", true, Record::Hydrocarbon, 1.0, Detector::Tcd,
         false},
        {"below 1 mol %: the FID peak replaces", true, Record::Hydrocarbon, 0.5, Detector::Fid,
         true},
        {"an absent concentration value counts as low", true, Record::Hydrocarbon, kAbsentDouble,
         Detector::Fid, true},
        {"unknown concentration: the first peak stays", true, Record::Hydrocarbon, unknown,
         Detector::Fid, false},
        {"not a hydrocarbon: the first peak stays", true, Record::NonHydrocarbon, 0.5,
         Detector::Fid, false},
        {"carbon number 0 is no hydrocarbon", true, Record::CarbonZero, 0.5, Detector::Fid, false},
        {"no table record: the first peak stays", true, Record::None, 5.0, Detector::Tcd, false},
        {"a peak without detector type never suits", true, Record::Hydrocarbon, 0.5,
         Detector::NotSet, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        const ComponentRecord component = record(row.record);
        Peak first;
        first.channel = 0;
        Peak second;
        second.channel = 1;
        second.detector = row.detector;

        TestEntry entry;
        entry.name = "Пропан";
        entry.component = row.record == Record::None ? nullptr : &component;
        entry.channel = 7;  // what an earlier peak left
        entry.slots.resize(2);
        if (row.slotFilled)
            entry.slots[1].peak = &first;

        ProblemList problems;
        int fills = 0;
        addPeakToEntry(entry, 1, second, row.concMolPct, ProblemCode::MarkedTwiceInAnalysis,
                       problems, [&] {
                           ++fills;
                           entry.slots[1].peak = &second;
                       });

        EXPECT_EQ(fills, row.taken ? 1 : 0);
        EXPECT_EQ(entry.slots[1].peak, row.taken ? &second : (row.slotFilled ? &first : nullptr));
        EXPECT_EQ(entry.channel, row.taken ? 1 : 7);
        EXPECT_EQ(entry.slots[0].peak, nullptr);  // other sets untouched
        // Marked twice is reported whether or not the second peak wins, under the given code.
        EXPECT_EQ(problemsOf(problems, "Пропан"),
                  row.slotFilled ? Codes{ProblemCode::MarkedTwiceInAnalysis} : Codes{});
    }
}

TEST(PeakSlots, EntriesAreFoundByExactName) {
    std::vector<TestEntry> entries(3);
    entries[0].name = "Метан";
    entries[1].name = "метан";
    entries[2].name = "Метан";
    struct Case {
        const char* name;
        const TestEntry* expected;
        const char* note;
    };
    const Case cases[] = {
        {"Метан", &entries[0], "the first of equal names"},
        {"метан", &entries[1], "letter case counts"},
        {"МЕТАН", nullptr, "no entry of that spelling"},
        {"Метан ", nullptr, "no trimming"},
        {"", nullptr, "empty name"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.note);
        EXPECT_EQ(findByName(entries, row.name), row.expected);
    }
}

}  // namespace
}  // namespace vetra
