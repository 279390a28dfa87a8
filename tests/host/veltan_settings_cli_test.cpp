// veltan settings, run as a separate program: settings by name read back as stored, refused values
// stored nowhere, additional components added and removed, and the plug-in calculating with what
// was set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

using nlohmann::json;

// Every test gets a fresh fixture, so its own temporary folder and a home with nothing stored yet;
// each test below relies on that when it expects the stored list to be "[]". Every command is run
// with this home.
class VeltanSettings : public ::testing::Test {
protected:
    TempFolder folder{"veltan-settings"};
    // Members are initialised in declaration order, so `folder` must stay above `home`, which is
    // built from it.
    std::string home = (folder / "home").string();

    // Uses EXPECT rather than ASSERT, so a failing run is reported and parsing still goes ahead;
    // output that is not JSON makes json::parse throw, which fails the test.
    json shown() {
        const ProgramResult r = runVeltan({"settings", "show", "--json"}, home);
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(r.out);
    }
    // Searches the "settings" array by name. A missing name records a failure and returns a null
    // json, so a following ["value"] gives null and the comparison fails rather than the test
    // crashing.
    json setting(const json& all, const std::string& name) {
        for (const json& s : all["settings"])
            if (s["name"] == name)
                return s;
        ADD_FAILURE() << name << " is not shown";
        return {};
    }
    // Everything stored below the plug-in's root.
    std::string stored() { return runVeltan({"profile", "list", "plugins\\vetra"}, home).out; }
    // Takes the assignments by value and puts "settings set" in front, so callers pass only
    // NAME=VALUE words.
    ProgramResult set(std::vector<std::string> assignments) {
        assignments.insert(assignments.begin(), {"settings", "set"});
        return runVeltan(assignments, home);
    }
};

TEST_F(VeltanSettings, AFirstStartShowsTheDefaults) {
    const json all = shown();
    EXPECT_EQ(all["profileRoot"], "plugins\\vetra");
    // Expected values keep their JSON kind: numDevice is the text "0", and every other setting is
    // a number, which would not equal the string "0".
    const std::pair<const char*, json> defaults[] = {
        {"numDevice", "0"},   {"qtyNumAfterDot", 3}, {"calcKindGas", 0},
        {"calcConsist", 0},   {"calcMethodCH4", 0},  {"markUpStepsFractionTypes", 0},
        {"markUpStep", 0},    {"roundResMethod", 0}, {"qtyNumAfterDotRes", 3},
        {"indexCombustT", 3}, {"indexMeasurT", 2},   {"EnChrmStdList", 1},
        {"EnGradBaloon", 1},  {"EnPhysChemRes", 1}};
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(setting(all, name)["value"], value) << name;
    // The stored value is an index and valueCaption is what it stands for: index 3 of
    // indexCombustT is shown as "25".
    EXPECT_EQ(setting(all, "indexCombustT")["valueCaption"], "25");
    EXPECT_EQ(setting(all, "calcMethodCH4")["caption"], "Способ расчета метана");
    EXPECT_EQ(setting(all, "calcMethodCH4")["choices"][1]["caption"], "Метан по разности");
    EXPECT_EQ(setting(all, "EnChrmStdList")["profilePath"], "report_settings/EnChrmStdList");
    // Running `show`, even on a first start, must not write defaults into the profile.
    EXPECT_TRUE(all["additionalComponents"].empty());
    // Looking stores nothing.
    EXPECT_EQ(stored(), "[]\n");

    // The plain-text form prints "name = value (caption)" and lists the allowed choices with their
    // captions.
    const ProgramResult text = runVeltan({"settings", "show"}, home);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("indexCombustT = 3 (25)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("allowed: 0 \"Метан по анализу\", 1 \"Метан по разности\""),
              std::string::npos)
        << text.out;
}

