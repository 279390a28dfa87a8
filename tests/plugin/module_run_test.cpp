// A calculation run of the plug-in module on the demo data: the log panel and the result tables
// show what the run found, and a run without detector types empties what an earlier one filled.
#include "vetra/plugin/module.h"

#include <gtest/gtest.h>

#include "demo_data.h"
#include "temp_folder.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/sources/database.h"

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
    DataBaseConnection::instance().setUri(files.database.string());

    Module m;
    m.components.db.readFile(std::filesystem::path(VETRA_DATA_DIR) / "CompsTable.csv");
    m.tables.create(nullptr);
    m.log.create(nullptr);
    {
        DataBase::Connection connection = DataBase::openHostDatabase();
        for (int32_t id = 1; id <= 6; ++id)
            ASSERT_GE(m.assays.addAssay(connection, id), 0) << id;
    }
    m.assays.sort();
    m.channels.fill(m.assays.chromatograms());
    for (auto [channel, item] : {std::pair{0, 0}, std::pair{1, 1}}) {
        m.channels.selectRow(m.channels.rowOfChannel(channel));
        m.channels.assignDetector(item);
    }

    m.runCalculation();
    for (const std::string& name : calculationTables())
        EXPECT_GT(m.tables.table(name).grid().itemCount(), 0) << name;
    EXPECT_EQ(m.log.text(), m.log.log().render());
    EXPECT_EQ(m.log.itemAs<ui::Edit>(kMessageLogText).text(), m.log.text());

    // Opening the chromatograms again resets the channel choice: the next run evaluates nothing.
    m.channels.clear();
    m.runCalculation();
    for (const std::string& name : calculationTables())
        EXPECT_EQ(m.tables.table(name).grid().itemCount(), 0) << name;
    EXPECT_NE(m.log.text().find("Не задан тип детектора каналов в настройках расчета."),
              std::string::npos)
        << m.log.text();
}

}  // namespace
}  // namespace vetra::plugin
