// Detector types of the channels: the text the settings show and store, and what an operator may
// type for one (the veltan command line's --channel N=TYPE).
#include "vetra/sources/chromatogram.h"

#include <gtest/gtest.h>

#include <string>

namespace vetra {
namespace {

TEST(DetectorTest, TextShownAndStored) {
    struct Case {
        Detector detector;
        const char* expected;
    };
    const Case cases[] = {
        {Detector::NotSet, "Не указан"},  // a loaded peak before the operator assigns one
        {Detector::Tcd, "ДТП"},
        {Detector::Fid, "ПИД"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        EXPECT_STREQ(detectorText(row.detector), row.expected);
    }
}

TEST(DetectorTest, OperatorTextIsParsedWithoutRegardToCase) {
    struct Case {
        const char* text;
        Detector expected;
        const char* note;
    };
    const Case cases[] = {
        {"ДТП", Detector::Tcd, "the shown text"},
        {"дтп", Detector::Tcd, "Cyrillic lower case"},
        {"Дтп", Detector::Tcd, "mixed case"},
        {"TCD", Detector::Tcd, "Latin abbreviation"},
        {"tcd", Detector::Tcd, "Latin lower case"},
        {"ПИД", Detector::Fid, "the shown text"},
        {"пид", Detector::Fid, "Cyrillic lower case"},
        {"FID", Detector::Fid, "Latin abbreviation"},
        {"Fid", Detector::Fid, "Latin mixed case"},
        {"Не указан", Detector::NotSet, "the not-set text is not a detector"},
        {"", Detector::NotSet, "nothing typed"},
        {"XYZ", Detector::NotSet, "unknown"},
        {"ДТП ", Detector::NotSet, "a trailing blank is not trimmed"},
        {"ДТ", Detector::NotSet, "a prefix is not enough"},
        {"TCDX", Detector::NotSet, "nor is a longer word"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.note);
        EXPECT_EQ(parseDetector(row.text), row.expected);
    }
}

// What the settings store reads back as the same detector.
TEST(DetectorTest, ShownTextParsesBack) {
    for (Detector d : {Detector::Tcd, Detector::Fid}) {
        SCOPED_TRACE(detectorText(d));
        EXPECT_EQ(parseDetector(detectorText(d)), d);
    }
}

}  // namespace
}  // namespace vetra
