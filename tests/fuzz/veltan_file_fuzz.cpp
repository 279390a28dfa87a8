// Feeds arbitrary bytes to the chromatogram file reader: no input may crash it, read outside its
// buffer or keep more samples than the input holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vetra/sources/veltan_file.h"

namespace {

// A small valid file: one channel of two samples, a passport with a column and an extra field,
// one peak. Random bytes would rarely find the magic, the offset and well-formed XML together.
const std::string& sampleFile() {
    static const std::string bytes = [] {
        std::string b("STG\x01\0\0\0\0", 8);
        const uint64_t xmlOffset = 16 + 32 + 2 * 4;
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<char>(xmlOffset >> (8 * i)));
        b.append(16, '\0');                     // number 0, seven zeros, start 0
        b.append("\0\0\0\0\0\0\xE0\x3F", 8);    // step 0.5
        b.append("\x02\0\0\0\0\0\0\0", 8);      // two samples
        b.append("\0\0\x80\x3F\0\0\0\x40", 8);  // 1.0f, 2.0f
        b.append(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root version=\"1\">"
            "<passport version=\"1\"><assayid value=\"a\"/><series value=\"s\"/>"
            "<andate value=\"5\"/><duration value=\"0.5\"/><graduation value=\"true\"/>"
            "<column><channel value=\"0\"/><length value=\"30\"/><name value=\"c\"/></column>"
            "<standard title=\"t\" value=\"v\"/></passport><channels version=\"1\">"
            "<channel><number value=\"0\"/><table><item><front value=\"1.5\"/>"
            "<reference value=\"y\"/><flags value=\"3\"/><name value=\"p\"/></item></table>"
            "</channel></channels></root>");
        return b;
    }();
    return bytes;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Now and then a short input is replaced by the sample file, so the passport and peak readers are
// reached without a committed corpus; everything else gets libFuzzer's own mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    const std::string& sample = sampleFile();
    if (size < 16 && seed % 16 == 0 && sample.size() <= maxSize) {
        std::memcpy(data, sample.data(), sample.size());
        return sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    vetra::CVeltanFile4 file;
    const int32_t code = file.LoadFromMemory(input, "fuzz");
    if (code > vetra::kFileOk || code < vetra::kFileBadXml)
        __builtin_trap();

    // Every sample kept came from the input's bytes.
    size_t samples = 0;
    for (const vetra::FileChannel& channel : file.channels) {
        if (channel.number < 0 || channel.number > 255)
            __builtin_trap();
        samples += channel.samples.size();
    }
    if (samples * sizeof(float) > size)
        __builtin_trap();
    if (code == vetra::kFileOk && file.passport.path != "fuzz")
        __builtin_trap();
    return 0;
}
