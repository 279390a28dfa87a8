/*
 * Writes windows as indented text, one line per window and two spaces per depth level. Each line
 * shows the window's kind, quoted text, id or template id, and any states in parentheses. After a
 * visible window's line come its main menu as a tree, its system menu, its list rows or combo
 * items, and then its visible children, nested one level deeper. quotedText escapes strings the
 * same way for this output and for the error messages built elsewhere.
 */
#include "veltan/windows/window_dump.h"

#include <vector>

#include "veltan/windows/main_window.h"
#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/system_menu.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;
using ui::Kind;

std::string indent(int depth) {
    // Example: depth 3 gives six spaces.
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

std::string flags(const std::vector<std::string>& words) {
    if (words.empty())
        return {};
    // Example: {"disabled", "focused"} gives " (disabled, focused)". The leading space lets
    // callers append it straight after a name.
    std::string out = " (";
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? ", " : "") + words[i];
    return out + ")";
}

// The states every window shows the same way.
std::vector<std::string> commonFlags(const ui::Window& w) {
    std::vector<std::string> words;
    if (!w.enabled())
        words.push_back("disabled");
    if (w.hasFocus())
        words.push_back("focused");
    return words;
}

// A menu's paths as a tree: each level once, in the order it first appears.
struct MenuNode {
    std::string text;
    std::vector<MenuNode> children;
};

// Each path is split on '/' and walked level by level, adding a node only where no child has that
// text yet. Example: "File/Open" then "File/Save" gives one File node holding Open and Save.
void addPath(MenuNode& root, const std::string& path) {
    MenuNode* node = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last level slash is npos, and substr takes the rest of the path.
        const std::string level = path.substr(start, slash - start);
        auto it = node->children.begin();
        while (it != node->children.end() && it->text != level)
            ++it;
        // The search is linear and new levels are appended, so siblings keep the order in which
        // they first appear.
        if (it == node->children.end()) {
            node->children.push_back({level, {}});
            it = node->children.end() - 1;
        }
        node = &*it;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
}

void dumpMenuNode(std::ostream& out, const MenuNode& node, int depth) {
    for (const MenuNode& child : node.children) {
        out << indent(depth) << quotedText(child.text) << "\n";
        dumpMenuNode(out, child, depth + 1);
    }
}

void dumpMenu(std::ostream& out, const MainWindow& window, int depth) {
    MenuNode root;
    for (const std::string& path : window.menuPaths())
        addPath(root, path);
    out << indent(depth) << "menu\n";
    // The root has no text, so printing starts with its children one level below the "menu" line.
    dumpMenuNode(out, root, depth + 1);
}

void dumpSystemMenu(std::ostream& out, const ui::Window& window, int depth) {
    const std::vector<ui::MenuItem>* items = ui::findSystemMenu(window);
    // Windows without a system menu print nothing here.
    if (!items)
        return;
    out << indent(depth) << "system menu:";
    for (std::size_t i = 0; i < items->size(); ++i) {
        const ui::MenuItem& item = (*items)[i];
        out << (i ? " |" : "") << " " << (item.id == 0 ? "-" : quotedText(item.text));
    }
    out << "\n";
}

void dumpList(std::ostream& out, const ui::ListView& list, int depth) {
    std::vector<int> shown;
    // Columns follow display order, and zero-width columns are left out of both the header and the
    // rows.
    for (int column : list.columnOrder()) {
        if (list.columnWidth(column) > 0)
            shown.push_back(column);
    }
    out << indent(depth) << "columns:";
    for (std::size_t i = 0; i < shown.size(); ++i)
        out << (i ? " |" : "") << " " << quotedText(list.columnHeader(shown[i]));
    out << "\n";
    for (int row = 0; row < list.itemCount(); ++row) {
        std::vector<std::string> words;
        if (list.selected(row))
            words.push_back("selected");
        if (list.focusedRow() == row)
            words.push_back("focused");
        // Rows are numbered from 1. Example: row 2 (selected): "a" | "b".
        out << indent(depth) << "row " << row + 1 << flags(words) << ":";
        for (std::size_t i = 0; i < shown.size(); ++i)
            out << (i ? " |" : "") << " " << quotedText(list.itemText(row, shown[i]));
        out << "\n";
    }
}

