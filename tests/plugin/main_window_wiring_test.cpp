// The plug-in's windows with a host: the menu command opens the main window, whose chromatogram
// list adds through the host's picker and opens chromatograms in the host, all over the host's
// commands.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "demo_data.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "veltan/command_bus.h"
#include "veltan/host_api.h"
#include "vetra/platform/text.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/lifecycle.h"
#include "vetra/plugin/module.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/main_window.h"
#include "vetra/ui/report_dialog.h"

namespace vetra::plugin {
namespace {

// A host with the demo database, an assay picker that chooses `chosen` and records who asked,
// and a record of the files it was asked to open.
class PickingHost {
public:
    explicit PickingHost(bool withPicker) {
        bus.serveHostCommand("DB/GetConnectionUri", [this](uintptr_t, intptr_t) {
            return reinterpret_cast<intptr_t>(uri.c_str());
        });
        if (withPicker) {
            bus.serveHostCommand("Main/OpenAssayIdDlgEx", [this](uintptr_t w, intptr_t owner) {
                auto* request = reinterpret_cast<AssayIdRequest*>(w);
                capacities.push_back(request->capacity);
                owners.push_back(static_cast<uintptr_t>(owner));
                for (std::size_t i = 0; i < chosen.size(); ++i)
                    request->ids[i] = chosen[i];
                return static_cast<intptr_t>(chosen.size());
            });
        }
        bus.serveHostCommand("Main/OpenAssayFile", [this](uintptr_t, intptr_t path) {
            opened.push_back(text::toUtf8(reinterpret_cast<const char16_t*>(path)));
            return intptr_t{1};
        });
        load(bus.functions());
        bus.raise("System/ModulesLoaded");
    }
    ~PickingHost() {
        module().profile.setRoot("");
        unload();
    }

    ::vetra::testing::TempFolder folder{"wiring"};
    demo::DemoFiles demo = demo::writeDemo(folder.path() / "demo");
    std::u16string uri = text::toUtf16(demo.database.string());
    veltan::CommandBus bus;
    std::vector<int32_t> chosen{1, 2, 3, 4, 5, 6};
    std::vector<int32_t> capacities;
    std::vector<uintptr_t> owners;
    std::vector<std::string> opened;
};

TEST(PluginWindows, AddAsksTheHostsPickerForThePanelAndRunsTheCalculation) {
    PickingHost host(true);
    ui::Window hostWindow(ui::Kind::Dialog);
    host.bus.callCommand(kMenuCommand, hostWindow.handle(), 0);
    ASSERT_NE(mainWindow(), nullptr);
    CDlgAssayList& panel = module().assays;
    ASSERT_EQ(panel.parent(), &mainWindow()->topTabs());

    panel.clickButton(kAddButton);
    EXPECT_EQ(host.capacities, std::vector<int32_t>{256});
    EXPECT_EQ(host.owners, std::vector<uintptr_t>{panel.handle()});
    EXPECT_EQ(panel.list().itemCount(), 6);
    // The run the change asked for has shown its log: no detector types were given.
    EXPECT_NE(module().log.text().find("Не задан тип детектора"), std::string::npos);

    panel.list().clickRow(3, 0);
    panel.clickButton(kOpenInHostButton);
    const auto id = static_cast<int32_t>(panel.list().itemData(3));
    EXPECT_EQ(host.opened,
              std::vector<std::string>{module().session.assays().findById(id)->filename});
}

TEST(PluginWindows, WithoutThePickerAddDoesNothing) {
    PickingHost host(false);
    host.bus.callCommand(kMenuCommand, 0, 0);
    ASSERT_NE(mainWindow(), nullptr);
    module().assays.clickButton(kAddButton);
    EXPECT_EQ(module().assays.list().itemCount(), 0);
    EXPECT_TRUE(module().session.assays().chromatograms().empty());
}

// The report dialog's "Сохранить" over the host's commands: the report data tree itself (readable
// during the call) and the request record {0, 1, template}; the host's answer decides the message.
TEST(PluginWindows, TheReportGoesToTheHostsExportAsTheRootElementAndTheRequestRecord) {
    PickingHost host(true);
    struct Seen {
        int32_t reserved;
        int flag;
        std::string templatePath;
        std::string root;
        std::string firstChild;
    };
    std::vector<Seen> seen;
    intptr_t answer = 0;
    host.bus.serveHostCommand("Export/ExportToOdt", [&](uintptr_t root, intptr_t request) {
        const auto* r = reinterpret_cast<const OdtExportRequest*>(request);
        const pugi::xml_node node(reinterpret_cast<pugi::xml_node_struct*>(root));
        seen.push_back({r->reserved, r->flag, text::toUtf8(r->templatePath), node.name(),
                        node.first_child().name()});
        return answer;
    });
    std::vector<std::string> boxes;
    ::vetra::testing::MessageBoxSinkScope sink(
        [&](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return ui::kIdOk;
        });
    ::vetra::testing::ModalDriverScope driver([](ui::Dialog& d) {
        d.clickButton(kReportSaveButton);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    host.bus.callCommand(kMenuCommand, 0, 0);
    ASSERT_NE(mainWindow(), nullptr);
    mainWindow()->clickButton(kReportButton);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].reserved, 0);
    EXPECT_EQ(seen[0].flag, 1);
    EXPECT_EQ(seen[0].templatePath, "vetra\\Template_vetra.odt");
    EXPECT_EQ(seen[0].root, "root");
    EXPECT_EQ(seen[0].firstChild, "DateCreated");
    EXPECT_TRUE(boxes.empty());

    answer = -3;
    mainWindow()->clickButton(kReportButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Код ошибки: -3 "), std::string::npos);
}

// A host that offers no report export would answer 0, which reads as success: the plug-in asks
// first and shows the template/exporter reasons instead.
TEST(PluginWindows, AHostWithoutTheExportGetsTheMissingExporterMessage) {
    PickingHost host(true);
    std::vector<std::string> boxes;
    ::vetra::testing::MessageBoxSinkScope sink(
        [&](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return ui::kIdOk;
        });
    ::vetra::testing::ModalDriverScope driver(
        [](ui::Dialog& d) { d.clickButton(kReportSaveButton); });
    host.bus.callCommand(kMenuCommand, 0, 0);
    ASSERT_NE(mainWindow(), nullptr);
    mainWindow()->clickButton(kReportButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Код ошибки: -1 "), std::string::npos);
    EXPECT_NE(boxes[0].find("Отсутствует плагин формирования ODT отчетов."), std::string::npos);
}

}  // namespace
}  // namespace vetra::plugin
