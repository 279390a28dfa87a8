#include "vetra/ui/result_table_filling.h"

#include <algorithm>

#include "vetra/calc/result_format.h"
#include "vetra/physchem/phys_chem_rows.h"
#include "vetra/ui/out_table.h"

namespace vetra {
namespace {

// The calibration table's coefficient columns "К1" to "К3".
constexpr int kFirstCoefficientColumn = 3;
constexpr int kCoefficientColumns = 3;

// The separator row of the calibration table between channels.
constexpr const char* kChannelSeparator = "----------------------------------";

// Appends a numbered row with its name; returns the row index.
int numberedRow(CDlgOutTable& table, int32_t number, const std::string& name) {
    const int row = table.appendRow();
    table.setCellInteger(row, 0, number);
    table.setCellText(row, 1, name);
    return row;
}

}  // namespace

void fillCalibration(CDlgOutTable& table, const CalibrationResult& calibration,
                     const CalcSettings& settings) {
    table.clear();
    const int32_t p = settings.qtyNumAfterDot;
    const std::size_t n = calibration.chromatograms.size();
    int32_t previousChannel = 0;
    int32_t number = 0;
    for (const CalComponent& c : calibration.components) {
        if (c.channel != previousChannel) {
            const int separator = table.appendRow();
            table.setCellText(separator, 1, kChannelSeparator);
            previousChannel = c.channel;
        }
        const int row = numberedRow(table, ++number, c.name);
        table.setCellInteger(row, 2, c.channel + 1);
        int column = kFirstCoefficientColumn;
        for (const CalSlot& slot : c.slots)
            table.setCellNumber(row, column++, p, slot.K);
        // The summary stays under its headers after the three coefficient columns, also when only
        // two calibrations fill them: written straight after the second coefficient, the mean
        // would read as a third coefficient and every later value would sit under the wrong
        // header.
        column = std::max(column, kFirstCoefficientColumn + kCoefficientColumns);
        if (n >= 2) {
            table.setCellNumber(row, column++, p, c.avK);
            table.setCellNumber(row, column++, p, c.R);
            table.setCellNumber(row, column++, p, c.LimR);
            table.setCellText(row, column, withinLimitMark(c.R, c.LimR));
        }
    }
}

void fillAnalysis(CDlgOutTable& table, const AnalysisResult& analysis,
                  const Composition& composition, const CalcSettings& settings) {
    table.clear();
    const int32_t p = settings.qtyNumAfterDot;
    const std::size_t n = analysis.chromatograms.size();
    int32_t number = 0;
    for (const CompositionEntry& e : composition.entries) {
        const int row = numberedRow(table, ++number, e.name);
        int column = 2;
        // The concentration as measured, not the normalised one.
        for (const AnalysisSlot& slot : e.slots)
            table.setCellNumber(row, column++, p, slot.conc);
        if (n >= 2) {
            table.setCellText(row, column++, roundedValue(e.avC, e.U, settings));
            table.setCellText(row, column++, roundedValue(e.massC, e.massU, settings));
            table.setCellNumber(row, column++, p, e.diff);
            table.setCellText(row, column++, roundedValue(e.U, e.U, settings));
            table.setCellText(row, column, withinLimitMark(e.diff, e.U));
        }
    }
}

void fillPhysChem(CDlgOutTable& table, const PhysChemResult& physChem,
                  const CalcSettings& settings) {
    table.clear();
    table.grid().setColumnHeader(1, settings.calcKindGas == GasKind::Real
                                        ? "Параметры (Реальный газ)"
                                        : "Параметры (Идеальный газ)");
    const int32_t p = settings.qtyNumAfterDot;
    for (int k = 1; k <= kPhysChemRowCount; ++k) {
        const PhysChemRow& definition = kPhysChemRows[static_cast<std::size_t>(k - 1)];
        const int slot = slotFor(k, settings.calcKindGas);
        const double mean = physChem.mean[slot];
        const double u = physChem.U[slot];
        const int row = numberedRow(table, k, definition.name);
        table.setCellText(row, 2, hasValue(mean) ? roundedValue(mean, u, settings) : kAbsentText);
        if (definition.presentsStats) {
            table.setCellNumber(row, 3, p, physChem.range[slot]);
            table.setCellNumber(row, 4, p, physChem.R[slot]);
            table.setCellText(row, 5, roundedValue(u, u, settings));
        }
        if (definition.presentsAcceptance)
            table.setCellText(row, 6, acceptanceMark(physChem.range[slot], physChem.R[slot]));
    }
}

void fillStdSample(CDlgOutTable& table, const StdSampleResult& stdSample,
                   const CalcSettings& settings) {
    table.clear();
    const int32_t p = settings.qtyNumAfterDot;
    int32_t number = 0;
    for (const StdSampleComponent& c : stdSample.components) {
        const int row = numberedRow(table, ++number, c.name);
        int column = 2;
        for (const StdSampleSlot& slot : c.slots)
            table.setCellNumber(row, column++, p, slot.conc);
        table.setCellText(row, column++, roundedValue(c.avC, c.U, settings));
        table.setCellNumber(row, column++, p, c.passC);
        table.setCellNumber(row, column++, p, c.diff);
        table.setCellText(row, column++, roundedValue(c.U, c.U, settings));
        table.setCellText(row, column, stdSampleAcceptance(c));
    }
}

}  // namespace vetra
