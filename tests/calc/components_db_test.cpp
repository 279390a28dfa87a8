// The components table: carbon numbers, table-1 ranges, lookups, and its file read and written
// back as the operator's Windows-1251 text.
#include "vetra/calc/components_db.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/text.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Fixtures: small tables written in code, UTF-8 here and Windows-1251 in the file.

const std::string kCrLf = "\r\n";
// The titles are only what the header row holds. The header line is kept as read, whatever its
// cells, and is never parsed into a record.
const std::string kHeader = "№;Компонент;Имя компонента;Формула;Ткип, °C";

// A data row of 40 cells; the number cells not given are `fill`.
std::string row(const std::string& id, const std::string& name, const std::string& peakName,
                const std::string& formula, std::vector<std::string> numbers = {},
                const std::string& fill = "0") {
    // Pads or cuts the number cells to kComponentColumns - 4. With the four text cells, every row
    // then has exactly the 40 cells a record needs.
    numbers.resize(kComponentColumns - 4, fill);
    std::string r = id + ";" + name + ";" + peakName + ";" + formula;
    for (const std::string& n : numbers)
        r += ";" + n;
    return r;
}

// The same row as the table writes it back: every number "%f" with a decimal comma.
std::string writtenRow(const std::string& id, const std::string& name, const std::string& peakName,
                       const std::string& formula) {
    // "0,000000" is how the table writes a zero. A row built this way is exactly what toBytes
    // produces for a record whose numbers are all 0, so whole files can be compared byte for byte.
    return row(id, name, peakName, formula, {}, "0,000000");
}

// Used to build cells of exact byte lengths around the 198-byte cell limit.
std::string repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Lines (UTF-8) to file bytes: Windows-1251, each line ended by CR LF.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is converted on its own and ended with CR LF, the last line included. Bytes after
    // the last line break are not read.
    for (const std::string& line : lines)
        bytes += text::toCp1251(line) + kCrLf;
    return bytes;
}

ComponentsDb tableOf(const std::string& bytes) {
    ComponentsDb db;
    db.readBytes(bytes);
    return db;
}

std::string fileBytes(const fs::path& path) {
    // Binary mode, so CR LF and the Windows-1251 bytes come back as stored.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next read.
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path defaultTablePath() {
    // tests/calc/ -> data/
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "CompsTable.csv";
}

// Exact equality on every field, the derived carbon and range included. A read, write and read
// again must give back the very same doubles, not just close ones.
void expectSameRecord(const ComponentRecord& a, const ComponentRecord& b,
                      const std::string& where) {
    EXPECT_EQ(a.id, b.id) << where;
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.peakName, b.peakName) << where;
    EXPECT_EQ(a.formula, b.formula) << where;
    EXPECT_EQ(a.carbon, b.carbon) << where;
    EXPECT_EQ(a.boilingT, b.boilingT) << where;
    EXPECT_EQ(a.molarMass, b.molarMass) << where;
    EXPECT_EQ(a.Z, b.Z) << where;
    EXPECT_EQ(a.sqrtB, b.sqrtB) << where;
    EXPECT_EQ(a.HsMolar, b.HsMolar) << where;
    EXPECT_EQ(a.HiMolar, b.HiMolar) << where;
    EXPECT_EQ(a.extraA, b.extraA) << where;
    EXPECT_EQ(a.extraB, b.extraB) << where;
    EXPECT_EQ(a.extraC, b.extraC) << where;
    EXPECT_EQ(a.extraD, b.extraD) << where;
    EXPECT_EQ(a.rangeMin, b.rangeMin) << where;
    EXPECT_EQ(a.rangeMax, b.rangeMax) << where;
}

// ---------------------------------------------------------------------------------------------
// Carbon number

struct CarbonCase {
    const char* formula;
    int32_t carbon;
    // The carbon value -1 means the formula yields no carbon number.
    const char* source;
};

// Read from the cases: the formula starts with a Latin or Cyrillic C, then zero, one or two digits
// (none meaning 1), then a Latin h, then only digits. Anything else gives -1. Example: in "C10H22"
// the h sits at index 3 after "10", and "22" follows, so the result is 10. In "C100H202" the h
// falls at index 4, so the result is -1.
const CarbonCase kCarbonCases[] = {
    {"CH4", 1, "\"h\" right after \"c\": one carbon"},
    {"C5H12", 5, "pentane"},
    {"\u04213H8", 3, "Cyrillic capital Es typed for the carbon counts as C"},
    {"\u04413h8", 3, "lower-case Cyrillic es as well"},
    {"\u04213\u041D8", -1, "all Cyrillic: the Cyrillic En is no hydrogen"},
    {"C2\u041D6", -1, "Latin C, Cyrillic En"},
    {"CO2", -1, "carbon dioxide: no \"h\""},
    {"C12H26", 12, "two carbon digits"},
    {"C10H22", 10, "\"h\" at position 3"},
    {"C100H202", -1, "three carbon digits: \"h\" at position 4"},
    {"c2h6", 2, "letter case does not matter"},
    {"C", -1, "no \"h\""},
    {"CH", -1, "nothing after the \"h\""},
    {"C2H", -1, "nothing after the \"h\""},
    {"CH4O", -1, "methanol: a letter after the hydrogen count"},
    {"CH4S", -1, "methanethiol"},
    {"H2S", -1, "does not start with a carbon"},
    {"C6H5CH3", -1, "toluene written by groups"},
    {"C2H6 ", -1, "a trailing blank is no digit"},
    {"", -1, "no formula (air)"},
};

