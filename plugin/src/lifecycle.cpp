#include "vetra/plugin/lifecycle.h"

#include <iostream>
#include <string>

#include "vetra/platform/text.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/plugin/calculate_command.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/identity.h"
#include "vetra/plugin/module.h"

namespace vetra::plugin {
namespace {

VeltanHandle modulesLoadedSubscription = 0;
VeltanHandle menuCommandHandle = 0;
VeltanHandle calculateCommandHandle = 0;

// The record the host reads; its texts live as long as the library.
const PluginInfo& infoRecord() {
    static const std::u16string name = text::toUtf16(kProductName);
    static const std::u16string author = text::toUtf16(kCompanyName);
    static const std::u16string email = text::toUtf16(kContactAddress);
    static const std::u16string notice = text::toUtf16(rightsNotice());
    static const std::u16string homepage = text::toUtf16(kHomepage);
    // {5B0E7C1A-93D4-4F62-A8E1-0C7D2B6F9A34}, Windows GUID layout.
    static const PluginInfo info = {
        static_cast<int32_t>(sizeof(PluginInfo)),
        name.c_str(),
        packedVersion(),
        u"yes",
        author.c_str(),
        email.c_str(),
        notice.c_str(),
        homepage.c_str(),
        {0x1A, 0x7C, 0x0E, 0x5B, 0xD4, 0x93, 0x62, 0x4F, 0xA8, 0xE1, 0x0C, 0x7D, 0x2B, 0x6F, 0x9A,
         0x34},
    };
    return info;
}

}  // namespace

const PluginInfo* pluginInfo() {
    return &infoRecord();
}

namespace {

// The plug-in's message boxes are the host's: it shows them the way it shows its own.
int showThroughHost(const std::string& text, const std::string& caption, unsigned type) {
    if (!commandExists("Main/MessageBox")) {
        std::cerr << caption << ": " << text << "\n";
        return (type & 0xF) == ui::kYesNo ? ui::kIdYes : ui::kIdOk;
    }
    const std::u16string text16 = text::toUtf16(text);
    const std::u16string caption16 = text::toUtf16(caption);
    MessageBoxRequest request{text16.c_str(), caption16.c_str(), type};
    return static_cast<int>(
        callCommand("Main/MessageBox", reinterpret_cast<uintptr_t>(&request), 0));
}

}  // namespace

int32_t load(const HostFunctions* host) {
    module();  // the single objects exist before the host talks to the plug-in
    attachHost(host);
    module().profile.attach(host);
    ui::setMessageBoxSink(showThroughHost);
    modulesLoadedSubscription = host->SubscribeEvent("System/ModulesLoaded", onModulesLoaded);
    return 0;
}

int32_t unload() {
    const HostFunctions* h = host();
    // The host's windows go with it: the result tables keep their column layout for the next start
    // while the profile can still be written.
    module().tables.saveAll();
    h->UnsubscribeEvent(modulesLoadedSubscription);
    h->DestroyCommand(menuCommandHandle);
    if (calculateCommandHandle != 0)
        h->DestroyCommand(calculateCommandHandle);
    modulesLoadedSubscription = 0;
    menuCommandHandle = 0;
    calculateCommandHandle = 0;
    // The module lets go of everything now, while the host is still there; nothing of it is left
    // for the library's static destructors, which run when the host closes the library.
    attachHost(nullptr);
    module().profile.attach(nullptr);
    releaseModule();
    ui::setMessageBoxSink({});
    return 0;
}

int32_t onModulesLoaded(uintptr_t, intptr_t) {
    const HostFunctions* h = host();
    menuCommandHandle = h->CreateCommand(kMenuCommand, onMenuCommand);
    calculateCommandHandle = h->CreateCommand(kCalculateCommand, onCalculate);

    MenuItemRecord item{16, kMenuText, 0, kMenuCommand};
    callCommand("MainMenu/CreateNewMenu", 0, reinterpret_cast<intptr_t>(&item));

    if (commandExists("DB/GetConnectionUri")) {
        // The host keeps its own text; we keep a copy.
        const auto* uri =
            reinterpret_cast<const char16_t*>(callCommand("DB/GetConnectionUri", 0, 0));
        module().session.setDatabase(text::toUtf8(uri));
    }
    return 0;
}

int32_t onMenuCommand(uintptr_t owner, intptr_t) {
    Module& m = module();
    if (!m.mainWindow) {
        // The process locale is never changed: Cyrillic comparison does not depend on it.
        m.profile.setRoot(kProfileRoot);
        // A handle that names no window of this process leaves the window without owner.
        m.openMainWindow(ui::Window::fromHandle(owner));
    }
    m.mainWindow->showNormal();
    return 0;
}

CDlgMain* mainWindow() {
    return module().mainWindow.get();
}

}  // namespace vetra::plugin
