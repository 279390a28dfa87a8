// The components file: Windows-1251 text, ";" between cells, CR LF after every row, no quoting.
// The first row is a header that is never interpreted and is written back byte for byte; every
// further row is one record of 40 cells. Rows that cannot be records are kept as they stand and
// written back after the records, so editing the table never loses a line of the operator's file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "vetra/calc/components_db.h"
#include "vetra/platform/file_write.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/text.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRowEnd = "\r\n";
constexpr char kSeparator = ';';
constexpr char kDecimalComma = ',';
// "%f": six decimals.
constexpr int kWrittenDecimals = 6;
constexpr std::size_t kNumberColumns = kComponentColumns - 4;

constexpr std::string_view kDefaultHeader =
    "№;Компонент;Имя компонента;Формула;Ткип, °C;Молярная масса, г/моль;"
    "Z при 0 °C;Коэф. суммирования при 0 °C;Z при 15 °C;Коэф. суммирования при 15 °C;"
    "Z при 20 °C;Коэф. суммирования при 20 °C;"
    "Hs молярная при 25 °C, кДж/моль;Hi молярная при 25 °C, кДж/моль;"
    "Hs молярная при 20 °C, кДж/моль;Hi молярная при 20 °C, кДж/моль;"
    "Hs молярная при 15 °C, кДж/моль;Hi молярная при 15 °C, кДж/моль;"
    "Hs молярная при 0 °C, кДж/моль;Hi молярная при 0 °C, кДж/моль;"
    "Hs массовая при 25 °C, МДж/кг;Hi массовая при 25 °C, МДж/кг;"
    "Hs массовая при 20 °C, МДж/кг;Hi массовая при 20 °C, МДж/кг;"
    "Hs массовая при 15 °C, МДж/кг;Hi массовая при 15 °C, МДж/кг;"
    "Hs массовая при 0 °C, МДж/кг;Hi массовая при 0 °C, МДж/кг;"
    "Hs объёмная 25 °C / 20 °C, МДж/м3;Hi объёмная 25 °C / 20 °C, МДж/м3;"
    "Hs объёмная 25 °C / 0 °C, МДж/м3;Hi объёмная 25 °C / 0 °C, МДж/м3;"
    "Hs объёмная 20 °C / 20 °C, МДж/м3;Hi объёмная 20 °C / 20 °C, МДж/м3;"
    "Hs объёмная 15 °C / 15 °C, МДж/м3;Hi объёмная 15 °C / 15 °C, МДж/м3;"
    "Hs объёмная 15 °C / 0 °C, МДж/м3;Hi объёмная 15 °C / 0 °C, МДж/м3;"
    "Hs объёмная 0 °C / 0 °C, МДж/м3;Hi объёмная 0 °C / 0 °C, МДж/м3";

// The number fields of a record in file order: column c is element c - 4.
template <typename Record>
auto numberFields(Record& r) {
    using Field = std::conditional_t<std::is_const_v<Record>, const double*, double*>;
    std::array<Field, kNumberColumns> f{};
    f[0] = &r.boilingT;                    // column 4
    f[1] = &r.molarMass;                   // column 5
    for (std::size_t i = 0; i < 3; ++i) {  // columns 6-11: 0, 15, 20 °C
        f[2 + 2 * i] = &r.Z[i];
        f[3 + 2 * i] = &r.sqrtB[i];
    }
    for (std::size_t i = 0; i < 4; ++i) {  // columns 12-19 and 20-27: 25, 20, 15, 0 °C
        f[8 + 2 * i] = &r.HsMolar[i];
        f[9 + 2 * i] = &r.HiMolar[i];
        f[16 + 2 * i] = &r.extraA[i];
        f[17 + 2 * i] = &r.extraB[i];
    }
    for (std::size_t i = 0; i < 6; ++i) {  // columns 28-39
        f[24 + 2 * i] = &r.extraC[i];
        f[25 + 2 * i] = &r.extraD[i];
    }
    return f;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The integer a C library reads from the start of the cell: blanks, a sign, digits; anything
// after them is ignored, no digits give 0, and a value beyond the int range is held at its end.
int32_t leadingInt(std::string_view cell) {
    std::size_t pos = 0;
    while (pos < cell.size() && isBlank(cell[pos]))
        ++pos;
    bool negative = false;
    if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) {
        negative = cell[pos] == '-';
        ++pos;
    }
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; pos < cell.size() && cell[pos] >= '0' && cell[pos] <= '9'; ++pos)
        value = std::min(kLimit, value * 10 + (cell[pos] - '0'));
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min(value, kLimit - 1));
}

// Why a data row cannot be a record; empty when it can.
std::string rejection(const std::vector<std::string_view>& cells) {
    if (cells.size() != static_cast<std::size_t>(kComponentColumns)) {
        return "ячеек: " + std::to_string(cells.size()) + ", нужно " +
               std::to_string(kComponentColumns);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].size() > static_cast<std::size_t>(kComponentCellMaxBytes)) {
            return "ячейка " + std::to_string(i + 1) + ": " + std::to_string(cells[i].size()) +
                   " байт, допускается не больше " + std::to_string(kComponentCellMaxBytes);
        }
    }
    return {};
}

