// The plug-in's message boxes are shown by its host, with the host's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_host.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/plugin/lifecycle.h"

namespace vetra::plugin {
namespace {

// One call to the host's message box, as the host received it.
struct Shown {
    std::string text;
    std::string caption;
    uint32_t type;
};

TEST(PluginMessageBox, GoesToTheHostWhileLoaded) {
    testing::InProcessHost h;
    std::vector<Shown> shown;
    // The host answers No, so the plug-in's result can only have come from the host.
    h.host().messageBox = [&](const std::string& text, const std::string& caption, uint32_t type) {
        shown.push_back({text, caption, type});
        return ui::kIdNo;
    };
    ASSERT_EQ(load(h.bus().functions()), 0);
    EXPECT_EQ(ui::messageBox("Нет доступа к базе данных", "Ошибка базы данных",
                             ui::kYesNo | ui::kIconError),
              ui::kIdNo);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Нет доступа к базе данных");
    EXPECT_EQ(shown[0].caption, "Ошибка базы данных");
    EXPECT_EQ(shown[0].type, ui::kYesNo | ui::kIconError);

    // Unloaded, the plug-in no longer reaches the host.
    unload();
    ::testing::internal::CaptureStderr();
    // Unloaded, the box goes to stderr as "caption: text" and answers OK, even though OK/Cancel
    // was asked for.
    EXPECT_EQ(ui::messageBox("Текст", "Ошибка", ui::kOkCancel), ui::kIdOk);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Ошибка: Текст\n");
    // Still one entry: the host was not called again.
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace vetra::plugin