TEST(CarbonNumber, Formulas) {
    for (const CarbonCase& c : kCarbonCases)
        EXPECT_EQ(carbonNumber(c.formula), c.carbon) << c.formula << " (" << c.source << ")";
}

// ---------------------------------------------------------------------------------------------
// Table-1 range

struct RangeCase {
    const char* name;
    const char* formula;
    double min;  // mol %, kAbsentDouble: no bound
    double max;
    const char* source;
};

// kAbsentDouble is one fixed value, so EXPECT_EQ can compare a missing bound exactly.
constexpr double kNone = kAbsentDouble;

// The carbon number is decided first. A formula with a carbon number takes the hydrocarbon rules,
// and only formulas without one are looked up by gas name, letter case ignored. So "Этан" with CO2
// gets no bound, and neither does "Азот" with C2H6. Methanol's CH4O has no carbon number, so its
// name finds it.
const RangeCase kRangeCases[] = {
    {"Метан", "CH4", 5.0, 99.7, "table 1: methane"},
    {"Этан", "C2H6", 0.1, 30.0, "table 1: ethane"},
    {"ЭТАН", "C2H6", 0.1, 30.0, "names compared without regard to case"},
    {"Пропан", "C3H8", 0.1, 30.0, "table 1: propane"},
    {"и-Бутан", "C4H10", 0.01, 10.0, "table 1: butanes"},
    {"н-Бутан", "C4H10", 0.01, 10.0, "table 1: butanes"},
    {"Этилен", "C2H4", kNone, kNone, "C2-C4 not named in table 1"},
    {"Неопентан", "C5H12", 0.001, 0.1, "table 1: neopentane"},
    {"Циклопентан", "C5H10", 0.001, 0.1, "table 1: cyclopentane"},
    {"и-Пентан", "C5H12", 0.001, 5.0, "table 1: pentanes"},
    {"н-Пентан", "C5H12", 0.001, 5.0, "table 1: pentanes"},
    {"1-Пентен", "C5H10", 0.001, kNone, "other C5: lower bound only"},
    {"н-Гексан", "C6H14", 0.001, 1.0, "table 1: C6"},
    {"Бензол", "C6H6", 0.001, 1.0, "C6 whatever the name"},
    {"н-Гептан", "C7H16", 0.001, 0.5, "table 1: C7"},
    {"н-Октан", "C8H18", 0.001, 0.1, "table 1: C8"},
    {"н-Нонан", "C9H20", 0.001, 0.05, "table 1: C9"},
    {"н-Декан", "C10H22", 0.001, 0.01, "table 1: C10"},
    {"н-Ундекан", "C11H24", 0.001, kNone, "C11 and more: lower bound only"},
    {"Диоксид углерода", "CO2", 0.005, 15.0, "table 1: carbon dioxide"},
    {"Гелий", "He", 0.001, 1.0, "table 1: helium"},
    {"Водород", "H2", 0.001, 1.0, "table 1: hydrogen"},
    {"Кислород", "O2", 0.005, 0.1, "table 1: oxygen"},
    {"Азот", "N2", 0.005, 40.0, "table 1: nitrogen"},
    {"азот", "N2", 0.005, 40.0, "lower-case Cyrillic name"},
    {"Сероводород", "H2S", 0.1, 10.0, "table 1: hydrogen sulphide"},
    {"Метанол", "CH4O", 0.002, 0.1, "table 1: methanol (no pure hydrocarbon)"},
    {"Аргон", "Ar", kNone, kNone, "argon is not in table 1"},
    {"Воздух", "", kNone, kNone, "air is not in table 1"},
    {"Этан", "CO2", kNone, kNone, "the carbon number decides before the name"},
    {"Азот", "C2H6", kNone, kNone, "a hydrocarbon formula is not looked up by gas name"},
};

TEST(Table1Range, ByCarbonNumberAndName) {
    for (const RangeCase& c : kRangeCases) {
        ComponentRecord r;
        r.name = c.name;
        r.formula = c.formula;
        // assignTable1Range reads r.carbon, so carbon is filled from the formula first, as loading
        // a table does.
        r.carbon = carbonNumber(r.formula);
        assignTable1Range(r);
        const std::string where = std::string(c.name) + " " + c.formula + " (" + c.source + ")";
        EXPECT_EQ(r.rangeMin, c.min) << where;
        EXPECT_EQ(r.rangeMax, c.max) << where;
    }
}

