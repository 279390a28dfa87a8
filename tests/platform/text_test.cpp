/*
 * Tests the text helpers: conversion between UTF-8 and UTF-16, and between UTF-8 and Windows-1251
 * with a flag reporting loss. It also covers lower-casing limited to ASCII letters and part of the
 * Cyrillic block, case-insensitive equality and ordering built on that lower-casing, and removal
 * of characters XML does not allow. Each test walks a table of named cases under SCOPED_TRACE, so
 * a failure names its row, and the tables share no state. Several tests run both directions of a
 * conversion, or both argument orders of a comparison, to check that the results agree.
 */
#include "vetra/platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vetra::text {
namespace {

using namespace std::string_view_literals;

// ---- UTF-8 <-> UTF-16 ----------------------------------------------------------------------

struct Utf16Case {
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
};

// Well-formed texts convert both ways without change.
const Utf16Case kWellFormed[] = {
    {"empty", "", u""},
    {"ascii", "CH4 n-C4H10", u"CH4 n-C4H10"},
    {"cyrillic two-byte", "Метан, Ёж", u"Метан, Ёж"},
    {"three-byte euro and numero", "€ №", u"€ №"},
    {"emoji needs a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"pair between bmp characters", "a\xF0\x9F\x98\x80я", u"a\xD83D\xDE00я"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"embedded nul", "a\0b"sv, u"a\0b"sv},
};

// Both directions must give back the input, and utf16Length must equal the number of UTF-16 code
// units. For example, a four-byte UTF-8 sequence counts as 2 units because it becomes a surrogate
// pair.
TEST(TextUtf16, WellFormedTextsRoundTrip) {
    for (const auto& c : kWellFormed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
        EXPECT_EQ(utf16Length(c.utf8), c.utf16.size());
    }
}

// Each malformed run becomes one U+FFFD and the byte that broke it starts the next character.
const Utf16Case kMalformedUtf8[] = {
    {"stray continuation byte", "\x80", u"\uFFFD"},
    {"invalid lead byte",
     "a\xFF"
     "b",
     u"a\uFFFD"
     "b"},
    {"two-byte sequence cut at the end", "\xD0", u"\uFFFD"},
    {"three-byte sequence cut by ascii",
     "\xE2\x82"
     "A",
     u"\uFFFD"
     "A"},
    {"four-byte sequence cut by ascii",
     "\xF0\x9F\x98"
     "x",
     u"\uFFFD"
     "x"},
    {"overlong two-byte slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte slash", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"valid letter after a broken one", "\xD0\xD0\x9C", u"\uFFFDМ"},
};

// utf16Length must agree with toUtf16 on malformed input as well. The overlong and out-of-range
// rows give one U+FFFD per byte, while a lone lead byte cut short by a valid lead gives one
// U+FFFD, and that second lead still forms its own character.
TEST(TextUtf16, MalformedUtf8BecomesReplacementCharacters) {
    for (const auto& c : kMalformedUtf8) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf16Length(c.utf8), c.utf16.size());
    }
}

