// The column order of the result tables when their layouts were stored by column index. Stored
// layouts of that time are converted with it, so it must stay as it is when columns are added,
// moved or removed later.
#include <array>
#include <span>
#include <string_view>

#include "vetra/ui/column_layout.h"

namespace vetra {
namespace {

struct LegacyTable {
    std::string_view table;
    std::span<const std::string_view> keys;
};

constexpr std::string_view kAssayList[] = {"num", "name", "channel", "area", "time", "height"};
constexpr std::string_view kMixtureList[] = {"num", "name", "conc", "u"};
constexpr std::string_view kCalibration[] = {"num", "name",   "channel", "k1",    "k2",
                                             "k3",  "mean_k", "range",   "limit", "ok"};
constexpr std::string_view kComposition[] = {"num",  "name", "c1", "c2", "mean",
                                             "mass", "diff", "u",  "ok"};
constexpr std::string_view kPhysChem[] = {"num", "parameter", "value", "range", "limit", "u", "ok"};
constexpr std::string_view kStdSample[] = {"num",      "name", "c1", "mean",
                                           "passport", "diff", "u",  "ok"};

constexpr std::array<LegacyTable, 8> kTables{{
    {"AssayList", kAssayList},
    {"MixtureList", kMixtureList},
    {"Grad", kCalibration},
    {"AnalysisComps", kComposition},
    {"AnalysisCn", kComposition},
    {"AnalysisT", kComposition},
    {"PhysChemicalIndicators", kPhysChem},
    {"CheckSTD", kStdSample},
}};

}  // namespace

std::span<const std::string_view> legacyColumnOrder(std::string_view table) {
    for (const LegacyTable& t : kTables) {
        if (t.table == table)
            return t.keys;
    }
    return {};
}

}  // namespace vetra
