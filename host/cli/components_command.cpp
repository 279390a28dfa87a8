// veltan components [FILE]: the components table as the plug-in reads it, as JSON.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "vetra/calc/components_db.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/text.h"

namespace veltan::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The optional positional FILE; empty selects the plug-in's table.
struct ComponentsOptions {
    std::string file;
};

// The file the plug-in reads under this host: PUBLIC as the host sets it for its plug-ins.
fs::path pluginComponentsFile(const Globals& globals) {
    // An unset or empty PUBLIC falls back to home/public.
    const char* publicFolder = std::getenv("PUBLIC");
    if (publicFolder != nullptr && *publicFolder != '\0')
        return vetra::componentsFilePath(publicFolder);
    return vetra::componentsFilePath(homeFolder(globals) / "public");
}

// Absent values become JSON null rather than a number.
ordered_json number(double value) {
    return vetra::isAbsent(value) ? ordered_json(nullptr) : ordered_json(value);
}

// Works for an array of any length N, putting each element through number.
template <std::size_t N>
ordered_json numbers(const std::array<double, N>& values) {
    ordered_json list = ordered_json::array();
    for (const double v : values)
        list.push_back(number(v));
    return list;
}

// ordered_json keeps the keys in the order they are set here, so the printed JSON follows it.
ordered_json recordJson(const vetra::ComponentRecord& r) {
    ordered_json j;
    j["id"] = r.id;
    j["name"] = r.name;
    j["peakName"] = r.peakName;
    j["formula"] = r.formula;
    j["carbon"] = r.carbon;
    j["boilingT"] = number(r.boilingT);
    j["molarMass"] = number(r.molarMass);
    j["Z"] = numbers(r.Z);
    j["sqrtB"] = numbers(r.sqrtB);
    j["HsMolar"] = numbers(r.HsMolar);
    j["HiMolar"] = numbers(r.HiMolar);
    j["extraA"] = numbers(r.extraA);
    j["extraB"] = numbers(r.extraB);
    j["extraC"] = numbers(r.extraC);
    j["extraD"] = numbers(r.extraD);
    j["rangeMin"] = number(r.rangeMin);
    j["rangeMax"] = number(r.rangeMax);
    return j;
}

int runComponents(const ComponentsOptions& o, const Globals& globals) {
    const fs::path file = o.file.empty() ? pluginComponentsFile(globals) : fs::path(o.file);
    // The plug-in opens the table for reading and writing and creates it when it is missing;
    // looking at a table must not create one, so a file that is not there is an error here.
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    // The open is only a probe: O_RDWR also fails on a read-only file or a directory, and the
    // descriptor is closed at once.
    if (fd < 0) {
        std::cerr << "veltan: cannot open the components table " << file.string() << ": "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    ::close(fd);

    vetra::ComponentsDb db;
    // The outcome of reading shows only through records and rejected below.
    db.readFile(file);

    ordered_json out;
    out["file"] = file.string();
    out["headerLength"] = db.headerLength();
    out["nextId"] = db.nextId();
    out["records"] = ordered_json::array();
    for (const vetra::ComponentRecord& r : db.records())
        out["records"].push_back(recordJson(r));
    out["rejected"] = ordered_json::array();
    for (const vetra::RejectedRow& row : db.rejected()) {
        ordered_json j;
        j["line"] = row.line;
        j["reason"] = row.reason;
        // The rejected row's bytes are converted from CP1251, so the JSON carries UTF-8 text.
        j["text"] = vetra::text::fromCp1251(row.bytes);
        out["rejected"].push_back(std::move(j));
    }
    // dump(2) indents by two spaces.
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

void addComponentsCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<ComponentsOptions>();
    CLI::App* cmd =
        app.add_subcommand("components", "Read a components table as the plug-in does; print JSON");
    cmd->add_option("file", o->file,
                    "Components table (default: the plug-in's, "
                    "$PUBLIC/Documents/Veltan4/vetra/CompsTable.csv)");
    cmd->callback(
        [&run, &globals, o] { run = [o, &globals] { return runComponents(*o, globals); }; });
}

}  // namespace veltan::cli
