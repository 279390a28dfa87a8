#include "vetra/calc/message_log.h"

#include <string>
#include <vector>

namespace vetra {
namespace {

// What the panel shows when the last run appended nothing at all.
constexpr const char* kNothingToReport = "\r\n \tПредупреждений и ошибок нет.";

// Headings of the entries; the error heading has two spaces after the number.
constexpr const char* kErrorHeading = ".  Ошибка! \r\n\t";
constexpr const char* kWarningHeading = ". Предупреждение! \r\n\t";
constexpr const char* kInformationHeading = ". Информация! \r\n\t";

// Appends "<n><heading><entry>\r\n" for every entry, continuing the running number n.
void appendEntries(std::string& text, int& n, const char* heading,
                   const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        text += std::to_string(++n);
        text += heading;
        text += entry;
        text += "\r\n";
    }
}

}  // namespace

void MessageLog::clear() {
    errors_.clear();
    errorComponents_.clear();
    warnings_.clear();
    information_.clear();
    empty_ = true;
}

void MessageLog::appendError(const std::string& text) {
    appendComponentError({}, text);
}

void MessageLog::appendComponentError(const std::string& component, const std::string& text) {
    errors_.push_back(text);
    errorComponents_.push_back(component);
    empty_ = false;
}

void MessageLog::appendWarning(const std::string& text) {
    warnings_.push_back(text);
    empty_ = false;
}

void MessageLog::appendInformation(const std::string& text) {
    information_.push_back(text);
    empty_ = false;
}

std::string MessageLog::render() const {
    // "Nothing to report" depends only on whether anything was appended: hidden entries still
    // replace it, and then the text is simply empty.
    if (empty_)
        return kNothingToReport;
    std::string text;
    // The numbers count only the entries shown, so hiding errors renumbers the warnings from 1.
    int n = 0;
    if (showErrors)
        appendEntries(text, n, kErrorHeading, errors_);
    if (showWarnings)
        appendEntries(text, n, kWarningHeading, warnings_);
    if (showInformation)
        appendEntries(text, n, kInformationHeading, information_);
    return text;
}

}  // namespace vetra
