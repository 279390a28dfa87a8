// Feeds arbitrary bytes to the components file reader, writes the table back and reads that
// again. The write-back must keep everything: the header bytes, every record and every row that
// could not be loaded.
//
// What "the same" means after one write-back:
// - texts: the same Windows-1251 bytes (the one byte without a character, 0x98, reads as U+FFFD
//   and is written back as "?", so the UTF-8 texts may differ while the bytes cannot otherwise);
// - numbers: written with six decimals, so a value may move by half a millionth, never more;
//   a value too large for "%f" in a cell is written in exponent form and comes back exactly;
// - rejected rows: the same bytes and reasons in the same order; their line numbers change,
//   since they now follow the records and empty lines are gone.
// A second write-back then gives exactly the bytes of the first.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vetra/calc/components_db.h"
#include "vetra/platform/text.h"

namespace {

using vetra::ComponentRecord;
using vetra::ComponentsDb;

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool sameText(const std::string& a, const std::string& b) {
    return vetra::text::toCp1251(a) == vetra::text::toCp1251(b);
}

// Within the rounding of "%f": half a unit of the sixth decimal, plus the double's own spacing.
bool sameNumber(double read, double reread) {
    if (read == reread)
        return true;
    const double slack = 0.5e-6 + std::fabs(read) * 1e-15;
    return std::fabs(read - reread) <= slack;
}

template <typename Array>
bool sameNumbers(const Array& a, const Array& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameNumber(a[i], b[i]))
            return false;
    }
    return true;
}

void checkSameRecord(const ComponentRecord& a, const ComponentRecord& b) {
    check(a.id == b.id);
    check(sameText(a.name, b.name));
    check(sameText(a.peakName, b.peakName));
    check(sameText(a.formula, b.formula));
    check(a.carbon == b.carbon);
    check(sameNumber(a.boilingT, b.boilingT));
    check(sameNumber(a.molarMass, b.molarMass));
    check(sameNumbers(a.Z, b.Z));
    check(sameNumbers(a.sqrtB, b.sqrtB));
    check(sameNumbers(a.HsMolar, b.HsMolar));
    check(sameNumbers(a.HiMolar, b.HiMolar));
    check(sameNumbers(a.extraA, b.extraA));
    check(sameNumbers(a.extraB, b.extraB));
    check(sameNumbers(a.extraC, b.extraC));
    check(sameNumbers(a.extraD, b.extraD));
    check(a.rangeMin == b.rangeMin);
    check(a.rangeMax == b.rangeMax);
}

// A short table in the file's own form, so that mutations start from rows that load.
const std::string& sampleTable() {
    static const std::string bytes = [] {
        std::string row1 = "1;\xCC\xE5\xF2\xE0\xED;\xCC\xE5\xF2\xE0\xED;CH4;-161,5;16,043";
        std::string row2 = "2;\xDD\xF2\xE0\xED;C2;C2H6;-88,6;30,07";
        for (int i = 6; i < vetra::kComponentColumns; ++i) {
            row1 += ";0,9976";
            row2 += ";1e5";
        }
        return "N;Name;Peak;Formula\r\n" + row1 + "\r\n" + row2 + "\r\nshort;row\r\n";
    }();
    return bytes;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Now and then a short input is replaced by the sample table; everything else gets libFuzzer's
// own mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    const std::string& sample = sampleTable();
    if (size < 16 && seed % 8 == 0 && sample.size() <= maxSize) {
        std::memcpy(data, sample.data(), sample.size());
        return sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ComponentsDb first;
    first.readBytes(input);
    check(first.headerLength() == -1 || first.headerLength() == int32_t(first.header().size()));
    check(first.headerLength() <= int32_t(size));

    const std::string written = first.toBytes();
    ComponentsDb second;
    second.readBytes(written);

    check(second.header() == first.header());
    check(second.records().size() == first.records().size());
    for (std::size_t i = 0; i < first.records().size(); ++i)
        checkSameRecord(first.records()[i], second.records()[i]);
    check(second.rejected().size() == first.rejected().size());
    for (std::size_t i = 0; i < first.rejected().size(); ++i) {
        check(second.rejected()[i].bytes == first.rejected()[i].bytes);
        check(second.rejected()[i].reason == first.rejected()[i].reason);
    }
    check(second.nextId() == first.nextId());
    check(second.toBytes() == written);
    return 0;
}
