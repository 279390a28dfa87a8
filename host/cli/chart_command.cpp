// veltan chart: the control-chart database the plug-in's chart window uses under this host.
// --list prints the component names it holds, one per line; --component NAME --png FILE draws the
// chart the window shows for that component, criterion and period, through the same view.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "commands.h"
#include "vetra/charts/chart_database.h"
#include "vetra/charts/shewhart_view.h"
#include "vetra/platform/gfx/bitmap.h"

namespace veltan::cli {
namespace {

namespace fs = std::filesystem;

// Filled by CLI11 through the shared pointer in addChartCommand; an empty from or to means the
// period is open at that end.
struct ChartOptions {
    bool list = false;
    std::string component;
    std::string criterion = "avK";
    std::string from;
    std::string to;
    std::string size = "761x377";  // the window's chart area at its first size
    std::string png;
};

// "DD.MM.YYYY", "DD.MM.YYYY HH:MM" (local time) or "YYYY-MM-DD": seconds since 1970.
std::optional<int64_t> parseDate(const std::string& text) {
    std::tm local{};
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    char tail = 0;
    // A count of 3 is a date alone and 5 a date with a time; 6 means characters follow the time,
    // and 4 a half-written time, so both fall to the ISO form.
    const int n =
        std::sscanf(text.c_str(), "%d.%d.%d %d:%d%c", &day, &month, &year, &hour, &minute, &tail);
    if (n != 3 && n != 5) {
        // A trailing character raises the count to 4, so "2024-01-05x" is refused.
        if (std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) != 3)
            return std::nullopt;
        hour = minute = 0;
    }
    // A day of 31 in a 30-day month passes here; the check after mktime catches it.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || year < 1970)
        return std::nullopt;
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // -1 lets mktime decide whether daylight saving applies to that local time.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime normalises fields that are out of range, e.g. 31.04.2024 becomes 1 May; the day then
    // no longer matches and the date is refused.
    if (seconds == -1 || local.tm_mday != day)
        return std::nullopt;
    return static_cast<int64_t>(seconds);
}

// Draws the chart of one component as the chart window does, without a current calibration.
int drawChart(const ChartOptions& o, const fs::path& file) {
    // Any other criterion name leaves -1, which the check below rejects.
    int criterion = -1;
    if (o.criterion == "avK")
        criterion = vetra::charts::kCriterionMean;
    else if (o.criterion == "diff")
        criterion = vetra::charts::kCriterionRange;
    int width = 0, height = 0;
    char tail = 0;
    // An empty --from gives 0 and an empty --to the largest int64, so the default period spans
    // every stored calibration.
    const std::optional<int64_t> from =
        o.from.empty() ? std::optional<int64_t>(0) : parseDate(o.from);
    const std::optional<int64_t> to =
        o.to.empty() ? std::optional<int64_t>(std::numeric_limits<int64_t>::max())
                     : parseDate(o.to);
    // The size must match exactly two numbers: "800x600px" scans 3 fields and is refused. Each
    // side must be 1 to 10000.
    if (criterion < 0 || !from || !to ||
        std::sscanf(o.size.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 1 ||
        height < 1 || width > 10000 || height > 10000) {
        std::cerr << "veltan: chart: --criterion is avK or diff, --from and --to are dates "
                     "(DD.MM.YYYY [HH:MM] or YYYY-MM-DD), --size is WIDTHxHEIGHT in pixels\n";
        return kExitUsage;
    }
    const auto points =
        vetra::charts::ChartDatabase(file).ReadSeries(o.component, criterion, *from, *to);
    if (points.failure) {
        std::cerr << "veltan: " << file.string() << ": " << points.failure->text << "\n";
        return kExitError;
    }
    // An empty period is only a warning; the empty chart is still drawn and written.
    if (points.x.empty())
        std::cerr << "veltan: no stored calibration of \"" << o.component
                  << "\" in the period: the chart is empty\n";
    vetra::charts::ShewhartView view;
    view.show(points.x, points.y, std::nullopt);
    vetra::gfx::Bitmap picture(width, height);
    view.paint(picture.dc(), {0, 0, width, height});
    // With "-" the PNG bytes go to stdout and the comma expression yields an empty error;
    // otherwise writePng's text is the error, and an empty text counts as success.
    const std::string error =
        o.png == "-" ? (std::cout << picture.png() << std::flush, "") : picture.writePng(o.png);
    if (!error.empty()) {
        std::cerr << "veltan: " << error << "\n";
        return kExitError;
    }
    return kExitCalculated;
}

// $PUBLIC/Documents/Veltan4/vetra/vetra.sqlite with PUBLIC as the host sets it for its plug-ins.
fs::path chartDatabaseFile(const Globals& globals) {
    // An empty PUBLIC counts as unset.
    const char* publicFolder = std::getenv("PUBLIC");
    const fs::path base = publicFolder != nullptr && *publicFolder != '\0'
                              ? fs::path(publicFolder)
                              : homeFolder(globals) / "public";
    return base / "Documents" / "Veltan4" / "vetra" / "vetra.sqlite";
}

int runChart(const ChartOptions& o, const Globals& globals) {
    // Exactly one mode is allowed. The first test rejects --list together with --component or
    // --png, and also no option at all; the second rejects --component without --png, and --png
    // without --component.
    if (o.list == (!o.component.empty() || !o.png.empty()) ||
        o.component.empty() != o.png.empty()) {
        std::cerr << "veltan: chart needs --list, or --component NAME with --png FILE\n";
        return kExitUsage;
    }
    const fs::path file = chartDatabaseFile(globals);
    // Opening would create the file; looking at the charts must not.
    std::error_code error;
    // The error_code overload does not throw; a missing file, a directory or a path that cannot be
    // examined all stop here.
    if (!fs::is_regular_file(file, error)) {
        std::cerr << "veltan: there is no control-chart database " << file.string() << "\n";
        return kExitError;
    }
    if (!o.list)
        return drawChart(o, file);
    const auto outcome = vetra::charts::ChartDatabase(file).ListComponentNames();
    // The names are printed before the failure is checked, so any names the outcome holds reach
    // stdout even when it also reports a failure.
    for (const std::string& name : outcome.names)
        std::cout << name << "\n";
    if (outcome.failure) {
        std::cerr << "veltan: " << file.string() << ": " << outcome.failure->text << "\n";
        return kExitError;
    }
    return kExitCalculated;
}

}  // namespace

// The options live in a shared_ptr that both lambdas capture, so they outlive this function. The
// callback runs when the subcommand is chosen and only stores run, which main calls later. Because
// globals is captured by reference, it must outlive run.
void addChartCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<ChartOptions>();
    CLI::App* cmd = app.add_subcommand(
        "chart", "List the components of the control charts, or draw the chart of one as PNG");
    cmd->add_flag("--list", o->list,
                  "Print the component names it holds, one per line "
                  "($PUBLIC/Documents/Veltan4/vetra/vetra.sqlite)");
    cmd->add_option("--component", o->component,
                    "Draw the chart of this component (a name --list prints)");
    cmd->add_option("--criterion", o->criterion,
                    "avK: the mean calibration coefficients (default); diff: their ranges");
    cmd->add_option("--from", o->from,
                    "Start of the period, excluded (DD.MM.YYYY [HH:MM] or YYYY-MM-DD, local time; "
                    "default: the first stored calibration)");
    cmd->add_option("--to", o->to, "End of the period, excluded (default: the last stored)");
    cmd->add_option("--size", o->size,
                    "Picture size in pixels, WIDTHxHEIGHT (default 761x377, the window's chart)");
    cmd->add_option("--png", o->png, "Write the chart as PNG to this file (- for stdout)");
    cmd->callback([&run, &globals, o] { run = [o, &globals] { return runChart(*o, globals); }; });
}

}  // namespace veltan::cli
