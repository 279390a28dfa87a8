// The report data document built from a calculation run filled by hand.
#include "vetra/report/report_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "vetra/calc/calc_settings.h"
#include "vetra/platform/absent.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

// Local times in Moscow (UTC+3 all year), the zone the fixture pins.
constexpr int64_t kNow = 1709618820;        // 05.03.2024 09:07
// Calibration chromatogram times. In the chromatogram lists they print as day, month, two-digit
// year, two spaces and the time, while DateCreated uses a four-digit year and a comma.
constexpr int64_t kCal1 = 1709622900;       // 05.03.2024 10:15
constexpr int64_t kCal2 = 1709713800;       // 06.03.2024 11:30
constexpr int64_t kCal3 = 1709723100;       // 06.03.2024 14:05
// kAnalysis2 is the smaller number, yet table3 lists it second. The list therefore follows the
// order of the run's chromatogram pointers, not time order.
constexpr int64_t kAnalysis1 = 1709787600;  // 07.03.2024 08:00
constexpr int64_t kAnalysis2 = 1709181900;  // 29.02.2024 07:45
// Reused as a DateCreated case and as the expiry of the second mixture in
// OneGradBalloonPerMixtureInListOrder.
constexpr int64_t kStandard = 1735678740;   // 31.12.2024 23:59
// Release and expiry times feed the GradBalloon text, which prints them with two-digit years.
constexpr int64_t kRelease1 = 1673730000;   // 15.01.2023 00:00
constexpr int64_t kExpiry1 = 1736802000;    // 14.01.2025 00:00
constexpr int64_t kRelease2 = 1654074000;   // 01.06.2022 12:00

