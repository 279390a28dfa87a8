// The calculation data of real `veltan calc --data-json -` runs on the demo data against its JSON
// Schema (data/calc-data.schema.json): every outcome of a run, and settings at the edges of their
// lists, give a document the schema accepts, whose status says what the exit status says; and
// documents the schema must refuse are refused, so that accepting means something.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"
#include "veltan/host_database.h"

namespace vetra::testing {
namespace {

using nlohmann::json;

// The schema is parsed as Draft 7 from VETRA_DATA_DIR on first use. It is then held through a
// function-local static, so every validation uses the same parsed schema.
const valijson::Schema& dataSchema() {
    static const valijson::Schema* schema = [] {
        auto* s = new valijson::Schema;
        const json document =
            json::parse(readBytes(std::filesystem::path(VETRA_DATA_DIR) / "calc-data.schema.json"));
        valijson::SchemaParser(valijson::SchemaParser::kDraft7)
            .populateSchema(valijson::adapters::NlohmannJsonAdapter(document), *s);
        return s;
    }();
    return *schema;
}

// Where the document breaks the schema, one line per violation; empty when it does not.
std::string violations(const json& document) {
    valijson::Validator validator;
    valijson::ValidationResults results;
    // validate returns true for a conforming document, giving the empty string the tests compare
    // against.
    if (validator.validate(dataSchema(), valijson::adapters::NlohmannJsonAdapter(document),
                           &results))
        return {};
    std::string text;
    valijson::ValidationResults::Error error;
    // popError drains the errors one by one. Each error's context parts are joined into the path
    // of the offending value, followed by its description.
    while (results.popError(error)) {
        for (const std::string& part : error.context)
            text += part;
        text += ": " + error.description + "\n";
    }
    // A refusal that recorded no error still gives non-empty text, so comparing with the empty
    // string always reveals a rejection.
    return text.empty() ? "rejected without a reason" : text;
}

class CalcDataSchema : public ::testing::Test {
protected:
    // Each test starts from a fresh demo database in its own temporary folder. The ASSERT ends the
    // test if the demo command fails.
    void SetUp() override {
        ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    }

    // The demo's calibrations again, with a calibration mixture of their own: assay 7.
    void addCalibrationOfAnotherMixture() {
        // This writes straight into the demo database: a new mixture with one component, and assay
        // 7, a calibration of it that reuses run1.stg with one peak. Listing 7 with 1-3 then gives
        // calibrations of two different mixtures.
        veltan::HostDatabaseWriter writer(db);
        veltan::MixtureRow mixture;
        mixture.name = "ПГС другая";
        mixture.ballon = "Б-2";
        const int64_t mixtureId = writer.addMixture(mixture);
        writer.addMixtureComponent(mixtureId, {"1", "Метан", 99.0, 0.1});
        veltan::AssayRow assay;
        assay.id = 7;
        assay.filename = (folder / "demo" / "chromatograms" / "run1.stg").string();
        assay.sample = "ПГС другая, градуировка";
        assay.mixture = mixture.name;
        assay.isCalibration = true;
        writer.addAssay(assay);
        writer.addPeak(7, {"1", "Метан", 1000, 1.0, 100, 0, 0.9, 1.1});
    }

