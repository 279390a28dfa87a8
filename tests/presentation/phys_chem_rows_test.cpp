// The sixteen presented parameters: which slot each kind of gas shows, the acceptance mark and the
// rule that a mean that is not positive shows no value. The names and their order are checked by
// the golden runs.
#include "vetra/presentation/phys_chem_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "vetra/platform/absent.h"

namespace vetra::presentation {
namespace {

using P = PhysChemParam;

// The members of the pairs that belong to the ideal gas, and those of the real gas, as the
// parameter slots are declared; the calorific values per mole and per mass are the same for both
// and belong to neither.
const std::set<int> kIdealOnly = {
    P::kDIdeal,  P::kRhoIdeal,       P::kHsVolIdeal,     P::kWsIdeal,     P::kHiVolIdeal,
    P::kWiIdeal, P::kHsVolKcalIdeal, P::kHiVolKcalIdeal, P::kWsKcalIdeal, P::kWiKcalIdeal};
const std::set<int> kRealOnly = {
    P::kDReal,  P::kRhoReal,       P::kHsVolReal,     P::kWsReal,     P::kHiVolReal,
    P::kWiReal, P::kHsVolKcalReal, P::kHiVolKcalReal, P::kWsKcalReal, P::kWiKcalReal};

TEST(PhysChemRows, EachKindOfGasShowsItsOwnMembersOnceEach) {
    const struct {
        GasKind kind;
        const std::set<int>& foreign;
        const char* note;
    } kinds[] = {
        {GasKind::Real, kIdealOnly, "real gas"},
        {GasKind::Ideal, kRealOnly, "ideal gas"},
        // A stored kind outside the list shows the ideal gas, as the panel header does.
        {static_cast<GasKind>(5), kRealOnly, "unknown kind"},
    };
    for (const auto& k : kinds) {
        std::set<int> shown;
        for (int row = 1; row <= kPhysChemRowCount; ++row) {
            const int slot = slotFor(row, k.kind);
            EXPECT_EQ(k.foreign.count(slot), 0u) << k.note << ", row " << row;
            EXPECT_TRUE(shown.insert(slot).second) << k.note << ", row " << row << " repeats";
        }
    }
}

TEST(PhysChemRows, BothKindsTogetherShowEveryParameter) {
    std::set<int> shown;
    for (int row = 1; row <= kPhysChemRowCount; ++row) {
        const int real = slotFor(row, GasKind::Real);
        const int ideal = slotFor(row, GasKind::Ideal);
        shown.insert({real, ideal});
        // A row shows the two members of one pair, which are declared side by side.
        if (real != ideal) {
            EXPECT_EQ(std::abs(real - ideal), 1) << "row " << row;
        }
    }
    EXPECT_EQ(static_cast<int>(shown.size()), P::kSlotCount);
}

TEST(PhysChemRows, NamesAreDistinctAndAMarkNeedsItsRange) {
    std::set<std::string> names;
    for (const PhysChemRow& row : kPhysChemRows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // The mark compares the range with R, so a row with a mark shows both.
        if (row.presentsAcceptance) {
            EXPECT_TRUE(row.presentsStats) << row.name;
        }
    }
}

// Keys are what other programs look parameters up by: ASCII identifiers, one per row.
TEST(PhysChemRows, KeysAreDistinctAsciiIdentifiers) {
    std::set<std::string> keys;
    for (const PhysChemRow& row : kPhysChemRows) {
        const std::string key = row.key;
        EXPECT_TRUE(keys.insert(key).second) << key;
        ASSERT_FALSE(key.empty()) << row.name;
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(key[0]))) << key;
        for (const char c : key)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
    }
}

// The ASCII unit says what the name says after its comma; a name without one is dimensionless.
TEST(PhysChemRows, UnitsAreThoseOfTheNames) {
    const struct {
        std::string nameEnding;
        std::string unit;
    } units[] = {
        {", кДж/моль", "kJ/mol"}, {", МДж/кг", "MJ/kg"}, {", МДж/м3", "MJ/m3"},
        {", ккал/м3", "kcal/m3"}, {", кг/м3", "kg/m3"},  {", кг/кмоль", "kg/kmol"},
    };
    for (const PhysChemRow& row : kPhysChemRows) {
        const std::string name = row.name;
        std::string expected = "1";
        for (const auto& u : units) {
            if (name.ends_with(u.nameEnding))
                expected = u.unit;
        }
        EXPECT_EQ(row.unit, expected) << name;
    }
}

TEST(PhysChemRows, RowOutsideTheTableHasNoSlot) {
    EXPECT_EQ(-1, slotFor(0, GasKind::Real));
    EXPECT_EQ(-1, slotFor(17, GasKind::Ideal));
    EXPECT_EQ(-1, slotFor(-3, GasKind::Real));
}

struct MarkCase {
    double range;
    double R;
    const char* mark;
    const char* note;
};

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

TEST(PhysChemRows, OnlyPositiveMeansHaveAValue) {
    EXPECT_TRUE(hasValue(923.9));
    EXPECT_TRUE(hasValue(1e-300));
    EXPECT_FALSE(hasValue(0));
    EXPECT_FALSE(hasValue(-0.5));
    EXPECT_FALSE(hasValue(kAbsentDouble));
}

}  // namespace
}  // namespace vetra::presentation
