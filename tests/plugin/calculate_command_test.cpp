// The plug-in's batch calculation on the host's bus, called as a host calls it: the shipped
// libvetra.so loaded into a host in this process, the demo database offered to it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "demo_data.h"
#include "in_process_host.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

// Command name under which the loaded plug-in is reached on the host's bus; every call in this
// file passes through it.
constexpr const char* kCommand = "vetra/Calculate";

// Collects what the plug-in hands back through the delivery callback during one call. Each data
// part is kept under its part code, while every message is kept in arrival order.
struct Received {
    std::map<int32_t, std::string> parts;
    std::vector<std::string> messages;
};

// Delivery callback placed in each request; context is the Received the request carries. The bytes
// are copied at once into std::string, so nothing keeps the plug-in's buffer after the callback
// returns.
void collect(void* context, int32_t part, const char* data, size_t size) {
    auto* r = static_cast<Received*>(context);
    // A message is appended, so several messages add up. Any other code is stored under itself, so
    // a repeated part replaces the earlier one.
    if (part == CalculationMessage)
        r->messages.emplace_back(data, size);
    else
        r->parts[part] = std::string(data, size);
}

// Members are built in declaration order: the temporary folder, then the demo files written into
// it, then the host opened on the demo database. SetUp loads the plug-in into that already-built
// host.
class CalculateCommand : public ::testing::Test {
protected:
    void SetUp() override { host.loadVetra(); }

    // Builds a request on the stack that points into the by-value ids and channels vectors, which
    // stay alive until return. The tests read received straight after return, so delivery has to
    // happen inside the call. By default it asks for the log, tables and report parts.
    int32_t call(std::vector<int32_t> ids, std::vector<CalculationChannel> channels,
                 int32_t parts = CalculationLog | CalculationTables | CalculationReport) {
        // Fields in order: the struct's own size, assay identifiers and their count, channels and
        // their count, a zero, the wanted parts, the context and the callback.
        // RefusesAMalformedRequest shows that a size other than the current layout is refused.
        const CalculationRequest request{static_cast<int32_t>(sizeof(CalculationRequest)),
                                         ids.data(),
                                         static_cast<int32_t>(ids.size()),
                                         channels.data(),
                                         static_cast<int32_t>(channels.size()),
                                         0,
                                         parts,
                                         &received,
                                         collect};
        // The request's address travels as a uintptr_t with a second argument of 0. The result is
        // narrowed to int32_t so it compares directly with the Calculation result codes.
        return static_cast<int32_t>(
            host.bus().callCommand(kCommand, reinterpret_cast<uintptr_t>(&request), 0));
    }

    TempFolder folder{"calculate-command"};
    demo::DemoFiles demo = demo::writeDemo(folder.path() / "demo");
    InProcessHost host{demo.database.string()};
    Received received;
};

TEST_F(CalculateCommand, DeliversTheRunsLogTablesAndReportData) {
    // Six demo assays and two channels, {0,0} and {1,1}, give a clean run: result 0, no messages
    // and exactly the three requested parts.
    ASSERT_EQ(call({1, 2, 3, 4, 5, 6}, {{0, 0}, {1, 1}}), 0);
    EXPECT_TRUE(received.messages.empty());
    ASSERT_EQ(received.parts.size(), 3u);
    EXPECT_NE(received.parts[CalculationLog].find("Предупреждений и ошибок нет."),
              std::string::npos);
    const auto tables = nlohmann::json::parse(received.parts[CalculationTables]);
    // The tables part is JSON; the demo data gives 14 rows under "Grad".
    EXPECT_EQ(tables["Grad"]["rows"].size(), 14u);
    EXPECT_NE(received.parts[CalculationReport].find("<table5>"), std::string::npos);
}

TEST_F(CalculateCommand, DeliversOnlyThePartsAskedFor) {
    // Asking only for CalculationLog must leave the tables and report undelivered.
    ASSERT_EQ(call({1, 2, 3, 4, 5, 6}, {{0, 0}, {1, 1}}, CalculationLog), 0);
    ASSERT_EQ(received.parts.size(), 1u);
    EXPECT_EQ(received.parts.count(CalculationLog), 1u);
}