// Carbon and both bounds are derived while readBytes loads the rows, not taken from file cells.
// For argon the bounds come out absent, which isAbsent recognises.
TEST(Table1Range, IsDerivedWhenTheTableIsRead) {
    const ComponentsDb db = tableOf(fileOf(
        {kHeader, row("8", "Неопентан", "Неопентан", "C5H12"), row("9", "Аргон", "Аргон", "Ar")}));
    ASSERT_EQ(db.records().size(), 2u);
    EXPECT_EQ(db.records()[0].carbon, 5);
    EXPECT_EQ(db.records()[0].rangeMin, 0.001);
    EXPECT_EQ(db.records()[0].rangeMax, 0.1);
    EXPECT_EQ(db.records()[1].carbon, -1);
    EXPECT_TRUE(isAbsent(db.records()[1].rangeMin));
    EXPECT_TRUE(isAbsent(db.records()[1].rangeMax));
}

// ---------------------------------------------------------------------------------------------
// Lookups

class ComponentsLookup : public ::testing::Test {
protected:
    // Peak names differ from names on purpose; the order matters for "first match wins".
    ComponentsDb db = tableOf(fileOf({
        kHeader,
        row("1", "Метан", "Метан", "CH4"),
        row("2", "Этан", "C2", "C2H6"),              // peak name differs from the name
        row("3", "Пик-А", "Пропан-маркер", "C3H8"),  // its name is another record's peak name
        row("4", "Пропан", "Пик-А", "C3H8"),
        row("5", "Азот", "Азот", "N2"),
        row("6", "Азот-2", "Азот", "N2"),  // same peak name, later in the table
        row("7", "Ёмкость", "Ёмкость", ""),
    }));
};

struct LookupCase {
    const char* query;
    // nullopt means the search found no record.
    std::optional<int32_t> byPeakName;      // id found by findByPeakName
    std::optional<int32_t> byPeakNameOnly;  // id found by findByPeakNameOnly
    const char* source;
};

// findByPeakName tries every peak name in table order, and only when none matches does it try the
// names. findByPeakNameOnly never looks at names. Example: "Пик-А" is record 4's peak name, so it
// wins over record 3's name. "Этан" matches no peak name (record 2's is "C2"), so only the first
// search finds 2. Case is ignored for Cyrillic too, with Ё and ё alike but Е apart from Ё.
const LookupCase kLookups[] = {
    {"метан", 1, 1, "a peak marked in lower case finds \"Метан\""},
    {"МЕТАН", 1, 1, "upper case"},
    {"Метан", 1, 1, "as written"},
    {"Этан", 2, std::nullopt, "no peak name matches: the name does"},
    {"c2", 2, 2, "Latin peak name, other case"},
    {"\u04212", std::nullopt, std::nullopt, "Cyrillic Es is not the Latin C of the peak name"},
    {"Пик-А", 4, 4, "the peak name of record 4 wins over the name of record 3"},
    {"Азот", 5, 5, "first match in table order"},
    {"ёмкость", 7, 7, "Ё and ё are the same letter"},
    {"емкость", std::nullopt, std::nullopt, "Е is not Ё"},
    {"Metan", std::nullopt, std::nullopt, "Latin transliteration is another name"},
    {"", std::nullopt, std::nullopt, "empty name"},
};

std::optional<int32_t> idOf(const ComponentRecord* r) {
    // Turns the pointer into an optional, so a failure prints the id found or nullopt.
    return r ? std::optional<int32_t>(r->id) : std::nullopt;
}

TEST_F(ComponentsLookup, PeakNameFirstThenName) {
    for (const LookupCase& c : kLookups) {
        EXPECT_EQ(idOf(db.findByPeakName(c.query)), c.byPeakName)
            << c.query << " (" << c.source << ")";
        EXPECT_EQ(idOf(db.findByPeakNameOnly(c.query)), c.byPeakNameOnly)
            << c.query << " (" << c.source << ")";
    }
}

// ---------------------------------------------------------------------------------------------
// Reading the file

TEST(ComponentsFile, HeaderIsKeptByteForByte) {
    // Titles of the operator's own choosing, an empty title, a lone CR and a byte that has no
    // character in Windows-1251: none of it is interpreted.
    const std::string header = text::toCp1251("Код;Название;;Формула") + "\r;x\x98y";
    const std::string rest = fileOf({writtenRow("1", "Метан", "Метан", "CH4")});
    const ComponentsDb db = tableOf(header + kCrLf + rest);
    // The header ends at the first CR LF, not at the lone CR inside it. header() includes that CR
    // LF, so headerLength is the byte count plus 2.
    EXPECT_EQ(db.header(), header + kCrLf);
    EXPECT_EQ(db.headerLength(), static_cast<int32_t>(header.size() + 2));
    ASSERT_EQ(db.records().size(), 1u);
    // The header goes back out exactly as read, the byte with no Windows-1251 character included.
    EXPECT_EQ(db.toBytes(), header + kCrLf + rest);
}

struct CellCase {
    const char* cell;
    double value;
    const char* source;
};