// toUtf8 writes the three-byte UTF-8 form of U+FFFD for each unpaired surrogate. A reversed pair
// therefore gives two replacements, and a high surrogate followed by an ordinary letter gives one
// replacement plus the letter.
TEST(TextUtf16, LoneSurrogatesBecomeReplacementCharacters) {
    const struct {
        const char* name;
        std::u16string utf16;
        std::string_view utf8;
    } cases[] = {
        {"high surrogate at the end", {u'a', char16_t{0xD83D}}, "a\xEF\xBF\xBD"},
        {"low surrogate alone",
         {char16_t{0xDE00}, u'b'},
         "\xEF\xBF\xBD"
         "b"},
        {"pair in the wrong order",
         {char16_t{0xDE00}, char16_t{0xD83D}},
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high surrogate before a letter", {char16_t{0xD83D}, u'я'}, "\xEF\xBF\xBDя"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
    }
}

// The pointer form reads only up to the first nul, so "tail" is dropped. A null pointer gives an
// empty text rather than being read.
TEST(TextUtf16, NulTerminatedTextStopsAtNulAndNullIsEmpty) {
    const char16_t text[] = u"Проба\0tail";
    EXPECT_EQ(toUtf8(text), "Проба");
    EXPECT_EQ(toUtf8(static_cast<const char16_t*>(nullptr)), "");
}

// ---- Windows-1251 --------------------------------------------------------------------------

struct Cp1251Case {
    const char* name;
    std::string_view utf8;
    std::string_view cp1251;
};

// The Russian letters are written out in full because, as the table notes, Ё and ё break the
// contiguous run, which a range-based mapping would get wrong.
const Cp1251Case kCp1251[] = {
    // All 66 letters of the Russian alphabet; Ё and ё sit outside the 0xC0-0xFF run.
    {"upper-case alphabet", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
     "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
     "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"},
    {"lower-case alphabet", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
     "\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
     "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
    {"ascii unchanged", "n-C4H10; 0.5%", "n-C4H10; 0.5%"},
    {"numero sign", "№", "\xB9"},
    {"guillemets", "«Метан»", "\xAB\xCC\xE5\xF2\xE0\xED\xBB"},
    {"non-breaking space", "\xC2\xA0", "\xA0"},
    {"euro sign", "€", "\x88"},
    {"degree and plus-minus", "°±", "\xB0\xB1"},
    {"micro sign", "µ", "\xB5"},
    {"em dash", "—", "\x97"},
    {"first and last of the Serbian block", "Ђџ", "\x80\x9F"},
    {"ukrainian ghe with upturn", "Ґґ", "\xA5\xB4"},
    {"embedded nul", "a\0b"sv, "a\0b"sv},
};

// lossless starts false, so the test shows toCp1251 sets it to true instead of just leaving it
// alone.
TEST(TextCp1251, CharactersOfTheCodePageRoundTrip) {
    for (const auto& c : kCp1251) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromCp1251(c.cp1251), c.utf8);
        bool lossless = false;
        EXPECT_EQ(toCp1251(c.utf8, &lossless), c.cp1251);
        EXPECT_TRUE(lossless);
    }
}

// The undefined byte decodes to U+FFFD, and the bytes around it are still converted.
TEST(TextCp1251, UndefinedByteBecomesReplacementCharacter) {
    EXPECT_EQ(fromCp1251("a\x98z"), "a\xEF\xBF\xBDz");
}

