// A calculation run of the plug-in module on the demo data: the log panel and the result tables
// show what the run found, and a run without detector types empties what an earlier one filled.
#include "vetra/plugin/module.h"

#include <gtest/gtest.h>

#include "demo_data.h"
#include "temp_folder.h"
#include "vetra/presentation/result_tables.h"

namespace vetra::plugin {
namespace {

std::vector<std::string> calculationTables() {
    std::vector<std::string> names;
    for (const presentation::TableModel* model : presentation::calculationTables())
        names.emplace_back(model->name());
    return names;
}

TEST(ModuleRun, FillsTheTablesAndTheLogAndEmptiesThemOnTheNextRun) {
    testing::TempFolder folder("module-run");
    const demo::DemoFiles files = demo::writeDemo(folder.path() / "demo");
    Module m;
    m.session.setDatabase(files.database.string());
    m.session.readComponents(std::filesystem::path(VETRA_DATA_DIR) / "CompsTable.csv");
    m.tables.create(nullptr);
    m.log.create(nullptr);
    EXPECT_TRUE(m.session.addAssays({1, 2, 3, 4, 5, 6}).empty());
    for (auto [channel, detector] : {std::pair{0, Detector::Tcd}, std::pair{1, Detector::Fid}})
        ASSERT_TRUE(m.session.assignDetector(channel, detector)) << channel;

    m.runCalculation();
    for (const std::string& name : calculationTables())
        EXPECT_GT(m.tables.table(name).grid().itemCount(), 0) << name;
    EXPECT_EQ(m.log.text(), m.log.log().render());
    EXPECT_EQ(m.log.itemAs<ui::Edit>(kMessageLogText).text(), m.log.text());

    // Opening the chromatograms again resets the channel choice: the next run evaluates nothing.
    m.session.channels().clear();
    m.runCalculation();
    for (const std::string& name : calculationTables())
        EXPECT_EQ(m.tables.table(name).grid().itemCount(), 0) << name;
    EXPECT_NE(m.log.text().find("Не задан тип детектора каналов в настройках расчета."),
              std::string::npos)
        << m.log.text();
}

}  // namespace
}  // namespace vetra::plugin
