/*
 * Tests a CommandBus that delivers named events to the callbacks subscribed to them and serves
 * named commands. A raised event reaches the subscribers of that name in the order they
 * subscribed, and unsubscribing by handle stops delivery. A command name has one server,
 * registered either by createCommand with a callback or by serveHostCommand with a lambda, and a
 * second claim on a taken name gets handle 0. The HostFunctions table from functions() reaches the
 * same bus that current() returns. The callbacks record into the shared calls list, which SetUp
 * empties before each test.
 */
#include "veltan/command_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltan {
namespace {

// The callbacks are plain functions with no context argument, so what they record has to go into
// shared state like this list.
std::vector<std::string> calls;

// It records both arguments so a test can see the values given to raise arrive. It returns 1,
// unlike second's 2, so a callCommand result shows which callback served the name.
int32_t first(uintptr_t w, intptr_t l) {
    calls.push_back("first " + std::to_string(w) + " " + std::to_string(l));
    return 1;
}
int32_t second(uintptr_t, intptr_t) {
    calls.push_back("second");
    return 2;
}

class CommandBusTest : public ::testing::Test {
protected:
    // The list is global, so without this clear one test's calls would show up in the next test's
    // expectations.
    void SetUp() override { calls.clear(); }
    CommandBus bus;
};

TEST_F(CommandBusTest, EventReachesSubscribersInOrderUntilUnsubscribed) {
    const VeltanHandle a = bus.subscribe("System/ModulesLoaded", first);
    bus.subscribe("System/ModulesLoaded", second);
    bus.subscribe("Other/Event", first);
    // first is also subscribed to Other/Event, but only two calls may appear, so an event reaches
    // only the subscribers of its own name.
    bus.raise("System/ModulesLoaded", 7, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7 9", "second"}));

    calls.clear();
    bus.unsubscribe(a);
    bus.raise("System/ModulesLoaded");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(CommandBusTest, PluginCommandServedUntilDestroyed) {
    EXPECT_FALSE(bus.commandExists("vetra/MenuCommand"));
    // An unknown command is not an error here: callCommand answers 0 and the bus stays usable.
    EXPECT_EQ(bus.callCommand("vetra/MenuCommand", 1, 2), 0);

    const VeltanHandle h = bus.createCommand("vetra/MenuCommand", second);
    // 0 is the refusal value of createCommand, so a served command must get a nonzero handle.
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(bus.commandExists("vetra/MenuCommand"));
    EXPECT_EQ(bus.callCommand("vetra/MenuCommand", 0, 0), 2);

    bus.destroyCommand(h);
    EXPECT_FALSE(bus.commandExists("vetra/MenuCommand"));
    bus.destroyCommand(0);  // a zero handle is harmless
}

TEST_F(CommandBusTest, NameAlreadyServedIsRefused) {
    // The host lambda occupies the name first. A plugin's createCommand on that name then returns
    // 0, and callCommand still reaches the lambda's 5.
    bus.serveHostCommand("DB/GetConnectionUri", [](uintptr_t, intptr_t) { return intptr_t{5}; });
    EXPECT_EQ(bus.createCommand("DB/GetConnectionUri", first), 0u);
    EXPECT_EQ(bus.callCommand("DB/GetConnectionUri", 0, 0), 5);

    ASSERT_NE(bus.createCommand("x/y", first), 0u);
    // The same rule holds between two plugin callbacks: the first keeps the name and callCommand
    // still answers its 1.
    EXPECT_EQ(bus.createCommand("x/y", second), 0u);
    EXPECT_EQ(bus.callCommand("x/y", 3, 4), 1);
}

TEST_F(CommandBusTest, FunctionTableRoutesToTheBus) {
    const HostFunctions* f = bus.functions();
    // The table is checked to be bound to this bus, and current() must name it once the table has
    // been taken.
    ASSERT_EQ(CommandBus::current(), &bus);
    const VeltanHandle e = f->SubscribeEvent("E", first);
    const VeltanHandle c = f->CreateCommand("C", second);
    EXPECT_EQ(f->CommandExists("C"), 1);
    EXPECT_EQ(f->CommandExists("D"), 0);
    EXPECT_EQ(f->CallCommand("C", 0, 0), 2);
    // The event is raised on the bus itself but reaches the subscriber made through the table, so
    // both paths share one subscription list.
    bus.raise("E", 1, 1);
    f->UnsubscribeEvent(e);
    f->DestroyCommand(c);
    bus.raise("E");
    EXPECT_EQ(f->CommandExists("C"), 0);
    // second comes from CallCommand and first 1 1 from the raise. The raise after UnsubscribeEvent
    // adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first 1 1"}));
}

}  // namespace
}  // namespace veltan
