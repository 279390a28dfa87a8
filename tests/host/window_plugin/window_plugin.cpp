// A small plug-in built as libvetra.so is (hidden symbols, three exports, the window library
// imported), whose menu command opens a window of its own under the host's main window. Its
// buttons do what a plug-in asks of its host's window system: a message box, a modal dialog, the
// assay picker, a chromatogram file; its list has a context menu, and a system-menu item of its
// own opens a message box. The last result shows in static 1010.
#include <cstdint>
#include <memory>
#include <string>

#include "veltan/host_api.h"
#include "vetra/platform/text.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/system_menu.h"
#include "vetra/platform/ui/window_handles.h"

namespace {

namespace ui = vetra::ui;

// Control ids of windowTemplate(). 1010 is the static where showResult writes the outcome of most
// actions.
constexpr int kAskButton = 1001;
constexpr int kDialogButton = 1002;
constexpr int kAssaysButton = 1003;
constexpr int kOpenFileButton = 1004;
constexpr int kFileEdit = 1005;
constexpr int kDisabledButton = 1006;
constexpr int kRowsList = 1007;
constexpr int kResultStatic = 1010;
// Command ids of the list's context menu. dispatchNotification handles them as clicks, like the
// buttons.
constexpr int kDeleteCommand = 2001;
constexpr int kCopyCommand = 2002;
// Id of the appended system-menu entry. onSysCommand masks ids with 0xFFF0, so any id from 16 to
// 31 matches it.
constexpr int kAboutCommand = 16;
// Room for the assay ids the picker may fill. The loop over the returned count is also bounded by
// this value.
constexpr int32_t kAssayCapacity = 3;

// Set by Load and cleared by Unload. Every host call below goes through it, so those calls need
// Load to have run.
const HostFunctions* host = nullptr;
// Handles kept so that Unload can undo the event subscription and the command it created.
VeltanHandle subscription = 0;
VeltanHandle command = 0;

ui::DialogTemplate inputTemplate() {
    ui::DialogTemplate t;
    t.id = 7002;
    t.caption = "Ввод";
    t.cx = 160;
    t.cy = 50;
    t.controls = {{1001, ui::Kind::Edit, "", 7, 7, 146, 14, 0},
                  {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 49, 29, 50, 14, 0},
                  {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Отмена", 103, 29, 50, 14, 0}};
    return t;
}

// Modal input box. onOK copies the edit's text into typed before ending with kIdOk, so the caller
// can read the text after doModal returns.
class InputDialog : public ui::Dialog {
public:
    InputDialog() : Dialog(inputTemplate()) {}
    std::string typed;

protected:
    void onOK() override {
        typed = item(1001)->text();
        endDialog(ui::kIdOk);
    }
};

ui::DialogTemplate windowTemplate() {
    ui::DialogTemplate t;
    t.id = 7001;
    t.caption = "Окно модуля";
    t.cx = 300;
    t.cy = 120;
    t.controls = {{kAskButton, ui::Kind::Button, "Спросить", 7, 7, 80, 14, 0},
                  {kDialogButton, ui::Kind::Button, "Диалог...", 7, 25, 80, 14, 0},
                  {kAssaysButton, ui::Kind::Button, "Хроматограммы...", 7, 43, 80, 14, 0},
                  {kOpenFileButton, ui::Kind::Button, "Открыть файл", 7, 61, 80, 14, 0},
                  {kFileEdit, ui::Kind::Edit, "", 95, 61, 198, 14, 0},
                  {kDisabledButton, ui::Kind::Button, "Недоступно", 7, 79, 80, 14, 0},
                  {kRowsList, ui::Kind::ListView, "", 95, 25, 198, 30, ui::kReportView},
                  {kResultStatic, ui::Kind::Static, "", 95, 7, 198, 10, 0}};
    return t;
}

// A list whose context menu posts its commands to the window.
class RowsList : public ui::ListView {
protected:
    // Builds the two-entry menu on each request and tracks it with the parent window as target.
    // There dispatchNotification turns the chosen id into a result line.
    void onContextMenu(ui::Point screen) override {
        ui::PopupMenu menu;
        menu.append("Удалить", kDeleteCommand, false);
        menu.append("Копировать", kCopyCommand, true);
        ui::trackPopupMenu(menu, screen, *parent());
    }
};

class PluginWindow : public ui::Dialog {
public:
    // Binds the list id to rows_, so that list control is the RowsList subclass with its context
    // menu.
    PluginWindow() : Dialog(windowTemplate()) { bindControl(kRowsList, rows_); }

    // Runs once per window, from onOpen. It creates the window under owner, then fills the list,
    // disables one button and appends a separator and the about entry to the system menu.
    void open(ui::Window* owner) {
        create(owner);
        rows_.insertColumn(0, "Строка", ui::kColumnLeft, 100);
        rows_.insertItem(0, "первая");
        rows_.insertItem(1, "вторая");
        item(kDisabledButton)->enable(false);
        std::vector<ui::MenuItem>& menu = ui::systemMenu(*this);
        menu.push_back({"", 0, false, true});
        menu.push_back({"О модуле...", kAboutCommand, false});
    }

    // Ids other than the about entry go to Dialog's own handling. The mask ignores the low four
    // bits of id.
    void onSysCommand(int id) override {
        if ((id & 0xFFF0) != kAboutCommand) {
            Dialog::onSysCommand(id);
            return;
        }
        ui::messageBox("Модуль проверки окон", "О модуле", ui::kOk | ui::kIconInformation);
    }

protected:
    bool dispatchNotification(ui::Notification& n) override {
        // Only click notifications are handled. Any other code, and any id not in the switch,
        // returns false.
        if (n.code != ui::kClicked)
            return false;
        switch (n.id) {
            case kDeleteCommand:
            case kCopyCommand:
                showResult("команда " + std::to_string(n.id));
                return true;
            case kAskButton:
                showResult(ui::messageBox("Продолжить?", "Окно модуля",
                                          ui::kYesNo | ui::kIconQuestion) == ui::kIdYes
                               ? "да"
                               : "нет");
                return true;
            case kDialogButton: {
                InputDialog dialog;
                // Yields kIdOk when OK was pressed. Any other result is shown as a plain number.
                const intptr_t result = dialog.doModal(this);
                showResult(result == ui::kIdOk ? "OK: " + dialog.typed : std::to_string(result));
                return true;
            }
            case kAssaysButton: {
                int32_t ids[kAssayCapacity] = {};
                AssayIdRequest request{ids, kAssayCapacity};
                // Passes the request's address and this window's handle. The returned count may
                // exceed the capacity: 5 gives "5:" followed by only the three ids stored.
                const intptr_t count = host->CallCommand(
                    "Main/OpenAssayIdDlgEx", reinterpret_cast<uintptr_t>(&request),
                    static_cast<intptr_t>(ui::windowHandle(*this)));
                std::string text = std::to_string(count) + ":";
                for (intptr_t i = 0; i < count && i < kAssayCapacity; ++i)
                    text += " " + std::to_string(ids[i]);
                showResult(text);
                return true;
            }
            case kOpenFileButton: {
                // The edit's text is converted to UTF-16, and its pointer stays valid for the
                // whole call because path outlives it. Nothing is written to the result static.
                const std::u16string path = vetra::text::toUtf16(item(kFileEdit)->text());
                host->CallCommand("Main/OpenAssayFile", 0,
                                  reinterpret_cast<intptr_t>(path.c_str()));
                return true;
            }
            default:
                return false;
        }
    }

private:
    void showResult(const std::string& text) { item(kResultStatic)->setText(text); }
    RowsList rows_;
};

// Created on the first open command and kept until Unload, so later commands only show the same
// window again.
std::unique_ptr<PluginWindow> window;

int32_t onOpen(uintptr_t owner, intptr_t) {
    if (!window) {
        window = std::make_unique<PluginWindow>();
        window->open(ui::windowFromHandle(owner));
    }
    window->show(true);
    return 0;
}

// Runs when the ModulesLoaded event arrives. It registers the open command, keeping its handle for
// Unload, then adds a main-menu item that names that command.
int32_t onModulesLoaded(uintptr_t, intptr_t) {
    command = host->CreateCommand("windowtest/Open", onOpen);
    MenuItemRecord item{16, u"Проверка/Окно модуля", 0, "windowtest/Open"};
    host->CallCommand("MainMenu/CreateNewMenu", 0, reinterpret_cast<intptr_t>(&item));
    return 0;
}

const PluginInfo info = {static_cast<int32_t>(sizeof(PluginInfo)),
                         u"windowtest",
                         0x01000000,
                         u"yes",
                         u"vetra developers",
                         u"vetra@lab.example",
                         u"",
                         u"",
                         {}};

}  // namespace

extern "C" {

// Returns the address of the static info record, so the pointer stays valid while the library is
// loaded.
__attribute__((visibility("default"))) const PluginInfo* GetPluginInfo() {
    return &info;
}

// Stores the host functions first. The ModulesLoaded handler, run later, also calls through host.
__attribute__((visibility("default"))) int32_t Load(const HostFunctions* functions) {
    host = functions;
    subscription = host->SubscribeEvent("System/ModulesLoaded", onModulesLoaded);
    return 0;
}

// Undoes Load and onModulesLoaded, destroys the window while host is still set, then clears host.
__attribute__((visibility("default"))) int32_t Unload() {
    host->UnsubscribeEvent(subscription);
    host->DestroyCommand(command);
    window.reset();
    host = nullptr;
    return 0;
}
}
