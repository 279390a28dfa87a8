// The components table in memory: what a record's formula and name say about it (carbon number,
// table-1 range) and how peaks and cylinder entries find their record. The file format is in
// components_file.cpp.
#include "vetra/calc/components_db.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "vetra/platform/text.h"

namespace vetra {
namespace {

// The carbon-number classes table 1 of GOST R 57975.1-2017 distinguishes.
enum class CarbonClass {
    Methane,      // carbon 1
    C2toC4,       // carbon 2 to 4: ethane, propane, butanes
    C5orC11Plus,  // carbon 5, or 11 and more: pentanes and the heavy rest
    C6,
    C7,
    C8,
    C9,
    C10,
    NonHydrocarbon,  // carbon below 1
};

CarbonClass carbonClass(int32_t carbon) {
    switch (carbon) {
        case 1:
            return CarbonClass::Methane;
        case 2:
        case 3:
        case 4:
            return CarbonClass::C2toC4;
        case 6:
            return CarbonClass::C6;
        case 7:
            return CarbonClass::C7;
        case 8:
            return CarbonClass::C8;
        case 9:
            return CarbonClass::C9;
        case 10:
            return CarbonClass::C10;
        default:
            return carbon < 1 ? CarbonClass::NonHydrocarbon : CarbonClass::C5orC11Plus;
    }
}

// One row of table 1 of GOST R 57975.1-2017: the admissible molar concentration, mol %, of the
// records of a class whose name is one of `names` (compared without regard to case); a row
// without names takes every other record of its class. The first matching row wins, so the
// named rows of a class come before its catch-all row. kAbsentDouble: the table gives no bound.
struct Table1Row {
    CarbonClass carbon;
    std::string_view names[2];
    double min;
    double max;
};

constexpr Table1Row kTable1[] = {
    {CarbonClass::Methane, {}, 5.0, 99.7},
    {CarbonClass::C2toC4, {"Этан", "Пропан"}, 0.1, 30.0},
    {CarbonClass::C2toC4, {"и-Бутан", "н-Бутан"}, 0.01, 10.0},
    {CarbonClass::C2toC4, {}, kAbsentDouble, kAbsentDouble},
    {CarbonClass::C6, {}, 0.001, 1.0},
    {CarbonClass::C7, {}, 0.001, 0.5},
    {CarbonClass::C8, {}, 0.001, 0.1},
    {CarbonClass::C9, {}, 0.001, 0.05},
    {CarbonClass::C10, {}, 0.001, 0.01},
    {CarbonClass::C5orC11Plus, {"Неопентан", "Циклопентан"}, 0.001, 0.1},
    {CarbonClass::C5orC11Plus, {"и-Пентан", "н-Пентан"}, 0.001, 5.0},
    {CarbonClass::C5orC11Plus, {}, 0.001, kAbsentDouble},
    {CarbonClass::NonHydrocarbon, {"Диоксид углерода"}, 0.005, 15.0},
    {CarbonClass::NonHydrocarbon, {"Гелий", "Водород"}, 0.001, 1.0},
    {CarbonClass::NonHydrocarbon, {"Кислород"}, 0.005, 0.1},
    {CarbonClass::NonHydrocarbon, {"Азот"}, 0.005, 40.0},
    {CarbonClass::NonHydrocarbon, {"Сероводород"}, 0.1, 10.0},
    {CarbonClass::NonHydrocarbon, {"Метанол"}, 0.002, 0.1},
    {CarbonClass::NonHydrocarbon, {}, kAbsentDouble, kAbsentDouble},
};

bool rowMatches(const Table1Row& row, const ComponentRecord& record) {
    if (row.carbon != carbonClass(record.carbon))
        return false;
    if (row.names[0].empty())
        return true;
    for (std::string_view name : row.names) {
        if (!name.empty() && text::equalsNoCase(record.name, name))
            return true;
    }
    return false;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

int32_t carbonNumber(std::string_view formula) {
    // Operators type the carbon either as Latin "C" or as Cyrillic "С"; only that letter is
    // taken in both alphabets (a hydrogen typed as Cyrillic "Н" is not a hydrogen).
    std::u16string f = text::toUtf16(text::toLower(formula));
    for (char16_t& c : f) {
        if (c == u'\u0441')
            c = u'c';
    }
    // CnHm with n of at most two digits: the "h" is at position 1, 2 or 3, something follows
    // it, and every other character after the leading "c" is a digit.
    if (f.empty() || f[0] != u'c')
        return -1;
    std::size_t h = 0;
    for (std::size_t p = 1; p <= 3 && p < f.size(); ++p) {
        if (f[p] == u'h') {
            h = p;
            break;
        }
    }
    if (h == 0 || h + 1 >= f.size())
        return -1;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (i != h && !isDigit(f[i]))
            return -1;
    }
    if (h == 1)
        return 1;  // CH4: no digits, one carbon
    int32_t carbon = 0;
    for (std::size_t i = 1; i < h; ++i)
        carbon = carbon * 10 + (f[i] - u'0');
    return carbon;
}

void assignTable1Range(ComponentRecord& record) {
    record.rangeMin = kAbsentDouble;
    record.rangeMax = kAbsentDouble;
    for (const Table1Row& row : kTable1) {
        if (rowMatches(row, record)) {
            record.rangeMin = row.min;
            record.rangeMax = row.max;
            return;
        }
    }
}

const ComponentRecord* ComponentsDb::findByPeakName(std::string_view name) const {
    if (const ComponentRecord* byPeak = findByPeakNameOnly(name))
        return byPeak;
    for (const ComponentRecord& r : records_) {
        if (text::equalsNoCase(r.name, name))
            return &r;
    }
    return nullptr;
}

const ComponentRecord* ComponentsDb::findByPeakNameOnly(std::string_view name) const {
    for (const ComponentRecord& r : records_) {
        if (text::equalsNoCase(r.peakName, name))
            return &r;
    }
    return nullptr;
}

int32_t ComponentsDb::headerLength() const {
    if (!hasHeader_)
        return -1;
    constexpr std::size_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::min(header_.size(), kMax));
}

int32_t ComponentsDb::nextId() const {
    if (records_.empty())
        return 0;
    // The largest id cannot grow; a new record then shares it, which only ties the order.
    const int32_t last = records_.back().id;
    return last == std::numeric_limits<int32_t>::max() ? last : last + 1;
}

void ComponentsDb::clear() {
    records_.clear();
    rejected_.clear();
    header_.clear();
    hasHeader_ = false;
}

std::filesystem::path componentsFilePath() {
    const char* publicFolder = std::getenv("PUBLIC");
    if (publicFolder == nullptr || *publicFolder == '\0')
        return {};
    return componentsFilePath(publicFolder);
}

std::filesystem::path componentsFilePath(const std::filesystem::path& publicFolder) {
    return publicFolder / "Documents" / "Veltan4" / "vetra" / "CompsTable.csv";
}

}  // namespace vetra
