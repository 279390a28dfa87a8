// The plug-in's settings store over the host profile: what a panel stores lands below the plug-in's
// root, and an operator's layout of an earlier version comes through the upgrade.
#include "vetra/plugin/host_profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "in_process_host.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {
namespace {

const std::string kGrad = "plugins\\vetra\\TablesSettings\\Grad/";

class HostProfileStoreTest : public ::testing::Test {
protected:
    testing::InProcessHost h;
    HostProfile store{h.bus().functions(), kProfileRoot};
};

TEST_F(HostProfileStoreTest, ValuesLandBelowThePluginRoot) {
    EXPECT_TRUE(store.setInt("report_settings", "EnChrmAnList", 0));
    EXPECT_TRUE(store.setString("TablesSettings\\Grad", "0_key", "num"));
    EXPECT_EQ(h.host().profile().getInt("plugins\\vetra\\report_settings/EnChrmAnList"), 0);
    EXPECT_EQ(h.host().profile().getString(kGrad + "0_key"), "num");
    EXPECT_EQ(store.getInt("report_settings", "EnChrmAnList", 1), 0);
    EXPECT_EQ(store.getString("TablesSettings\\Grad", "0_key", ""), "num");
    EXPECT_TRUE(store.deleteKey("TablesSettings\\Grad"));
    EXPECT_EQ(h.host().profile().getString(kGrad + "0_key"), std::nullopt);
}

TEST_F(HostProfileStoreTest, WithoutAHostReadsGiveDefaultsAndWritesFail) {
    store.attach(nullptr);
    EXPECT_EQ(store.getInt("settings", "qtyNumAfterDot", 3), 3);
    EXPECT_EQ(store.getString("settings", "numDevice", "1"), "1");
    EXPECT_FALSE(store.setInt("settings", "qtyNumAfterDot", 5));
}

// The upgrade as the operator meets it: a layout stored by column index in the host profile shows
// as before and is written back by column key when the window closes.
TEST_F(HostProfileStoreTest, IndexKeyedLayoutInTheProfileIsWrittenBackByKey) {
    auto& p = h.host().profile();
    p.setInt(kGrad + "qtyCols", 2);
    p.setInt(kGrad + "0_id", 0);
    p.setInt(kGrad + "0_width", 40);
    p.setInt(kGrad + "0_visible", 1);
    p.setInt(kGrad + "1_id", 1);
    p.setInt(kGrad + "1_width", 90);
    p.setInt(kGrad + "1_visible", 0);
    {
        ResultTablePanels panels(store);
        panels.create(nullptr);
        const CGridCtrl& grid = panels.table(presentation::kCalibrationTable).grid();
        EXPECT_EQ(grid.columnWidth(0), 40);
        EXPECT_EQ(grid.columnWidth(1), 0);
        panels.saveAll();
    }
    EXPECT_EQ(p.getString(kGrad + "0_key"), "num");
    EXPECT_EQ(p.getString(kGrad + "1_key"), "name");
    EXPECT_EQ(p.getInt(kGrad + "1_width"), 90);
    EXPECT_EQ(p.getInt(kGrad + "1_visible"), 0);
    EXPECT_EQ(p.getInt(kGrad + "0_id"), std::nullopt);
    EXPECT_EQ(p.getInt(kGrad + "qtyCols"), 10);
}

}  // namespace
}  // namespace vetra::plugin
