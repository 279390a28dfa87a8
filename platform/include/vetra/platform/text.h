// Text conversions and case-insensitive comparison. Inside the program text is UTF-8; UTF-16
// appears only at the host interface and Windows-1251 only in the components file. Nothing here
// reads or changes the process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vetra::text {

// UTF-8 -> UTF-16. Malformed input (bad lead byte, truncated or overlong sequence, surrogate code
// point, value above U+10FFFF) becomes U+FFFD for each offending byte sequence.
std::u16string toUtf16(std::string_view utf8);
// UTF-16 -> UTF-8. A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);
// Reads a NUL-terminated UTF-16 text; a null pointer gives an empty text.
std::string toUtf8(const char16_t* utf16z);
// Number of UTF-16 code units the UTF-8 text occupies once converted.
std::size_t utf16Length(std::string_view utf8);

// Windows-1251 bytes -> UTF-8. The one undefined byte (0x98) becomes U+FFFD.
std::string fromCp1251(std::string_view bytes);
// UTF-8 -> Windows-1251. A character without a Windows-1251 byte becomes '?', and *lossless (when
// given) is set to false.
std::string toCp1251(std::string_view utf8, bool* lossless = nullptr);

// Lower-cases Latin A-Z and Cyrillic (U+0400-U+042F, including Ё -> ё); other characters are kept.
// The text with only the characters XML 1.0 allows: C0 controls other than tab, line feed and
// carriage return, and U+FFFE/U+FFFF are left out; malformed UTF-8 becomes U+FFFD.
std::string xmlCharacters(std::string_view utf8);

std::string toLower(std::string_view utf8);
char32_t toLower(char32_t c);
// Case-insensitive three-way comparison of code points after toLower: <0, 0 or >0.
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace vetra::text
