#include "demo_charts.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "vetra/calc/components_db.h"
#include "vetra/charts/chart_database.h"

namespace vetra::demo {
namespace {

struct Coefficient {
    const char* name;
    int32_t id;  // in the default components table
    double avK;  // the demo day's mean calibration coefficient
};

// The components of the demo's calibration gas mixture with the coefficients the demo day gives
// (thermal-conductivity detector for the first four, flame ionisation for the hydrocarbons).
constexpr Coefficient kCoefficients[] = {
    {"Азот", 52, 0.00243},     {"Метан", 1, 0.00286},     {"Диоксид углерода", 54, 0.00209},
    {"Этан", 2, 0.00192},      {"Пропан", 3, 0.00035},    {"и-Бутан", 4, 0.00026},
    {"н-Бутан", 5, 0.00026},   {"и-Пентан", 7, 0.00021},  {"н-Пентан", 8, 0.00021},
    {"н-Гексан", 13, 0.00017}, {"н-Гептан", 14, 0.00015}, {"н-Октан", 15, 0.00013},
    {"н-Нонан", 16, 0.00012},
};

// Relative spread of a day's mean coefficient around the demo value, and of one chromatogram's
// coefficient around the day's mean.
constexpr double kDaySpread = 0.006;
constexpr double kRunSpread = 0.003;

// A normally distributed number from two uniform ones (Box-Muller), so the history is the same on
// every machine: only the engine's output is fixed by the standard, not its distributions.
class Noise {
public:
    double next() {
        const double u1 = (static_cast<double>(engine_()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(engine_()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    }

private:
    std::mt19937 engine_{20251208};
};

}  // namespace

int writeDemoChartHistory(const std::filesystem::path& database, int days) {
    const charts::ChartDatabase charts(database);
    if (const auto failure = charts.CheckDatabase({})) {
        std::cerr << "veltan: control charts " << database.string() << ": " << failure->text
                  << "\n";
        return -1;
    }
    const charts::ComponentNamesOutcome stored = charts.ListComponentNames();
    if (stored.failure || !stored.names.empty())
        return 0;
    Noise noise;
    constexpr int64_t kDay = 86400;
    for (int day = days; day >= 1; --day) {
        std::vector<charts::ChartCalibrationEntry> entries;
        for (const Coefficient& c : kCoefficients) {
            const double mean = c.avK * (1 + kDaySpread * noise.next());
            const double k[3] = {mean * (1 + kRunSpread * noise.next()),
                                 mean * (1 + kRunSpread * noise.next()),
                                 mean * (1 + kRunSpread * noise.next())};
            const auto [low, high] = std::minmax({k[0], k[1], k[2]});
            entries.push_back(
                {c.name, c.id, k[0], k[1], k[2], (k[0] + k[1] + k[2]) / 3, high - low});
        }
        const auto added = charts.AddCalibration(kDemoCalibrationTime - day * kDay, entries);
        if (!added.stored) {
            std::cerr << "veltan: control charts " << database.string() << ": "
                      << (added.message ? added.message->text : std::string()) << "\n";
            return -1;
        }
    }
    return days;
}

}  // namespace vetra::demo