// A cell reads its leading number with a decimal comma. Reading stops at the first character that
// does not fit, so "12.5" gives 12. A cell with no number, or a value past the double range, gives
// 0.
const CellCase kNumberCells[] = {
    {"12,5", 12.5, "decimal comma"},
    {"12.5", 12.0, "a full stop is not the decimal separator: the number ends there"},
    {"-161,5", -161.5, "sign"},
    {"0,9976", 0.9976, "leading zero"},
    {"1,5e2", 150.0, "exponent"},
    {" 7,25 °C", 7.25, "blanks before, text after the number"},
    {"abc", 0.0, "no number: 0"},
    {"", 0.0, "empty cell: 0"},
    {"1e400", 0.0, "beyond the double range: no number"},
};

TEST(ComponentsFile, NumberCellsReadTheirLeadingNumber) {
    for (const CellCase& c : kNumberCells) {
        std::vector<std::string> numbers(kComponentColumns - 4, "0");
        // The same cell goes into the first number column and the last cell of the row. This
        // checks that the cell just before the line break reads like any other.
        numbers.front() = c.cell;  // column 4
        numbers.back() = c.cell;   // column 39, the last of the row
        const ComponentsDb db = tableOf(fileOf({kHeader, row("1", "X", "X", "", numbers)}));
        ASSERT_EQ(db.records().size(), 1u) << c.cell;
        EXPECT_EQ(db.records()[0].boilingT, c.value) << c.cell << " (" << c.source << ")";
        EXPECT_EQ(db.records()[0].extraD[5], c.value) << c.cell << " (" << c.source << ")";
    }
}

struct IdCase {
    const char* cell;
    int32_t id;
    const char* source;
};

// The id reads its leading integer, drops decimals and is clamped to the int32 range.
const IdCase kIdCells[] = {
    {"7", 7, "plain integer"},
    {" 12abc", 12, "leading integer part"},
    {"3,9", 3, "no decimals"},
    {"-5", -5, "sign"},
    {"+4", 4, "plus sign"},
    {"x", 0, "no number: 0"},
    {"", 0, "empty: 0"},
    {"99999999999", std::numeric_limits<int32_t>::max(), "held at the int range"},
    {"-99999999999", std::numeric_limits<int32_t>::min(), "held at the int range"},
};

TEST(ComponentsFile, IdCellReadsItsLeadingInteger) {
    for (const IdCase& c : kIdCells) {
        const ComponentsDb db = tableOf(fileOf({kHeader, row(c.cell, "X", "X", "")}));
        ASSERT_EQ(db.records().size(), 1u) << c.cell;
        EXPECT_EQ(db.records()[0].id, c.id) << c.cell << " (" << c.source << ")";
    }
}

// A data row between two good rows: is it loaded, or kept aside and written back unchanged?
struct RowCase {
    const char* what;
    std::string line;  // UTF-8
    bool loaded;
    const char* source;
};

// "1" followed by cells - 1 zero cells, so the row has exactly `cells` cells.
std::string cellsRow(int cells) {
    std::string r = "1";
    for (int i = 1; i < cells; ++i)
        r += ";0";
    return r;
}

const std::vector<RowCase>& rowCases() {
    // A function-local static, so the cases are built once, on first use. "Ж" is one byte in
    // Windows-1251 and two in UTF-8, so 198 of them make a 198-byte cell. In the last case,
    // kComponentColumns - 5 zero cells plus the added cell put 199 bytes into cell 40.
    static const std::vector<RowCase> cases = {
        {"40 cells", cellsRow(40), true, "a record"},
        {"39 cells", cellsRow(39), false, "fewer than 40 cells"},
        {"41 cells", cellsRow(41), false, "more than 40: the extra cell would be lost"},
        {"1 cell", "Метан", false, "a line without separators"},
        {"198-byte Cyrillic name", row("1", repeated("Ж", 198), "X", "CH4"), true,
         "198 Windows-1251 bytes (396 in UTF-8) are allowed"},
        {"199-byte Cyrillic name", row("1", repeated("Ж", 199), "X", "CH4"), false,
         "one byte over"},
        {"198-byte number cell", row("1", "X", "X", "", {"1" + repeated("0", 197)}), true,
         "the limit counts every cell"},
        {"199-byte last cell",
         row("1", "X", "X", "", std::vector<std::string>(kComponentColumns - 5, "0")) + ";" +
             repeated("9", 199),
         false, "the last cell too"},
    };
    return cases;
}

TEST(ComponentsFile, RowsThatCannotBeRecordsAreKeptAndWrittenBackAfterTheRecords) {
    const std::string first = writtenRow("1", "Метан", "Метан", "CH4");
    const std::string last = writtenRow("2", "Этан", "Этан", "C2H6");
    for (const RowCase& c : rowCases()) {
        const std::string where = std::string(c.what) + " (" + c.source + ")";
        const ComponentsDb db = tableOf(fileOf({kHeader, first, c.line, last}));
        if (c.loaded) {
            EXPECT_EQ(db.records().size(), 3u) << where;
            EXPECT_TRUE(db.rejected().empty()) << where;
            continue;
        }
        ASSERT_EQ(db.records().size(), 2u) << where;
        EXPECT_EQ(db.records()[1].id, 2) << where;
        ASSERT_EQ(db.rejected().size(), 1u) << where;
        EXPECT_EQ(db.rejected()[0].line, 3) << where;
        EXPECT_EQ(db.rejected()[0].bytes, text::toCp1251(c.line)) << where;
        EXPECT_FALSE(db.rejected()[0].reason.empty()) << where;
        // toBytes writes all records first and the kept rows after them, so the rejected row moves
        // behind the last record.
        EXPECT_EQ(db.toBytes(), fileOf({kHeader, first, last, c.line})) << where;
    }
}