// The calculation data says how the run ended, as the command's result does.
TEST_F(CalculateCommand, DeliversTheCalculationDataWhenAsked) {
    // Each case pairs a channel list with its expected command result and the outcome key in the
    // data. With no channels the command fails with CalculationNoDetectorTypes, yet the data part
    // is still delivered.
    const struct {
        const char* name;
        std::vector<CalculationChannel> channels;
        int32_t result;
        const char* outcome;
    } cases[] = {
        {"calculated", {{0, 0}, {1, 1}}, 0, "calculated"},
        {"no detector types", {}, CalculationNoDetectorTypes, "noDetectorTypes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears parts and messages left by the previous case, so each case's counts stand alone.
        received = {};
        ASSERT_EQ(call({1, 2, 3, 4, 5, 6}, c.channels, CalculationData), c.result);
        ASSERT_EQ(received.parts.size(), 1u);
        const auto data = nlohmann::json::parse(received.parts[CalculationData]);
        EXPECT_EQ(data["status"]["outcome"], c.outcome);
        // Two analysis chromatograms are listed when the run calculated, and none when it stopped
        // for lack of detector types.
        EXPECT_EQ(data["chromatograms"]["analysis"].size(), c.result == 0 ? 2u : 0u);
    }
}

// Each refusal must deliver no data part and exactly one message that names the offending item.
// Channel {5,0} is expected to be reported with the text "channel 6", and detector 7 with "type
// 7".
TEST_F(CalculateCommand, RefusesWhatItCannotRunAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<CalculationChannel> channels;
        int32_t result;
        const char* message;
    } cases[] = {
        {"an assay not in the database", {1, 77}, {}, CalculationAssayMissing, "assay 77"},
        {"a channel without peaks",
         {1, 2, 3},
         {{5, 0}},
         CalculationChannelWithoutPeak,
         "channel 6"},
        {"an unknown detector", {1, 2, 3}, {{0, 7}}, CalculationUnknownDetector, "type 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received = {};
        // EXPECT rather than ASSERT, so the part and message checks still run when the result code
        // differs.
        EXPECT_EQ(call(c.ids, c.channels), c.result);
        EXPECT_TRUE(received.parts.empty());
        ASSERT_EQ(received.messages.size(), 1u);
        EXPECT_NE(received.messages[0].find(c.message), std::string::npos) << received.messages[0];
    }
}

TEST_F(CalculateCommand, RefusesAMalformedRequest) {
    // An address of 0 is refused before anything is read.
    EXPECT_EQ(host.bus().callCommand(kCommand, 0, 0), CalculationBadRequest);
    CalculationRequest request{};
    request.size = static_cast<int32_t>(sizeof(CalculationRequest)) - 8;  // an older layout
    request.deliver = collect;
    request.context = &received;
    EXPECT_EQ(host.bus().callCommand(kCommand, reinterpret_cast<uintptr_t>(&request), 0),
              CalculationBadRequest);
    request.size = static_cast<int32_t>(sizeof(CalculationRequest));
    // With the size right but a count of 2 and a null identifier pointer, the request is still
    // refused.
    request.assayCount = 2;  // and no identifiers
    EXPECT_EQ(host.bus().callCommand(kCommand, reinterpret_cast<uintptr_t>(&request), 0),
              CalculationBadRequest);
}

// Asks a host whose database is `database` (none: it names none) for the log of assay 1.
int32_t logOfAssayOne(std::optional<std::string> database, Received& received) {
    // A fresh host per call; std::nullopt makes the host name no database at all.
    InProcessHost host{std::move(database)};
    host.loadVetra();
    const int32_t id = 1;
    // One assay, no channels, log only: the minimum the command needs to reach the database.
    const CalculationRequest request{static_cast<int32_t>(sizeof(CalculationRequest)),
                                     &id,
                                     1,
                                     nullptr,
                                     0,
                                     0,
                                     CalculationLog,
                                     &received,
                                     collect};
    return static_cast<int32_t>(
        host.bus().callCommand(kCommand, reinterpret_cast<uintptr_t>(&request), 0));
}

TEST(CalculateCommandWithoutDatabase, SaysTheHostNamedNone) {
    Received received;
    // With no database named, the command returns CalculationNoDatabase and explains it in one
    // message.
    EXPECT_EQ(logOfAssayOne(std::nullopt, received), CalculationNoDatabase);
    ASSERT_EQ(received.messages.size(), 1u);
}

// A database the host names but which is not there is reported, and not created.
TEST(CalculateCommandWithoutDatabase, AMissingDatabaseIsNotCreated) {
    TempFolder folder{"calculate-missing"};
    const std::filesystem::path missing = folder / "veltan.sqlite";
    Received received;
    // The path lies in an empty temporary folder, so opening it fails with
    // CalculationDatabaseFailure.
    EXPECT_EQ(logOfAssayOne(missing.string(), received), CalculationDatabaseFailure);
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_NE(received.messages[0].find("unable to open"), std::string::npos)
        << received.messages[0];
    // The file must still not exist, so the plug-in opened the database without creating it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace vetra::testing
