// The physico-chemical parameters of the report (GOST 31369-2008): sixteen rows in the fixed
// presentation order, each showing the member of its pair that the kind of gas selects.
#include "report_elements.h"
#include "vetra/calc/result_format.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/physchem/phys_chem_rows.h"

namespace vetra::report {

void appendPhysChemTable(pugi::xml_node root, const PhysChemResult& physChem,
                         const CalcSettings& settings) {
    const int32_t decimals = settings.qtyNumAfterDot;

    pugi::xml_node table = root.append_child("table10");
    for (int k = 1; k <= kPhysChemRowCount; ++k) {
        const PhysChemRow& parameter = kPhysChemRows[k - 1];
        const int slot = slotFor(k, settings.calcKindGas);
        const double mean = physChem.mean[slot];
        const double range = physChem.range[slot];
        const double R = physChem.R[slot];
        const double U = physChem.U[slot];

        pugi::xml_node row = table.append_child("row");
        appendText(row, "num", plainInteger(k));
        appendText(row, "NameParam", parameter.name);
        // A mean that is not positive is the calculation's "no value".
        appendText(row, "val",
                   hasValue(mean) ? roundedValue(mean, U, settings, kSeparator) : kAbsentText);
        // The compressibility factor shows its mean alone; the molar mass shows range, R and U
        // but no acceptance mark (the table of rows says which).
        if (!parameter.presentsStats)
            continue;
        appendText(row, "diff", plainNumber(range, decimals, kSeparator));
        appendText(row, "R", plainNumber(R, decimals, kSeparator));
        appendText(row, "U", roundedValue(U, U, settings, kSeparator));
        if (parameter.presentsAcceptance)
            appendText(row, "OK", acceptanceMark(range, R));
    }
}

}  // namespace vetra::report
