// Problems with single components, collected during a run and reported per component.
#include "vetra/calc/problem_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "vetra/calc/message_log.h"

namespace vetra {
namespace {

// The texts as the operator reads them; written out here rather than taken from problemText.
TEST(ProblemText, EveryCodeHasItsText) {
    // Each row pins one listed code to its exact text, punctuation included, so the two texts that
    // end without a full stop fail the test if one is ever added.
    const struct {
        ProblemCode code;
        const char* text;
    } cases[] = {
        {ProblemCode::MarkedTwiceInCalibration,
         "Размечен на нескольких хроматограммах одной градуировки."},
        {ProblemCode::UnknownInCalibration, "Отсутствует в списке компонентов программы."},
        {ProblemCode::MissingInSomeCalibrations, "Присутствует не во всех градуировках."},
        {ProblemCode::RangeAboveLimit,
         "Относительный размах град. коэфф. превышает допустимый предел "
         "(ГОСТ Р 57975.1\u20142017 п.12.3.12)."},
        {ProblemCode::BadCylinderConcentration,
         "Задана неверная градуировочная концентрация в баллоне."},
        {ProblemCode::NotInTable3, "Отсутствует в ГОСТ Р 57975.1\u20142017 табл 3."},
        {ProblemCode::CylinderOutsideTable3,
         "Концентрация в баллоне непопадает в допустимый диапазон "
         "(ГОСТ Р 57975.1\u20142017 табл 3)."},
        {ProblemCode::MarkedTwiceInAnalysis,
         "Размечен на нескольких хроматограммах одного анализа."},
        {ProblemCode::NotCalibrated, "Не найден в градуировке."},
        {ProblemCode::UnknownInAnalysis, "Отсутствует в списке компонентов программы."},
        {ProblemCode::MissingInSomeAnalyses, "Присутствует не во всех анализах."},
        {ProblemCode::DiscrepancyAboveNorm,
         "Расхождение концентраций превышает норматив (ГОСТ Р 57975.1\u20142017 пункт 13.11)."},
        {ProblemCode::OutsideTable1,
         "Концентрация не попадает в допустимый диапазон (ГОСТ Р 57975.1\u20142017 табл 1)."},
        {ProblemCode::StandardMarkedTwice, "Компонент ст. образца встречается в нескольких хрм."},
        {ProblemCode::StandardNotCalibrated, "Компонент ст. образца не найден в градуировке."},
        {ProblemCode::StandardUnknown,
         "Компонент ст. образца не найден в списке компонентов программы"},  // no full stop
        {ProblemCode::StandardMissingInSome,
         "Компонент ст. образца присутствует не во всех анализах"},  // no full stop
    };
    // EXPECT_STREQ compares the characters rather than the pointers; the code goes to the stream
    // as an int so a failing row names its number.
    for (const auto& c : cases)
        EXPECT_STREQ(problemText(c.code), c.text) << static_cast<int>(c.code);
}

TEST(ProblemText, NumbersOutsideTheListHaveNoText) {
    // These numbers fall in the gaps of the listed codes or just past them, and each must give an
    // empty string; EXPECT_STREQ treats a null pointer as different from "", so a null return also
    // fails here.
    for (const int code : {0, 2, 13, 20})
        EXPECT_STREQ(problemText(static_cast<ProblemCode>(code)), "") << code;
}

// Keys are what other programs tell problems apart by: one per code, none for other numbers.
TEST(ProblemKey, EveryCodeHasItsOwnAsciiKey) {
    // The keys seen so far, so that a second code with the same key shows up as a failed insert.
    std::set<std::string> keys;
    // Walking 0 to 20 covers every listed code and the unlisted numbers between them; numbers
    // above 20 are not checked.
    for (int code = 0; code <= 20; ++code) {
        const std::string key = problemKey(static_cast<ProblemCode>(code));
        // Whether a code is listed is judged by its text, so key and text must agree on which
        // codes exist; the dereference depends on problemText never returning null.
        const bool listed = *problemText(static_cast<ProblemCode>(code)) != '\0';
        EXPECT_EQ(key.empty(), !listed) << code;
        if (!listed)
            continue;
        // insert reports false in .second when an earlier code already produced this key.
        EXPECT_TRUE(keys.insert(key).second) << key;
        // The cast to unsigned char keeps isalnum defined for bytes above 127; in the default C
        // locale only ASCII letters and digits pass.
        for (const char c : key)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
    }
}

// Reports into a fresh log and returns its errors; the warnings check is non-fatal, so the caller
// still compares the errors when it fails.
std::vector<std::string> reportOf(const ProblemList& list) {
    MessageLog log;
    list.report(log);
    EXPECT_TRUE(log.warnings().empty());
    return log.errors();
}

// Two problems of one component in different sections still make a single error string: the second
// section header follows the first item with no line break between them, and the name is followed
// by two spaces.
TEST(ProblemList, ThePropaneExample) {
    ProblemList list;
    list.add(ProblemCode::MissingInSomeCalibrations, "Пропан");
    list.add(ProblemCode::DiscrepancyAboveNorm, "Пропан");
    const std::vector<std::string> errors = reportOf(list);
    // One error per component, not one per problem.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Пропан  (градуировка):\r\n\t\t- Присутствует не во всех градуировках."
              "Пропан  (анализ):\r\n\t\t- Расхождение концентраций превышает норматив "
              "(ГОСТ Р 57975.1\u20142017 пункт 13.11).");
}

// Adding a code the component already has changes nothing, however often and in whatever order it
// recurs.
TEST(ProblemList, TheSameProblemTwiceIsListedOnce) {
    ProblemList list;
    // Once per analysis chromatogram that lacks the component.
    list.add(ProblemCode::MissingInSomeAnalyses, "Азот");
    list.add(ProblemCode::MissingInSomeAnalyses, "Азот");
    list.add(ProblemCode::NotCalibrated, "Азот");
    list.add(ProblemCode::MissingInSomeAnalyses, "Азот");
    ASSERT_EQ(list.entries().size(), 1u);
    // The stored order is the order of first registration: the third add of the first code does
    // not move it behind NotCalibrated.
    EXPECT_EQ(list.entries()[0].problems,
              (std::vector{ProblemCode::MissingInSomeAnalyses, ProblemCode::NotCalibrated}));
    EXPECT_EQ(reportOf(list), std::vector<std::string>{"Азот  (анализ):"
                                                       "\r\n\t\t- Присутствует не во всех анализах."
                                                       "\r\n\t\t- Не найден в градуировке."});
}

// Names are compared exactly, so two spellings that differ only in case become two entries and two
// errors, in the order they were added.
TEST(ProblemList, NamesDifferingInCaseAreTwoComponents) {
    ProblemList list;
    list.add(ProblemCode::UnknownInAnalysis, "Пропан");
    list.add(ProblemCode::UnknownInAnalysis, "пропан");
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(reportOf(list),
              (std::vector<std::string>{
                  "Пропан  (анализ):\r\n\t\t- Отсутствует в списке компонентов программы.",
                  "пропан  (анализ):\r\n\t\t- Отсутствует в списке компонентов программы."}));
}

// The section of a problem is chosen by its code, and the sections always come out as calibration,
// analysis, standard sample, whatever order the codes were added in; empty sections are left out.
TEST(ProblemList, SectionsFollowTheGroupsOfTheCodes) {
    const struct {
        std::vector<ProblemCode> codes;
        std::string expected;
        const char* note;
    } cases[] = {
        {{ProblemCode::StandardUnknown, ProblemCode::StandardMissingInSome},
         "Гелий  (стд. образец):"
         "\r\n\t\t- Компонент ст. образца не найден в списке компонентов программы"
         "\r\n\t\t- Компонент ст. образца присутствует не во всех анализах",
         "only standard-sample problems: only that section"},
        {{ProblemCode::StandardMarkedTwice, ProblemCode::OutsideTable1,
          ProblemCode::CylinderOutsideTable3},
         "Гелий  (градуировка):\r\n\t\t- Концентрация в баллоне непопадает в допустимый диапазон "
         "(ГОСТ Р 57975.1\u20142017 табл 3)."
         "Гелий  (анализ):\r\n\t\t- Концентрация не попадает в допустимый диапазон "
         "(ГОСТ Р 57975.1\u20142017 табл 1)."
         "Гелий  (стд. образец):\r\n\t\t- Компонент ст. образца встречается в нескольких хрм.",
         "registered backwards: sections still calibration, analysis, standard sample"},
        {{ProblemCode::CylinderOutsideTable3, ProblemCode::MarkedTwiceInAnalysis},
         "Гелий  (градуировка):\r\n\t\t- Концентрация в баллоне непопадает в допустимый диапазон "
         "(ГОСТ Р 57975.1\u20142017 табл 3)."
         "Гелий  (анализ):\r\n\t\t- Размечен на нескольких хроматограммах одного анализа.",
         "codes 8 and 9 sit on either side of the border"},
        {{ProblemCode::OutsideTable1, ProblemCode::StandardMarkedTwice},
         "Гелий  (анализ):\r\n\t\t- Концентрация не попадает в допустимый диапазон "
         "(ГОСТ Р 57975.1\u20142017 табл 1)."
         "Гелий  (стд. образец):\r\n\t\t- Компонент ст. образца встречается в нескольких хрм.",
         "codes 15 and 16 sit on either side of the border"},
    };
    // A fresh list per row and one component, so each row expects exactly one error string.
    for (const auto& c : cases) {
        ProblemList list;
        for (const ProblemCode code : c.codes)
            list.add(code, "Гелий");
        EXPECT_EQ(reportOf(list), std::vector<std::string>{c.expected}) << c.note;
    }
}

// Components come out in the order of their first problem, and within a section problems stay in
// the order they were added rather than being sorted by code.
TEST(ProblemList, ComponentsAndProblemsKeepTheirRegistrationOrder) {
    ProblemList list;
    list.add(ProblemCode::RangeAboveLimit, "Метан");
    list.add(ProblemCode::NotCalibrated, "Этан");
    list.add(ProblemCode::MarkedTwiceInCalibration, "Метан");
    list.add(ProblemCode::UnknownInCalibration, "Метан");
    EXPECT_EQ(reportOf(list),
              (std::vector<std::string>{
                  "Метан  (градуировка):"
                  "\r\n\t\t- Относительный размах град. коэфф. превышает допустимый предел "
                  "(ГОСТ Р 57975.1\u20142017 п.12.3.12)."
                  "\r\n\t\t- Размечен на нескольких хроматограммах одной градуировки."
                  "\r\n\t\t- Отсутствует в списке компонентов программы.",
                  "Этан  (анализ):\r\n\t\t- Не найден в градуировке."}));
}

// errorComponents runs parallel to errors: one name per error, empty for an error that was not
// added for a component.
TEST(ProblemList, EachErrorNamesItsComponent) {
    ProblemList list;
    list.add(ProblemCode::RangeAboveLimit, "Метан");
    list.add(ProblemCode::NotCalibrated, "Этан");
    list.add(ProblemCode::UnknownInAnalysis, "этан");
    MessageLog log;
    // A run-wide error added before report shows that report appends to the log instead of
    // replacing its contents.
    log.appendError("Ошибка всего расчёта.");
    list.report(log);
    EXPECT_EQ(log.errorComponents(), (std::vector<std::string>{"", "Метан", "Этан", "этан"}));
}

TEST(ProblemList, NoProblemsLeaveTheLogEmpty) {
    ProblemList list;
    list.add(ProblemCode::NotCalibrated, "Этан");
    // clear drops the problems added before it, so report has nothing to write.
    list.clear();
    MessageLog log;
    list.report(log);
    EXPECT_TRUE(log.empty());
    // An empty log still renders a line of its own, which starts with CRLF, a space and a tab.
    EXPECT_EQ(log.render(), "\r\n \tПредупреждений и ошибок нет.");
}

}  // namespace
}  // namespace vetra