// This writes on the control's own line, with no newline. The current tab is bracketed, as in ':
// "General" | ["Advanced"]'.
void dumpTabs(std::ostream& out, const ui::TabControl& tabs) {
    out << ":";
    for (int i = 0; i < tabs.count(); ++i) {
        const std::string caption = quotedText(tabs.caption(i));
        out << (i ? " |" : "") << " "
            << (i == tabs.currentSelection() ? "[" + caption + "]" : caption);
    }
}

void dumpCombo(std::ostream& out, const ui::ComboBox& combo, int depth) {
    for (int i = 0; i < combo.count(); ++i) {
        // Items are numbered from 1, and the current selection is marked.
        out << indent(depth) << "item " << i + 1 << " " << quotedText(combo.itemText(i))
            << (i == combo.currentSelection() ? " (selected)" : "") << "\n";
    }
}

}  // namespace

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    // Escaping works byte by byte, so multibyte UTF-8 passes through unchanged. Example: a"b gives
    // "a\"b".
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string kindName(const ui::Window& w) {
    switch (w.kind()) {
        case Kind::Dialog: {
            // A pop-up window stays a window when it has an owner; a child panel is part of one.
            const auto* dialog = dynamic_cast<const ui::Dialog*>(&w);
            // Dialog objects decide by their template's child flag. Other windows of this kind
            // count as panels whenever they have a parent.
            const bool panel = dialog ? dialog->dialogTemplate().child : w.parent() != nullptr;
            return panel ? "panel" : "window";
        }
        case Kind::Button:
            return "button";
        case Kind::CheckBox:
            return "checkbox";
        case Kind::RadioButton:
            return "radio";
        case Kind::GroupBox:
            return "group";
        case Kind::Edit:
            return "edit";
        case Kind::ComboBox:
            return "combo";
        case Kind::DropDownList:
            return "dropdown";
        case Kind::ListView:
            return "list";
        case Kind::TabControl:
            return "tabs";
        case Kind::DateTimePicker:
            return "date";
        case Kind::Static:
            return "static";
        case Kind::OwnerDrawnStatic:
            return "drawing";
    }
    // Reached only for a kind not handled above.
    return "window";
}

void dumpWindow(std::ostream& out, const ui::Window& w, int depth) {
    // A hidden window is skipped together with everything below it.
    if (!w.visible())
        return;
    std::vector<std::string> words;
    out << indent(depth) << kindName(w);
    if (const auto* dialog = dynamic_cast<const ui::Dialog*>(&w)) {
        out << " " << quotedText(w.text()) << " [" << dialog->dialogTemplate().id << "]";
        // Only top-level dialogs show their size. Child panels show just text and template id.
        if (!dialog->dialogTemplate().child)
            out << " " << w.rect().width() << "x" << w.rect().height();
        if (dialog->running())
            words.push_back("modal");
    } else {
        out << " " << w.id();
        if (const auto* tabs = dynamic_cast<const ui::TabControl*>(&w)) {
            dumpTabs(out, *tabs);
        } else if (const auto* picker = dynamic_cast<const ui::DateTimePicker*>(&w)) {
            out << " " << vetra::timefmt::formatLocal(picker->time(), "%d.%m.%Y %H:%M:%S");
        } else if (w.kind() != Kind::ListView && w.kind() != Kind::OwnerDrawnStatic) {
            out << " " << quotedText(w.text());
        }
        if (const auto* button = dynamic_cast<const ui::Button*>(&w); button && button->checked())
            words.push_back("checked");
        if (const auto* edit = dynamic_cast<const ui::Edit*>(&w); edit && edit->readOnly)
            words.push_back("read-only");
    }
    for (std::string& word : commonFlags(w))
        words.push_back(std::move(word));
    out << flags(words) << "\n";

    // The nested parts always print in this order: menu, system menu, list rows, combo items, then
    // child windows.
    if (const auto* main = dynamic_cast<const MainWindow*>(&w))
        dumpMenu(out, *main, depth + 1);
    dumpSystemMenu(out, w, depth + 1);
    if (const auto* list = dynamic_cast<const ui::ListView*>(&w))
        dumpList(out, *list, depth + 1);
    if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&w))
        dumpCombo(out, *combo, depth + 1);
    for (const ui::Window* child : w.children())
        dumpWindow(out, *child, depth + 1);
}

}  // namespace veltan::windows
