// The report data document as a whole: the declaration, "root" with the date, the header values
// and the tables in their fixed order, each only when its switch is on and its chromatograms exist.
#include "vetra/report/report_data.h"

#include <sstream>
#include <string>

#include "report_elements.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/time_format.h"
#include "vetra/presentation/display_texts.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

constexpr const char* kCreatedFormat = "%d.%m.%Y, %H:%M";
constexpr const char* kMixtureDateFormat = "%d.%m.%y";
// The standards the calculation follows and the chromatograph it is made for.
constexpr const char* kDocs = "ГОСТ Р 57975.1-2017, ГОСТ 31369-2008";
constexpr const char* kDocs2021 = "ГОСТ Р 57975.1-2017, ГОСТ 31369-2021";
constexpr const char* kDevice = "Газовый хроматограф \"Veltan K-7\"";
// The quotation marks are part of the texts: the template prints them as they are.
constexpr const char* kMethaneByAnalysis = "\"Метан по анализу\"";
constexpr const char* kMethaneByDifference = "\"Метан по разности\"";

namespace p = presentation;

// Which chromatograms a table needs: it is left out when the run took none of them.
enum class Needs { Calibrations, Analyses, Standards };

struct ReportTable {
    int32_t ReportSettings::*enabled;  // the operator's switch
    const p::TableModel& (*model)();
    Needs needs;
};

// The tables in the order of the document.
constexpr ReportTable kTables[] = {
    {&ReportSettings::EnChrmGradList, &p::calibrationList, Needs::Calibrations},
    {&ReportSettings::EnChrmAnList, &p::analysisList, Needs::Analyses},
    {&ReportSettings::EnChrmStdList, &p::standardList, Needs::Standards},
    {&ReportSettings::EnGradResault, &p::calibrationTable, Needs::Calibrations},
    {&ReportSettings::EnAnResaultComp, &p::componentsTable, Needs::Analyses},
    {&ReportSettings::EnAnResaultCn, &p::cnGroupsTable, Needs::Analyses},
    {&ReportSettings::EnAnResaultT, &p::temperatureFractionsTable, Needs::Analyses},
    {&ReportSettings::EnStdResault, &p::stdSampleTable, Needs::Standards},
    {&ReportSettings::EnPhysChemRes, &p::physChemTable, Needs::Analyses},
};

bool tookAny(const CalcRun& run, Needs needs) {
    switch (needs) {
        case Needs::Calibrations:
            return !p::calibrationChromatograms(run).empty();
        case Needs::Analyses:
            return !p::analysisChromatograms(run).empty();
        case Needs::Standards:
            return !p::standardChromatograms(run).empty();
    }
    return false;
}

std::string mixtureText(const Mixture& mixture) {
    return mixture.name +
           " (Дата выпуска: " + timefmt::formatLocal(mixture.release, kMixtureDateFormat) +
           ", действителен до: " + timefmt::formatLocal(mixture.expiry, kMixtureDateFormat) + ")";
}

void appendHeader(pugi::xml_node root, const CalcRun& run, const CalcSettings& settings) {
    report::appendText(root, "Docs", followsGost2021(settings) ? kDocs2021 : kDocs);
    report::appendText(root, "Device", kDevice);
    report::appendText(root, "NumDevice", settings.numDevice);
    // One element per opened calibration mixture; more than one is what the run's mixture error
    // is about, and the report shows them all. Before the first run there is no list at all.
    if (const MixtureList* mixtures = p::openedMixtures(run)) {
        for (std::size_t i = 0; i < mixtures->size(); ++i)
            report::appendText(root, "GradBalloon", mixtureText((*mixtures)[i]));
    }
    report::appendText(root, "CalcCH4",
                       settings.calcMethodCH4 == MethaneMethod::ByAnalysis ? kMethaneByAnalysis
                                                                           : kMethaneByDifference);
}

// The reference temperatures the settings offer are whole degrees.
std::string celsiusText(double celsius) {
    return std::to_string(static_cast<int>(celsius));
}

// "ГОСТ 31369-2021 (ISO 6976:2016), температура сгорания 15 °C, температура измерения 20 °C".
std::string physChemConditions(const CalcSettings& settings) {
    const ReferenceTemperaturesC t = chosenReferenceTemperatures(settings);
    return "ГОСТ 31369-2021 (ISO 6976:2016), температура сгорания " + celsiusText(t.combustion) +
           " °C, температура измерения " + celsiusText(t.metering) + " °C";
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
    if (p::calibrationChromatograms(run).empty())
        return kReportDataNoCalibration;

    appendHeader(root, run, settings);
    for (const ReportTable& t : kTables) {
        if (!on(switches.*t.enabled) || !tookAny(run, t.needs))
            continue;
        const p::TableModel& model = t.model();
        report::appendTable(root, model, run, settings);
        // The kind of gas belongs to the parameters, so it is written exactly with their table.
        if (&model == &p::physChemTable()) {
            report::appendText(root, "ParamGaseType", p::gasKindText(settings.calcKindGas));
            // The 2021 edition names itself and its reference conditions under the table's title;
            // the document of the 2008 edition stays as it always was.
            if (followsGost2021(settings))
                report::appendText(root, "ParamConditions", physChemConditions(settings));
        }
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
