// The assay picker as the plug-ins reach it ("Main/OpenAssayIdDlgEx"), worked by an operator's
// actions on the demo database: six assays, chosen ids in list order, never more than asked for.
#include "veltan/windows/assay_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_host.h"
#include "ui_driver_scopes.h"
#include "veltan/host_database.h"
#include "veltan/windows/window_dump.h"
#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra::testing {
namespace {

using veltan::windows::quotedText;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// count stays -1 if the command is never called during the session.
struct Picked {
    intptr_t count = -1;
    std::vector<int32_t> ids;  // what the host wrote, up to the count
    SessionRun session;
};

// Asks for assays as a plug-in does, with room for `capacity` ids; the script answers.
Picked ask(ScriptedHost& h, int32_t capacity, const std::string& script) {
    Picked p;
    // One slot more than the capacity, all set to -99: the spare last slot must still hold -99
    // afterwards, proving the host wrote no more than capacity ids; capacity 2 gives three slots,
    // of which only the first two may change.
    std::vector<int32_t> room(static_cast<std::size_t>(capacity) + 1, -99);
    AssayIdRequest request{room.data(), capacity};
    // The command runs inside the session so the script can work the modal picker it opens; its
    // return value is the number of ids written.
    p.session = h.run(script, [&] {
        p.count = h.host().bus().callCommand("Main/OpenAssayIdDlgEx",
                                             reinterpret_cast<uintptr_t>(&request), 0);
    });
    // At most capacity ids are copied even if count is larger, so an over-count shows in the count
    // check rather than as extra ids.
    for (intptr_t i = 0; i < p.count && i < capacity; ++i)
        p.ids.push_back(room[static_cast<std::size_t>(i)]);
    EXPECT_EQ(room.back(), -99) << "nothing written past the capacity";
    return p;
}

TEST(AssayPicker, ListsTheVisibleAssaysOfTheHostDatabase) {
    ScriptedHost h;
    // The script dumps the picker and then clicks 2 to dismiss it.
    const Picked p = ask(h, 256, "dump\nclick 2\n");
    ASSERT_EQ(p.session.status, 0) << p.session.err;
    // The expected rows come from visibleAssays on the same database, in the order it returns
    // them.
    const std::vector<veltan::AssayRow> assays = veltan::visibleAssays(h.database());
    ASSERT_EQ(assays.size(), 6u) << "the demo lab day";
    EXPECT_TRUE(
        contains(p.session.out, "columns: \"№\" | \"Проба\" | \"Дата\" | \"Вид\" | \"Файл\"\n"));
    for (std::size_t i = 0; i < assays.size(); ++i) {
        const veltan::AssayRow& a = assays[i];
        // Each row holds the id, the sample, the date as local day.month.year hours:minutes,
        // "Градуировка" or "Анализ" by isCalibration, and the file name.
        const std::string line = "row " + std::to_string(i + 1) + ": " +
                                 quotedText(std::to_string(*a.id)) + " | " + quotedText(a.sample) +
                                 " | " +
                                 quotedText(timefmt::formatLocal(a.date, "%d.%m.%Y %H:%M")) +
                                 " | " + quotedText(a.isCalibration ? "Градуировка" : "Анализ") +
                                 " | " + quotedText(a.filename) + "\n";
        EXPECT_TRUE(contains(p.session.out, line)) << line << p.session.out;
    }
    // The caption states the capacity passed by the caller.
    EXPECT_TRUE(contains(p.session.out, "\"Выберите хроматограммы (не более 256)\""));
}

TEST(AssayPicker, ChosenIdsComeInListOrderAndNeverMoreThanTheCapacity) {
    struct Case {
        const char* name;
        int32_t capacity;
        const char* script;
        std::vector<int32_t> ids;
        const char* shown;  // a message box the operator saw, or ""
    };
    // Ids come back in list order whatever the order of picking ("pick 5 2" gives {2, 5}); cancel,
    // Escape, the close box, an empty selection and a script ending with the picker open all give
    // count 0; three picks with capacity 2 are refused until one is deselected.
    const Case cases[] = {
        {"picked out of order", 256, "pick 5 2\nclick 1\n", {2, 5}, ""},
        {"ctrl clicks",
         256,
         "click 1001 row 6\nclick 1001 row 1 ctrl\nclick 1001 row 3 ctrl\nclick 1\n",
         {1, 3, 6},
         ""},
        {"a shift range confirmed with Enter",
         256,
         "click 1001 row 2\nclick 1001 row 4 shift\nkey Enter\n",
         {2, 3, 4},
         ""},
        {"a double-click chooses its row", 256, "pick 1 2\ndouble-click 1001 row 4\n", {4}, ""},
        {"exactly the capacity", 2, "pick 6 1\nclick 1\n", {1, 6}, ""},
        {"more than the capacity is refused until fewer are selected",
         2,
         "pick 1 2 3\nclick 1\nanswer ok\nclick 1001 row 3 ctrl\nclick 1\n",
         {1, 2},
         "message box \"Выбор хроматограмм\": \"Можно выбрать не более 2 хроматограмм.\" (ok)"},
        {"cancelled", 256, "pick 1 2\nclick 2\n", {}, ""},
        {"cancelled with Escape", 256, "pick 1 2\nkey Escape\n", {}, ""},
        {"closed with the close box", 256, "pick 3\nsystem close\n", {}, ""},
        {"nothing selected", 256, "click 1\n", {}, ""},
        {"the script ends with the picker open", 256, "pick 1 2\n", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case, so no selection carries over.
        ScriptedHost h;
        const Picked p = ask(h, c.capacity, c.script);
        EXPECT_EQ(p.session.status, 0) << p.session.err;
        EXPECT_EQ(p.count, static_cast<intptr_t>(c.ids.size()));
        EXPECT_EQ(p.ids, c.ids);
        // An empty shown string makes *c.shown false, so such cases also check that no message box
        // appeared.
        if (*c.shown)
            EXPECT_TRUE(contains(p.session.out, c.shown)) << p.session.out;
        else
            EXPECT_FALSE(contains(p.session.out, "message box")) << p.session.out;
    }
}

TEST(AssayPicker, BelongsToTheCallersWindow) {
    ScriptedHost h;
    ui::Static caller;
    ui::Window* owner = nullptr;
    // The driver gets the modal picker, records its owner and cancels it at once.
    ModalDriverScope driver([&](ui::Dialog& d) {
        owner = d.owner();
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    int32_t ids[4] = {};
    AssayIdRequest request{ids, 4};
    // The caller's window handle travels as lparam; the picker must be owned by that window.
    h.host().bus().callCommand("Main/OpenAssayIdDlgEx", reinterpret_cast<uintptr_t>(&request),
                               static_cast<intptr_t>(ui::windowHandle(caller)));
    EXPECT_EQ(owner, &caller);
    // A handle that names no window: the host's main window owns the picker.
    h.host().bus().callCommand("Main/OpenAssayIdDlgEx", reinterpret_cast<uintptr_t>(&request), 8);
    EXPECT_EQ(owner, &h.windows().mainWindow());
}

// With no database path the picker still opens, with an empty list, and returns no ids even when
// OK is clicked.
TEST(AssayPicker, WithoutADatabaseTheListIsEmpty) {
    ui::Static owner;
    int rows = -1;
    ModalDriverScope driver([&](ui::Dialog& d) {
        rows = d.itemAs<ui::ListView>(veltan::windows::AssayPicker::kListId).itemCount();
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    EXPECT_TRUE(veltan::windows::pickAssays(std::nullopt, 10, &owner).empty());
    EXPECT_EQ(rows, 0);
}

// A file that is not a database is reported through the message box sink exactly once and the
// picker dialog never opens; the result is empty.
TEST(AssayPicker, ADatabaseThatCannotBeReadIsReported) {
    TempFolder folder("veltan-picker");
    writeBytes(folder / "broken.sqlite", "this is not a database");
    std::vector<std::string> shown;
    // The sink collects caption and text and answers OK, so no real box waits for input.
    MessageBoxSinkScope sink([&](const std::string& text, const std::string& caption, unsigned) {
        shown.push_back(caption + ": " + text);
        return ui::kIdOk;
    });
    bool opened = false;
    ModalDriverScope driver([&](ui::Dialog&) { opened = true; });
    EXPECT_TRUE(
        veltan::windows::pickAssays((folder / "broken.sqlite").string(), 10, nullptr).empty());
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(contains(shown[0], "Выбор хроматограмм: Базу данных ")) << shown[0];
    EXPECT_TRUE(contains(shown[0], "broken.sqlite не удалось прочитать")) << shown[0];
}

}  // namespace
}  // namespace vetra::testing
