#include "demo_data.h"

#include <unistd.h>

#include <optional>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "veltan/host_database.h"
#include "vetra/sources/veltan_file.h"

namespace vetra::demo {
namespace {

namespace fs = std::filesystem;

// Channel 0: thermal-conductivity detector (permanent gases, light hydrocarbons);
// channel 1: flame-ionisation detector (hydrocarbons). Retention times in minutes.
struct DemoPeak {
    const char* name;
    int channel;
    double time;
    double molPercent;  // composition of the calibration gas
    double response;    // area per mol %
    bool marked;        // in the peak table; methane and ethane are marked on the TCD only
};

constexpr DemoPeak kPeaks[] = {
    {"Азот", 0, 1.10, 2.05, 410.0, true},
    {"Метан", 0, 1.45, 74.69, 350.0, true},
    {"Диоксид углерода", 0, 2.30, 1.02, 480.0, true},
    {"Этан", 0, 3.10, 9.94, 520.0, true},
    {"Метан", 1, 1.50, 74.69, 1000.0, false},
    {"Этан", 1, 2.05, 9.94, 1950.0, false},
    {"Пропан", 1, 3.20, 6.03, 2900.0, true},
    {"и-Бутан", 1, 4.60, 1.51, 3850.0, true},
    {"н-Бутан", 1, 5.30, 2.48, 3860.0, true},
    {"и-Пентан", 1, 7.40, 0.75, 4800.0, true},
    {"н-Пентан", 1, 8.20, 0.81, 4810.0, true},
    {"н-Гексан", 1, 11.30, 0.40, 5750.0, true},
    {"н-Гептан", 1, 14.10, 0.21, 6700.0, true},
    {"н-Октан", 1, 16.60, 0.08, 7650.0, true},
    {"н-Нонан", 1, 18.80, 0.03, 8600.0, true},
};

constexpr double kRunLength = 20.0;  // min
constexpr double kPeakSigma = 0.04;  // min

struct Run {
    const char* sample;
    int kind;  // 0 calibration, 1 analysis, 2 standard sample
    int64_t date;
    double scale;  // sample composition relative to the calibration gas
    double drift;  // detector response drift
};

// A Gaussian peak of the given area on a flat baseline: its integral over time is the area.
void addGaussian(std::vector<float>& signal, double step, double area, double time) {
    const double height = area / (kPeakSigma * std::sqrt(2.0 * std::numbers::pi));
    // Only the samples within 8 sigma of the top carry anything.
    const auto first = static_cast<std::size_t>(std::max(0.0, (time - 8 * kPeakSigma) / step));
    const auto last =
        std::min(signal.size(), static_cast<std::size_t>((time + 8 * kPeakSigma) / step) + 1);
    for (std::size_t k = first; k < last; ++k) {
        const double z = (static_cast<double>(k) * step - time) / kPeakSigma;
        signal[k] += static_cast<float>(height * std::exp(-0.5 * z * z));
    }
}

}  // namespace

DemoFiles writeDemo(const fs::path& folder, std::size_t samplesPerChannel) {
    const double step = kRunLength / static_cast<double>(samplesPerChannel);  // min
    DemoFiles files{folder / "veltan.sqlite", folder / "chromatograms"};
    fs::create_directories(files.chromatograms);
    // The database is built under a name of its own and takes its place only when complete, so a
    // demo cut short never leaves a half-written database under the real name.
    const fs::path building = folder / (".veltan.sqlite." + std::to_string(::getpid()));
    fs::remove(building);
    std::optional<veltan::HostDatabaseWriter> writer(std::in_place, building.string());
    veltan::HostDatabaseWriter& db = *writer;
    db.begin();
    const char* mixtureName = "ПГС АПГ-2 № 1187";
    const int64_t mixtureId =
        db.addMixture({std::nullopt, mixtureName, "Баллон 4512-21", 1735689600, 1798761600});
    for (const DemoPeak& p : kPeaks) {
        if (!p.marked)
            continue;  // each certified component once
        db.addMixtureComponent(mixtureId, {"", p.name, p.molPercent, p.molPercent * 0.01});
    }

    const Run runs[] = {
        {"ПГС АПГ-2, градуировка 1", 0, 1765180800, 1.0, 1.000},
        {"ПГС АПГ-2, градуировка 2", 0, 1765182600, 1.0, 1.004},
        {"ПГС АПГ-2, градуировка 3", 0, 1765184400, 1.0, 0.997},
        {"Газ попутный, скв. 212, проба 1", 1, 1765191600, 0.98, 1.001},
        {"Газ попутный, скв. 212, проба 2", 1, 1765193400, 0.98, 0.999},
        {"Стандартный образец ГСО 10541", 2, 1765197000, 1.0, 1.002},
    };
    int index = 0;
    for (const Run& run : runs) {
        ++index;
        const fs::path file = files.chromatograms / ("run" + std::to_string(index) + ".stg");

        CVeltanFile4 stg;
        stg.passport.sample = run.sample;
        stg.passport.date = run.date;
        stg.passport.andate = run.date;
        stg.passport.duration = kRunLength;
        stg.passport.method = "АПГ ГОСТ Р 57975.1";
        stg.passport.graduation = run.kind == 0;
        if (run.kind == 0)
            stg.passport.mixture = mixtureName;
        stg.passport.extras.push_back({"operator", "Оператор", "Иванова А. С."});
        if (run.kind == 2)
            stg.passport.extras.push_back({"stdsample", "Стандартный образец", "ГСО 10541"});

        veltan::AssayRow row;
        row.uuid = "5d1e0c7a-0000-4000-8000-00000000000" + std::to_string(index);
        row.date = run.date;
        row.filename = fs::absolute(file).string();
        row.sample = run.sample;
        row.mixture = run.kind == 0 ? mixtureName : "";
        row.isCalibration = run.kind == 0;
        row.atmpressure = 101.3 + 0.1 * index;
        row.airtemp = 21.0 + 0.2 * index;
        const int64_t assayId = db.addAssay(row);

        const std::size_t n = samplesPerChannel;
        for (int channel = 0; channel < 2; ++channel) {
            FileChannel& ch = stg.channels.emplace_back();
            ch.number = channel;
            ch.start = 0;
            ch.step = step;
            ch.samples.assign(n, channel == 0 ? 12.0f : 0.3f);  // baselines
        }
        int peakIndex = 0;
        for (const DemoPeak& p : kPeaks) {
            // Repeat runs scatter a little per component (a few tenths of a per cent), as real
            // injections do.
            const double scatter = 1.0 + 0.003 * std::sin(1.7 * peakIndex++ + 0.9 * index);
            const double area = p.molPercent * run.scale * p.response * run.drift * scatter;
            auto ch = std::next(stg.channels.begin(), p.channel);
            addGaussian(ch->samples, step, area, p.time);
            const double height = area / (kPeakSigma * std::sqrt(2.0 * std::numbers::pi));
            FilePeak fp;
            fp.name = p.name;
            fp.time = p.time;
            fp.front = p.time - 4 * kPeakSigma;
            fp.back = p.time + 4 * kPeakSigma;
            fp.area = area;
            fp.height = height;
            if (!p.marked)
                continue;  // in the signal, not in the peak table
            ch->peaks.push_back(fp);
            db.addPeak(assayId, {"", p.name, area, p.time, height, p.channel, fp.front, fp.back});
        }
        if (const int32_t rc = stg.SaveFile(file.string()); rc != 0) {
            throw std::runtime_error("cannot write " + file.string() + ": " +
                                     CVeltanFile4::describe(rc));
        }
    }
    db.commit();
    writer.reset();
    fs::rename(building, files.database);
    return files;
}

}  // namespace vetra::demo
