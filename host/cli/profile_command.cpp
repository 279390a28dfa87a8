// veltan profile get|set|del|list: the host profile from the command line.
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "veltan/profile_store.h"
#include "vetra/platform/numbers.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

// One set of options is shared by all four subcommands, and only the subcommand that runs reads
// it; asInt and asText are never both set, because --text excludes --int.
struct ProfileOptions {
    std::string path;
    std::string value;
    bool asInt = false;
    bool asText = false;
};

// The data folder is created first so the store can make profile.sqlite in it on first use; each
// run opens its own store.
ProfileStore openStore(const Globals& g) {
    const std::filesystem::path home = homeFolder(g);
    std::filesystem::create_directories(home);
    return ProfileStore((home / "profile.sqlite").string());
}

// Builds one entry of the list output: its path plus either an "int" or a "text" member, chosen by
// the stored kind, so a reader can tell 5 from "5".
ordered_json entryJson(const ProfileStore::Entry& e) {
    ordered_json j;
    j["path"] = e.path;
    if (e.kind == ProfileStore::Kind::Int) {
        j["int"] = e.intValue;
    } else {
        j["text"] = e.textValue;
    }
    return j;
}

int runGet(const Globals& g, const ProfileOptions& o) {
    const auto e = openStore(g).get(o.path);
    if (!e) {
        std::cerr << "veltan: no value at " << o.path << "\n";
        return 1;
    }
    // Prints a plain value on its own line with no kind shown, so an integer 5 and a text "5"
    // print alike.
    std::cout << (e->kind == ProfileStore::Kind::Int ? std::to_string(e->intValue) : e->textValue)
              << "\n";
    return 0;
}

// A value path is "KEY\SUBKEY\...\KEY/NAME": one "/" before the name, no empty key level. A
// path written with "/" between the levels names a key nobody reads.
std::string pathProblem(const std::string& path) {
    // Only the last "/" separates the name. For plugins\vetra\settings/numDevice the key is
    // plugins\vetra\settings. The paths "/x" and "a/" fail here, and plugins/vetra/numDevice fails
    // the next check because its key holds a "/".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
        return "a value path needs \"KEY/NAME\"";
    const std::string key = path.substr(0, slash);
    if (key.find('/') != std::string::npos)
        return "key levels are separated by backslashes, not \"/\"";
    if (key.front() == '\\' || key.back() == '\\' || key.find("\\\\") != std::string::npos)
        return "a key level is empty";
    return {};
}

int runSet(const Globals& g, const ProfileOptions& o) {
    // Only set checks the path; get, del and list take it as given.
    if (const std::string problem = pathProblem(o.path); !problem.empty()) {
        std::cerr << "veltan: " << problem << ": " << o.path << "\n";
        return kExitError;
    }
    ProfileStore store = openStore(g);
    // Readers take a value of the kind they expect and ignore another: a stored value keeps its
    // kind unless --int or --text says otherwise, and a new one needs to be told.
    const auto existing = store.get(o.path);
    bool asInt = o.asInt;
    if (!o.asInt && !o.asText) {
        if (!existing) {
            std::cerr << "veltan: " << o.path
                      << " is not stored yet: give --int or --text for its kind\n";
            return kExitError;
        }
        asInt = existing->kind == ProfileStore::Kind::Int;
    }
    if (asInt) {
        const auto v = vetra::number::parseInt(o.value);
        // The range check comes before the narrowing cast below, so 3000000000 is refused instead
        // of being stored as another number.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
            std::cerr << "veltan: not a 32-bit integer: " << o.value << "\n";
            return kExitError;
        }
        store.setInt(o.path, static_cast<int32_t>(*v));
    } else {
        store.setString(o.path, o.value);
    }
    // The note is shown only when an existing value had the other kind: a stored integer rewritten
    // with --text prints "(was an integer)". The value echoed is o.value as typed, not read back
    // from the store.
    const bool kindChanged = existing && (existing->kind == ProfileStore::Kind::Int) != asInt;
    std::cout << o.path << " = " << (asInt ? "integer " : "text ") << o.value
              << (kindChanged ? (asInt ? " (was a text)" : " (was an integer)") : "") << "\n";
    return 0;
}

int runDel(const Globals& g, const ProfileOptions& o) {
    // Exits with 1 when remove reports that nothing was there.
    if (!openStore(g).remove(o.path)) {
        std::cerr << "veltan: nothing at " << o.path << "\n";
        return 1;
    }
    return 0;
}

int runList(const Globals& g, const ProfileOptions& o) {
    ordered_json out = ordered_json::array();
    // When no PREFIX is given, the empty path is passed on as it is; an empty result prints [].
    for (const auto& e : openStore(g).list(o.path))
        out.push_back(entryJson(e));
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

void addProfileCommand(CLI::App& app, Runner& run, const Globals& globals) {
    CLI::App* profile = app.add_subcommand(
        "profile",
        "Read and change the host profile (paths like plugins\\vetra\\settings/numDevice)");
    profile->require_subcommand(1);
    // One options object backs every subcommand. The callbacks only store a closure in run, which
    // the caller invokes after parsing, and globals is held by pointer, so it must outlive run.
    auto o = std::make_shared<ProfileOptions>();
    const Globals* g = &globals;

    CLI::App* get = profile->add_subcommand("get", "Print one value");
    get->add_option("PATH", o->path, "Value path KEY/NAME")->required();
    get->callback([&run, g, o] { run = [g, o] { return runGet(*g, *o); }; });

    CLI::App* set = profile->add_subcommand("set", "Write one value");
    set->add_option("PATH", o->path, "Value path KEY/NAME")->required();
    set->add_option("VALUE", o->value, "Value")->required();
    auto* i = set->add_flag("--int", o->asInt, "Store as an integer");
    set->add_flag("--text", o->asText, "Store as a text")->excludes(i);
    set->callback([&run, g, o] { run = [g, o] { return runSet(*g, *o); }; });

    CLI::App* del = profile->add_subcommand("del", "Delete a value, or a key with all below it");
    del->add_option("PATH", o->path, "Key or value path")->required();
    del->callback([&run, g, o] { run = [g, o] { return runDel(*g, *o); }; });

    CLI::App* list = profile->add_subcommand("list", "Print all values below a prefix as JSON");
    list->add_option("PREFIX", o->path, "Path prefix (default: everything)");
    list->callback([&run, g, o] { run = [g, o] { return runList(*g, *o); }; });
}

}  // namespace veltan::cli
