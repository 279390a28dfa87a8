// The message log of a calculation run and the text its panel shows.
#include "vetra/calc/message_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vetra {
namespace {

// The text render() gives for a log holding no entry of any kind. It starts with a line break, a
// space and a tab, so it is compared whole rather than trimmed.
constexpr const char* kNothing = "\r\n \tПредупреждений и ошибок нет.";

// Two errors and a warning, as a run with two bad components and one extra analysis leaves them.
MessageLog runWithTwoErrorsAndAWarning() {
    // Two errors are appended before the warning, so the tests below can check both append order
    // within a kind and numbering across kinds.
    MessageLog log;
    log.appendError("Пропан  (анализ):\r\n\t\t- Не найден в градуировке.");
    log.appendError("Анализ-2.\r\n\tСумма не та.");
    log.appendWarning("Открыто 4 анализа, использовано 3.");
    return log;
}

TEST(MessageLog, NothingAppendedShowsThatThereIsNothing) {
    MessageLog log;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.render(), kNothing);
}

// Numbers run over the shown entries only, in kind order. An error heading has two spaces after
// its number and a warning one. Each text follows a CR LF and a tab, and its own inner line breaks
// stay as they are.
TEST(MessageLog, EntriesAreNumberedOverTheKindsShown) {
    const struct {
        bool errors, warnings, information;
        std::string expected;
        const char* note;
    } cases[] = {
        {true, true, true,
         "1.  Ошибка! \r\n\tПропан  (анализ):\r\n\t\t- Не найден в градуировке.\r\n"
         "2.  Ошибка! \r\n\tАнализ-2.\r\n\tСумма не та.\r\n"
         "3. Предупреждение! \r\n\tОткрыто 4 анализа, использовано 3.\r\n",
         "everything shown: errors 1 and 2, the warning 3"},
        {false, true, true, "1. Предупреждение! \r\n\tОткрыто 4 анализа, использовано 3.\r\n",
         "errors hidden: the warning is renumbered 1"},
        {true, false, true,
         "1.  Ошибка! \r\n\tПропан  (анализ):\r\n\t\t- Не найден в градуировке.\r\n"
         "2.  Ошибка! \r\n\tАнализ-2.\r\n\tСумма не та.\r\n",
         "warnings hidden"},
        {false, false, false, "", "all hidden: empty, not the nothing-to-report text"},
    };
    // Each case builds a fresh log so the show flags set in one case cannot leak into the next.
    for (const auto& c : cases) {
        MessageLog log = runWithTwoErrorsAndAWarning();
        log.showErrors = c.errors;
        log.showWarnings = c.warnings;
        log.showInformation = c.information;
        EXPECT_EQ(log.render(), c.expected) << c.note;
    }
}

// render() groups entries by kind, errors before information. The error appended second is
// therefore numbered 1 and the information 2.
TEST(MessageLog, InformationComesAfterErrorsWhateverTheOrderAppended) {
    MessageLog log;
    log.appendInformation("Сведения.");
    log.appendError("Ошибка в данных.");
    EXPECT_EQ(log.render(),
              "1.  Ошибка! \r\n\tОшибка в данных.\r\n"
              "2. Информация! \r\n\tСведения.\r\n");
}

// empty() counts hidden entries too. A log whose only warning is hidden renders "", not the
// nothing-to-report text.
TEST(MessageLog, AnyEntryReplacesTheNothingTextEvenWhenHidden) {
    const struct {
        bool showWarnings;
        std::string expected;
    } cases[] = {
        {true, "1. Предупреждение! \r\n\tОткрыто 2 градуировки, использована 1.\r\n"},
        {false, ""},
    };
    for (const auto& c : cases) {
        MessageLog log;
        log.showWarnings = c.showWarnings;
        log.appendWarning("Открыто 2 градуировки, использована 1.");
        EXPECT_FALSE(log.empty());
        EXPECT_EQ(log.render(), c.expected) << "warnings shown: " << c.showWarnings;
    }
}

// clear() removes entries of every kind but leaves the show flags. With showErrors still false,
// the empty log again renders the nothing-to-report text.
TEST(MessageLog, ClearEmptiesEveryKindButKeepsTheCheckBoxes) {
    MessageLog log = runWithTwoErrorsAndAWarning();
    log.appendInformation("Сведения.");
    log.showErrors = false;
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(log.information().empty());
    EXPECT_FALSE(log.showErrors);
    EXPECT_EQ(log.render(), kNothing);

    // The next run starts its numbering afresh.
    log.appendWarning("Новый запуск.");
    // Numbering is computed at render time, so after clear() the first new entry is 1 again.
    EXPECT_EQ(log.render(), "1. Предупреждение! \r\n\tНовый запуск.\r\n");
}

// appendComponentError stores its text in the same errors() list as appendError. errorComponents()
// runs parallel to it and holds "" for an error appended without a component.
TEST(MessageLog, AComponentErrorReadsAsAnyErrorAndKeepsItsComponent) {
    MessageLog log;
    log.appendError("Анализ-2.\r\n\tСумма не та.");
    log.appendComponentError("Пропан", "Пропан  (анализ):\r\n\t\t- Не найден в градуировке.");
    log.appendWarning("Открыто 4 анализа, использовано 3.");
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"Анализ-2.\r\n\tСумма не та.",
                                        "Пропан  (анализ):\r\n\t\t- Не найден в градуировке."}));
    EXPECT_EQ(log.errorComponents(), (std::vector<std::string>{"", "Пропан"}));
    EXPECT_EQ(log.render(),
              "1.  Ошибка! \r\n\tАнализ-2.\r\n\tСумма не та.\r\n"
              "2.  Ошибка! \r\n\tПропан  (анализ):\r\n\t\t- Не найден в градуировке.\r\n"
              "3. Предупреждение! \r\n\tОткрыто 4 анализа, использовано 3.\r\n");
    log.clear();
    // clear() empties the component list along with the errors, keeping the two lists the same
    // length.
    EXPECT_TRUE(log.errorComponents().empty());
}

// Texts come back unchanged and in the order appended; the CR LF and tab inside them are not
// altered.
TEST(MessageLog, EntriesKeepTheirOrderAndTheirText) {
    const MessageLog log = runWithTwoErrorsAndAWarning();
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], "Пропан  (анализ):\r\n\t\t- Не найден в градуировке.");
    EXPECT_EQ(log.errors()[1], "Анализ-2.\r\n\tСумма не та.");
    ASSERT_EQ(log.warnings().size(), 1u);
}

}  // namespace
}  // namespace vetra