// Keeps document order and duplicates, so comparing whole vectors checks both the order of
// elements and how often each appears, for example the two GradBalloon elements.
Names childNames(pugi::xml_node node) {
    Names names;
    for (pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

// Every child of a row as (element name, text); also checks that each one is a text element.
Cells cells(pugi::xml_node row) {
    Cells result;
    for (pugi::xml_node cell : row.children()) {
        EXPECT_EQ(cell.first_child().type(), pugi::node_pcdata) << cell.name();
        EXPECT_EQ(cell.first_child(), cell.last_child()) << cell.name();
        // child_value gives the text of the first pcdata child, which the checks above make the
        // only child.
        result.emplace_back(cell.name(), cell.child_value());
    }
    return result;
}

// A child with another name is reported but its cells are still collected, so one wrong row name
// does not hide the remaining comparisons.
std::vector<Cells> rows(pugi::xml_node table) {
    std::vector<Cells> result;
    for (pugi::xml_node row : table.children()) {
        EXPECT_STREQ(row.name(), "row");
        result.push_back(cells(row));
    }
    return result;
}

// Sets only the sample name and the date. The calibration, analysis and standard flags and the set
// numbers are set in SetUp.
Chromatogram chromatogram(std::string sample, int64_t date) {
    Chromatogram c;
    c.sample = std::move(sample);
    c.date = date;
    return c;
}

// Sets every slot of the parameter to one value, so a test only has to overwrite the slots it
// looks at.
PhysChemParam filled(double value) {
    PhysChemParam p;
    for (double& slot : p.slots)
        slot = value;
    return p;
}

class ReportDataTest : public ::testing::Test {
protected:
    // The report formats local time. Setting TZ and then calling tzset makes the C library read
    // the new zone before any time is formatted, so the expected texts hold on any machine.
    void SetUp() override {
        setenv("TZ", "Europe/Moscow", 1);
        tzset();

        calibrations = {chromatogram("ПГС-1 а", kCal1), chromatogram("ПГС-1 б", kCal2),
                        chromatogram("ПГС-1 в", kCal3)};
        // Stored numbers 0, 1 and 2 print as "Град - 1" to "Град - 3" in table2: the report shows
        // the stored number plus one.
        for (int32_t i = 0; i < 3; ++i) {
            calibrations[i].isCalibration = true;
            calibrations[i].calibrationNo = i;
        }
        analyses = {chromatogram("Проба 7", kAnalysis1),
                    chromatogram("Проба 7 повтор", kAnalysis2)};
        // Stored 0 and 1 print as "Анализ - 1" and "Анализ - 2".
        for (int32_t i = 0; i < 2; ++i) {
            analyses[i].isAnalysis = true;
            analyses[i].analysisNo = i;
        }
        // No set number is given to the standard sample; table4 shows "---" for it.
        standards = {chromatogram("СО-3", kStandard)};
        standards[0].isStandard = true;

        mixtures.add(Mixture{1, "ПГС ГСО 10540", "Б-123", kRelease1, kExpiry1, {}});
        // The run refers to the fixture's list rather than holding its own. Tests that clear or
        // add mixtures therefore change the GradBalloon elements without touching run.
        run.openedMixtures = &mixtures;
        run.openedChromatograms = &calibrations;

        // The run stores pointers into the fixture's vectors. The vectors keep their size after
        // this, so the pointers stay valid. The copies of run in
        // TablesFollowTheirSwitchesAndTheirChromatograms point to the same chromatograms.
        for (const Chromatogram& c : calibrations)
            run.calibration.chromatograms.push_back(&c);
        for (const Chromatogram& c : analyses)
            run.analysis.chromatograms.push_back(&c);
        for (const Chromatogram& c : standards)
            run.stdSample.chromatograms.push_back(&c);

        fillCalibration();
        fillAnalysis();
        fillStdSample();
        fillPhysChem();
        // Printed as the NumDevice header element.
        settings.numDevice = "К7-0042";
    }

    // Methane: K2 2.51234 rounds to "2,512", K3 2.4987 to "2,499" and avK 2.50368 to "2,504" with
    // three decimals. R 0.5432 is within LimR 1.2, so the mark is "Да".
    void fillCalibration() {
        CalComponent methane;
        methane.name = "Метан";
        // Channels print one higher: 0 shows "1" and 1 shows "2".
        methane.channel = 0;
        methane.slots = {
            {nullptr, nullptr, 2.5}, {nullptr, nullptr, 2.51234}, {nullptr, nullptr, 2.4987}};
        methane.avK = 2.50368;
        methane.R = 0.5432;
        methane.LimR = 1.2;
        CalComponent ethane;
        ethane.name = "Этан";
        ethane.channel = 1;
        // The empty middle slot has no coefficient and shows "---" as K2. R 5.1 is above LimR 3.0,
        // so ethane gets "Нет".
        ethane.slots = {{nullptr, nullptr, 0.001234}, {}, {nullptr, nullptr, 0.0013}};
        ethane.avK = 0.001267;
        ethane.R = 5.1;
        ethane.LimR = 3.0;
        // Only LimR is set. The channel keeps its default and shows "---", as do the coefficients,
        // the summary and the mark, while LimR shows "2,000".
        CalComponent unknown;
        unknown.name = "Неизвестный";
        unknown.slots.resize(3);
        unknown.LimR = 2;
        run.calibration.components = {methane, ethane, unknown};
    }

    // Makes one slot per given concentration. normC is filled with a distinct value that no
    // expected text contains, so a report reading normC instead of conc would fail.
    static CompositionEntry entry(std::string name, int32_t channel, std::vector<double> conc) {
        CompositionEntry e;
        e.name = std::move(name);
        e.channel = channel;
        for (double c : conc) {
            AnalysisSlot slot;
            slot.conc = c;
            // The report shows the measured concentration, never the normalised one.
            slot.normC = 99.999;
            e.slots.push_back(slot);
        }
        return e;
    }

    // Methane: U 0.47 starts with 4 and keeps one significant digit, "0,5", so avC 95.17895 prints
    // "95,2". massU 0.0234 gives three decimals, "88,123". diff 0.1111 is within U, so the mark is
    // "Да".
    void fillAnalysis() {
        CompositionEntry methane = entry("Метан", 0, {95.1234, 95.2346});
        methane.avC = 95.17895;
        methane.U = 0.47;
        methane.massC = 88.12345;
        methane.massU = 0.0234;
        methane.diff = 0.1111;
        // Ethane: massU 12 leaves massC 4.1 with no decimals, "4". diff 0.1 is above U 0.0234, so
        // the mark is "Нет".
        CompositionEntry ethane = entry("Этан", 1, {2.5, 2.6});
        ethane.avC = 2.55;
        ethane.U = 0.0234;
        ethane.massC = 4.1;
        ethane.massU = 12;
        ethane.diff = 0.1;
        // Channel -1 and absent concentrations show "---". With U 0, avC 1.5 falls back to the
        // given three decimals, "1,500", and U prints "0,000".
        CompositionEntry nitrogen = entry("Азот", -1, {kAbsentDouble, kAbsentDouble});
        nitrogen.isFixed = true;
        nitrogen.avC = 1.5;
        nitrogen.U = 0;
        run.analysis.compComposition.entries = {methane, ethane, nitrogen};

        // The group and fraction entries carry only concentrations. Their summary cells in table7
        // and table8 all print "---".
        CompositionEntry c6 = entry("C6+", 1, {0.0421, 0.0433});
        c6.isGroup = true;
        run.analysis.cnComposition.entries = {c6};
        CompositionEntry fraction = entry("н.к.-70 °С", 1, {0.051, 0.052});
        fraction.isGroup = true;
        run.analysis.tempComposition.entries = {fraction};
    }

    // Methane: U 0.47 rounds avC 95.5 to "95,5" and U to "0,5". diff 0.1 is within U, so the mark
    // is "Да".
    void fillStdSample() {
        StdSampleComponent methane;
        methane.name = "Метан";
        methane.channel = 0;
        methane.slots = {{nullptr, nullptr, 95.5}};
        methane.avC = 95.5;
        methane.passC = 95.4;
        methane.diff = 0.1;
        methane.U = 0.47;
        // Helium has an empty slot and only a certificate value, so every cell but passC prints
        // "---".
        StdSampleComponent helium;
        helium.name = "Гелий";
        helium.slots.resize(1);
        helium.passC = 0.05;
        run.stdSample.components = {methane, helium};
    }

    void fillPhysChem() {
        PhysChemResult& p = run.physChem;
        // One result per analysis chromatogram of the fixture.
        p.perAnalysis = {filled(1), filled(1)};
        // Slots nobody looks at hold a recognisable filler.
        p.mean = filled(5);
        p.range = filled(0.25);
        p.R = filled(0.5);
        p.U = filled(0.3);
        // Row 1: the superior molar calorific value, real and ideal gas.
        p.mean[PhysChemParam::kHsMolReal] = 890.123;
        p.range[PhysChemParam::kHsMolReal] = 0.5;
        p.R[PhysChemParam::kHsMolReal] = 1.0;
        p.U[PhysChemParam::kHsMolReal] = 1.2;
        p.mean[PhysChemParam::kHsMolIdeal] = 891.9;
        p.range[PhysChemParam::kHsMolIdeal] = 2;
        p.R[PhysChemParam::kHsMolIdeal] = 1;
        p.U[PhysChemParam::kHsMolIdeal] = 0.3;
        // Row 14: relative density without a value and without a range.
        p.mean[PhysChemParam::kDReal] = 0;
        p.range[PhysChemParam::kDReal] = kAbsentDouble;
        p.R[PhysChemParam::kDReal] = 0;
        p.U[PhysChemParam::kDReal] = 0;
        // Row 15: molar mass; row 16: compressibility factor.
        p.mean[PhysChemParam::kM] = 17.3456;
        p.range[PhysChemParam::kM] = 0.01;
        p.R[PhysChemParam::kM] = 0.02;
        p.U[PhysChemParam::kM] = 0.0234;
        // U 0 falls back to the given decimals: 0.99789 prints "0,998". Row 16 shows only the
        // mean.
        p.mean[PhysChemParam::kZ] = 0.99789;
        p.U[PhysChemParam::kZ] = 0;
    }

    // Uses the fixed kNow so DateCreated is predictable. Loops that build several times compare
    // the whole child list, so each call must replace what the previous call wrote.
    pugi::xml_node build() {
        buildReportData(doc, run, settings, report, kNow);
        return doc.child("root");
    }
    // Builds anew on each call, so settings and run changes made just before take effect.
    pugi::xml_node table(const char* name) { return build().child(name); }

    std::vector<Chromatogram> calibrations;
    std::vector<Chromatogram> analyses;
    std::vector<Chromatogram> standards;
    MixtureList mixtures;
    CalcRun run;
    CalcSettings settings;
    ReportSettings report;
    pugi::xml_document doc;
};

// Header elements in the order written, with one GradBalloon for the single mixture the fixture
// opens.
const Names kHeader = {"DateCreated", "Docs", "Device", "NumDevice", "GradBalloon", "CalcCH4"};
// ParamGaseType follows table10, and the two come and go together with the physico-chemical
// switch.
const Names kAllTables = {"table2", "table3", "table4", "table5",  "table6",
                          "table7", "table8", "table9", "table10", "ParamGaseType"};

Names concat(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Turns off all nine table switches. EnGradBaloon stays on, and the tests show it changes nothing.
ReportSettings allOff() {
    ReportSettings r;
    r.EnChrmGradList = r.EnChrmAnList = r.EnChrmStdList = r.EnGradResault = 0;
    r.EnAnResaultComp = r.EnAnResaultCn = r.EnAnResaultT = r.EnStdResault = r.EnPhysChemRes = 0;
    return r;
}

// Without calibration chromatograms only DateCreated is written. This holds even though analyses,
// standard samples and every switch are still present.
TEST_F(ReportDataTest, WithoutCalibrationTheDateIsTheWholeDocument) {
    run.calibration.chromatograms.clear();
    build();
    // Analyses, standard samples and every switch on change nothing.
    EXPECT_EQ(reportDataText(doc),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<root>\n"
              "\t<DateCreated>05.03.2024, 09:07</DateCreated>\n"
              "</root>\n");
}

TEST_F(ReportDataTest, AppendingReportsWhyNothingWasAdded) {
    pugi::xml_document local;
    pugi::xml_node root = local.append_child("root");
    // A null node is refused even while the run still has calibration chromatograms.
    EXPECT_EQ(appendReportData(pugi::xml_node(), run, settings, report), kReportDataNoRoot);

    run.calibration.chromatograms.clear();
    // Nothing is added to the root when the calibration has no chromatograms.
    EXPECT_EQ(appendReportData(root, run, settings, report), kReportDataNoCalibration);
    EXPECT_TRUE(childNames(root).empty());

    run.calibration.chromatograms.push_back(&calibrations[0]);
    EXPECT_EQ(appendReportData(root, run, settings, report), kReportDataWritten);
    // Unlike buildReportData, appending writes no DateCreated: the first element is Docs.
    EXPECT_EQ(childNames(root).front(), "Docs");
}

TEST_F(ReportDataTest, DateCreatedIsLocalDayMonthFullYearHourMinute) {
    const struct {
        int64_t now;
        const char* text;
    } cases[] = {
        {kNow, "05.03.2024, 09:07"},
        {kStandard, "31.12.2024, 23:59"},
        {kAnalysis2, "29.02.2024, 07:45"},
        {0, "01.01.1970, 03:00"},
    };
    for (const auto& c : cases) {
        // Calls the builder directly, because build() always passes kNow.
        buildReportData(doc, run, settings, report, c.now);
        EXPECT_STREQ(doc.child("root").child_value("DateCreated"), c.text) << c.now;
    }
}

TEST_F(ReportDataTest, HeaderOnlyWhenEveryTableIsOff) {
    report = allOff();
    build();
    EXPECT_EQ(reportDataText(doc),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<root>\n"
              "\t<DateCreated>05.03.2024, 09:07</DateCreated>\n"
              "\t<Docs>ГОСТ Р 57975.1-2017, ГОСТ 31369-2008</Docs>\n"
              "\t<Device>Газовый хроматограф \"Veltan K-7\"</Device>\n"
              "\t<NumDevice>К7-0042</NumDevice>\n"
              "\t<GradBalloon>ПГС ГСО 10540 (Дата выпуска: 15.01.23, действителен до: "
              "14.01.25)</GradBalloon>\n"
              "\t<CalcCH4>\"Метан по анализу\"</CalcCH4>\n"
              "</root>\n");
}

// A chromatograph number typed with control characters, and a mixture name with a malformed byte:
// the report data still parses, without the characters XML cannot hold.
TEST_F(ReportDataTest, TextsKeepOnlyWhatXmlCanHold) {
    // The literal is split so that the hex escape \x1f does not absorb the hex digits 4 and 2. The
    // two control characters are dropped, while the tab is kept, since XML allows it.
    settings.numDevice = "К7\x01-00\x1f" "42\t";
    mixtures.clear();
    // A lone 0xFF byte is not valid UTF-8. The expected text has U+FFFD in its place.
    mixtures.add(Mixture{1, "ПГС\xff 1", "", kRelease1, kExpiry1, {}});
    report = allOff();
    build();
    pugi::xml_document parsed;
    // Parsing the text back shows that it is well-formed XML.
    ASSERT_TRUE(parsed.load_string(reportDataText(doc).c_str()));
    EXPECT_STREQ(parsed.child("root").child_value("NumDevice"), "К7-0042\t");
    // rfind with position 0 is a starts-with check.
    EXPECT_EQ(std::string(parsed.child("root").child_value("GradBalloon")).rfind("ПГС\uFFFD 1", 0),
              0u);
}

TEST_F(ReportDataTest, OneGradBalloonPerMixtureInListOrder) {
    // Added after mixture 1; the two GradBalloon elements follow list order and sit between
    // NumDevice and CalcCH4.
    mixtures.add(Mixture{7, "ПГС-2", "", kRelease2, kStandard, {}});
    report = allOff();
    const pugi::xml_node root = build();
    EXPECT_EQ(childNames(root), (Names{"DateCreated", "Docs", "Device", "NumDevice", "GradBalloon",
                                       "GradBalloon", "CalcCH4"}));
    pugi::xml_node first = root.child("GradBalloon");
    EXPECT_STREQ(first.child_value(),
                 "ПГС ГСО 10540 (Дата выпуска: 15.01.23, действителен до: 14.01.25)");
    EXPECT_STREQ(first.next_sibling("GradBalloon").child_value(),
                 "ПГС-2 (Дата выпуска: 01.06.22, действителен до: 31.12.24)");
}

TEST_F(ReportDataTest, MethaneMethodAndKindOfGasTexts) {
    const struct {
        MethaneMethod method;
        GasKind kind;
        const char* calcCH4;
        const char* gasType;
    } cases[] = {
        {MethaneMethod::ByAnalysis, GasKind::Real, "\"Метан по анализу\"", "Реальный газ"},
        {MethaneMethod::ByDifference, GasKind::Ideal, "\"Метан по разности\"", "Идеальный газ"},
        // Stored values outside the lists count as "otherwise".
        {static_cast<MethaneMethod>(5), static_cast<GasKind>(3), "\"Метан по разности\"",
         "Идеальный газ"},
    };
    for (const auto& c : cases) {
        settings.calcMethodCH4 = c.method;
        settings.calcKindGas = c.kind;
        const pugi::xml_node root = build();
        EXPECT_STREQ(root.child_value("CalcCH4"), c.calcCH4);
        EXPECT_STREQ(root.child_value("ParamGaseType"), c.gasType);
    }
}

TEST_F(ReportDataTest, TablesFollowTheirSwitchesAndTheirChromatograms) {
    const struct {
        const char* name;
        // Captureless lambdas convert to this plain function pointer.
        void (*change)(ReportSettings&, CalcRun&);
        Names expected;
    } cases[] = {
        {"everything", [](ReportSettings&, CalcRun&) {}, concat(kHeader, kAllTables)},
        {"standard list off, analysis list on",
         [](ReportSettings& r, CalcRun&) { r.EnChrmStdList = 0; },
         concat(kHeader, {"table2", "table3", "table5", "table6", "table7", "table8", "table9",
                          "table10", "ParamGaseType"})},
        {"no analyses", [](ReportSettings&, CalcRun& run) { run.analysis.chromatograms.clear(); },
         concat(kHeader, {"table2", "table4", "table5", "table9"})},
        {"no standard samples",
         [](ReportSettings&, CalcRun& run) { run.stdSample.chromatograms.clear(); },
         concat(kHeader, {"table2", "table3", "table5", "table6", "table7", "table8", "table10",
                          "ParamGaseType"})},
        {"physico-chemical parameters off takes the kind of gas along",
         [](ReportSettings& r, CalcRun&) { r.EnPhysChemRes = 0; },
         concat(kHeader,
                {"table2", "table3", "table4", "table5", "table6", "table7", "table8", "table9"})},
        {"the mixture switch changes nothing",
         [](ReportSettings& r, CalcRun&) { r.EnGradBaloon = 0; }, concat(kHeader, kAllTables)},
        {"everything off", [](ReportSettings& r, CalcRun&) { r = allOff(); }, kHeader},
        {"only the calibration tables",
         [](ReportSettings&, CalcRun& run) {
             run.analysis.chromatograms.clear();
             run.stdSample.chromatograms.clear();
         },
         concat(kHeader, {"table2", "table5"})},
        {"a switch holding another non-zero value is on",
         [](ReportSettings& r, CalcRun&) {
             r = allOff();
             // Any non-zero switch value counts as on, not just 1.
             r.EnGradResault = 2;
         },
         concat(kHeader, {"table5"})},
    };
    const ReportSettings defaults;
    for (const auto& c : cases) {
        report = defaults;
        // The run is restored after each case, so cleared chromatogram lists do not carry into the
        // next case.
        CalcRun copy = run;
        c.change(report, run);
        EXPECT_EQ(childNames(build()), c.expected) << c.name;
        run = copy;
    }
}

TEST_F(ReportDataTest, EachSwitchRemovesOnlyItsTable) {
    const struct {
        int32_t ReportSettings::*member;
        Names removed;
    } cases[] = {
        {&ReportSettings::EnChrmGradList, {"table2"}},
        {&ReportSettings::EnChrmAnList, {"table3"}},
        {&ReportSettings::EnChrmStdList, {"table4"}},
        {&ReportSettings::EnGradResault, {"table5"}},
        {&ReportSettings::EnAnResaultComp, {"table6"}},
        {&ReportSettings::EnAnResaultCn, {"table7"}},
        {&ReportSettings::EnAnResaultT, {"table8"}},
        {&ReportSettings::EnStdResault, {"table9"}},
        {&ReportSettings::EnPhysChemRes, {"table10", "ParamGaseType"}},
    };
    for (const auto& c : cases) {
        report = ReportSettings{};
        // Sets just one switch through the pointer to member. Only that switch's own tables
        // disappear, and the order of the rest stays the same.
        report.*c.member = 0;
        Names expected;
        for (const std::string& name : concat(kHeader, kAllTables)) {
            if (std::find(c.removed.begin(), c.removed.end(), name) == c.removed.end())
                expected.push_back(name);
        }
        EXPECT_EQ(childNames(build()), expected) << c.removed.front();
    }
}

TEST_F(ReportDataTest, TablesWithEmptyListsAreWrittenWithoutRows) {
    run.calibration.components.clear();
    run.analysis.cnComposition.entries.clear();
    run.stdSample.components.clear();
    const pugi::xml_node root = build();
    // Empty component lists still produce the table elements, with no rows.
    for (const char* name : {"table5", "table7", "table9"}) {
        ASSERT_TRUE(root.child(name)) << name;
        EXPECT_TRUE(childNames(root.child(name)).empty()) << name;
    }
    // pugixml writes an element with no children in self-closing form.
    EXPECT_NE(reportDataText(doc).find("\t<table7 />\n"), std::string::npos);
}

TEST_F(ReportDataTest, ChromatogramLists) {
    // A negative set number prints "---" in NumChrm.
    calibrations[2].calibrationNo = -1;  // a negative set number shows no number
    const struct {
        const char* table;
        std::vector<Cells> expected;
    } cases[] = {
        {"table2",
         {{{"NameChrm", "ПГС-1 а"}, {"DateAn", "05.03.24  10:15"}, {"NumChrm", "Град - 1"}},
          {{"NameChrm", "ПГС-1 б"}, {"DateAn", "06.03.24  11:30"}, {"NumChrm", "Град - 2"}},
          {{"NameChrm", "ПГС-1 в"}, {"DateAn", "06.03.24  14:05"}, {"NumChrm", "---"}}}},
        {"table3",
         {{{"NameChrm", "Проба 7"}, {"DateAn", "07.03.24  08:00"}, {"NumChrm", "Анализ - 1"}},
          {{"NameChrm", "Проба 7 повтор"},
           {"DateAn", "29.02.24  07:45"},
           {"NumChrm", "Анализ - 2"}}}},
        // Standard samples carry no set number.
        {"table4", {{{"NameChrm", "СО-3"}, {"DateAn", "31.12.24  23:59"}, {"NumChrm", "---"}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(table(c.table)), c.expected) << c.table;
}

TEST_F(ReportDataTest, CalibrationResults) {
    const std::vector<Cells> expected = {
        {{"num", "1"},
         {"NameComp", "Метан"},
         {"Ch", "1"},
         {"K1", "2,500"},  // 2.5 with three decimals and a decimal comma
         {"K2", "2,512"},
         {"K3", "2,499"},
         {"avK", "2,504"},
         {"R", "0,543"},
         {"LimR", "1,200"},
         {"OK", "Да"}},
        {{"num", "2"},
         {"NameComp", "Этан"},
         {"Ch", "2"},
         {"K1", "0,001"},
         {"K2", "---"},
         {"K3", "0,001"},
         {"avK", "0,001"},
         {"R", "5,100"},
         {"LimR", "3,000"},
         {"OK", "Нет"}},
        {{"num", "3"},
         {"NameComp", "Неизвестный"},
         {"Ch", "---"},
         {"K1", "---"},
         {"K2", "---"},
         {"K3", "---"},
         {"avK", "---"},
         {"R", "---"},
         {"LimR", "2,000"},
         {"OK", "---"}},
    };
    EXPECT_EQ(rows(table("table5")), expected);
}

TEST_F(ReportDataTest, CalibrationWithOneChromatogramHasNoSummary) {
    // Keeps only the first calibration chromatogram. There is no K2 or K3 element, and the
    // summary, including LimR, prints "---".
    run.calibration.chromatograms.resize(1);
    // Two decimals turn 2.5 into "2,50".
    settings.qtyNumAfterDot = 2;
    const std::vector<Cells> rowsOfTable = rows(table("table5"));
    ASSERT_EQ(rowsOfTable.size(), 3u);
    EXPECT_EQ(rowsOfTable[0], (Cells{{"num", "1"},
                                     {"NameComp", "Метан"},
                                     {"Ch", "1"},
                                     {"K1", "2,50"},
                                     {"avK", "---"},
                                     {"R", "---"},
                                     {"LimR", "---"},
                                     {"OK", "---"}}));
}

TEST_F(ReportDataTest, ComponentComposition) {
    const std::vector<Cells> expected = {
        {{"num", "1"},
         {"NameComp", "Метан"},
         {"Ch", "1"},
         {"C1", "95,123"},
         {"C2", "95,235"},
         {"avC", "95,2"},  // U 0.47 keeps one significant digit
         {"massC", "88,123"},
         {"diff", "0,111"},
         {"U", "0,5"},
         {"OK", "Да"}},
        {{"num", "2"},
         {"NameComp", "Этан"},
         {"Ch", "2"},
         {"C1", "2,500"},
         {"C2", "2,600"},
         {"avC", "2,550"},  // U 0.0234 starts with 2: two significant digits
         {"massC", "4"},    // mass U 12 gives no decimals
         {"diff", "0,100"},
         {"U", "0,023"},
         {"OK", "Нет"}},
        {{"num", "3"},
         {"NameComp", "Азот"},
         {"Ch", "---"},
         {"C1", "---"},
         {"C2", "---"},
         {"avC", "1,500"},  // U 0 falls back to the given number of decimals
         {"massC", "---"},
         {"diff", "---"},
         {"U", "0,000"},
         {"OK", "---"}},
    };
    EXPECT_EQ(rows(table("table6")), expected);
}

TEST_F(ReportDataTest, GroupAndFractionTablesUseTheirOwnCompositions) {
    const struct {
        const char* table;
        Cells expected;
    } cases[] = {
        {"table7",
         {{"num", "1"},
          {"NameComp", "C6+"},
          {"Ch", "2"},
          {"C1", "0,042"},
          {"C2", "0,043"},
          {"avC", "---"},
          {"massC", "---"},
          {"diff", "---"},
          {"U", "---"},
          {"OK", "---"}}},
        {"table8",
         {{"num", "1"},
          {"NameComp", "н.к.-70 °С"},
          {"Ch", "2"},
          {"C1", "0,051"},
          {"C2", "0,052"},
          {"avC", "---"},
          {"massC", "---"},
          {"diff", "---"},
          {"U", "---"},
          {"OK", "---"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(table(c.table)), std::vector<Cells>{c.expected}) << c.table;
}

TEST_F(ReportDataTest, CompositionWithOneAnalysisHasNoSummary) {
    // With one analysis there is no C2 element, and every summary cell prints "---".
    run.analysis.chromatograms.resize(1);
    const std::vector<Cells> rowsOfTable = rows(table("table6"));
    ASSERT_EQ(rowsOfTable.size(), 3u);
    EXPECT_EQ(rowsOfTable[1], (Cells{{"num", "2"},
                                     {"NameComp", "Этан"},
                                     {"Ch", "2"},
                                     {"C1", "2,500"},
                                     {"avC", "---"},
                                     {"massC", "---"},
                                     {"diff", "---"},
                                     {"U", "---"},
                                     {"OK", "---"}}));
}

TEST_F(ReportDataTest, MeansAreRoundedByTheirUncertainty) {
    const struct {
        const char* name;
        RoundMethod method;
        int32_t decimalsRes;
        double avC;
        double U;
        const char* avCText;
        const char* UText;
    } cases[] = {
        {"U starts with 2: two digits", RoundMethod::Clause158, 3, 1.23456, 0.0234, "1,235",
         "0,023"},
        {"U starts with 4: one digit", RoundMethod::Clause158, 3, 12.3456, 0.47, "12,3", "0,5"},
        {"U above 10", RoundMethod::Clause158, 3, 845.6, 12, "846", "12"},
        {"U of 0: given decimals", RoundMethod::Clause158, 2, 1.23456, 0, "1,23", "0,00"},
        {"no U: no decimals", RoundMethod::Clause158, 3, 1.23456, kAbsentDouble, "1", "---"},
        {"given decimals", RoundMethod::GivenDecimals, 4, 1.23456, 0.0234, "1,2346", "0,0234"},
    };
    for (const auto& c : cases) {
        settings.roundResMethod = c.method;
        settings.qtyNumAfterDotRes = c.decimalsRes;
        // A reference into the run, changed in place before each rebuild.
        CompositionEntry& methane = run.analysis.compComposition.entries[0];
        methane.avC = c.avC;
        methane.U = c.U;
        const pugi::xml_node row = table("table6").first_child();
        EXPECT_STREQ(row.child_value("avC"), c.avCText) << c.name;
        EXPECT_STREQ(row.child_value("U"), c.UText) << c.name;
    }
}

TEST_F(ReportDataTest, StandardSample) {
    const std::vector<Cells> expected = {
        {{"num", "1"},
         {"NameComp", "Метан"},
         {"Ch", "1"},
         {"C1", "95,500"},
         {"avC", "95,5"},
         {"passC", "95,400"},
         {"diff", "0,100"},
         {"U", "0,5"},
         {"OK", "Да"}},
        {{"num", "2"},
         {"NameComp", "Гелий"},
         {"Ch", "---"},
         {"C1", "---"},
         {"avC", "---"},
         {"passC", "0,050"},
         {"diff", "---"},
         {"U", "---"},
         {"OK", "---"}},
    };
    // A single standard-sample chromatogram still gives the whole summary.
    EXPECT_EQ(rows(table("table9")), expected);
}

TEST_F(ReportDataTest, StandardSampleOutsideItsUncertaintyIsRejected) {
    // diff 0.6 exceeds U 0.47, so the mark turns to "Нет".
    run.stdSample.components[0].diff = 0.6;
    EXPECT_STREQ(table("table9").first_child().child_value("OK"), "Нет");
}

TEST_F(ReportDataTest, PhysChemRowsShowFewerColumnsAtTheEnd) {
    const Names full = {"num", "NameParam", "val", "diff", "R", "U", "OK"};
    const Names noMark = {"num", "NameParam", "val", "diff", "R", "U"};
    const Names meanOnly = {"num", "NameParam", "val"};
    const pugi::xml_node physChem = table("table10");
    int k = 0;
    for (pugi::xml_node row : physChem.children()) {
        ++k;
        EXPECT_STREQ(row.name(), "row");
        // Rows 1 to 14 carry all seven cells, row 15 loses the mark and row 16 keeps only the
        // mean.
        EXPECT_EQ(childNames(row), k <= 14 ? full : k == 15 ? noMark : meanOnly) << "row " << k;
        EXPECT_EQ(row.child_value("num"), std::to_string(k));
    }
    EXPECT_EQ(k, 16);
    EXPECT_STREQ(physChem.first_child().child_value("NameParam"),
                 "Высшая молярная теплота сгорания, кДж/моль");
    EXPECT_STREQ(physChem.last_child().child_value("NameParam"), "Коэффициент сжимаемости");
}

TEST_F(ReportDataTest, PhysChemValuesOfTheSelectedKindOfGas) {
    const struct {
        const char* name;
        GasKind kind;
        int row;
        Cells expected;
    } cases[] = {
        {"real gas, accepted",
         GasKind::Real,
         1,
         {{"num", "1"},
          {"NameParam", "Высшая молярная теплота сгорания, кДж/моль"},
          {"val", "890,1"},
          {"diff", "0,500"},
          {"R", "1,000"},
          {"U", "1,2"},
          {"OK", "Да"}}},
        {"ideal gas, range above R",
         GasKind::Ideal,
         1,
         {{"num", "1"},
          {"NameParam", "Высшая молярная теплота сгорания, кДж/моль"},
          {"val", "891,9"},
          {"diff", "2,000"},
          {"R", "1,000"},
          {"U", "0,3"},
          {"OK", "Нет"}}},
        {"no mean, no range",
         GasKind::Real,
         14,
         {{"num", "14"},
          {"NameParam", "Относительная плотность"},
          {"val", "---"},
          {"diff", "---"},
          {"R", "0,000"},
          {"U", "0,000"},
          {"OK", "---"}}},
        {"the ideal member of the density pair",
         GasKind::Ideal,
         14,
         {{"num", "14"},
          {"NameParam", "Относительная плотность"},
          {"val", "5,0"},
          {"diff", "0,250"},
          {"R", "0,500"},
          {"U", "0,3"},
          {"OK", "Да"}}},
        {"molar mass",
         GasKind::Real,
         15,
         {{"num", "15"},
          {"NameParam", "Средняя молярная масса, кг/кмоль"},
          {"val", "17,346"},
          {"diff", "0,010"},
          {"R", "0,020"},
          {"U", "0,023"}}},
        {"compressibility factor",
         GasKind::Ideal,
         16,
         {{"num", "16"}, {"NameParam", "Коэффициент сжимаемости"}, {"val", "0,998"}}},
    };
    for (const auto& c : cases) {
        settings.calcKindGas = c.kind;
        pugi::xml_node row = table("table10").first_child();
        // Steps along the siblings to the case's row, counted from 1.
        for (int k = 1; k < c.row; ++k)
            row = row.next_sibling();
        EXPECT_EQ(cells(row), c.expected) << c.name;
    }
}

TEST_F(ReportDataTest, DocumentTextIsUtf8WithOneDeclaration) {
    build();
    const std::string text = reportDataText(doc);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n", 0), 0u);
    // Searching from position 1 finds any second declaration after the leading one.
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos);
    // Each nesting level adds one tab: table rows sit at two tabs and their cells at three.
    EXPECT_NE(text.find("\t\t<row>\n\t\t\t<num>1</num>\n\t\t\t<NameComp>Метан</NameComp>\n"),
              std::string::npos);
    // The last eight characters are the closing root tag and its newline.
    EXPECT_EQ(text.substr(text.size() - 8), "</root>\n");
}

}  // namespace
}  // namespace vetra