ComponentRecord recordOf(const std::vector<std::string_view>& cells) {
    ComponentRecord r;
    r.id = leadingInt(cells[0]);
    r.name = text::fromCp1251(cells[1]);
    r.peakName = text::fromCp1251(cells[2]);
    r.formula = text::fromCp1251(cells[3]);
    const auto fields = numberFields(r);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = number::parseLeadingCommaNumber(cells[4 + i]);
    r.carbon = carbonNumber(r.formula);
    assignTable1Range(r);
    return r;
}

// "%f" with a decimal comma. Beyond about 1e191 that text no longer fits a cell, and the row would
// not load again; such a number (the absent value among them) is written in the shortest exponent
// form that reads back as the same double ("1e+300", "-1,7976931348623157e+308").
std::string numberCell(double value) {
    std::string cell = number::formatFixed(value, kWrittenDecimals, kDecimalComma);
    if (cell.size() <= static_cast<std::size_t>(kComponentCellMaxBytes))
        return cell;
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    cell.assign(buffer, result.ptr);
    if (const auto point = cell.find('.'); point != std::string::npos)
        cell[point] = kDecimalComma;
    return cell;
}

// One row of the file, in UTF-8, without the line break.
std::string recordRow(const ComponentRecord& r) {
    std::string row = std::to_string(r.id);
    for (const std::string* t : {&r.name, &r.peakName, &r.formula}) {
        row += kSeparator;
        row += *t;
    }
    for (const double* v : numberFields(r)) {
        row += kSeparator;
        row += numberCell(*v);
    }
    return row;
}

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string_view defaultComponentsHeader() {
    return kDefaultHeader;
}

void ComponentsDb::readBytes(std::string_view bytes) {
    clear();
    // ";" ends a cell; CR LF ends the cell and the row; a CR before anything else is an ordinary
    // byte of its cell. The bytes after the last CR LF are an unfinished row and are not read.
    std::vector<std::string_view> cells;
    std::size_t rowStart = 0;
    std::size_t cellStart = 0;
    int32_t line = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kSeparator) {
            cells.push_back(bytes.substr(cellStart, i - cellStart));
            cellStart = i + 1;
            continue;
        }
        if (bytes.substr(i, kRowEnd.size()) != kRowEnd)
            continue;
        cells.push_back(bytes.substr(cellStart, i - cellStart));
        const std::string_view row = bytes.substr(rowStart, i - rowStart);
        ++line;
        if (line == 1) {
            header_.assign(row);
            header_ += kRowEnd;
            hasHeader_ = true;
        } else if (!row.empty()) {
            // An empty line holds nothing to keep; it is skipped, not reported.
            if (std::string reason = rejection(cells); !reason.empty()) {
                rejected_.push_back({line, std::string(row), std::move(reason)});
            } else {
                records_.push_back(recordOf(cells));
            }
        }
        cells.clear();
        i += kRowEnd.size() - 1;
        rowStart = cellStart = i + 1;
    }
}

std::string ComponentsDb::toBytes() const {
    std::string out;
    if (hasHeader_) {
        out = header_;
    } else if (!records_.empty() || !rejected_.empty()) {
        out = text::toCp1251(kDefaultHeader);
        out += kRowEnd;
    }
    for (const ComponentRecord& r : records_) {
        out += text::toCp1251(recordRow(r));
        out += kRowEnd;
    }
    for (const RejectedRow& row : rejected_) {
        out += row.bytes;
        out += kRowEnd;
    }
    return out;
}

void ComponentsDb::readFile(const fs::path& path) {
    clear();
    // Opened for reading and writing, as the table is edited in place: a missing file is created
    // empty (its folder is not), a read-only one counts as one that cannot be opened.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const std::optional<std::string> bytes = readAll(fd);
    ::close(fd);
    if (bytes)
        readBytes(*bytes);
}

bool ComponentsDb::writeFile(const fs::path& path) const {
    return writeFileReporting(path).empty();
}

std::string ComponentsDb::writeFileReporting(const fs::path& path) const {
    // The file is replaced, not created: it must exist and be writable. A link is followed so
    // that the link itself stays.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::canonical(path, ec);
        if (ec)
            return "cannot write " + path.string() + ": " + ec.message();
    }
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return "cannot write " + target.string() + ": " + std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "cannot write " + target.string() + ": not a regular file";
    // A file without any write permission is read-only for everyone, the superuser included, as
    // a read-only file is on the operator's desktop.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "cannot write " + target.string() + ": the file is read-only";
    if (::access(target.c_str(), W_OK) != 0)
        return "cannot write " + target.string() + ": " + std::strerror(errno);

    // The whole table goes to a new file beside the old one, which then takes its place: a
    // failure at any point leaves the old file as it was.
    return files::writeAtomically(target, toBytes(), status.st_mode & 07777);
}

}  // namespace vetra
