/*
 * Collects the problems found for each component name and turns them into one operator message per
 * component. ProblemList::add keeps components in the order first seen, with each code at most
 * once per component. report then sorts each component's codes into the calibration, analysis and
 * standard-sample sections, using problemText for the lines and groupOf for the section. It
 * appends the result to the MessageLog as a component error. problemKey gives a fixed identifier
 * per code beside the text.
 */
#include "vetra/calc/problem_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "vetra/calc/message_log.h"

namespace vetra {
namespace {

// The groups in the order their sections appear in a message.
enum class Group : std::size_t { Calibration, Analysis, Standard };
// Sizes both kHeadings and the per-component section array, which are indexed by the Group value,
// so it must equal the number of Group enumerators.
constexpr std::size_t kGroupCount = 3;

// Headings of the groups, each following the component's name.
constexpr std::array<const char*, kGroupCount> kHeadings = {
    "  (градуировка):", "  (анализ):", "  (стд. образец):"};
// Each problem is one indented line of its group.
constexpr const char* kProblemLine = "\r\n\t\t- ";

// Codes 1 to 8 come from the calibration, 9 to 15 from the analysis, 16 to 19 from the standard
// sample check.
Group groupOf(ProblemCode code) {
    // The split goes by the enumerators' numeric values, not by their names: any value of 8 or
    // less, 0 and negatives included, counts as Calibration, and any value above 15 counts as
    // Standard.
    const auto value = static_cast<int32_t>(code);
    if (value <= 8)
        return Group::Calibration;
    if (value <= 15)
        return Group::Analysis;
    return Group::Standard;
}

}  // namespace

// Each known code maps to a fixed text; the empty string returned for any other value is what
// report uses to skip a code.
const char* problemText(ProblemCode code) {
    // The texts are shown to the operator as they are, including the spelling "непопадает" and the
    // missing full stop of the last two standard-sample texts.
    switch (code) {
        case ProblemCode::MarkedTwiceInCalibration:
            return "Размечен на нескольких хроматограммах одной градуировки.";
        case ProblemCode::UnknownInCalibration:
            return "Отсутствует в списке компонентов программы.";
        case ProblemCode::MissingInSomeCalibrations:
            return "Присутствует не во всех градуировках.";
        case ProblemCode::RangeAboveLimit:
            return "Относительный размах град. коэфф. превышает допустимый предел (ГОСТ Р "
                   "57975.1—2017 "
                   "п.12.3.12).";
        case ProblemCode::BadCylinderConcentration:
            return "Задана неверная градуировочная концентрация в баллоне.";
        case ProblemCode::NotInTable3:
            return "Отсутствует в ГОСТ Р 57975.1—2017 табл 3.";
        case ProblemCode::CylinderOutsideTable3:
            return "Концентрация в баллоне непопадает в допустимый диапазон (ГОСТ Р 57975.1—2017 "
                   "табл "
                   "3).";
        case ProblemCode::MarkedTwiceInAnalysis:
            return "Размечен на нескольких хроматограммах одного анализа.";
        case ProblemCode::NotCalibrated:
            return "Не найден в градуировке.";
        case ProblemCode::UnknownInAnalysis:
            return "Отсутствует в списке компонентов программы.";
        case ProblemCode::MissingInSomeAnalyses:
            return "Присутствует не во всех анализах.";
        case ProblemCode::DiscrepancyAboveNorm:
            return "Расхождение концентраций превышает норматив (ГОСТ Р 57975.1—2017 пункт 13.11).";
        case ProblemCode::OutsideTable1:
            return "Концентрация не попадает в допустимый диапазон (ГОСТ Р 57975.1—2017 табл 1).";
        case ProblemCode::StandardMarkedTwice:
            return "Компонент ст. образца встречается в нескольких хрм.";
        case ProblemCode::StandardNotCalibrated:
            return "Компонент ст. образца не найден в градуировке.";
        case ProblemCode::StandardUnknown:
            return "Компонент ст. образца не найден в списке компонентов программы";
        case ProblemCode::StandardMissingInSome:
            return "Компонент ст. образца присутствует не во всех анализах";
    }
    // A number outside the list has nothing to show.
    return "";
}

// Has the same cases as problemText, but returns a fixed identifier in place of the operator's
// text, and an empty string for a value outside the list.
const char* problemKey(ProblemCode code) {
    switch (code) {
        case ProblemCode::MarkedTwiceInCalibration:
            return "markedTwiceInCalibration";
        case ProblemCode::UnknownInCalibration:
            return "unknownInCalibration";
        case ProblemCode::MissingInSomeCalibrations:
            return "missingInSomeCalibrations";
        case ProblemCode::RangeAboveLimit:
            return "coefficientRangeAboveLimit";
        case ProblemCode::BadCylinderConcentration:
            return "badCertifiedConcentration";
        case ProblemCode::NotInTable3:
            return "notInTable3";
        case ProblemCode::CylinderOutsideTable3:
            return "certifiedConcentrationOutsideTable3";
        case ProblemCode::MarkedTwiceInAnalysis:
            return "markedTwiceInAnalysis";
        case ProblemCode::NotCalibrated:
            return "notCalibrated";
        case ProblemCode::UnknownInAnalysis:
            return "unknownInAnalysis";
        case ProblemCode::MissingInSomeAnalyses:
            return "missingInSomeAnalyses";
        case ProblemCode::DiscrepancyAboveNorm:
            return "discrepancyAboveNorm";
        case ProblemCode::OutsideTable1:
            return "outsideTable1";
        case ProblemCode::StandardMarkedTwice:
            return "standardMarkedTwice";
        case ProblemCode::StandardNotCalibrated:
            return "standardNotCalibrated";
        case ProblemCode::StandardUnknown:
            return "standardUnknown";
        case ProblemCode::StandardMissingInSome:
            return "standardMissingInSome";
    }
    return "";
}

void ProblemList::add(ProblemCode code, const std::string& name) {
    // Names are compared exactly: "Пропан" and "пропан" are two components.
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ComponentProblems& e) { return e.name == name; });
    if (entry == entries_.end()) {
        // A new component starts with this code as its only problem and goes to the end, so report
        // lists components in the order they were first added.
        entries_.push_back({name, {code}});
        return;
    }
    // A problem found once per chromatogram is listed once.
    if (std::find(entry->problems.begin(), entry->problems.end(), code) == entry->problems.end())
        entry->problems.push_back(code);
}

// Nothing is written for a component whose codes all have empty texts. entries_ is left as it is,
// so a second call reports the same messages again.
void ProblemList::report(MessageLog& log) const {
    for (const ComponentProblems& entry : entries_) {
        std::array<std::string, kGroupCount> sections;
        for (const ProblemCode code : entry.problems) {
            const char* text = problemText(code);
            // Skips codes with no text, so such a code adds neither a line nor a heading for its
            // group.
            if (*text == '\0')
                continue;
            // Within a section the lines keep the order of add, while the sections themselves are
            // joined below in Group order.
            std::string& section = sections[static_cast<std::size_t>(groupOf(code))];
            section += kProblemLine;
            section += text;
        }

        // One error per component; each non-empty group repeats the name before its heading.
        std::string message;
        // Sections follow Group order, not the order of add: a component whose analysis-group code
        // was added before a calibration-group code still shows its calibration heading and line
        // first.
        for (std::size_t g = 0; g < kGroupCount; ++g) {
            if (sections[g].empty())
                continue;
            message += entry.name;
            message += kHeadings[g];
            message += sections[g];
        }
        // The name is also passed as the error's component, alongside the full message text.
        if (!message.empty())
            log.appendComponentError(entry.name, message);
    }
}

}  // namespace vetra
