// veltan demo DIR: write the demo host database with its chromatogram files.
#include <iostream>

#include "commands.h"
#include "demo_data.h"

namespace veltan::cli {

void addDemoCommand(CLI::App& app, Runner& run) {
    auto folder = std::make_shared<std::string>();
    auto large = std::make_shared<bool>(false);
    CLI::App* cmd = app.add_subcommand(
        "demo", "Write a demo host database of associated petroleum gas runs into a folder");
    cmd->add_option("DIR", *folder, "Folder to write into")->required();
    cmd->add_flag("--large", *large, "400,000 samples per channel instead of 4,000 (benchmarks)");
    cmd->callback([&run, folder, large] {
        run = [folder, large] {
            const vetra::demo::DemoFiles files = vetra::demo::writeDemo(
                *folder, *large ? vetra::demo::kLargeDemoSamples : vetra::demo::kDemoSamples);
            std::cout << files.database.string() << "\n";
            return 0;
        };
    });
}

}  // namespace veltan::cli
