/*
 * Builds the host's working environment and serves the commands that plug-ins call through the
 * bus. The constructor first prepares the data folders, default templates, PUBLIC and components
 * tables, then opens the profile store and registers the commands. Each command receives raw
 * pointers in wparam and lparam and reads them as UTF-16 text or as request structs. Window work
 * (picker, message box, file opening, report notice) goes through callback members a front end may
 * set, with console answers when they are unset. The destructor unloads the plug-ins newest first.
 */
#include "veltan/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "veltan/components_install.h"
#include "veltan/odt_export.h"
#include "veltan/template_install.h"
#include "vetra/platform/text.h"
#include "vetra/sqlite/database.h"

namespace veltan {
namespace {

namespace fs = std::filesystem;
using vetra::text::toUtf16;
using vetra::text::toUtf8;

// Message box buttons and answers.
constexpr uint32_t kYesNoButtons = 4;
// These are the answers a message box returns when no front end is set to show it.
constexpr int kOkAnswer = 1;
constexpr int kYesAnswer = 6;

// A command parameter carries a pointer to the plug-in's UTF-16 text; there is one overload for
// each parameter type.
const char16_t* asText(uintptr_t value) {
    return reinterpret_cast<const char16_t*>(value);
}
const char16_t* asText(intptr_t value) {
    return reinterpret_cast<const char16_t*>(value);
}

// A failure of the profile store (or of a host window) is the host answering zero; the operator
// learns it on stderr. Nothing thrown reaches the plug-in that called.
template <typename F>
intptr_t guarded(const char* command, F&& body) {
    // Only std::exception is caught; the command then answers 0.
    try {
        return body();
    } catch (const std::exception& e) {
        std::cerr << "veltan: " << command << ": " << e.what() << "\n";
        return 0;
    }
}

}  // namespace

// Tried in order: VELTAN_HOME, then XDG_DATA_HOME/veltan, then HOME/.local/share/veltan, then
// ./.local/share/veltan. An empty variable counts as unset, so XDG_DATA_HOME=/x gives /x/veltan.
fs::path dataFolder() {
    if (const char* home = std::getenv("VELTAN_HOME"); home && *home)
        return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "veltan";
    const char* user = std::getenv("HOME");
    return fs::path(user && *user ? user : ".") / ".local" / "share" / "veltan";
}

// An empty options.home falls back to dataFolder().
Host::Host(HostOptions options) : home_(options.home.empty() ? dataFolder() : options.home) {
    fs::create_directories(home_ / "public");
    fs::create_directories(reportsFolder());
    fs::create_directories(templatesFolder());
    installDefaultTemplates(templatesFolder());
    // Plug-ins derive their shared folders from PUBLIC: the user's when it was set before the
    // program started, otherwise this host's own "public" folder.
    static const bool userSetPublic = std::getenv("PUBLIC") != nullptr;
    // The static is set once, at the first Host, before any host has set PUBLIC. So a later Host
    // in the same process still overwrites PUBLIC with its own public folder unless the user had
    // set it.
    if (!userSetPublic)
        setenv("PUBLIC", (home_ / "public").c_str(), /*overwrite=*/1);
    // PUBLIC is set by now; an empty value set by the user makes the install skip.
    installDefaultComponents(std::getenv("PUBLIC"));
    databasePath_ = options.database;
    // DB/GetConnectionUri hands out this string's c_str, so the string must live as long as the
    // host.
    if (options.database)
        database_ = toUtf16(*options.database);
    profile_ = std::make_unique<ProfileStore>((home_ / "profile.sqlite").string());
    // This call must come last, because it reads database_ and uses profile_.
    serveHostCommands();
}

Host::~Host() {
    unloadPlugins();
}

void Host::unloadPlugins() {
    // pop_back ends the newest plug-in first, the reverse of load order.
    while (!plugins_.empty())
        plugins_.pop_back();
}

const LoadedPlugin& Host::loadPlugin(const fs::path& library) {
    auto plugin = std::make_unique<LoadedPlugin>(library);
    // If load throws, the plug-in is never added to plugins_.
    plugin->load(bus_.functions());
    plugins_.push_back(std::move(plugin));
    return *plugins_.back();
}

void Host::modulesLoaded() {
    bus_.raise("System/ModulesLoaded");
}

// Only the first item with this text can be chosen. The owner window is passed to the item's
// command as wparam.
bool Host::chooseMenuItem(const std::string& text, uintptr_t ownerWindow) {
    const auto item =
        std::find_if(menu_.begin(), menu_.end(), [&](const MenuItem& m) { return m.text == text; });
    if (item == menu_.end())
        return false;
    bus_.callCommand(item->command, ownerWindow, 0);
    return true;
}

void Host::serveHostCommands() {
    // lparam points to a MenuItemRecord; a null record or command answers 0 and leaves the menu
    // unchanged.
    bus_.serveHostCommand("MainMenu/CreateNewMenu", [this](uintptr_t, intptr_t lparam) {
        const auto* record = reinterpret_cast<const MenuItemRecord*>(lparam);
        if (!record || !record->command)
            return intptr_t{0};
        menu_.push_back({record->flags, toUtf8(record->text), record->param, record->command});
        return intptr_t{1};
    });

    // This command is served only when a database was given, so without one, calling it answers 0.
    if (database_) {
        bus_.serveHostCommand("DB/GetConnectionUri", [this](uintptr_t, intptr_t) {
            return reinterpret_cast<intptr_t>(database_->c_str());
        });
    }

    // wparam is the key's text and lparam an int32_t to fill. The command answers 1 when the key
    // exists and is written, else 0.
    bus_.serveHostCommand("Profile/GetInt", [this](uintptr_t path, intptr_t out) {
        return guarded("Profile/GetInt", [&] {
            const auto value = profile_->getInt(toUtf8(asText(path)));
            if (!value || !out)
                return intptr_t{0};
            *reinterpret_cast<int32_t*>(out) = *value;
            return intptr_t{1};
        });
    });
    bus_.serveHostCommand("Profile/SetInt", [this](uintptr_t path, intptr_t value) {
        return guarded("Profile/SetInt", [&] {
            if (!value)
                return intptr_t{0};
            return intptr_t{
                profile_->setInt(toUtf8(asText(path)), *reinterpret_cast<const int32_t*>(value))};
        });
    });
    bus_.serveHostCommand("Profile/GetString", [this](uintptr_t path, intptr_t out) {
        return guarded("Profile/GetString", [&] {
            auto* buffer = reinterpret_cast<TextBuffer*>(out);
            const auto value = profile_->getString(toUtf8(asText(path)));
            // The buffer needs a text pointer and a capacity of at least 1 to hold the terminator.
            if (!value || !buffer || !buffer->text || buffer->capacity <= 0)
                return intptr_t{0};
            // At most capacity - 1 characters and the terminator.
            const std::u16string text = toUtf16(*value);
            // The count is in UTF-16 units: with capacity 4, the value "abcdef" gives n=3, so
            // "abc" and a terminator are written.
            const std::size_t n =
                std::min(text.size(), static_cast<std::size_t>(buffer->capacity - 1));
            std::memcpy(buffer->text, text.data(), n * sizeof(char16_t));
            buffer->text[n] = u'\0';
            return intptr_t{1};
        });
    });
    bus_.serveHostCommand("Profile/SetString", [this](uintptr_t path, intptr_t value) {
        return guarded("Profile/SetString", [&] {
            if (!value)
                return intptr_t{0};
            return intptr_t{profile_->setString(toUtf8(asText(path)), toUtf8(asText(value)))};
        });
    });
    bus_.serveHostCommand("Profile/DelKey", [this](uintptr_t path, intptr_t) {
        return guarded("Profile/DelKey",
                       [&] { return intptr_t{profile_->remove(toUtf8(asText(path)))}; });
    });

    bus_.serveHostCommand("Main/OpenAssayIdDlgEx", [this](uintptr_t request, intptr_t owner) {
        return guarded("Main/OpenAssayIdDlgEx", [&] {
            auto* r = reinterpret_cast<AssayIdRequest*>(request);
            // The command answers 0 when the request, its ids buffer or a positive capacity is
            // missing, or when no picker is set.
            if (!r || !r->ids || r->capacity <= 0 || !assayPicker)
                return intptr_t{0};
            const std::vector<int32_t> chosen =
                assayPicker(r->capacity, static_cast<uintptr_t>(owner));
            // More than the caller can hold is reported as the count, and nothing is written past
            // the capacity; the caller treats such a count as "none".
            const std::size_t n = std::min(chosen.size(), static_cast<std::size_t>(r->capacity));
            std::copy_n(chosen.begin(), n, r->ids);
            return static_cast<intptr_t>(chosen.size());
        });
    });
    bus_.serveHostCommand("Main/MessageBox", [this](uintptr_t request, intptr_t) {
        const auto* r = reinterpret_cast<const MessageBoxRequest*>(request);
        if (!r)
            return intptr_t{0};
        const std::string text = r->text ? toUtf8(r->text) : std::string();
        const std::string caption = r->caption ? toUtf8(r->caption) : std::string();
        if (messageBox)
            return static_cast<intptr_t>(messageBox(text, caption, r->type));
        std::cerr << caption << ": " << text << "\n";
        // The low four bits of type choose the buttons; for Yes/No the console answers Yes, for
        // anything else OK.
        return intptr_t{(r->type & 0xF) == kYesNoButtons ? kYesAnswer : kOkAnswer};
    });
    // The report export: wparam is the report's root element (the plug-in's tree, read only
    // during the call), lparam the OdtExportRequest naming the template below templatesFolder().
    bus_.serveHostCommand("Export/ExportToOdt", [this](uintptr_t root, intptr_t request) {
        const auto* r = reinterpret_cast<const OdtExportRequest*>(request);
        // A request or template path that is missing answers kOdtTemplateMissing before any file
        // is touched.
        if (!r || !r->templatePath)
            return intptr_t{kOdtTemplateMissing};
        try {
            const pugi::xml_node data(reinterpret_cast<pugi::xml_node_struct*>(root));
            const fs::path templateFile =
                resolveTemplate(templatesFolder(), toUtf8(r->templatePath));
            fs::path written;
            const int result = exportOdtReport(data, templateFile, reportsFolder(),
                                               static_cast<int64_t>(std::time(nullptr)), &written);
            // A negative result means no report was written, so nobody is told of one.
            if (result >= 0) {
                if (reportWritten)
                    reportWritten(written);
                else
                    std::cerr << "veltan: report written to " << written.string() << "\n";
            }
            return intptr_t{result};
        } catch (const std::exception& e) {
            std::cerr << "veltan: Export/ExportToOdt: " << e.what() << "\n";
            return intptr_t{kOdtPackingFailed};
        }
    });
    // The command answers 1 whether or not the file opened. A failure thrown by openAssayFile only
    // reaches stderr through guarded.
    bus_.serveHostCommand("Main/OpenAssayFile", [this](uintptr_t, intptr_t path) {
        guarded("Main/OpenAssayFile", [&] {
            if (openAssayFile && path)
                openAssayFile(toUtf8(asText(path)));
            return intptr_t{1};
        });
        return intptr_t{1};
    });
}

}  // namespace veltan