// Empty lines neither make records nor are kept, so they vanish on writing back.
TEST(ComponentsFile, EmptyLinesAreSkipped) {
    const std::string r = writtenRow("1", "Метан", "Метан", "CH4");
    const ComponentsDb db = tableOf(fileOf({kHeader, "", r, ""}));
    EXPECT_EQ(db.records().size(), 1u);
    EXPECT_TRUE(db.rejected().empty());
    EXPECT_EQ(db.toBytes(), fileOf({kHeader, r}));
}

TEST(ComponentsFile, BytesAfterTheLastLineBreakAreNotRead) {
    const std::string first = writtenRow("1", "Метан", "Метан", "CH4");
    const std::string last = text::toCp1251(writtenRow("2", "Этан", "Этан", "C2H6"));
    // Each tail lacks a full CR LF ending, so none of it becomes a record or is written back. With
    // only record 1 loaded, nextId stays 2.
    for (const std::string& tail : {last, last + "\r", last + "\n", std::string("\r")}) {
        const ComponentsDb db = tableOf(fileOf({kHeader, first}) + tail);
        ASSERT_EQ(db.records().size(), 1u) << text::fromCp1251(tail);
        EXPECT_EQ(db.records()[0].id, 1);
        EXPECT_EQ(db.nextId(), 2);
        EXPECT_EQ(db.toBytes(), fileOf({kHeader, first}));
    }
}

TEST(ComponentsFile, NoCompleteRowMeansNoHeader) {
    // Without any CR LF there is no header: headerLength is -1, nextId is 0 and toBytes writes
    // nothing.
    for (const std::string& bytes : {std::string(), text::toCp1251(kHeader)}) {
        const ComponentsDb db = tableOf(bytes);
        EXPECT_EQ(db.headerLength(), -1);
        EXPECT_EQ(db.nextId(), 0);
        EXPECT_TRUE(db.records().empty());
        EXPECT_EQ(db.toBytes(), "");
    }
    const ComponentsDb headerOnly = tableOf(fileOf({kHeader}));
    EXPECT_EQ(headerOnly.headerLength(), static_cast<int32_t>(text::toCp1251(kHeader).size() + 2));
    EXPECT_EQ(headerOnly.nextId(), 0);
}

TEST(ComponentsFile, LoneCarriageReturnStaysInItsCell) {
    // CR before ";", before a letter and before the CR of the line break; a lone LF too.
    const std::string line = "1;Ме\rтан;Метан\r;CH4\n" + repeated(";0", 35) + ";5\r";
    const ComponentsDb db = tableOf(fileOf({kHeader, line, writtenRow("2", "Этан", "Этан", "")}));
    ASSERT_EQ(db.records().size(), 2u);
    const ComponentRecord& r = db.records()[0];
    EXPECT_EQ(r.name, "Ме\rтан");
    EXPECT_EQ(r.peakName, "Метан\r");
    EXPECT_EQ(r.formula, "CH4\n");
    // The trailing LF is no digit, so the formula gives no carbon number.
    EXPECT_EQ(r.carbon, -1);
    EXPECT_EQ(r.extraD[5], 5.0);
    EXPECT_EQ(db.records()[1].id, 2);
}

// nextId is the last record's id plus one: 3 + 1 = 4, even though 9 is larger. At the int32
// maximum it stays at the maximum instead of overflowing.
TEST(ComponentsFile, NextIdFollowsTheLastRecordNotTheLargest) {
    const ComponentsDb db = tableOf(
        fileOf({kHeader, row("5", "A", "A", ""), row("9", "B", "B", ""), row("3", "C", "C", "")}));
    EXPECT_EQ(db.nextId(), 4);
    const ComponentsDb top = tableOf(fileOf({kHeader, row("2147483647", "A", "A", "")}));
    EXPECT_EQ(top.nextId(), std::numeric_limits<int32_t>::max());
}

// ---------------------------------------------------------------------------------------------
// Writing back

TEST(ComponentsFile, WrittenFormIsWrittenBackByteForByte) {
    // Every number is already in written form, so reading and writing back must keep the file
    // identical, the Cyrillic es in a formula included.
    const std::string bytes = fileOf(
        {kHeader,
         row("1", "Метан", "Метан", "CH4",
             {"-161,500000", "16,043000", "0,997600", "0,049000", "0,998000"}, "0,000000"),
         row("17", "н-Декан", "C10", "\u044110h22", {"174,100000", "142,285000"}, "0,000000"),
         writtenRow("-3", "Воздух", "", "")});
    EXPECT_EQ(tableOf(bytes).toBytes(), bytes);
}