// Each setting set by name is shown back and stored under its profile path with its kind.
TEST_F(VeltanSettings, EverySettingSetIsReadBack) {
    // `typed` is what the user writes, `value` is what `show` returns afterwards, and
    // `profileValue` is the text stored. A caption may be typed instead of an index: "Идеальный
    // газ" becomes 1, and "15" for indexCombustT becomes index 1.
    const struct Case {
        const char* name;
        std::string typed;
        json value;
        const char* profileValue;
    } cases[] = {
        {"numDevice", "17-Б", "17-Б", "17-Б"},
        {"qtyNumAfterDot", "5", 5, "5"},
        {"calcKindGas", "Идеальный газ", 1, "1"},
        {"calcConsist", "2", 2, "2"},
        {"calcMethodCH4", "по разности", 1, "1"},
        {"markUpStepsFractionTypes", "Заданный", 1, "1"},
        {"markUpStep", "20", 20, "20"},
        {"roundResMethod", "1", 1, "1"},
        {"qtyNumAfterDotRes", "4", 4, "4"},
        {"indexCombustT", "15", 1, "1"},
        {"indexMeasurT", "0", 0, "0"},
        {"gostEdition", "2021", 2021, "2021"},
        {"EnGradBaloon", "0", 0, "0"},
        {"EnChrmGradList", "нет", 0, "0"},
        {"EnChrmAnList", "0", 0, "0"},
        {"EnChrmStdList", "0", 0, "0"},
        {"EnGradResault", "0", 0, "0"},
        {"EnAnResaultComp", "0", 0, "0"},
        {"EnAnResaultCn", "0", 0, "0"},
        {"EnAnResaultT", "0", 0, "0"},
        {"EnStdResault", "0", 0, "0"},
        {"EnPhysChemRes", "0", 0, "0"},
    };
    // All cases run in one home one after another, so each set is made on top of the earlier ones.
    for (const Case& c : cases) {
        const ProgramResult r = set({std::string(c.name) + "=" + c.typed});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        // rfind with position 0 checks only that the output starts with "name = ".
        EXPECT_EQ(r.out.rfind(std::string(c.name) + " = ", 0), 0u) << r.out;
        EXPECT_EQ(setting(shown(), c.name)["value"], c.value) << c.name;
        // The profile section follows the name prefix. For example, EnGradBaloon is read from
        // report_settings/EnGradBaloon and qtyNumAfterDot from settings/qtyNumAfterDot.
        const std::string section =
            std::string(c.name).rfind("En", 0) == 0 ? "report_settings/" : "settings/";
        const ProgramResult p =
            runVeltan({"profile", "get", "plugins\\vetra\\" + section + c.name}, home);
        // `profile get` prints the stored text followed by one newline.
        EXPECT_EQ(p.out, std::string(c.profileValue) + "\n") << c.name;
    }
    // Every setting was set once and none undid another.
    const json all = shown();
    // Re-reads everything once at the end, to catch a later set that overwrote an earlier one.
    for (const Case& c : cases)
        EXPECT_EQ(setting(all, c.name)["value"], c.value) << c.name;
}

TEST_F(VeltanSettings, SeveralAtOnceAndEachRecordWrittenWhole) {
    const ProgramResult r = set({"qtyNumAfterDot=6", "EnAnResaultT=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One output line per assignment in the order given; a switch also shows its caption, as in
    // "(нет)".
    EXPECT_EQ(r.out, "qtyNumAfterDot = 6\nEnAnResaultT = 0 (нет)\n");
    // As the dialogs' OK and "Сохранить" store them: all twelve values and all ten switches.
    const json list = json::parse(stored());
    // Setting two values stores all 22 entries (12 values and 10 switches), not just the two that
    // changed.
    EXPECT_EQ(list.size(), 22u) << list.dump();
}

TEST_F(VeltanSettings, ARefusedValueStoresNothingAndSaysWhatIsAllowed) {
    const struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"calcMethodCH4=2"}, "allowed: 0 \"Метан по анализу\", 1 \"Метан по разности\""},
        {{"qtyNumAfterDot=5", "calcConsist=3"}, "calcConsist: \"3\" is not allowed"},
        {{"indexMeasurT=25", "EnChrmStdList=0"}, "0 \"0\", 1 \"15\", 2 \"20\""},
        {{"markUpStep=-5"}, "a whole number from 0 to 2147483647"},
        {{"qtyNumAfterDotRes=3.5"}, "a whole number"},
        {{"EnPhysChemRes=выкл"}, "0 \"нет\", 1 \"да\""},
        {{"gostEdition=2016"}, "2008 \"2008 (ISO 6976:1995)\", 2021 \"2021 (ISO 6976:2016)\""},
        {{"numDevice=" + std::string(128, '7')}, "at most 127 characters"},
    };
    // In the two-assignment cases the first value is valid; it must not be stored either, since
    // the whole command is refused.
    for (const Case& c : cases) {
        const ProgramResult r = set(c.args);
        // A refused value exits with status 1, while usage errors exit with 2.
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing is stored"), std::string::npos) << r.err;
        EXPECT_EQ(stored(), "[]\n") << c.args[0];
    }
}

