// The detector type of every channel: listed in the order the peaks meet them, given to every
// peak of the channel, and chosen or not for the run.
#include "vetra/calc/channel_assignment.h"

#include <gtest/gtest.h>

namespace vetra {
namespace {

// Builds one chromatogram with a peak for each pair, in the given order. Every peak gets the same
// name, so only the channel and the detector differ from peak to peak.
Chromatogram withPeaks(std::vector<std::pair<int32_t, Detector>> peaks) {
    Chromatogram c;
    for (auto [channel, detector] : peaks) {
        Peak p;
        p.name = "Метан";
        p.channel = channel;
        p.detector = detector;
        c.peaks.push_back(p);
    }
    return c;
}

TEST(ChannelAssignment, ListsChannelsInTheOrderThePeaksMeetThemWithTheFirstPeaksType) {
    // Channel 0 is first met with Fid, so the later Tcd peak on channel 0 leaves its listed type
    // alone. The expected list is therefore 1 (NotSet), 0 (Fid), 3 (Tcd).
    std::vector<Chromatogram> opened = {
        withPeaks({{1, Detector::NotSet}, {0, Detector::Fid}}),
        withPeaks({{0, Detector::Tcd}, {3, Detector::Tcd}}),
    };
    ChannelAssignment a;
    a.fill(opened);
    ASSERT_EQ(a.channels().size(), 3u);
    const std::pair<int32_t, Detector> expected[] = {
        {1, Detector::NotSet}, {0, Detector::Fid}, {3, Detector::Tcd}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a.channels()[i].channel, expected[i].first) << i;
        EXPECT_EQ(a.channels()[i].detector, expected[i].second) << i;
    }
    // indexOf gives the position in the list, so channel 3 is at 2. Channel 2 has no peak, so it
    // gives -1.
    EXPECT_EQ(a.indexOf(3), 2);
    EXPECT_EQ(a.indexOf(2), -1);
    // Filling alone leaves the run unchosen.
    EXPECT_FALSE(a.chosen());
}

TEST(ChannelAssignment, AssigningGivesEveryPeakOfTheChannelTheType) {
    std::vector<Chromatogram> opened = {withPeaks({{0, Detector::NotSet}, {1, Detector::NotSet}}),
                                        withPeaks({{1, Detector::NotSet}})};
    ChannelAssignment a;
    a.fill(opened);
    struct Case {
        const char* name;
        int32_t channel;
        Detector detector;
        bool accepted;
    } cases[] = {
        {"a listed channel", 1, Detector::Fid, true},
        {"a channel without peaks", 5, Detector::Tcd, false},
        {"no type", 0, Detector::NotSet, false},
    };
    // The cases run in order on the same list and peaks. Only the first is accepted, so the two
    // rejected ones must not undo the Fid now on channel 1.
    for (const Case& c : cases)
        EXPECT_EQ(a.assign(opened, c.channel, c.detector), c.accepted) << c.name;
    // Channel 0 keeps NotSet because assigning NotSet was refused.
    EXPECT_EQ(opened[0].peaks[0].detector, Detector::NotSet);
    EXPECT_EQ(opened[0].peaks[1].detector, Detector::Fid);
    EXPECT_EQ(opened[1].peaks[0].detector, Detector::Fid);
    // Channel 1 sits at index 1, after channel 0, and its list entry follows the accepted type as
    // the peaks do.
    EXPECT_EQ(a.channels()[1].detector, Detector::Fid);
}

TEST(ChannelAssignment, EmptyingTheListForgetsTheChoice) {
    std::vector<Chromatogram> opened = {withPeaks({{0, Detector::Tcd}})};
    ChannelAssignment a;
    a.fill(opened);
    // The run is marked chosen before clearing, so the test shows that clear resets the choice as
    // well as the list.
    a.setChosen(true);
    a.clear();
    EXPECT_TRUE(a.channels().empty());
    EXPECT_FALSE(a.chosen());
}

}  // namespace
}  // namespace vetra