TEST(ComponentsFile, ReadWriteReadGivesTheSameRecords) {
    // Cells not in written form ("12.5", "abc", empty, exponents) change on the first write. After
    // that, reading the written bytes must give the same records and the same bytes again.
    const std::string bytes = fileOf(
        {kHeader, row("1", "Метан", "метан", "CH4", {"-161,5", "16,043", "0,9976", "-0,004", "7"}),
         row("2", "Диоксид углерода", "CO2", "CO2", {"", "44,01", "abc", "12.5"}),
         row("3", "Ёмкость", "Ё", "\u04213H8", {"1,5e2", "1e300", "0,000001"})});
    const ComponentsDb first = tableOf(bytes);
    const ComponentsDb second = tableOf(first.toBytes());
    ASSERT_EQ(second.records().size(), first.records().size());
    for (std::size_t i = 0; i < first.records().size(); ++i)
        expectSameRecord(second.records()[i], first.records()[i], "record " + std::to_string(i));
    EXPECT_EQ(second.toBytes(), first.toBytes());
}

TEST(ComponentsFile, AbsentNumbersAreWrittenSoTheyReadBackAbsent) {
    ComponentsDb db = tableOf(fileOf({kHeader}));
    // A default-constructed record has every number absent. The absent value must be written so
    // that reading gives absent again, not a large negative number.
    ComponentRecord fresh;  // as the components dialog creates it: every number absent
    fresh.id = db.nextId();
    fresh.name = "Новый компонент";
    db.records().push_back(fresh);
    ComponentRecord huge;
    huge.id = 1;
    huge.molarMass = 1e300;
    huge.boilingT = -1e250;
    db.records().push_back(huge);

    const ComponentsDb again = tableOf(db.toBytes());
    EXPECT_TRUE(again.rejected().empty()) << "every written cell fits the 198-byte limit";
    ASSERT_EQ(again.records().size(), 2u);
    expectSameRecord(again.records()[0], fresh, "absent values");
    EXPECT_EQ(again.records()[1].molarMass, 1e300);
    EXPECT_EQ(again.records()[1].boilingT, -1e250);
}

struct WrittenCase {
    double value;
    const char* cell;
    const char* source;
};

// A number is written as "%f" with a comma unless that passes 198 bytes. Then it takes the
// shortest exponent form. Example: 1e190 has 191 integer digits, plus the comma and six decimals,
// making 198 bytes, so it fits. 1e191 would make 199, so it is written as "1e+191".
const WrittenCase kWrittenCells[] = {
    {12.5, "12,500000", "\"%f\" with a decimal comma"},
    {-161.5, "-161,500000", "sign"},
    {0.1234567, "0,123457", "six decimals, rounded"},
    {0.0000004, "0,000000", "below the sixth decimal"},
    {123456789.25, "123456789,250000", "no exponent for large values"},
    {1e300, "1e+300", "\"%f\" would not fit a cell: shortest exponent form"},
    {-1.5e250, "-1,5e+250", "exponent form with a decimal comma"},
    {1e190,
     "10000000000000000725591715973187783610303424287811372824568343983972101724920689"
     "07445206818174324195174062597686867572116133475316363741377149036578003932179221"
     "2624518252692320803210995433472,000000",
     "198 bytes: still fits a cell"},
    {1e191, "1e+191", "199 bytes as \"%f\": exponent form"},
    {kAbsentDouble, "-1,7976931348623157e+308", "absent: the most negative double, exactly"},
};

TEST(ComponentsFile, NumbersAreWrittenWithSixDecimalsAndAComma) {
    for (const WrittenCase& c : kWrittenCells) {
        ComponentsDb db = tableOf(fileOf({kHeader, writtenRow("1", "X", "X", "")}));
        db.records()[0].boilingT = c.value;
        const std::string bytes = db.toBytes();
        const std::string expected =
            fileOf({kHeader, "1;X;X;;" + std::string(c.cell) + repeated(";0,000000", 35)});
        EXPECT_EQ(bytes, expected) << c.cell << " (" << c.source << ")";
    }
}

// A table read from nothing has no header. toBytes then writes defaultComponentsHeader first, so
// on reading back the first record is not taken for the header.
TEST(ComponentsFile, TableWithoutHeaderRowGetsTheDefaultHeader) {
    ComponentsDb db;
    db.readBytes("");
    ComponentRecord r;
    r.id = 0;
    r.name = "Метан";
    db.records().push_back(r);
    const std::string bytes = db.toBytes();
    EXPECT_EQ(bytes.substr(0, bytes.find(kCrLf) + 2),
              fileOf({std::string(defaultComponentsHeader())}));
    EXPECT_EQ(tableOf(bytes).records().size(), 1u) << "the record must not become the header";
}

// ---------------------------------------------------------------------------------------------
// The file on disk

