// Whole runs of `veltan calc` on the demo data against outputs recorded when they were checked:
// the message log, the result tables as JSON, the report data, the report document (its text,
// paragraph by paragraph and table row by table row), the calculation data and the terminal view.
// Any change of
// a number, text, message, table cell or report element shows here as a failing case with the
// first differing line. After a deliberate change, rerun with VETRA_UPDATE_GOLDEN=1 and review the
// diff of tests/golden/ before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "first_difference.h"
#include "run_program.h"
#include "temp_folder.h"
#include "veltan/odt_package.h"

namespace vetra::testing {
namespace {

// The demo's assays: calibrations 1-3, analyses 4-5, standard sample 6.
struct GoldenCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> profile;  // path, value (typed as given)
    std::vector<std::string> args;                             // after --db
    int exitStatus = 0;  // 0 calculated; 3-7 the run could not calculate (see calc --help)
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<GoldenCase>& cases() {
    static const std::vector<GoldenCase> table = {
        // The README's demo run, with the demo lab's five decimals.
        {"demo",
         {{"plugins\\vetra\\settings/qtyNumAfterDot", "--int 5"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // More decimals, methane by difference, results rounded to given decimals, another
        // chromatograph number, report with only some tables.
        {"decimals_methane_by_difference",
         {{"plugins\\vetra\\settings/qtyNumAfterDot", "--int 5"},
          {"plugins\\vetra\\settings/calcMethodCH4", "--int 1"},
          {"plugins\\vetra\\settings/roundResMethod", "--int 1"},
          {"plugins\\vetra\\settings/qtyNumAfterDotRes", "--int 2"},
          {"plugins\\vetra\\settings/numDevice", "--text 17-Б"},
          {"plugins\\vetra\\report_settings/EnChrmAnList", "--int 0"},
          {"plugins\\vetra\\report_settings/EnAnResaultT", "--int 0"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // Physico-chemical parameters of the ideal gas from the Cn+ groups at 15 °C / 0 °C, an
        // additional component typed in by hand.
        {"cn_groups_ideal_gas",
         {{"plugins\\vetra\\settings/calcConsist", "--int 1"},
          {"plugins\\vetra\\settings/calcKindGas", "--int 1"},
          {"plugins\\vetra\\settings/indexCombustT", "--int 1"},
          {"plugins\\vetra\\settings/indexMeasurT", "--int 0"},
          {"plugins\\vetra\\add_comps/name_0", "--text Гелий"},
          {"plugins\\vetra\\add_comps/conc_0", "--text 0.05"},
          {"plugins\\vetra\\add_comps/U_0", "--text 0.01"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // Temperature fractions marked with a given step, from the temperature composition.
        {"temperature_fractions_step",
         {{"plugins\\vetra\\settings/calcConsist", "--int 2"},
          {"plugins\\vetra\\settings/markUpStepsFractionTypes", "--int 1"},
          {"plugins\\vetra\\settings/markUpStep", "--int 20"},
          {"plugins\\vetra\\settings/indexCombustT", "--int 2"},
          {"plugins\\vetra\\settings/indexMeasurT", "--int 1"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // A 5 °C step: fractions between the peaks hold less than the table-1 minimum and are
        // reported.
        {"fine_fraction_step",
         {{"plugins\\vetra\\settings/calcConsist", "--int 2"},
          {"plugins\\vetra\\settings/markUpStepsFractionTypes", "--int 1"},
          {"plugins\\vetra\\settings/markUpStep", "--int 5"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // The 2021 edition of GOST 31369 (ISO 6976:2016 constants) at 15 °C / 15 °C.
        {"gost_2021_edition",
         {{"plugins\\vetra\\settings/qtyNumAfterDot", "--int 5"},
          {"plugins\\vetra\\settings/gostEdition", "--int 2021"},
          {"plugins\\vetra\\settings/indexCombustT", "--int 1"},
          {"plugins\\vetra\\settings/indexMeasurT", "--int 1"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // The operator's stored column layout: a hidden column and a narrow one.
        {"stored_column_layout",
         {{"plugins\\vetra\\TablesSettings\\Grad/qtyCols", "--int 2"},
          {"plugins\\vetra\\TablesSettings\\Grad/0_id", "--int 0"},
          {"plugins\\vetra\\TablesSettings\\Grad/0_width", "--int 40"},
          {"plugins\\vetra\\TablesSettings\\Grad/0_visible", "--int 1"},
          {"plugins\\vetra\\TablesSettings\\Grad/1_id", "--int 1"},
          {"plugins\\vetra\\TablesSettings\\Grad/1_width", "--int 90"},
          {"plugins\\vetra\\TablesSettings\\Grad/1_visible", "--int 0"}},
         {"--channel", "1=ДТП", "--channel", "2=ПИД"}},
        // Detectors the other way round: every peak on the wrong detector.
        {"detectors_swapped", {}, {"--channel", "1=ПИД", "--channel", "2=ДТП"}},
        // Only one channel given a detector type.
        {"one_channel_assigned", {}, {"--channel", "1=ДТП"}},
        // No detector types: the run evaluates nothing.
        {"no_detector", {}, {}, 3},
        // Two calibrations and one analysis: too few of each.
        {"too_few_runs",
         {},
         {"--assays", "1", "2", "4", "--channel", "1=ДТП", "--channel", "2=ПИД"},
         5},
        // Calibrations and the standard sample, no analysis.
        {"calibrations_and_standard",
         {},
         {"--assays", "3", "1", "2", "6", "--channel", "1=ДТП", "--channel", "2=ПИД"},
         7},
    };
    return table;
}

std::filesystem::path goldenFolder() {
    return std::filesystem::path(VETRA_SOURCE_DIR) / "tests" / "golden";
}

// The report's creation time is the moment of the run; everything else is fixed by the data.
std::string withoutCreationTime(const std::string& report) {
    static const std::regex created("<DateCreated>[^<]*</DateCreated>");
    return std::regex_replace(report, created, "<DateCreated>(time of the run)</DateCreated>");
}

// The text of an ODT report as a reader sees it: a line per paragraph or heading, a line per table
// row with its cells between "|", each table after a line with its name.
void appendText(const pugi::xml_node& node, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (child.type() == pugi::node_pcdata)
            text += child.value();
        else if (name == "text:s")
            text += std::string(child.attribute("text:c").as_uint(1), ' ');
        else if (name == "text:tab")
            text += '\t';
        else if (name == "text:line-break")
            text += '\n';
        else
            appendText(child, text);
    }
}
void appendLines(const pugi::xml_node& node, std::string& lines) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "text:p" || name == "text:h") {
            appendText(child, lines);
            lines += '\n';
        } else if (name == "table:table") {
            lines += std::string("[") + child.attribute("table:name").value() + "]\n";
            for (const pugi::xpath_node& match : child.select_nodes(".//table:table-row")) {
                const pugi::xml_node row = match.node();
                for (pugi::xml_node cell : row.children("table:table-cell")) {
                    lines += "| ";
                    appendText(cell, lines);
                    lines += ' ';
                }
                lines += "|\n";
            }
        } else if (child.type() == pugi::node_element) {
            appendLines(child, lines);
        }
    }
}
std::string documentText(const std::filesystem::path& odt, const std::string& reportData) {
    const auto entries = veltan::readPackage(odt);
    if (!entries)
        return "(no ODT package)";
    pugi::xml_document content;
    for (const auto& entry : *entries)
        if (entry.name == "content.xml")
            content.load_string(entry.bytes.c_str());
    std::string lines;
    appendLines(content.child("office:document-content").child("office:body"), lines);
    pugi::xml_document data;
    data.load_string(reportData.c_str());
    const std::string created = data.child("root").child("DateCreated").child_value();
    for (std::size_t at; !created.empty() && (at = lines.find(created)) != std::string::npos;)
        lines.replace(at, created.size(), "(time of the run)");
    return lines;
}

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRun, OutputsMatchRecordedOnes) {
    const GoldenCase& c = GetParam();
    TempFolder folder("vetra-golden");
    const std::string home = (folder / "home").string();
    const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home);
    ASSERT_EQ(demo.status, 0) << demo.err;
    const std::string db = (folder / "demo" / "veltan.sqlite").string();

    for (const auto& [path, value] : c.profile) {
        const auto space = value.find(' ');
        const ProgramResult set = runVeltan(
            {"profile", "set", value.substr(0, space), path, value.substr(space + 1)}, home);
        ASSERT_EQ(set.status, 0) << path << ": " << set.err;
    }

    std::vector<std::string> args = {"calc", "--db", db};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult terminal = runVeltan(args, home);
    ASSERT_EQ(terminal.status, c.exitStatus) << terminal.err;

    std::vector<std::string> files = args;
    for (const char* option : {"--log", "--json", "--report-xml", "--data-json", "--report-odt"})
        files.insert(files.end(), {option, (folder / option).string()});
    const ProgramResult written = runVeltan(files, home);
    ASSERT_EQ(written.status, c.exitStatus) << written.err;

    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"terminal.txt", terminal.out},
        {"log.txt", readBytes(folder / "--log")},
        {"tables.json", readBytes(folder / "--json")},
        {"report.xml", withoutCreationTime(readBytes(folder / "--report-xml"))},
        {"report-document.txt",
         documentText(folder / "--report-odt", readBytes(folder / "--report-xml"))},
        {"data.json", readBytes(folder / "--data-json")},
    };
    const std::filesystem::path expectedFolder = goldenFolder() / c.name;
    const bool update = std::getenv("VETRA_UPDATE_GOLDEN") != nullptr;
    for (const auto& [file, actual] : outputs) {
        SCOPED_TRACE(file);
        const std::filesystem::path expectedFile = expectedFolder / file;
        if (update) {
            std::filesystem::create_directories(expectedFolder);
            std::ofstream(expectedFile, std::ios::binary) << actual;
            continue;
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(expectedFile)) << expectedFile;
        const std::string expected = readBytes(expectedFile);
        EXPECT_TRUE(expected == actual)
            << expectedFile << ": " << firstDifference(expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, GoldenRun, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vetra::testing
