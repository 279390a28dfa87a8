// The host's chromatogram file: a 16-byte "STG" header, one chunk of raw samples per channel and
// an XML part with the run's passport and the peak table of each channel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

struct ColumnInfo {  // the chromatographic column of a channel
    int32_t channel = 0;
    std::string name;
    std::string brand;
    int32_t type = 0;
    double diameter = 0;
    double length = 0;
    std::string carrier;
    std::string phase;
    double percent = 0;
    int32_t unit = 0;
    double fraction0 = 0;
    double fraction1 = 0;
    double film = 0;
    std::string part;
    std::string serial;
};

struct PassportField {  // any other child element of "passport"
    std::string name;   // the element's name
    std::string title;  // its "title" attribute
    std::string value;  // its "value" attribute
};

struct FilePassport {
    std::string path;  // where the object was last loaded from or saved to
    std::string assayid = "00000000-0000-0000-0000-000000000000";
    std::string series;
    int64_t andate = 0;
    double duration = 0;
    std::string sample;
    std::string method;
    bool graduation = false;
    int64_t date = 0;
    bool defect = false;
    std::string mixture;
    std::vector<ColumnInfo> columns;
    std::vector<PassportField> extras;
};

struct FilePeak {
    double front = 0;
    double back = 0;
    double time = 0;
    double area = 0;
    double height = 0;
    double concent = 0;
    std::string name;
    bool reference = false;
    int32_t left = 0;
    int32_t right = 0;
    uint32_t flags = 0;
    double front_base_height = 0;
    double back_base_height = 0;
    double index = 0;
};

struct FileChannel {
    int32_t number = 0;  // 0..255, one byte in the file
    std::vector<float> samples;
    mutable std::mutex lock;  // guards samples
    double start = 0;         // time of the first sample
    double step = 0;          // interval between two samples
    std::vector<FilePeak> peaks;
};

// Return codes of LoadFile / SaveFile.
enum VeltanFileCode : int32_t {
    kFileOk = 0,
    kFileCannotOpen = -1,        // cannot be opened / created
    kFileShortHeader = -2,       // header shorter than 16 bytes / not written
    kFileBadMagic = -3,          // not "STG"
    kFileBadVersion = -4,        // version above 1
    kFileShortChunkHeader = -5,  // chunk header cut short / not written
    kFileBadSamples = -6,        // count >= 2^32 or more than the file holds / samples not written
    kFileBadXml = -7,            // XML part unreadable / write error after the XML part
};

class CVeltanFile4 {
public:
    CVeltanFile4() = default;
    virtual ~CVeltanFile4() = default;

    virtual int32_t LoadFile(const std::string& path);
    virtual int32_t SaveFile(const std::string& path);

    // LoadFile on bytes already in memory: the same reading code and the same codes (except -1),
    // `path` is what the passport records. Used where the bytes do not come from a file of their
    // own, and by the fuzz target.
    int32_t LoadFromMemory(std::string_view bytes, const std::string& path);

    // A short explanation of a return code, for operators and the command line.
    static const char* describe(int32_t code);

    uint8_t fileVersion = 1;
    FilePassport passport;
    std::list<FileChannel> channels;  // a list: channels hold a lock and are never moved

private:
    // Writes the whole file to an open stream; the SaveFile codes.
    int32_t save(std::FILE* file, const std::string& path);
};

}  // namespace vetra
