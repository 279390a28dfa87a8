// The sixteen presented parameters: names, order, slot per kind of gas, which columns each row
// shows, the acceptance mark and the rule that a mean that is not positive shows no value.
#include "vetra/physchem/phys_chem_rows.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "vetra/platform/absent.h"

namespace vetra {
namespace {

// One expected row of the presentation table: its 1-based row number, its name, the slot it reads
// for a real and an ideal gas, and whether it shows the statistics and acceptance columns.
struct RowCase {
    int row;
    const char* name;
    int slotReal;
    int slotIdeal;
    bool stats;
    bool acceptance;
};

// The presentation table of the result panel and the report, row by row.
const RowCase kRows[] = {
    {1, "Высшая молярная теплота сгорания, кДж/моль", 6, 7, true, true},
    {2, "Низшая молярная теплота сгорания, кДж/моль", 14, 15, true, true},
    {3, "Высшая массовая теплота сгорания, МДж/кг", 8, 9, true, true},
    {4, "Низшая массовая теплота сгорания, МДж/кг", 16, 17, true, true},
    {5, "Высшая объёмная теплота сгорания, МДж/м3", 10, 11, true, true},
    {6, "Низшая объёмная теплота сгорания, МДж/м3", 18, 19, true, true},
    {7, "Высшая объёмная теплота сгорания, ккал/м3", 22, 23, true, true},
    {8, "Низшая объёмная теплота сгорания, ккал/м3", 24, 25, true, true},
    {9, "Число Воббе высшее, МДж/м3", 12, 13, true, true},
    {10, "Число Воббе низшее, МДж/м3", 20, 21, true, true},
    {11, "Число Воббе высшее, ккал/м3", 26, 27, true, true},
    {12, "Число Воббе низшее, ккал/м3", 28, 29, true, true},
    {13, "Плотность, кг/м3", 5, 4, true, true},
    {14, "Относительная плотность", 3, 2, true, true},
    {15, "Средняя молярная масса, кг/кмоль", 1, 1, true, false},
    {16, "Коэффициент сжимаемости", 0, 0, false, false},
};

TEST(PhysChemRows, NamesSlotsAndColumnsInPresentationOrder) {
    // Asserting the count first stops the test before kPhysChemRows is indexed past its end if the
    // two tables differ in length.
    ASSERT_EQ(static_cast<int>(std::size(kRows)), kPhysChemRowCount);
    for (const RowCase& c : kRows) {
        // Row numbers start at 1, so row 1 is kPhysChemRows[0].
        const PhysChemRow& row = kPhysChemRows[c.row - 1];
        EXPECT_EQ(std::string(c.name), row.name) << "row " << c.row;
        EXPECT_EQ(c.stats, row.presentsStats) << "row " << c.row;
        EXPECT_EQ(c.acceptance, row.presentsAcceptance) << "row " << c.row;
        EXPECT_EQ(c.slotReal, slotFor(c.row, GasKind::Real)) << "row " << c.row;
        EXPECT_EQ(c.slotIdeal, slotFor(c.row, GasKind::Ideal)) << "row " << c.row;
        // A stored kind outside the list shows the ideal gas, as the panel header does.
        EXPECT_EQ(c.slotIdeal, slotFor(c.row, static_cast<GasKind>(5))) << "row " << c.row;
    }
}

// slotFor answers -1 for row 0 and row 17, just past each end of the sixteen rows, and for a
// negative row.
TEST(PhysChemRows, RowOutsideTheTableHasNoSlot) {
    EXPECT_EQ(-1, slotFor(0, GasKind::Real));
    EXPECT_EQ(-1, slotFor(17, GasKind::Ideal));
    EXPECT_EQ(-1, slotFor(-3, GasKind::Real));
}

// Inputs to acceptanceMark, with the mark expected and a note naming the case for the failure
// message.
struct MarkCase {
    double range;
    double R;
    const char* mark;
    const char* note;
};

// The comparison is inclusive: a range of 0.2 against an R of 0.2 still gives "Да". Any range or R
// that is not positive, or has no value, gives "---".
const MarkCase kMarks[] = {
    {0.1, 0.2, "Да", "range below R"},
    {0.2, 0.2, "Да", "range equal to R"},
    {0.3, 0.2, "Нет", "range above R"},
    {0, 0.2, "---", "range 0 is not positive"},
    {0.1, 0, "---", "R 0 is not positive"},
    {-0.1, 0.2, "---", "negative range"},
    {kAbsentDouble, 0.2, "---", "range without value"},
    {0.1, kAbsentDouble, "---", "R without value"},
    {kAbsentDouble, kAbsentDouble, "---", "neither has a value"},
};

TEST(PhysChemRows, AcceptanceMark) {
    for (const MarkCase& c : kMarks)
        EXPECT_STREQ(c.mark, acceptanceMark(c.range, c.R)) << c.note;
}

// Only a strictly positive mean has a value, however small (1e-300). Zero, negative and absent
// means all show none.
TEST(PhysChemRows, OnlyPositiveMeansHaveAValue) {
    EXPECT_TRUE(hasValue(923.9));
    EXPECT_TRUE(hasValue(1e-300));
    EXPECT_FALSE(hasValue(0));
    EXPECT_FALSE(hasValue(-0.5));
    EXPECT_FALSE(hasValue(kAbsentDouble));
}

}  // namespace
}  // namespace vetra
