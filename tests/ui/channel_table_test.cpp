// The settings dialog's channel grid and detector combo box over the channel assignment.
#include "vetra/ui/channel_table.h"

#include <gtest/gtest.h>

namespace vetra {
namespace {

class ChannelTableTest : public ::testing::Test {
protected:
    // Three peaks: channel 0 with FID, channel 1 not set, channel 0 again with TCD. fill() makes
    // one row per distinct channel, and a channel's type is taken from its first peak, which is
    // why row 0 shows ПИД.
    void SetUp() override {
        Chromatogram c;
        for (auto [channel, detector] :
             {std::pair{0, Detector::Fid}, std::pair{1, Detector::NotSet},
              std::pair{0, Detector::Tcd}}) {
            Peak p;
            p.name = "Азот";
            p.channel = channel;
            p.detector = detector;
            c.peaks.push_back(p);
        }
        opened.push_back(c);
        table.fill();
    }

    std::vector<Chromatogram> opened;
    ChannelAssignment assignment;
    ChannelTable table{assignment, opened};
};

TEST_F(ChannelTableTest, RowsCountChannelsFromOneAndShowTheirType) {
    ASSERT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(table.label(0), "1");
    EXPECT_EQ(table.label(1), "2");
    EXPECT_EQ(table.detectorText(0), "ПИД");
    EXPECT_EQ(table.detectorText(1), "Не указан");
}

TEST_F(ChannelTableTest, TheComboBoxFollowsTheFirstPeakAndChoosingARowLetsTheRunGo) {
    struct Case {
        int32_t row;
        int32_t item;  // what the combo box shows
        bool chosen;
    } cases[] = {{0, 1, true}, {1, -1, true}, {-1, -1, false}, {7, -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.selectRow(c.row), c.item) << c.row;
        EXPECT_EQ(assignment.chosen(), c.chosen) << c.row;
    }
}

TEST_F(ChannelTableTest, APickedItemReachesEveryPeakOfTheSelectedChannel) {
    EXPECT_FALSE(table.assignDetector(0));  // no row selected
    table.selectRow(0);
    // Item 2 is past the combo box's items, so the call fails and changes nothing.
    EXPECT_FALSE(table.assignDetector(2));  // no such item
    // Item 0 is TCD. It reaches peaks 0 and 2, both on channel 0, while the channel-1 peak keeps
    // NotSet.
    EXPECT_TRUE(table.assignDetector(0));
    EXPECT_EQ(opened[0].peaks[0].detector, Detector::Tcd);
    EXPECT_EQ(opened[0].peaks[2].detector, Detector::Tcd);
    EXPECT_EQ(opened[0].peaks[1].detector, Detector::NotSet);
    EXPECT_EQ(table.detectorText(0), "ДТП");
    // clear() drops the rows and the selection, and it also withdraws the choice held by the
    // shared assignment.
    table.clear();
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.selectedRow(), -1);
    EXPECT_FALSE(assignment.chosen());
}

}  // namespace
}  // namespace vetra
