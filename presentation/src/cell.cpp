#include "vetra/presentation/cell.h"

#include "vetra/calc/result_format.h"
#include "vetra/platform/absent.h"

namespace vetra::presentation {

char decimalSeparator(Medium medium) {
    // The report is Russian whatever the process locale says; the window keeps the C locale's
    // point.
    return medium == Medium::Report ? ',' : '.';
}

std::string CellContext::fixed(double value) const {
    // "Not greater than the absent marker" also catches NaN, which plainNumber would print.
    if (!(value > kAbsentDouble))
        return kAbsentText;
    return plainNumber(value, settings.qtyNumAfterDot, decimalSeparator(medium));
}

std::string CellContext::rounded(double value, double reference) const {
    return roundedValue(value, reference, settings, decimalSeparator(medium));
}

std::string integerText(int32_t value) {
    return plainInteger(value);
}

}  // namespace vetra::presentation