// No setting but the text takes a negative number; each refusal names what `show` says is allowed,
// and the valid value given with it is not stored either.
TEST_F(VeltanSettings, EveryNumberedSettingRefusesANegativeValue) {
    const json all = shown();
    // 22 settings are shown in all, the same count as the stored entries after a set.
    ASSERT_EQ(all["settings"].size(), 22u);
    for (const json& s : all["settings"]) {
        // Only the text setting (numDevice) is skipped, since "-1" is acceptable text for it.
        if (s["kind"] == "text")
            continue;
        const std::string name = s["name"];
        // numDevice=7 is a valid companion; the check below proves it is dropped along with the
        // refused value.
        const ProgramResult r = set({"numDevice=7", name + "=-1"});
        EXPECT_EQ(r.status, 1) << name;
        // The expected message is built from the setting's own "allowed" text, so `show` and the
        // refusal must describe the range in the same words.
        EXPECT_NE(r.err.find(name + ": \"-1\" is not allowed; allowed: " +
                             s["allowed"].get<std::string>()),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(stored(), "[]\n") << name;
    }
}

// Malformed commands exit with status 2 and store nothing. An unknown name ("decimals") is
// answered with a message that includes the valid names, for example calcMethodCH4, and
// add-component without U is a usage error.
TEST_F(VeltanSettings, UsageErrorsStoreNothing) {
    const struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"settings", "set", "qtyNumAfterDot=4", "decimals=5"}, "calcMethodCH4"},
        {{"settings", "set", "qtyNumAfterDot"}, "NAME=VALUE"},
        {{"settings", "set", "=5"}, "NAME=VALUE"},
        {{"settings", "set", "qtyNumAfterDot=4", "qtyNumAfterDot=5"}, "given twice"},
        {{"settings", "set"}, "NAME=VALUE"},
        {{"settings", "add-component", "Гелий", "0.5"}, "U"},
        {{"settings"}, "subcommand"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runVeltan(c.args, home);
        // c.args.back() labels each case, because the first words repeat.
        EXPECT_EQ(r.status, 2) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(stored(), "[]\n") << c.args.back();
    }
}

TEST_F(VeltanSettings, AdditionalComponentsAreAddedAndRemovedByName) {
    ASSERT_EQ(runVeltan({"settings", "add-component", "Гелий", "0.015", "0.002"}, home).status, 0);
    ASSERT_EQ(runVeltan({"settings", "add-component", "Водород", "0.5", "0.01"}, home).status, 0);
    json comps = shown()["additionalComponents"];
    ASSERT_EQ(comps.size(), 2u);
    EXPECT_EQ(comps[0]["name"], "Гелий");
    EXPECT_DOUBLE_EQ(comps[0]["conc"].get<double>(), 0.015);
    EXPECT_DOUBLE_EQ(comps[0]["U"].get<double>(), 0.002);
    EXPECT_EQ(comps[1]["name"], "Водород");
    // Components are stored under add_comps with a numeric suffix from 0: the second one added is
    // conc_1, and its value is written with eight decimals.
    EXPECT_EQ(runVeltan({"profile", "get", "plugins\\vetra\\add_comps/conc_1"}, home).out,
              "0.50000000\n");

    // The first removed: only the three keys of the one left, now at index 0.
    ASSERT_EQ(runVeltan({"settings", "remove-component", "Гелий"}, home).status, 0);
    // After removing the first component, the remaining one is renumbered to 0 and no keys with
    // suffix 1 are left.
    comps = shown()["additionalComponents"];
    ASSERT_EQ(comps.size(), 1u);
    EXPECT_EQ(comps[0]["name"], "Водород");
    const json list =
        json::parse(runVeltan({"profile", "list", "plugins\\vetra\\add_comps"}, home).out);
    // Three keys belong to each component. In the listing U_0 comes first and name_0 third.
    ASSERT_EQ(list.size(), 3u) << list.dump();
    EXPECT_EQ(list[0]["path"], "plugins\\vetra\\add_comps/U_0");
    EXPECT_EQ(list[2]["path"], "plugins\\vetra\\add_comps/name_0");

    // Removing a name that is not there exits with status 1 and lists the names that remain.
    const ProgramResult missing = runVeltan({"settings", "remove-component", "Гелий"}, home);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("they are: Водород"), std::string::npos) << missing.err;
}

