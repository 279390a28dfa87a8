// Presentation helpers of the physico-chemical parameters.
#include "vetra/presentation/phys_chem_rows.h"

namespace vetra::presentation {

// Rows count from 1, so row k reads entry k - 1; a row outside 1 to kPhysChemRowCount, such as 0,
// gives slot -1.
int slotFor(int row, GasKind kind) {
    if (row < 1 || row > kPhysChemRowCount)
        return -1;
    const PhysChemRow& r = kPhysChemRows[row - 1];
    return kind == GasKind::Real ? r.slotReal : r.slotIdeal;
}

// Judges only when both are positive, and a range equal to R passes; otherwise "---".
const char* acceptanceMark(double range, double R) {
    if (range > 0 && R > 0)
        return range <= R ? "Да" : "Нет";
    return "---";
}

// A mean of zero or below counts as no value.
bool hasValue(double mean) {
    return mean > 0;
}

}  // namespace vetra::presentation
