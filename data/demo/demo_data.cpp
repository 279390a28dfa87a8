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
    double calibrationMolPercent;  // composition of the calibration gas mixture
    double sampleMolPercent;       // composition of the sample gas
    double response;               // area per mol %
    bool marked;  // in the peak table; methane and ethane are marked on the TCD only
};

// The sample is an associated petroleum gas after the separator and the compressor's coolers:
// the hexanes and heavier make up a few hundredths of a per cent.
constexpr DemoPeak kPeaks[] = {
    {"Азот", 0, 1.10, 2.05, 2.01, 410.0, true},
    {"Метан", 0, 1.45, 74.69, 75.79, 350.0, true},
    {"Диоксид углерода", 0, 2.30, 1.02, 1.00, 480.0, true},
    {"Этан", 0, 3.10, 9.94, 9.72, 520.0, true},
    {"Метан", 1, 1.50, 74.69, 75.79, 1000.0, false},
    {"Этан", 1, 2.05, 9.94, 9.72, 1950.0, false},
    {"Пропан", 1, 3.20, 6.03, 5.91, 2900.0, true},
    {"и-Бутан", 1, 4.60, 1.51, 1.48, 3850.0, true},
    {"н-Бутан", 1, 5.30, 2.48, 2.43, 3860.0, true},
    {"и-Пентан", 1, 7.40, 0.75, 0.74, 4800.0, true},
    {"н-Пентан", 1, 8.20, 0.81, 0.79, 4810.0, true},
    {"н-Гексан", 1, 11.30, 0.40, 0.020, 5750.0, true},
    {"н-Гептан", 1, 14.10, 0.21, 0.015, 6700.0, true},
    {"н-Октан", 1, 16.60, 0.08, 0.008, 7650.0, true},
    {"н-Нонан", 1, 18.80, 0.03, 0.003, 8600.0, true},
};

// The normal alkanes of the FID channel: retention time (min) against boiling temperature (°C,
// as in the components table). A peak of the sample that the peak table does not name elutes
// where its boiling temperature lies on this scale.
struct ScalePoint {
    double time;
    double boilingT;
};
constexpr ScalePoint kAlkaneScale[] = {
    {8.20, 36.06}, {11.30, 68.72}, {14.10, 98.38}, {16.60, 125.62}, {18.80, 150.80},
};

// Unnamed peaks of the sample gas on the FID: the branched alkanes, naphthenes and aromatics
// between the normal alkanes that a real associated gas carries and the temperature fractions
// and Cn+ groups collect from the signal.
struct TracePeak {
    double boilingT;    // °C
    int carbon;         // carbon atoms: the FID responds about in proportion
    double molPercent;  // in the sample gas
};
constexpr TracePeak kTracePeaks[] = {
    {42.0, 5, 0.002},   // pentenes and pentadienes
    {49.2, 5, 0.003},   // cyclopentane
    {49.7, 6, 0.004},   // 2,2-dimethylbutane
    {58.0, 6, 0.005},   // 2,3-dimethylbutane
    {60.3, 6, 0.012},   // 2-methylpentane
    {63.3, 6, 0.008},   // 3-methylpentane
    {71.8, 6, 0.010},   // methylcyclopentane
    {80.7, 6, 0.010},   // cyclohexane
    {86.1, 7, 0.002},   // 3,3-dimethylpentane
    {91.9, 7, 0.006},   // 3-methylhexane
    {100.9, 7, 0.008},  // methylcyclohexane
    {103.5, 7, 0.003},  // ethylcyclopentane
    {110.6, 7, 0.004},  // toluene
    {117.6, 8, 0.004},  // 2-methylheptane
    {136.2, 8, 0.002},  // ethylbenzene
    {138.4, 8, 0.002},  // p-xylene
    {143.3, 9, 0.002},  // 2-methyloctane
    {144.4, 8, 0.002},  // o-xylene
};
// FID area per mol % and carbon atom, as the normal alkanes of the calibration give it.
constexpr double kResponsePerCarbon = 958.0;

double timeOfBoilingT(double boilingT) {
    for (std::size_t i = 1; i < std::size(kAlkaneScale); ++i) {
        const ScalePoint& a = kAlkaneScale[i - 1];
        const ScalePoint& b = kAlkaneScale[i];
        if (boilingT <= b.boilingT)
            return a.time + (boilingT - a.boilingT) * (b.time - a.time) / (b.boilingT - a.boilingT);
    }
    return kAlkaneScale[std::size(kAlkaneScale) - 1].time;
}

constexpr double kRunLength = 20.0;  // min
constexpr double kPeakSigma = 0.04;  // min

struct Run {
    const char* sample;
    int kind;  // 0 calibration, 1 analysis, 2 standard sample
    int64_t date;
    double injected;  // the amount injected relative to the nominal dose
    double drift;     // detector response drift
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
        db.addMixtureComponent(
            mixtureId, {"", p.name, p.calibrationMolPercent, p.calibrationMolPercent * 0.01});
    }

    const Run runs[] = {
        {"ПГС АПГ-2, градуировка 1", 0, 1765180800, 1.0, 1.000},
        {"ПГС АПГ-2, градуировка 2", 0, 1765182600, 1.0, 1.004},
        {"ПГС АПГ-2, градуировка 3", 0, 1765184400, 1.0, 0.997},
        {"Газ попутный, скв. 212, проба 1", 1, 1765191600, 0.995, 1.001},
        {"Газ попутный, скв. 212, проба 2", 1, 1765193400, 0.994, 0.999},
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
            const double molPercent = run.kind == 1 ? p.sampleMolPercent : p.calibrationMolPercent;
            const double area = molPercent * run.injected * p.response * run.drift * scatter;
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
        if (run.kind == 1) {
            auto fid = std::next(stg.channels.begin(), 1);
            for (const TracePeak& t : kTracePeaks) {
                const double scatter = 1.0 + 0.004 * std::sin(2.3 * peakIndex++ + 0.7 * index);
                const double area = t.molPercent * run.injected * kResponsePerCarbon * t.carbon *
                                    run.drift * scatter;
                addGaussian(fid->samples, step, area, timeOfBoilingT(t.boilingT));
            }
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