    TempFolder folder{"calc-data-schema"};
    std::string home = (folder / "home").string();
    std::string db = (folder / "demo" / "veltan.sqlite").string();
};

// profile is applied to the case's own home before the run. exitStatus and outcome are what the
// run's exit status and status.outcome must be.
struct RunCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> profile;  // path, "--int V" or "--text V"
    std::vector<std::string> args;                             // after --db
    int exitStatus;
    const char* outcome;
};

const std::vector<std::string> kBoth = {"--channel", "1=ДТП", "--channel", "2=ПИД"};

// Builds --assays followed by the listed ids, then the channel options. Passing {} as channels
// leaves out every channel option, which the no-detector-types case uses.
std::vector<std::string> with(std::vector<std::string> assays,
                              const std::vector<std::string>& channels = kBoth) {
    std::vector<std::string> args = {"--assays"};
    args.insert(args.end(), assays.begin(), assays.end());
    args.insert(args.end(), channels.begin(), channels.end());
    return args;
}

// The demo's assays: calibrations 1-3, analyses 4-5, standard sample 6; and 7, a calibration of
// another mixture. Each case names its assays.
const std::vector<std::string> kDemoAssays = {"1", "2", "3", "4", "5", "6"};
// The cases reach exit statuses 0 and 3 to 7. For example, 1,2,4 holds two calibrations and gives
// 5, and 1,2,3,6 has no analysis and gives 7. The last case stores profile values outside their
// lists and still expects a calculated document.
const std::vector<RunCase>& runCases() {
    static const std::vector<RunCase> cases = {
        {"the demo run", {}, with(kDemoAssays), 0, "calculated"},
        {"no detector types", {}, with(kDemoAssays, {}), 3, "noDetectorTypes"},
        {"no calibration", {}, with({"4", "5"}), 4, "noCalibrations"},
        {"too few runs", {}, with({"1", "2", "4"}), 5, "tooFewCalibrations"},
        {"calibrations of different mixtures",
         {},
         with({"1", "2", "3", "7", "4", "5"}),
         6,
         "differentMixtures"},
        {"calibrations and the standard sample",
         {},
         with({"1", "2", "3", "6"}),
         7,
         "tooFewAnalyses"},
        {"Cn+ groups of the ideal gas with an additional component",
         {{"plugins\\vetra\\settings/calcConsist", "--int 1"},
          {"plugins\\vetra\\settings/calcKindGas", "--int 1"},
          {"plugins\\vetra\\settings/indexCombustT", "--int 1"},
          {"plugins\\vetra\\settings/indexMeasurT", "--int 0"},
          {"plugins\\vetra\\add_comps/name_0", "--text Гелий"},
          {"plugins\\vetra\\add_comps/conc_0", "--text 0.05"},
          {"plugins\\vetra\\add_comps/U_0", "--text 0.01"}},
         with(kDemoAssays),
         0,
         "calculated"},
        {"temperature fractions at a given step, methane by difference",
         {{"plugins\\vetra\\settings/calcConsist", "--int 2"},
          {"plugins\\vetra\\settings/calcMethodCH4", "--int 1"},
          {"plugins\\vetra\\settings/markUpStepsFractionTypes", "--int 1"},
          {"plugins\\vetra\\settings/markUpStep", "--int 0"},
          {"plugins\\vetra\\settings/roundResMethod", "--int 1"}},
         with(kDemoAssays),
         0,
         "calculated"},
        {"stored values outside their lists",
         {{"plugins\\vetra\\settings/calcConsist", "--int 9"},
          {"plugins\\vetra\\settings/calcMethodCH4", "--int 4"},
          {"plugins\\vetra\\settings/calcKindGas", "--int 3"},
          {"plugins\\vetra\\settings/indexCombustT", "--int 8"},
          {"plugins\\vetra\\settings/indexMeasurT", "--int -1"},
          {"plugins\\vetra\\settings/roundResMethod", "--int 5"}},
         with(kDemoAssays),
         0,
         "calculated"},
    };
    return cases;
}

TEST_F(CalcDataSchema, EveryKindOfRunGivesADocumentTheSchemaAccepts) {
    addCalibrationOfAnotherMixture();
    for (const RunCase& c : runCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a home named after it, so profile values set for one case do not reach
        // another.
        const std::string caseHome = (folder / c.name).string();
        for (const auto& [path, value] : c.profile) {
            const ProgramResult set = setProfileValue(path, value, caseHome);
            ASSERT_EQ(set.status, 0) << path << ": " << set.err;
        }
        // The data path - sends the document to standard output, which is parsed from r.out.
        std::vector<std::string> args = {"calc", "--db", db, "--data-json", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = runVeltan(args, caseHome);
        // The exit status is asserted before parsing, so an unexpected run stops this case at the
        // status rather than at a JSON error.
        ASSERT_EQ(r.status, c.exitStatus) << r.err;
        const json document = json::parse(r.out);
        EXPECT_EQ(violations(document), "");
        EXPECT_EQ(document["status"]["outcome"], c.outcome);
        // The document's exitCode must equal the status the process actually returned.
        EXPECT_EQ(document["status"]["exitCode"], r.status);
    }
}

// A document of the demo run, changed in one place each.
TEST_F(CalcDataSchema, RefusesWhatTheDocumentMustNotHold) {
    const ProgramResult r = runVeltan(
        {"calc", "--db", db, "--data-json", "-", "--channel", "1=ДТП", "--channel", "2=ПИД"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json valid = json::parse(r.out);
    // The unchanged document must pass first, so each refusal below can only come from its own
    // single change.
    ASSERT_EQ(violations(valid), "");

    const struct {
        const char* name;
        void (*change)(json&);
    } cases[] = {
        {"a required key missing", [](json& d) { d["settings"].erase("gasKind"); }},
        {"a key nobody reads", [](json& d) { d["status"]["reason"] = "x"; }},
        {"an outcome with another outcome's exit status",
         [](json& d) { d["status"]["exitCode"] = 5; }},
        {"an unknown outcome", [](json& d) { d["status"]["outcome"] = "failed"; }},
        {"a number as text", [](json& d) { d["components"][0]["meanMolPercent"] = "2.04"; }},
        {"null where a value is always there",
         [](json& d) { d["components"][0]["name"] = nullptr; }},
        {"a parameter in another unit", [](json& d) { d["physChem"]["density"]["unit"] = "g/l"; }},
        {"a parameter missing", [](json& d) { d["physChem"].erase("molarMass"); }},
        {"a reference temperature not offered",
         [](json& d) { d["settings"]["combustionTemperatureC"] = 30.0; }},
        {"an unknown problem key", [](json& d) { d["log"][0]["problems"][0] = "tooHigh"; }},
        {"a channel counted from 0", [](json& d) { d["calibration"][0]["channel"] = 0; }},
        {"an acceptance as text",
         [](json& d) { d["standardSample"][0]["withinUncertainty"] = "Да"; }},
        {"a date in local time",
         [](json& d) { d["chromatograms"]["analysis"][0]["acquired"] = "08.12.25  11:00"; }},
    };
    for (const auto& c : cases) {
        // Each change works on a fresh copy of the valid document, so changes never add up across
        // cases.
        json changed = valid;
        c.change(changed);
        EXPECT_NE(violations(changed), "") << c.name;
    }
}

}  // namespace
}  // namespace vetra::testing
