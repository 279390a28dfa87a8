// One cell of a result table as the row models hand it to the window and to the report data: its
// text, or why it has none. The texts follow the number formats of the tables: fixed with
// qtyNumAfterDot decimals, rounded by the result rule (clause 15.8 or fixed decimals), integers;
// "---" where there is no value.
#pragma once

#include <cstdint>
#include <string>

namespace vetra {
struct CalcSettings;
}

namespace vetra::presentation {

// Where the rows are drawn. The window writes numbers with a decimal point, the report with a
// decimal comma; a few cells read differently in each (see the channel cell).
enum class Medium { Window, Report };

// The decimal separator of a medium.
char decimalSeparator(Medium medium);

struct Cell {
    enum class Kind {
        Text,          // the text is shown
        NotEvaluated,  // the table has the cell, but the run gave it no value (too few runs):
                       // the window leaves it blank, the report writes "---"
        None,          // the row has no such cell: blank in the window, no element in the report
    };
    Kind kind = Kind::None;
    std::string text;

    static Cell of(std::string text) { return {Kind::Text, std::move(text)}; }
    static Cell notEvaluated() { return {Kind::NotEvaluated, {}}; }
    static Cell none() { return {Kind::None, {}}; }

    bool operator==(const Cell&) const = default;
};

// What every cell function needs besides its record.
struct CellContext {
    const CalcSettings& settings;
    Medium medium;

    // "%.*f" with qtyNumAfterDot decimals; "---" for a value not above the absent marker (which
    // also catches NaN and minus infinity).
    std::string fixed(double value) const;
    // The rounded value of `value` whose uncertainty is `reference` (clause 15.8, or fixed
    // decimals by roundResMethod).
    std::string rounded(double value, double reference) const;
};

// "%d", or "---" for the absent integer.
std::string integerText(int32_t value);

}  // namespace vetra::presentation
