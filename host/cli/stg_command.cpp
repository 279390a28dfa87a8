// veltan stg info FILE: what the plug-in reads from a chromatogram file.
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "vetra/sources/veltan_file.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

// Copies the passport into JSON field for field in a fixed order, with one object per column and
// one per extra field.
ordered_json passportJson(const vetra::FilePassport& p) {
    ordered_json j;
    j["assayid"] = p.assayid;
    j["series"] = p.series;
    j["andate"] = p.andate;
    j["duration"] = p.duration;
    j["sample"] = p.sample;
    j["method"] = p.method;
    j["graduation"] = p.graduation;
    j["date"] = p.date;
    j["defect"] = p.defect;
    j["mixture"] = p.mixture;
    j["columns"] = ordered_json::array();
    for (const vetra::ColumnInfo& c : p.columns) {
        j["columns"].push_back({{"channel", c.channel},
                                {"name", c.name},
                                {"brand", c.brand},
                                {"type", c.type},
                                {"diameter", c.diameter},
                                {"length", c.length},
                                {"carrier", c.carrier},
                                {"phase", c.phase},
                                {"percent", c.percent},
                                {"unit", c.unit},
                                {"fraction0", c.fraction0},
                                {"fraction1", c.fraction1},
                                {"film", c.film},
                                {"part", c.part},
                                {"serial", c.serial}});
    }
    j["extras"] = ordered_json::array();
    // Each extra passport field carries a name, a title and a value, and the fields are listed in
    // the order of p.extras.
    for (const vetra::PassportField& f : p.extras) {
        j["extras"].push_back({{"name", f.name}, {"title", f.title}, {"value", f.value}});
    }
    return j;
}

int runInfo(const std::string& file) {
    vetra::CVeltanFile4 stg;
    // Any nonzero load code is an error: it is printed with its description and the command exits
    // with 1, so the "code" printed below is always 0.
    const int32_t code = stg.LoadFile(file);
    if (code != 0) {
        std::cerr << "veltan: " << file << ": load code " << code << ": "
                  << vetra::CVeltanFile4::describe(code) << "\n";
        return 1;
    }
    ordered_json out;
    out["code"] = code;
    out["version"] = stg.fileVersion;
    out["passport"] = passportJson(stg.passport);
    out["channels"] = ordered_json::array();
    // Only the counts of samples and peaks are printed, not their contents, together with the
    // start and step as stored.
    for (const vetra::FileChannel& ch : stg.channels) {
        // Numbered from 1, as every channel the operator sees (the file stores them from 0).
        out["channels"].push_back({{"number", ch.number + 1},
                                   {"samples", ch.samples.size()},
                                   {"start", ch.start},
                                   {"step", ch.step},
                                   {"peaks", ch.peaks.size()}});
    }
    // ordered_json keeps keys in insertion order, so the output shows code, version, passport and
    // channels in that order, indented by two.
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

// The file name lives in a shared string so that both the option's target and the stored closure
// outlive this function; the load runs only when the caller invokes run after parsing.
void addStgCommand(CLI::App& app, Runner& run) {
    CLI::App* stg = app.add_subcommand("stg", "Chromatogram files");
    stg->require_subcommand(1);
    CLI::App* info = stg->add_subcommand("info", "Load a chromatogram file and print it as JSON");
    auto file = std::make_shared<std::string>();
    info->add_option("FILE", *file, "Chromatogram file")->required();
    info->callback([&run, file] { run = [file] { return runInfo(*file); }; });
}

}  // namespace veltan::cli