TEST_F(VeltanSettings, RefusedComponentsStoreNothing) {
    const struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"Гелий", "101", "0.1"}, "from 0 to 100"},
        {{"Гелий", "0,5", "0.1"}, "a number with a decimal point"},
        {{"Гелий", "0.5", "-0.1"}, "the uncertainty \"-0.1\""},
        {{"Гелий", "nan", "0.1"}, "the concentration"},
        {{"-", "0.5", "0.1"}, "ends the list"},
        {{"", "0.5", "0.1"}, "needs a name"},
        {{std::string(128, 'N'), "0.5", "0.1"}, "at most 127 characters"},
    };
    for (const Case& c : cases) {
        // "--" comes before the operands so that values beginning with a dash, such as "-" and
        // "-0.1", are read as operands.
        std::vector<std::string> args = {"settings", "add-component", "--"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = runVeltan(args, home);
        // c.args[1] labels the case, because most cases use the same name.
        EXPECT_EQ(r.status, 1) << c.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(stored(), "[]\n") << c.args[1];
    }
    // After the refusals, one valid add; adding the same name again with a different concentration
    // is refused and leaves one component.
    ASSERT_EQ(runVeltan({"settings", "add-component", "Гелий", "0.5", "0.1"}, home).status, 0);
    const ProgramResult twice =
        runVeltan({"settings", "add-component", "Гелий", "0.6", "0.1"}, home);
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("already"), std::string::npos) << twice.err;
    EXPECT_EQ(shown()["additionalComponents"].size(), 1u);
}

// The decimals written after the decimal separator of a cell; -1 when it has none.
int decimalsOf(const std::string& cell) {
    // Either '.' or ',' counts as the separator. For example, "12.3456" has its point at 2 in 7
    // bytes, giving 7 - 2 - 1 = 4; "15" gives -1.
    const auto point = cell.find_first_of(".,");
    if (point == std::string::npos)
        return -1;
    return static_cast<int>(cell.size() - point - 1);
}

// How many cells of a table show exactly `n` decimals.
int cellsWithDecimals(const json& table, int n) {
    int count = 0;
    // Only string cells are counted; numeric or null cells are skipped.
    for (const json& row : table["rows"])
        for (const json& cell : row)
            if (cell.is_string() && decimalsOf(cell.get<std::string>()) == n)
                ++count;
    return count;
}

TEST_F(VeltanSettings, ThePlugInCalculatesWithWhatWasSet) {
    // `demo` creates the sample database that `calc` reads below.
    ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    const std::string db = (folder / "demo" / "veltan.sqlite").string();
    // Each run writes its own tag.json and tag.xml, so the "before" and "after" results do not
    // overwrite each other.
    const auto calc = [&](const std::string& tag) {
        const std::string tables = (folder / (tag + ".json")).string();
        const std::string report = (folder / (tag + ".xml")).string();
        const ProgramResult r = runVeltan({"calc", "--db", db, "--channel", "1=ДТП", "--channel",
                                           "2=ПИД", "--json", tables, "--report-xml", report},
                                          home);
        EXPECT_EQ(r.status, 0) << r.err;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(report.c_str())) << report;
        // The xml_document is moved into the pair because it cannot be copied.
        return std::pair{json::parse(readBytes(tables)), std::move(doc)};
    };
    const auto [before, beforeReport] = calc("before");
    // With the default qtyNumAfterDot of 3, no cell of the Grad table has 7 decimals.
    EXPECT_EQ(cellsWithDecimals(before["Grad"], 7), 0);
    EXPECT_TRUE(beforeReport.child("root").child("table8"));

    // The switch is set by its caption "нет", which resolves to 0.
    ASSERT_EQ(set({"qtyNumAfterDot=7", "EnAnResaultT=нет"}).status, 0);
    const auto [after, afterReport] = calc("after");
    EXPECT_GT(cellsWithDecimals(after["Grad"], 7), 0) << after["Grad"].dump();
    // Turning EnAnResaultT off removes table8 from the report, while table7 is still written.
    EXPECT_FALSE(afterReport.child("root").child("table8"));
    EXPECT_TRUE(afterReport.child("root").child("table7"));
}

}  // namespace
}  // namespace vetra::testing
