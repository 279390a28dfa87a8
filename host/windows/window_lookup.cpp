/*
 * Finds what a script line names: windows by title or template id among the visible dialogs of
 * every open top-level window, and controls by id within one window. It also checks that a control
 * and its containers are enabled, and builds the window and control names used in errors. Each
 * lookup throws LookupError when nothing matches or when more than one thing matches, so an
 * ambiguous name never picks a window silently.
 */
#include "veltan/windows/window_lookup.h"

#include "veltan/windows/window_dump.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/window_handles.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

int templateId(const ui::Window& w) {
    const auto* dialog = dynamic_cast<const ui::Dialog*>(&w);
    // Dialogs are named by their template id and other windows by their control id.
    return dialog ? dialog->dialogTemplate().id : w.id();
}

// The visible windows below `w` (w itself included) that are dialogs: top-level windows and
// their panels.
void visibleDialogs(ui::Window& w, std::vector<ui::Window*>& out) {
    if (!w.visible())
        return;
    // Panels are collected as well as top-level windows, so findWindow can pick either.
    if (w.kind() == ui::Kind::Dialog)
        out.push_back(&w);
    for (ui::Window* child : w.children())
        visibleDialogs(*child, out);
}

void visibleControls(ui::Window& w, int id, std::vector<ui::Window*>& found, bool& hidden) {
    for (ui::Window* child : w.children()) {
        // Dialogs that happen to share the id don't count as controls. A hidden match is only
        // noted, so the error can say it is hidden.
        if (child->id() == id && child->kind() != ui::Kind::Dialog) {
            if (child->visible())
                found.push_back(child);
            else
                hidden = true;
        }
        // Only visible children are descended into, so controls under a hidden panel are never
        // found.
        if (child->visible())
            visibleControls(*child, id, found, hidden);
    }
}

// The panel (or window) a control lies in.
const ui::Window& container(const ui::Window& control) {
    const ui::Window* w = control.parent();
    while (w && w->kind() != ui::Kind::Dialog)
        w = w->parent();
    // A control with no dialog above it is its own container.
    return w ? *w : control;
}

}  // namespace

std::vector<ui::Window*> openWindows() {
    std::vector<ui::Window*> out;
    for (ui::Window* w : ui::topLevelWindows()) {
        if (w->visible())
            out.push_back(w);
    }
    return out;
}

ui::Window& findWindow(const std::string& name) {
    const auto number = vetra::number::parseInt(name);
    std::vector<ui::Window*> all;
    for (ui::Window* top : openWindows())
        visibleDialogs(*top, all);
    std::vector<ui::Window*> matches;
    for (ui::Window* w : all) {
        // A name that parses as an integer also matches a template id. For example, "205" finds
        // the window whose template id is 205 as well as one titled "205".
        if (w->text() == name || (number && templateId(*w) == *number))
            matches.push_back(w);
    }
    if (matches.empty())
        throw LookupError("no window " + quotedText(name) + " is open");
    if (matches.size() > 1)
        throw LookupError(std::to_string(matches.size()) + " open windows are " + quotedText(name) +
                          "; name one by its template id or close the others");
    return *matches.front();
}

ui::Window& findControl(ui::Window& window, int id) {
    std::vector<ui::Window*> found;
    bool hidden = false;
    visibleControls(window, id, found, hidden);
    if (found.empty()) {
        throw LookupError(describeWindow(window) +
                          (hidden ? " shows no control " : " has no control ") +
                          std::to_string(id) + (hidden ? " (it is hidden)" : ""));
    }
    // Example: an id present on two visible panels throws, naming both panels.
    if (found.size() > 1) {
        std::string where;
        for (const ui::Window* c : found)
            where += (where.empty() ? "" : ", ") + describeWindow(container(*c));
        throw LookupError("control " + std::to_string(id) + " is in more than one panel of " +
                          describeWindow(window) + " (" + where + "); choose the panel first");
    }
    return *found.front();
}

void checkEnabled(const ui::Window& window, const ui::Window& control) {
    // The walk runs from the control up to and including window. The nearest disabled one is
    // reported, and windows above window are not checked.
    for (const ui::Window* w = &control; w; w = w->parent()) {
        if (!w->enabled()) {
            throw LookupError(describeControl(control) + " is disabled" +
                              (w == &control
                                   ? std::string()
                                   : " (its " +
                                         (w->kind() == ui::Kind::Dialog ? describeWindow(*w)
                                                                        : describeControl(*w)) +
                                         " is disabled)"));
        }
        if (w == &window)
            break;
    }
}

std::string describeWindow(const ui::Window& w) {
    // Example: panel "Options" [205].
    return kindName(w) + " " + quotedText(w.text()) + " [" + std::to_string(templateId(w)) + "]";
}

std::string describeControl(const ui::Window& c) {
    std::string text = kindName(c) + " " + std::to_string(c.id());
    if (!c.text().empty())
        text += " " + quotedText(c.text());
    return text;
}

}  // namespace veltan::windows