TEST(ComponentsFile, ReadCreatesAMissingFileButNoFolder) {
    testing::TempFolder folder("components");
    const fs::path file = folder / "CompsTable.csv";
    ComponentsDb db;
    db.readBytes(fileOf({kHeader, writtenRow("1", "Метан", "Метан", "CH4")}));
    // Reading a missing file creates it empty and leaves the table empty with no header. A missing
    // folder is not created.
    db.readFile(file);
    EXPECT_TRUE(db.records().empty()) << "the old table is emptied";
    EXPECT_EQ(db.headerLength(), -1);
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), 0u);

    const fs::path missing = folder / "Documents" / "CompsTable.csv";
    db.readFile(missing);
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST(ComponentsFile, ReadLeavesTheFileAsItWas) {
    testing::TempFolder folder("components");
    const fs::path file = folder / "CompsTable.csv";
    // "tail" follows the last CR LF, so it is not loaded but must stay in the file, since reading
    // never rewrites it.
    const std::string bytes = fileOf({kHeader, row("1", "Метан", "Метан", "CH4")}) + "tail";
    writeBytes(file, bytes);
    ComponentsDb db;
    db.readFile(file);
    EXPECT_EQ(db.records().size(), 1u);
    EXPECT_EQ(fileBytes(file), bytes);
}

TEST(ComponentsFile, WriteReplacesTheWholeFile) {
    testing::TempFolder folder("components");
    const fs::path file = folder / "CompsTable.csv";
    writeBytes(file, fileOf({kHeader, writtenRow("1", "Метан", "Метан", "CH4"), "bad row",
                             writtenRow("2", "Этан", "Этан", "C2H6")}));
    ComponentsDb db;
    db.readFile(file);
    db.records().erase(db.records().begin());
    // The written file holds the remaining record and then the kept "bad row", in that order.
    ASSERT_TRUE(db.writeFile(file));
    EXPECT_EQ(fileBytes(file),
              fileOf({kHeader, writtenRow("2", "Этан", "Этан", "C2H6"), "bad row"}));
    // The temporary file took the old one's place: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ComponentsFile, WriteNeedsAnExistingFile) {
    testing::TempFolder folder("components");
    const ComponentsDb db = tableOf(fileOf({kHeader, writtenRow("1", "Метан", "Метан", "CH4")}));
    // writeFile writes only over an existing regular file. It creates nothing and refuses a folder
    // or a path in a missing folder.
    EXPECT_FALSE(db.writeFile(folder / "CompsTable.csv"));
    EXPECT_FALSE(fs::exists(folder / "CompsTable.csv"));
    EXPECT_FALSE(db.writeFile(folder.path())) << "a folder is no table";
    EXPECT_FALSE(db.writeFile(folder / "missing" / "CompsTable.csv"));
}

TEST(ComponentsFile, AReadOnlyFileIsNotWrittenAndTheReasonIsGiven) {
    testing::TempFolder folder("components");
    const fs::path file = folder / "CompsTable.csv";
    const std::string bytes = fileOf({kHeader, writtenRow("1", "Метан", "Метан", "CH4")});
    writeBytes(file, bytes);
    ComponentsDb db;
    db.readFile(file);
    db.records().front().peakName = "CH4";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // writeFileReporting returns "" on success. On failure it returns a message naming the path
    // and the read-only state, and it leaves the file bytes untouched.
    const std::string problem = db.writeFileReporting(file);
    EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("read-only"), std::string::npos) << problem;
    EXPECT_FALSE(db.writeFile(file));
    EXPECT_EQ(fileBytes(file), bytes);

    // With write permission back, the same write succeeds and the changed peak name reaches the
    // file.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(db.writeFileReporting(file), "");
    EXPECT_NE(fileBytes(file), bytes);
}

TEST(ComponentsFile, PathFollowsPublic) {
    // PUBLIC is saved and restored at the end so later tests see the old environment. A failing
    // EXPECT does not return early, so the restore always runs. An empty PUBLIC counts as unset.
    const char* old = std::getenv("PUBLIC");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;

    setenv("PUBLIC", "/srv/public", 1);
    EXPECT_EQ(componentsFilePath(), fs::path("/srv/public/Documents/Veltan4/vetra/CompsTable.csv"));
    unsetenv("PUBLIC");
    EXPECT_EQ(componentsFilePath(), fs::path()) << "no PUBLIC, no table";
    setenv("PUBLIC", "", 1);
    EXPECT_EQ(componentsFilePath(), fs::path());

    if (saved)
        setenv("PUBLIC", saved->c_str(), 1);
    else
        unsetenv("PUBLIC");
}

// ---------------------------------------------------------------------------------------------
// The default table shipped with the host

class ComponentsDefaultTable : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test before a missing table is read.
        ASSERT_TRUE(fs::is_regular_file(defaultTablePath())) << defaultTablePath();
        bytes = fileBytes(defaultTablePath());
        db.readBytes(bytes);
    }
    std::string bytes;
    ComponentsDb db;

    // Matches the exact name, letter case included, unlike the lookups of the table itself.
    const ComponentRecord* named(const std::string& name) const {
        for (const ComponentRecord& r : db.records()) {
            if (r.name == name)
                return &r;
        }
        return nullptr;
    }
};

