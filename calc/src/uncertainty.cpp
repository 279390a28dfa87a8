// Expanded uncertainty of a molar concentration by table 3 of GOST R 57975.1-2017: U = a x + b
// in mol %, with a and b fixed per concentration interval, one row of intervals per group of
// components. The calibration bounds its coefficients with it, the analysis reports it and checks
// the discrepancy of clause 13.11, the standard-sample check accepts or rejects with it.
#include "vetra/calc/uncertainty.h"

#include <optional>
#include <string_view>

namespace vetra {
namespace {

// The rows of table 3.
enum class Table3Row {
    HeavyHydrocarbons,  // carbon above 5, and cyclopentane
    LightHydrocarbons,  // carbon 2 to 4, and the other pentanes
    Methane,
    NitrogenCarbonDioxideOxygen,
    HeliumHydrogen,
    HydrogenSulphide,
    Methanol,
};

// One interval of a row: x from lo to hi, each bound included or not ("[" or "(" in the table).
struct Table3Interval {
    Table3Row row;
    double lo;
    bool loIncluded;
    double hi;
    bool hiIncluded;
    double a;  // U = a x + b, mol %
    double b;
    // Only for methane determined by analysis: by difference, methane above 50 mol % is not
    // measured, so the table gives it no uncertainty.
    bool byAnalysisOnly = false;
};

using R = Table3Row;
constexpr Table3Interval kTable3[] = {
    {R::HeavyHydrocarbons, 0.001, true, 0.005, true, 0.34, 0.00006},
    {R::HeavyHydrocarbons, 0.005, false, 0.01, true, 0.15, 0.001},
    {R::HeavyHydrocarbons, 0.01, false, 0.1, true, 0.194, 0.0006},
    {R::HeavyHydrocarbons, 0.1, false, 1.0, true, 0.14, 0.006},
    {R::HeavyHydrocarbons, 1.0, false, 2.0, true, 0.05, 0.1},

    {R::LightHydrocarbons, 0.001, true, 0.005, true, 0.29, 0.00006},
    {R::LightHydrocarbons, 0.005, false, 0.01, true, 0.1, 0.001},
    {R::LightHydrocarbons, 0.01, false, 0.1, true, 0.14, 0.0006},
    {R::LightHydrocarbons, 0.1, false, 1.0, true, 0.094, 0.0056},
    {R::LightHydrocarbons, 1.0, false, 10.0, true, 0.039, 0.06},
    {R::LightHydrocarbons, 10.0, false, 20.0, true, 0.027, 0.18},
    {R::LightHydrocarbons, 20.0, false, 30.0, true, 0.016, 0.4},

    {R::Methane, 5.0, true, 10.0, true, 0.039, 0.06},
    {R::Methane, 10.0, false, 20.0, true, 0.027, 0.18},
    {R::Methane, 20.0, false, 50.0, true, 0.016, 0.4},
    {R::Methane, 50.0, false, 99.7, true, 0.006, 0.9, /*byAnalysisOnly=*/true},

    {R::NitrogenCarbonDioxideOxygen, 0.005, false, 0.01, true, 0.15, 0.001},
    {R::NitrogenCarbonDioxideOxygen, 0.01, false, 0.1, true, 0.194, 0.0006},
    {R::NitrogenCarbonDioxideOxygen, 0.1, false, 1.0, true, 0.117, 0.008},
    {R::NitrogenCarbonDioxideOxygen, 1.0, false, 10.0, true, 0.047, 0.08},
    {R::NitrogenCarbonDioxideOxygen, 10.0, false, 20.0, true, 0.035, 0.2},
    {R::NitrogenCarbonDioxideOxygen, 20.0, false, 40.0, true, 0.005, 0.8},

    {R::HeliumHydrogen, 0.001, false, 0.005, true, 0.29, 0.00006},
    {R::HeliumHydrogen, 0.005, false, 0.01, true, 0.1, 0.001},
    {R::HeliumHydrogen, 0.01, false, 0.1, true, 0.14, 0.0006},
    {R::HeliumHydrogen, 0.1, false, 1.0, true, 0.094, 0.0056},

    {R::HydrogenSulphide, 0.1, false, 1.0, true, 0.14, 0.006},
    {R::HydrogenSulphide, 1.0, false, 10.0, true, 0.05, 0.1},

    {R::Methanol, 0.002, false, 0.005, true, 0.34, 0.00006},
    {R::Methanol, 0.005, false, 0.01, true, 0.15, 0.001},
    {R::Methanol, 0.01, false, 0.1, true, 0.194, 0.0006},
};

// The names are compared exactly, as they stand in the components table.
std::optional<Table3Row> rowOf(const ComponentRecord& record) {
    const int32_t carbon = record.carbon;
    const std::string_view name = record.name;
    if (carbon > 5 || (carbon == 5 && name == "Циклопентан"))
        return R::HeavyHydrocarbons;
    if (carbon >= 2)  // 2 to 5
        return R::LightHydrocarbons;
    if (carbon == 1)
        return R::Methane;
    if (name == "Азот" || name == "Диоксид углерода" || name == "Кислород")
        return R::NitrogenCarbonDioxideOxygen;
    if (name == "Гелий" || name == "Водород")
        return R::HeliumHydrogen;
    if (name == "Сероводород")
        return R::HydrogenSulphide;
    if (name == "Метанол")
        return R::Methanol;
    return std::nullopt;
}

bool contains(const Table3Interval& i, double x) {
    const bool aboveLo = i.loIncluded ? x >= i.lo : x > i.lo;
    const bool belowHi = i.hiIncluded ? x <= i.hi : x < i.hi;
    return aboveLo && belowHi;
}

}  // namespace

double expandedUncertainty(double x, const ComponentRecord& record, MethaneMethod method) {
    if (!(x > 0))  // also a NaN
        return kUncertaintyNotPositive;
    const std::optional<Table3Row> row = rowOf(record);
    if (!row)
        return kUncertaintyNoRow;
    for (const Table3Interval& interval : kTable3) {
        if (interval.row != *row || !contains(interval, x))
            continue;
        if (interval.byAnalysisOnly && method == MethaneMethod::ByDifference)
            return kUncertaintyMethaneByDifference;
        return interval.a * x + interval.b;
    }
    return kUncertaintyOutOfRange;
}

}  // namespace vetra