// Each character with no code-page byte becomes exactly one '?', even a four-byte sequence or a
// single malformed byte.
TEST(TextCp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const Cp1251Case cases[] = {
        {"cjk ideograph", "日", "?"},
        {"emoji between letters", "я\xF0\x9F\x98\x80я", "\xFF?\xFF"},
        {"greek sigma", "Σ=1", "?=1"},
        {"replacement character itself", "\xEF\xBF\xBD", "?"},
        {"malformed utf-8", "a\xFF", "a?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts true, so a false result proves toCp1251 cleared it.
        bool lossless = true;
        EXPECT_EQ(toCp1251(c.utf8, &lossless), c.cp1251);
        EXPECT_FALSE(lossless);
        // The flag pointer can be left out, and the output is the same.
        EXPECT_EQ(toCp1251(c.utf8), c.cp1251);  // no flag asked for
    }
}

// ---- Case folding and comparison -----------------------------------------------------------

TEST(TextCase, LowerCasesLatinAndCyrillicOnly) {
    // toLower changes only A to Z and the Cyrillic capitals, as the rows show. Letters such as Ґ,
    // Σ and Ä, and ASCII punctuation next to A and Z, come back unchanged.
    const struct {
        const char* name;
        std::string_view text;
        std::string_view lower;
    } cases[] = {
        {"latin", "Methane N2 CO2", "methane n2 co2"},
        {"russian", "МЕТАН Азот", "метан азот"},
        {"yo", "ЁЖ", "ёж"},
        {"block before А", "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ", "ѐёђѓєѕіїјљњћќѝўџ"},
        {"already lower", "н-пентан", "н-пентан"},
        {"outside the folded ranges", "ҐΣÄ", "ҐΣÄ"},
        {"punctuation and digits", "@[`{ 0-9", "@[`{ 0-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toLower(c.text), c.lower);
    }
}

// Checks the ends of each folded range: '@' and '[' lie just outside A to Z. U+0400 to U+040F move
// by 0x50, so U+0400 becomes U+0450; U+0410 to U+042F move by 0x20, so А becomes а. Characters
// that are already lower case map to themselves.
TEST(TextCase, LowerCasesSingleCodePointsAtRangeEdges) {
    const struct {
        char32_t in;
        char32_t out;
    } cases[] = {
        {U'@', U'@'}, {U'A', U'a'},           {U'Z', U'z'},           {U'[', U'['},
        {U'a', U'a'}, {U'\u0400', U'\u0450'}, {U'Ё', U'ё'},           {U'\u040F', U'\u045F'},
        {U'А', U'а'}, {U'Я', U'я'},           {U'\u0430', U'\u0430'}, {U'\u0451', U'\u0451'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(c.in));
        EXPECT_EQ(toLower(c.in), c.out);
    }
}

// Checked in both argument orders. Ё and Е stay different because lower-casing never merges them,
// and texts of different length are never equal.
TEST(TextCase, EqualsIgnoringCase) {
    const struct {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"МЕТАН", "метан", true},       {"Ёж", "ёж", true},           {"Ё", "Е", false},
        {"н-Пентан", "Н-ПЕНТАН", true}, {"Methane", "METHANE", true}, {"", "", true},
        {"метан", "метаны", false},     {"Азот", "Азо", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(equalsNoCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsNoCase(c.b, c.a), c.equal);
    }
}

// Reduces compareNoCase to -1, 0 or 1, since the tests rely only on the sign of its result.
int sign(int v) {
    return (v > 0) - (v < 0);
}

// Orders by lower-cased code point, not by bytes. "Zebra" against "apple" compares z (0x7A) with a
// (0x61) and comes out positive, whereas comparing raw bytes would put 'Z' (0x5A) first. ё
// (U+0451) sorts after я (U+044F). Swapping the arguments must flip the sign.
TEST(TextCase, ComparesByLowerCasedCodePoints) {
    const struct {
        std::string_view a;
        std::string_view b;
        int order;  // sign of the expected result
    } cases[] = {
        {"азот", "Метан", -1},  // а before м whatever the case
        {"Метан", "метан", 0},  // case alone makes no difference
        {"абв", "АБВГ", -1},    // a prefix sorts first
        {"Zebra", "apple", 1},  // a byte-wise comparison would put "Z" first
        {"Е", "ё", -1},         // U+0435 < U+0451
        {"Я", "ё", -1},         // code-point order puts ё after я
        {"", "a", -1},          // the empty text sorts first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.order);
        EXPECT_EQ(sign(compareNoCase(c.b, c.a)), -c.order);
    }
}

// xmlCharacters removes C0 controls other than tab, LF and CR, as well as U+FFFE and U+FFFF. It
// keeps DEL, C1 controls and astral characters, and turns a malformed byte into U+FFFD instead of
// removing it. The string built with an explicit length 6 keeps its embedded nul, which building
// from a C string would cut off.
TEST(XmlCharacters, KeepsWhatXmlAllows) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain Cyrillic", "Метан", "Метан"},
        {"tab, line feed, carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"other C0 controls go", std::string("a\x01" "b\x1f\x00" "c", 6), "abc"},
        {"DEL and C1 controls are allowed", "a\x7f\xc2\x85", "a\x7f\xc2\x85"},
        {"U+FFFE and U+FFFF go", "a\xef\xbf\xbe\xef\xbf\xbf" "b", "ab"},
        {"a malformed byte becomes U+FFFD", "a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"astral characters stay", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlCharacters(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace vetra::text