TEST_F(ComponentsDefaultTable, LoadsEveryRow) {
    // 56 records with nextId 57 means the last row has id 56.
    EXPECT_EQ(db.records().size(), 56u);
    EXPECT_TRUE(db.rejected().empty());
    EXPECT_EQ(db.header(), fileOf({std::string(defaultComponentsHeader())}));
    EXPECT_EQ(db.nextId(), 57);
    ASSERT_GE(bytes.size(), 2u);
    // Without a final CR LF, the last row would not be read.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), kCrLf) << "the last row must end with CR LF";
}

TEST_F(ComponentsDefaultTable, NamesTheCalculationComparesAreSpelledExactly) {
    // Composition marks compare own names exactly, so any other spelling would go unrecognised.
    for (const char* name :
         {"Метан", "Этан", "Пропан", "и-Бутан", "н-Бутан", "Неопентан", "и-Пентан", "н-Пентан",
          "Циклопентан", "н-Гексан", "Азот", "Диоксид углерода", "Кислород", "Гелий", "Водород",
          "Сероводород", "Метанол", "Воздух"}) {
        EXPECT_NE(named(name), nullptr) << name;
    }
}

struct ConstantCase {
    const char* name;
    const char* field;
    double (*get)(const ComponentRecord&);
    double expected;
    const char* source;
};

// Captureless lambdas convert to the function pointer in ConstantCase.
const ConstantCase kConstants[] = {
    {"Метан", "Z at 0 °C", [](const ComponentRecord& r) { return r.Z[0]; }, 0.9976,
     "iso6976-1995-components.csv, methane Z_0C"},
    {"Метан", "Z at 15 °C", [](const ComponentRecord& r) { return r.Z[1]; }, 0.9980,
     "iso6976-1995-components.csv, methane Z_15C"},
    {"Метан", "Z at 20 °C", [](const ComponentRecord& r) { return r.Z[2]; }, 0.9981,
     "iso6976-1995-components.csv, methane Z_20C"},
    {"Метан", "Hs at 25 °C", [](const ComponentRecord& r) { return r.HsMolar[0]; }, 890.63,
     "iso6976-1995-components.csv, methane Hs_molar_25C"},
    {"Метан", "Hi at 0 °C", [](const ComponentRecord& r) { return r.HiMolar[3]; }, 802.82,
     "iso6976-1995-components.csv, methane Hi_molar_0C"},
    {"Метан", "molar mass", [](const ComponentRecord& r) { return r.molarMass; }, 16.043,
     "iso6976-1995-components.csv, methane M"},
    {"Метан", "boiling temperature", [](const ComponentRecord& r) { return r.boilingT; }, -161.5,
     "iso6976-1995-components.csv, methane t_boil"},
    {"Метан", "Hs by mass at 0 °C (derived)", [](const ComponentRecord& r) { return r.extraA[3]; },
     55.661, "892.97 / 16.043 rounded to three decimals"},
    {"Водород", "sqrt(b) at 20 °C", [](const ComponentRecord& r) { return r.sqrtB[2]; }, -0.0051,
     "iso6976-1995-components.csv, hydrogen sqrt_b_20C"},
    {"Воздух", "molar mass", [](const ComponentRecord& r) { return r.molarMass; }, 28.9626,
     "iso6976-1995-components.csv, air M"},
    {"Воздух", "Z at 20 °C", [](const ComponentRecord& r) { return r.Z[2]; }, 0.99963,
     "iso6976-1995-components.csv, air Z_20C"},
    {"Воздух", "sqrt(b) at 0 °C", [](const ComponentRecord& r) { return r.sqrtB[0]; }, 0.0,
     "not tabulated for air: empty cell, reads 0"},
};

TEST_F(ComponentsDefaultTable, ConstantsAsTabulated) {
    for (const ConstantCase& c : kConstants) {
        const ComponentRecord* r = named(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        // The 1e-9 tolerance absorbs the rounding from reading decimal text into doubles.
        EXPECT_NEAR(c.get(*r), c.expected, 1e-9)
            << c.name << ", " << c.field << " (" << c.source << ")";
    }
}

TEST_F(ComponentsDefaultTable, ClassifiesLikeTheCalculationExpects) {
    const ComponentRecord* air = named("Воздух");
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->formula, "");
    EXPECT_EQ(air->carbon, -1);
    int methaneLike = 0;
    // Only a formula like CH4 gives carbon 1. Methanol's CH4O gives -1, so one record is expected.
    for (const ComponentRecord& r : db.records())
        methaneLike += r.carbon == 1 ? 1 : 0;
    EXPECT_EQ(methaneLike, 1) << "only methane has carbon number 1 (methanol is CH4O)";
    EXPECT_EQ(named("Неопентан")->rangeMax, 0.1);
    EXPECT_EQ(named("н-Гексан")->rangeMax, 1.0);
}

TEST_F(ComponentsDefaultTable, WriteBackKeepsEveryRecord) {
    // The shipped table must survive writing back with every record and the header unchanged.
    const ComponentsDb again = tableOf(db.toBytes());
    ASSERT_EQ(again.records().size(), db.records().size());
    for (std::size_t i = 0; i < db.records().size(); ++i)
        expectSameRecord(again.records()[i], db.records()[i], db.records()[i].name);
    EXPECT_EQ(again.header(), db.header());
}

}  // namespace
}  // namespace vetra
