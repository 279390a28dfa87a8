// The table of known components: names, formula, boiling temperature, molar mass and the constants
// of the physico-chemical calculation, with the carbon number and the admissible concentration
// range derived when it is read. It lives in a Windows-1251, ";"-separated file with a header row.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/platform/absent.h"

namespace vetra {

inline constexpr int kComponentColumns = 40;
// The longest cell a row may hold, in Windows-1251 bytes; a row with a longer cell is not loaded.
inline constexpr int kComponentCellMaxBytes = 198;

struct ComponentRecord {
    int32_t id = -1;   // column 0: order of components in the compositions
    std::string name;  // column 1: the component's own name ("Метан", "н-Пентан", ...)
    std::string peakName;              // column 2: the name peaks are marked with
    std::string formula;               // column 3: e.g. C2H6
    int32_t carbon = -1;               // derived: carbon atoms of a pure hydrocarbon CnHm, else -1
    double boilingT = kAbsentDouble;   // column 4, °C
    double molarMass = kAbsentDouble;  // column 5, g/mol
    std::array<double, 3> Z{kAbsentDouble, kAbsentDouble, kAbsentDouble};  // 6, 8, 10: 0/15/20 °C
    std::array<double, 3> sqrtB{kAbsentDouble, kAbsentDouble, kAbsentDouble};  // 7, 9, 11
    // 12, 14, 16, 18 and 13, 15, 17, 19: molar calorific values at 25/20/15/0 °C, kJ/mol.
    std::array<double, 4> HsMolar{kAbsentDouble, kAbsentDouble, kAbsentDouble, kAbsentDouble};
    std::array<double, 4> HiMolar{kAbsentDouble, kAbsentDouble, kAbsentDouble, kAbsentDouble};
    // 20..39: carried and written back, not used by any calculation.
    std::array<double, 4> extraA{kAbsentDouble, kAbsentDouble, kAbsentDouble, kAbsentDouble};
    std::array<double, 4> extraB{kAbsentDouble, kAbsentDouble, kAbsentDouble, kAbsentDouble};
    std::array<double, 6> extraC{kAbsentDouble, kAbsentDouble, kAbsentDouble,
                                 kAbsentDouble, kAbsentDouble, kAbsentDouble};
    std::array<double, 6> extraD{kAbsentDouble, kAbsentDouble, kAbsentDouble,
                                 kAbsentDouble, kAbsentDouble, kAbsentDouble};
    double rangeMin = kAbsentDouble;  // admissible molar concentration (table 1), mol %
    double rangeMax = kAbsentDouble;
};

// A data row that could not be read as a record (fewer or more than 40 cells, or a cell longer than
// 198 bytes), kept byte for byte and written back after the records. Empty lines are not rows.
struct RejectedRow {
    int32_t line = 0;    // 1-based line number in the file
    std::string bytes;   // the row as it stands in the file, without CR LF
    std::string reason;  // why it was not loaded, for the operator (Russian)
};

// Carbon number of a formula: 1 for CH4, n for CnHm (n of one or two digits), else -1.
int32_t carbonNumber(std::string_view formula);
// The table-1 range of a record with this carbon number and name; absent bounds where none.
void assignTable1Range(ComponentRecord& record);

class ComponentsDb {
public:
    // Reads the file (created empty when missing, never truncated). A file that cannot be opened
    // leaves the table empty.
    void readFile(const std::filesystem::path& path);
    // The same from the file's bytes.
    void readBytes(std::string_view bytes);
    // Writes the records (then the rejected rows) behind the original header bytes, through a
    // temporary file in the same folder renamed over the old one. The file must exist and be
    // writable; false when it is not or cannot be written (the old file then stays as it was).
    bool writeFile(const std::filesystem::path& path) const;
    // The same; returns what went wrong ("cannot write <file>: <reason>"), empty when written.
    std::string writeFileReporting(const std::filesystem::path& path) const;
    // The bytes writeFile writes. Numbers are "%f" with a decimal comma; a number whose "%f"
    // text would not fit a cell (the absent value among them) is written in the shortest
    // exponent form that reads back as the same double. A table read from a file without a
    // header row gets defaultComponentsHeader() so that no record becomes the header.
    std::string toBytes() const;

    // Peak name first, then name; without regard to case (Cyrillic included); first match wins.
    const ComponentRecord* findByPeakName(std::string_view name) const;
    // Peak name alone, without regard to case.
    const ComponentRecord* findByPeakNameOnly(std::string_view name) const;

    const std::vector<ComponentRecord>& records() const { return records_; }
    std::vector<ComponentRecord>& records() { return records_; }
    const std::vector<RejectedRow>& rejected() const { return rejected_; }
    const std::string& header() const { return header_; }  // bytes incl. CR LF
    int32_t headerLength() const;                          // -1 when the file had no rows
    int32_t nextId() const;  // last record's id + 1; 0 without records
    void clear();

private:
    std::vector<ComponentRecord> records_;
    std::vector<RejectedRow> rejected_;
    std::string header_;
    bool hasHeader_ = false;
};

// The 40 column titles of the default table, ";"-separated, UTF-8, without the line break.
std::string_view defaultComponentsHeader();

// $PUBLIC/Documents/Veltan4/vetra/CompsTable.csv. Without PUBLIC (unset or empty) the path is
// empty: there is no table to read, and nothing is created in the current folder.
std::filesystem::path componentsFilePath();
// <publicFolder>/Documents/Veltan4/vetra/CompsTable.csv
std::filesystem::path componentsFilePath(const std::filesystem::path& publicFolder);

}  // namespace vetra
