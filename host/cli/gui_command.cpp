// veltan gui: the host's windows on the desktop (Qt 6 widgets), with the plug-ins loaded from
// their folder. With --screenshot it performs a script of operator actions (the language of
// veltan ui) as mouse and key events on the widgets, and saves a picture of the window on top
// instead of waiting for the operator.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "veltan/host.h"
#include "veltan/windows/host_windows.h"
#include "veltan/windows/operator_hands.h"
#include "veltan/windows/operator_session.h"
#include "vetra/gui/desktop_operator.h"
#include "vetra/gui/front_end.h"

namespace veltan::cli {
namespace {

namespace ui = vetra::ui;
using vetra::gui::DesktopOperator;

// The script's gestures made on the widgets; what has no widget form (a cell out of the list's
// reach, a system-menu item of the window's own) goes to the model's entry point.
class DesktopHands : public windows::OperatorHands {
public:
    explicit DesktopHands(vetra::gui::FrontEnd& frontEnd) : desktop_(frontEnd) {}

    bool chooseMenuItem(windows::MainWindow& main, const std::string& path) override {
        return desktop_.chooseMenuItem(main, path) || OperatorHands::chooseMenuItem(main, path);
    }
    void click(ui::Button& b) override {
        if (!desktop_.click(b))
            OperatorHands::click(b);
    }
    void clickRow(ui::ListView& list, int row, windows::Held held) override {
        const DesktopOperator::Held key = held == windows::Held::Ctrl ? DesktopOperator::Held::Ctrl
                                          : held == windows::Held::Shift
                                              ? DesktopOperator::Held::Shift
                                              : DesktopOperator::Held::None;
        if (!desktop_.clickCell(list, row, 0, key))
            OperatorHands::clickRow(list, row, held);
    }
    void clickHeader(ui::ListView& list, int column) override {
        if (!desktop_.clickHeader(list, column))
            OperatorHands::clickHeader(list, column);
    }
    void doubleClick(ui::ListView& list, int row, int column) override {
        if (!desktop_.doubleClickCell(list, row, column))
            OperatorHands::doubleClick(list, row, column);
    }
    void rightClick(ui::ListView& list, int row) override {
        if (!desktop_.rightClickCell(list, row))
            OperatorHands::rightClick(list, row);
    }
    void focus(ui::Window& control) override {
        if (!desktop_.focus(control))
            OperatorHands::focus(control);
    }
    void chooseTab(ui::TabControl& tabs, int index) override {
        if (!desktop_.chooseTab(tabs, index))
            OperatorHands::chooseTab(tabs, index);
    }
    void chooseItem(ui::ComboBox& combo, int index) override {
        if (!desktop_.chooseItem(combo, index))
            OperatorHands::chooseItem(combo, index);
    }
    void pickDate(ui::DateTimePicker& picker, int64_t seconds) override {
        if (!desktop_.pickDate(picker, seconds))
            OperatorHands::pickDate(picker, seconds);
    }
    void type(ui::Edit& edit, const std::string& text) override {
        if (!desktop_.type(edit, text))
            OperatorHands::type(edit, text);
    }
    void replace(ui::Edit& edit, const std::string& text) override {
        if (!desktop_.replace(edit, text))
            OperatorHands::replace(edit, text);
    }
    void pressKey(ui::Window& focused, ui::Key key, bool control) override {
        if (!desktop_.pressKey(key, control))
            OperatorHands::pressKey(focused, key, control);
    }
    void backspace(ui::Edit& focused) override {
        if (!desktop_.backspace())
            OperatorHands::backspace(focused);
    }
    void resize(ui::Window& top, int width, int height) override {
        if (!desktop_.resize(top, width, height))
            OperatorHands::resize(top, width, height);
    }
    void systemCommand(ui::Window& top, int id) override {
        if (!desktop_.systemCommand(top, id))
            OperatorHands::systemCommand(top, id);
    }

private:
    DesktopOperator desktop_;
};

struct GuiOptions {
    std::string db;
    std::string screenshot;  // a PNG file; empty: the operator works the windows
    std::string script;      // with --screenshot: the actions before the picture
};

int runGui(const Globals& g, const GuiOptions& o) {
    if (!o.db.empty() && !std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return kExitError;
    }
    if (!o.script.empty() && o.screenshot.empty()) {
        std::cerr << "veltan: --script goes with --screenshot\n";
        return kExitUsage;
    }
    std::ifstream script;
    if (!o.script.empty()) {
        script.open(o.script);
        if (!script) {
            std::cerr << "veltan: cannot read the script " << o.script << "\n";
            return kExitError;
        }
    }

    HostOptions options{homeFolder(g), std::nullopt};
    if (!o.db.empty())
        options.database = o.db;
    Host host(options);
    windows::HostWindows hostWindows(host);
    vetra::gui::FrontEnd frontEnd;
    hostWindows.setMessageBoxSink(frontEnd.messageBoxSink());
    loadPluginFolder(host, pluginFolder(g));
    windows::MainWindow& main = hostWindows.mainWindow();
    frontEnd.setMenuBar(
        main, [&main] { return main.menuPaths(); },
        [&main](const std::string& path) { main.chooseMenuItem(path); });

    int status = 0;
    bool pictureSaved = false;
    auto savePicture = [&] {
        const vetra::ui::Window* top = frontEnd.topWindow();
        pictureSaved = top && frontEnd.saveScreenshot(*top, o.screenshot);
    };
    if (o.screenshot.empty()) {
        frontEnd.runUntil([&main] { return main.closed(); });
    } else {
        if (script.is_open()) {
            // The script is the operator: its gestures go to the widgets, and it answers the
            // modal dialogs, message boxes and pop-up menus it opens.
            DesktopHands hands(frontEnd);
            windows::SessionOptions sessionOptions;
            sessionOptions.hands = &hands;
            // The picture is of what the script left open: a dialog it did not end is on top.
            sessionOptions.atInputEnd = savePicture;
            windows::OperatorSession session(hostWindows, script, std::cout, std::cerr,
                                             sessionOptions);
            status = session.run();
            hostWindows.setMessageBoxSink(frontEnd.messageBoxSink());
        }
        if (status == 0 && !pictureSaved)
            savePicture();
        if (status == 0 && !pictureSaved) {
            std::cerr << "veltan: cannot save a picture to " << o.screenshot << "\n";
            status = kExitError;
        }
    }
    // The plug-ins go while their windows' owner is still there.
    host.unloadPlugins();
    return status;
}

}  // namespace

void addGuiCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<GuiOptions>();
    CLI::App* cmd =
        app.add_subcommand("gui", "Open the host's windows with the plug-ins on the desktop");
    cmd->add_option("--db", o->db, "Host database offered to the plug-ins and the assay picker");
    cmd->add_option("--screenshot", o->screenshot,
                    "Save a PNG picture of the window on top (after the script) and end");
    cmd->add_option("--script", o->script,
                    "With --screenshot: operator actions (as veltan ui reads them) performed "
                    "first; a failing line stops it with exit status 2");
    const Globals* g = &globals;
    cmd->callback([&run, g, o] { run = [g, o] { return runGui(*g, *o); }; });
}

}  // namespace veltan::cli
