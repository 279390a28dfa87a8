// The report data document as a whole: the declaration, "root" with the date, the header values
// and the tables in their fixed order, each only when its switch is on and its chromatograms exist.
#include "vetra/report/report_data.h"

#include <sstream>
#include <string>

#include "report_elements.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/platform/time_format.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

constexpr const char* kCreatedFormat = "%d.%m.%Y, %H:%M";
constexpr const char* kMixtureDateFormat = "%d.%m.%y";
// The standards the calculation follows and the chromatograph it is made for.
constexpr const char* kDocs = "ГОСТ Р 57975.1-2017, ГОСТ 31369-2008";
constexpr const char* kDevice = "Газовый хроматограф \"Veltan K-7\"";
// The quotation marks are part of the texts: the template prints them as they are.
constexpr const char* kMethaneByAnalysis = "\"Метан по анализу\"";
constexpr const char* kMethaneByDifference = "\"Метан по разности\"";
constexpr const char* kRealGas = "Реальный газ";
constexpr const char* kIdealGas = "Идеальный газ";

std::string mixtureText(const Mixture& mixture) {
    return mixture.name +
           " (Дата выпуска: " + timefmt::formatLocal(mixture.release, kMixtureDateFormat) +
           ", действителен до: " + timefmt::formatLocal(mixture.expiry, kMixtureDateFormat) + ")";
}

void appendHeader(pugi::xml_node root, const CalcRun& run, const CalcSettings& settings) {
    report::appendText(root, "Docs", kDocs);
    report::appendText(root, "Device", kDevice);
    report::appendText(root, "NumDevice", settings.numDevice);
    // One element per opened calibration mixture; more than one is what the run's mixture error
    // is about, and the report shows them all. Before the first run there is no list at all.
    if (run.openedMixtures != nullptr) {
        for (std::size_t i = 0; i < run.openedMixtures->size(); ++i)
            report::appendText(root, "GradBalloon", mixtureText((*run.openedMixtures)[i]));
    }
    report::appendText(root, "CalcCH4",
                       settings.calcMethodCH4 == MethaneMethod::ByAnalysis ? kMethaneByAnalysis
                                                                           : kMethaneByDifference);
}

// A switch counts as on for any stored value but 0.
bool on(int32_t value) {
    return value != 0;
}

}  // namespace

int appendReportData(pugi::xml_node root, const CalcRun& run, const CalcSettings& settings,
                     const ReportSettings& switches) {
    if (!root)
        return kReportDataNoRoot;
    // Without a calibration nothing was evaluated, and the header would describe nothing.
    if (run.calibration.chromatograms.empty())
        return kReportDataNoCalibration;

    appendHeader(root, run, settings);

    const auto& calibrations = run.calibration.chromatograms;
    const auto& analyses = run.analysis.chromatograms;
    const auto& standards = run.stdSample.chromatograms;

    if (on(switches.EnChrmGradList))
        report::appendChromatogramTable(root, "table2", calibrations, report::kCalibrationList);
    if (on(switches.EnChrmAnList) && !analyses.empty())
        report::appendChromatogramTable(root, "table3", analyses, report::kAnalysisList);
    if (on(switches.EnChrmStdList) && !standards.empty())
        report::appendChromatogramTable(root, "table4", standards, report::kStandardList);
    if (on(switches.EnGradResault))
        report::appendCalibrationTable(root, run.calibration, settings);
    if (on(switches.EnAnResaultComp) && !analyses.empty())
        report::appendCompositionTable(root, "table6", run.analysis.compComposition,
                                       analyses.size(), settings);
    if (on(switches.EnAnResaultCn) && !analyses.empty())
        report::appendCompositionTable(root, "table7", run.analysis.cnComposition, analyses.size(),
                                       settings);
    if (on(switches.EnAnResaultT) && !analyses.empty())
        report::appendCompositionTable(root, "table8", run.analysis.tempComposition,
                                       analyses.size(), settings);
    if (on(switches.EnStdResault) && !standards.empty())
        report::appendStdSampleTable(root, run.stdSample, settings);
    if (on(switches.EnPhysChemRes) && !analyses.empty()) {
        report::appendPhysChemTable(root, run.physChem, settings);
        // The kind of gas belongs to the parameters, so it is written exactly with their table.
        report::appendText(root, "ParamGaseType",
                           settings.calcKindGas == GasKind::Real ? kRealGas : kIdealGas);
    }
    return kReportDataWritten;
}

void buildReportData(pugi::xml_document& doc, const CalcRun& run, const CalcSettings& settings,
                     const ReportSettings& report, int64_t now) {
    doc.reset();
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";

    pugi::xml_node root = doc.append_child("root");
    report::appendText(root, "DateCreated", timefmt::formatLocal(now, kCreatedFormat));
    // Without calibration chromatograms the date is the whole report; that is not a failure.
    appendReportData(root, run, settings, report);
}

std::string reportDataText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, PUGIXML_TEXT("\t"), pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace vetra
