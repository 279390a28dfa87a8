// veltan demo DIR: write the demo host database with its chromatogram files.
#include <iostream>

#include "commands.h"
#include "demo_charts.h"
#include "demo_data.h"
#include "veltan/host.h"
#include "vetra/charts/chart_folder.h"

namespace veltan::cli {

void addDemoCommand(CLI::App& app, Runner& run, const Globals& globals) {
    // Each option has its own shared_ptr, so the run lambda, which copies them, keeps them alive
    // after this function returns.
    auto folder = std::make_shared<std::string>();
    auto large = std::make_shared<bool>(false);
    auto force = std::make_shared<bool>(false);
    auto history = std::make_shared<bool>(false);
    CLI::App* cmd = app.add_subcommand(
        "demo", "Write a demo host database of associated petroleum gas runs into a folder");
    cmd->add_option("DIR", *folder, "Folder to write into")->required();
    cmd->add_flag("--large", *large, "400,000 samples per channel instead of 4,000 (benchmarks)");
    cmd->add_flag("--force", *force, "Replace a host database already in DIR");
    cmd->add_flag("--chart-history", *history,
                  "Also give the host's control charts two months of daily calibrations before "
                  "the demo day (only when they hold none yet)");
    // Globals is captured as a pointer, so the run lambda holds only an address; globals must
    // outlive run.
    const Globals* g = &globals;
    cmd->callback([&run, folder, large, force, history, g] {
        run = [folder, large, force, history, g] {
            const std::filesystem::path existing = std::filesystem::path(*folder) / "veltan.sqlite";
            std::error_code ec;
            // symlink_status also counts a dangling symlink named veltan.sqlite as present, and
            // the error_code form does not throw. Without --force this exits with 1 and writes
            // nothing.
            if (!*force && std::filesystem::exists(std::filesystem::symlink_status(existing, ec))) {
                std::cerr << "veltan: " << existing.string()
                          << " exists; give --force to replace it with the demo\n";
                return 1;
            }
            const vetra::demo::DemoFiles files = vetra::demo::writeDemo(
                *folder, *large ? vetra::demo::kLargeDemoSamples : vetra::demo::kDemoSamples);
            // Prints the path of the database just written, before any chart history.
            std::cout << files.database.string() << "\n";
            if (*history) {
                // Where the plug-in's chart window keeps them: below the PUBLIC the host sets.
                Host host(HostOptions{homeFolder(*g), {}});
                const auto charts = vetra::charts::determineChartFolder();
                // A failure here exits with 1, even though the demo database has already been
                // written.
                if (charts.failure) {
                    std::cerr << "veltan: " << charts.failure->text << "\n";
                    return 1;
                }
                // A negative result means the history could not be written; the status is then 1.
                if (vetra::demo::writeDemoChartHistory(charts.databasePath) < 0)
                    return 1;
            }
            return 0;
        };
    });
}

}  // namespace veltan::cli
