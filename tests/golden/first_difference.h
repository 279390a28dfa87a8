// Where a recorded text and the text of this run part, for the message of a failing comparison.
#pragma once

#include <sstream>
#include <string>

namespace vetra::testing {

// The 1-based line where the texts differ, with both lines.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool me = static_cast<bool>(std::getline(e, le));
        const bool ma = static_cast<bool>(std::getline(a, la));
        if (!me && !ma)
            return "texts differ only in their last line ending";
        if (!me || !ma || le != la) {
            return "line " + std::to_string(line) + "\n  expected: " + (me ? le : "<end>") +
                   "\n  actual:   " + (ma ? la : "<end>");
        }
    }
}

}  // namespace vetra::testing
