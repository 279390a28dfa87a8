#include "calc_output.h"

#include "vetra/calc/calc_run.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/result_format.h"
#include "vetra/physchem/phys_chem_rows.h"
#include "vetra/platform/numbers.h"
#include "vetra/sources/mixture.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;
using vetra::plainNumber;
using vetra::roundedValue;

// Calibration coefficients are small numbers (mol % per area unit): six significant digits.
std::string coefficient(double k) {
    return vetra::isAbsent(k) ? vetra::kAbsentText : vetra::number::formatGeneral(k, 6);
}

std::string channelText(int32_t channel) {
    return channel < 0 ? vetra::kAbsentText : std::to_string(channel + 1);
}

ordered_json calibrationRows(const vetra::CalibrationResult& c, const vetra::CalcSettings& s) {
    ordered_json rows = ordered_json::array();
    for (const vetra::CalComponent& e : c.components) {
        ordered_json k = ordered_json::array();
        for (const vetra::CalSlot& slot : e.slots)
            k.push_back(coefficient(slot.K));
        rows.push_back({{"name", e.name},
                        {"channel", channelText(e.channel)},
                        {"cylinder", e.mixtureEntry ? plainNumber(e.mixtureEntry->concentration,
                                                                  s.qtyNumAfterDot)
                                                    : vetra::kAbsentText},
                        {"K", k},
                        {"avK", coefficient(e.avK)},
                        {"R", plainNumber(e.R, s.qtyNumAfterDot)},
                        {"LimR", plainNumber(e.LimR, s.qtyNumAfterDot)}});
    }
    return rows;
}

ordered_json compositionRows(const vetra::Composition& c, const vetra::CalcSettings& s) {
    ordered_json rows = ordered_json::array();
    for (const vetra::CompositionEntry& e : c.entries) {
        ordered_json perAnalysis = ordered_json::array();
        for (const vetra::AnalysisSlot& slot : e.slots) {
            perAnalysis.push_back(plainNumber(
                s.calcMethodCH4 == vetra::MethaneMethod::ByAnalysis ? slot.normC : slot.conc,
                s.qtyNumAfterDot));
        }
        rows.push_back({{"name", e.name},
                        {"channel", channelText(e.channel)},
                        {"concentrations", perAnalysis},
                        {"avC", roundedValue(e.avC, e.U, s)},
                        {"U", roundedValue(e.U, e.U, s)},
                        {"diff", plainNumber(e.diff, s.qtyNumAfterDot)},
                        {"massC", roundedValue(e.massC, e.massU, s)},
                        {"massU", roundedValue(e.massU, e.massU, s)}});
    }
    return rows;
}

ordered_json physChemRows(const vetra::PhysChemResult& p, const vetra::CalcSettings& s) {
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < vetra::kPhysChemRowCount; ++i) {
        const vetra::PhysChemRow& row = vetra::kPhysChemRows[i];
        const int slot = vetra::slotFor(i + 1, s.calcKindGas);  // rows count from 1
        const double mean = p.mean[slot];
        const double u = p.U[slot];
        ordered_json r;
        r["name"] = row.name;
        r["value"] = vetra::hasValue(mean) ? roundedValue(mean, u, s) : vetra::kAbsentText;
        if (row.presentsStats) {
            r["range"] = plainNumber(p.range[slot], s.qtyNumAfterDot);
            r["R"] = plainNumber(p.R[slot], s.qtyNumAfterDot);
            r["U"] = plainNumber(u, s.qtyNumAfterDot);
        }
        if (row.presentsAcceptance)
            r["accepted"] = vetra::acceptanceMark(p.range[slot], p.R[slot]);
        rows.push_back(std::move(r));
    }
    return rows;
}

ordered_json stdSampleRows(const vetra::StdSampleResult& r, const vetra::CalcSettings& s) {
    ordered_json rows = ordered_json::array();
    for (const vetra::StdSampleComponent& e : r.components) {
        ordered_json conc = ordered_json::array();
        for (const vetra::StdSampleSlot& slot : e.slots) {
            conc.push_back(plainNumber(slot.conc, s.qtyNumAfterDot));
        }
        rows.push_back({{"name", e.name},
                        {"channel", channelText(e.channel)},
                        {"concentrations", conc},
                        {"avC", roundedValue(e.avC, e.U, s)},
                        {"passC", plainNumber(e.passC, s.qtyNumAfterDot)},
                        {"diff", plainNumber(e.diff, s.qtyNumAfterDot)},
                        {"U", plainNumber(e.U, s.qtyNumAfterDot)},
                        {"accepted", vetra::stdSampleAcceptance(e)}});
    }
    return rows;
}

}  // namespace

ordered_json resultTablesJson(const vetra::CalcRun& run, const vetra::CalcSettings& settings) {
    ordered_json out;
    out["calibration"] = calibrationRows(run.calibration, settings);
    out["components"] = compositionRows(run.analysis.compComposition, settings);
    out["cnGroups"] = compositionRows(run.analysis.cnComposition, settings);
    out["temperatureFractions"] = compositionRows(run.analysis.tempComposition, settings);
    out["physChem"] = physChemRows(run.analysis.physChem, settings);
    out["stdSample"] = stdSampleRows(run.stdSample, settings);
    return out;
}

std::string terminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

void printTables(std::ostream& out, const nlohmann::ordered_json& tables) {
    static const std::pair<const char*, const char*> titles[] = {
        {"calibration", "Градуировка"},
        {"components", "Компонентный состав"},
        {"cnGroups", "Компонентно-фракционный состав (Сn+)"},
        {"temperatureFractions", "Компонентно-фракционный состав (°C)"},
        {"physChem", "Физико-химические показатели"},
        {"stdSample", "Стандартный образец"},
    };
    for (const auto& [key, title] : titles) {
        const nlohmann::ordered_json& rows = tables.at(key);
        if (rows.empty())
            continue;
        out << "== " << title << " ==\n";
        for (const auto& row : rows) {
            bool first = true;
            for (const auto& [field, value] : row.items()) {
                out << (first ? "" : "  ") << field << ": "
                    << (value.is_string() ? value.get<std::string>() : value.dump());
                first = false;
            }
            out << "\n";
        }
        out << "\n";
    }
}

}  // namespace veltan::cli
