// The names the calculation recognises components by: methane among the peaks (letter case
// ignored), the marks of the composition (exact own names) and the normal alkanes (the "н-" mark
// at the start of a cylinder name, anywhere in a component's own name).
#include "vetra/calc/component_names.h"

#include <gtest/gtest.h>

#include <string>

#include "component_record.h"
#include "vetra/calc/components_db.h"

namespace vetra {
namespace {

using testing::componentRecord;

TEST(ComponentNames, MethanePeakNames) {
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"Метан", true},   {"метан", true},    {"МЕТАН", true},
        {"мЕтАн", true},   {"Метанол", false}, {" Метан", false},
        {"Метан ", false}, {"Methane", false}, {"", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isMethanePeakName(row.name), row.expected);
    }
}

// The record methane's peaks find goes by the peak-name column, not by the own name.
TEST(ComponentNames, MethaneRecordByPeakName) {
    ComponentsDb db;
    db.records().push_back(componentRecord(0, "Азот", -1));
    ComponentRecord ownNameOnly = componentRecord(1, "Метан", 1);
    ownNameOnly.peakName = "CH4";
    db.records().push_back(ownNameOnly);
    EXPECT_EQ(findMethaneRecord(db), nullptr);

    db.records().push_back(componentRecord(2, "метан", 1));
    db.records().push_back(componentRecord(3, "Метан", 1));
    ASSERT_NE(findMethaneRecord(db), nullptr);
    EXPECT_EQ(findMethaneRecord(db)->id, 2);  // the first, in any letter case
}

TEST(ComponentNames, CompositionMarksCompareOwnNamesExactly) {
    struct Case {
        const char* name;
        CompositionMark expected;
    };
    const Case cases[] = {
        {"Метан", CompositionMark::Methane},
        {"метан", CompositionMark::None},
        {"н-Пентан", CompositionMark::NormalPentane},
        {"Н-Пентан", CompositionMark::None},
        {"и-Пентан", CompositionMark::None},
        {"Циклопентан", CompositionMark::Cyclopentane},
        {"циклопентан", CompositionMark::None},
        {"Этан", CompositionMark::None},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ComponentRecord r = componentRecord(0, row.name, 1);
        r.peakName = "Метан";  // the peak name plays no part
        EXPECT_EQ(compositionMark(r), row.expected);
    }
}

TEST(ComponentNames, NormalAlkaneMark) {
    struct Case {
        const char* name;
        bool cylinder;  // isNormalAlkaneCylinderName
        bool ownName;   // carriesNormalMark
        const char* note;
    };
    const Case cases[] = {
        {"н-Гексан", true, true, "a normal alkane"},
        {"Н-Гексан", false, false, "upper-case mark: neither"},
        {"и-Бутан", false, false, "an iso-alkane"},
        {"Гексен-1", false, true, "the mark inside a name counts for the own name only"},
        {"Циклогексан", false, false, "no mark"},
        {"н-", true, true, "the mark alone"},
        {"", false, false, "empty"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.note);
        EXPECT_EQ(isNormalAlkaneCylinderName(row.name), row.cylinder);
        EXPECT_EQ(carriesNormalMark(row.name), row.ownName);
    }
}

}  // namespace
}  // namespace vetra
