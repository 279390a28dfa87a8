#include "veltan/odt_fill.h"

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltan {
namespace {

// Looks a field's name up; none when nothing of that name is there.
using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

constexpr std::string_view kFieldOpen = "${";
constexpr char kFieldClose = '}';
constexpr char kNumberMark = '#';
constexpr std::string_view kSectionPrefix = "if_";
constexpr std::string_view kTablePrefix = "rows_";

bool named(pugi::xml_node node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// The element a section or table name refers to: "if_table5_note" -> "table5".
std::optional<std::string> boundElement(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    name.remove_prefix(prefix.size());
    return std::string(name.substr(0, name.find('_')));
}

bool isPlaceholder(pugi::xml_node node) {
    return node.type() == pugi::node_element && named(node, "text:placeholder");
}

// The name a placeholder field stands for: its text without the angle brackets.
std::optional<std::string> placeholderName(pugi::xml_node node) {
    const std::string_view text = node.text().get();
    if (text.size() < 3 || text.front() != '<' || text.back() != '>')
        return std::nullopt;
    return std::string(text.substr(1, text.size() - 2));
}

// One piece of a text with fields: a literal or a field's name.
struct Piece {
    bool field = false;
    std::string text;
};

std::vector<Piece> splitFields(std::string_view text) {
    std::vector<Piece> pieces;
    while (!text.empty()) {
        const std::size_t open = text.find(kFieldOpen);
        const std::size_t close =
            open == std::string_view::npos ? open : text.find(kFieldClose, open);
        if (close == std::string_view::npos) {
            pieces.push_back({false, std::string(text)});
            break;
        }
        if (open > 0)
            pieces.push_back({false, std::string(text.substr(0, open))});
        pieces.push_back({true, std::string(text.substr(open + 2, close - open - 2))});
        text.remove_prefix(close + 1);
    }
    return pieces;
}

bool hasFieldText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata &&
           std::string_view(node.value()).find(kFieldOpen) != std::string_view::npos;
}

// Every text node with a field and every placeholder field below `root`, in document order.
std::vector<pugi::xml_node> fieldNodes(pugi::xml_node root) {
    std::vector<pugi::xml_node> nodes;
    std::function<void(const pugi::xml_node&)> walk = [&](pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            if (hasFieldText(child) || isPlaceholder(child))
                nodes.push_back(child);
            else if (child.type() == pugi::node_element)
                walk(child);
        }
    };
    walk(root);
    return nodes;
}

std::vector<std::string> fieldNames(pugi::xml_node root) {
    std::vector<std::string> names;
    for (pugi::xml_node node : fieldNodes(root)) {
        if (isPlaceholder(node)) {
            if (auto name = placeholderName(node))
                names.push_back(*name);
            continue;
        }
        for (const Piece& piece : splitFields(node.value()))
            if (piece.field)
                names.push_back(piece.text);
    }
    return names;
}

// Inserts `value` before `before` as ODF text: the format collapses runs of blanks and drops
// tabs and line ends, so those become their own elements and "08.12.25  11:00" keeps both blanks.
void insertValue(pugi::xml_node parent, pugi::xml_node before, std::string_view value) {
    std::string run;
    auto flush = [&] {
        if (!run.empty())
            parent.insert_child_before(pugi::node_pcdata, before).set_value(run.c_str());
        run.clear();
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ' ' && i + 1 < value.size() && value[i + 1] == ' ') {
            std::size_t n = 0;
            while (i + n < value.size() && value[i + n] == ' ')
                ++n;
            run += ' ';
            flush();
            pugi::xml_node blanks = parent.insert_child_before("text:s", before);
            if (n - 1 > 1)
                blanks.append_attribute("text:c") = static_cast<unsigned>(n - 1);
            i += n - 1;
        } else if (c == '\t') {
            flush();
            parent.insert_child_before("text:tab", before);
        } else if (c == '\n') {
            flush();
            parent.insert_child_before("text:line-break", before);
        } else if (c != '\r') {
            run += c;
        }
    }
    flush();
}

// Replaces every field below `root` by its value; a name nothing answers to gives an empty text.
void fillFields(pugi::xml_node root, const Lookup& lookup) {
    for (pugi::xml_node node : fieldNodes(root)) {
        pugi::xml_node parent = node.parent();
        if (isPlaceholder(node)) {
            if (auto name = placeholderName(node))
                insertValue(parent, node, lookup(*name).value_or(""));
            parent.remove_child(node);
            continue;
        }
        for (const Piece& piece : splitFields(node.value()))
            insertValue(parent, node, piece.field ? lookup(piece.text).value_or("") : piece.text);
        parent.remove_child(node);
    }
}

// Gives the fields of a numbered column the number `n`: "${K#}" -> "${K3}", "${#}" -> "3".
void numberFields(pugi::xml_node root, int n) {
    const std::string number = std::to_string(n);
    for (pugi::xml_node node : fieldNodes(root)) {
        if (isPlaceholder(node)) {
            std::string text = node.text().get();
            if (text == "<#>") {
                pugi::xml_node parent = node.parent();
                parent.insert_child_before(pugi::node_pcdata, node).set_value(number.c_str());
                parent.remove_child(node);
                continue;
            }
            for (std::size_t at; (at = text.find(kNumberMark)) != std::string::npos;)
                text.replace(at, 1, number);
            node.text().set(text.c_str());
            continue;
        }
        std::string text;
        for (const Piece& piece : splitFields(node.value())) {
            if (!piece.field) {
                text += piece.text;
            } else if (piece.text == "#") {
                text += number;
            } else {
                std::string name = piece.text;
                for (std::size_t at; (at = name.find(kNumberMark)) != std::string::npos;)
                    name.replace(at, 1, number);
                text += std::string(kFieldOpen) + name + kFieldClose;
            }
        }
        node.set_value(text.c_str());
    }
}

std::optional<std::string> valueOf(pugi::xml_node parent, const std::string& name) {
    const pugi::xml_node element = parent.child(name.c_str());
    if (!element)
        return std::nullopt;
    return std::string(element.child_value());
}

// The rows of a table (not of tables nested in its cells), in order.
std::vector<pugi::xml_node> tableRows(pugi::xml_node table) {
    std::vector<pugi::xml_node> rows;
    std::function<void(const pugi::xml_node&)> walk = [&](pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            if (named(child, "table:table-row"))
                rows.push_back(child);
            else if (named(child, "table:table-header-rows") || named(child, "table:table-rows") ||
                     named(child, "table:table-row-group"))
                walk(child);
        }
    };
    walk(table);
    return rows;
}

std::vector<pugi::xml_node> tableColumns(pugi::xml_node table) {
    std::vector<pugi::xml_node> columns;
    std::function<void(const pugi::xml_node&)> walk = [&](pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            if (named(child, "table:table-column"))
                columns.push_back(child);
            else if (named(child, "table:table-columns") ||
                     named(child, "table:table-header-columns") ||
                     named(child, "table:table-column-group"))
                walk(child);
        }
    };
    walk(table);
    return columns;
}

// Writes out "number-columns-repeated" so that every cell (or column) stands for one column.
void expandRepeated(const std::vector<pugi::xml_node>& nodes) {
    for (pugi::xml_node node : nodes) {
        pugi::xml_attribute repeated = node.attribute("table:number-columns-repeated");
        if (!repeated)
            continue;
        const int n = repeated.as_int(1);
        node.remove_attribute(repeated);
        for (int i = 1; i < n; ++i)
            node.parent().insert_copy_after(node, node);
    }
}

std::vector<pugi::xml_node> rowCells(pugi::xml_node row) {
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node child : row.children())
        if (named(child, "table:table-cell") || named(child, "table:covered-table-cell"))
            cells.push_back(child);
    return cells;
}

// How many numbered elements the first row holds for a field name with '#': "K#" counts K1, K2,
// ... up to the first one missing.
int numberedCount(pugi::xml_node firstRow, const std::string& pattern) {
    if (!firstRow)
        return 0;
    int n = 0;
    for (;;) {
        std::string name = pattern;
        for (std::size_t at; (at = name.find(kNumberMark)) != std::string::npos;)
            name.replace(at, 1, std::to_string(n + 1));
        if (!firstRow.child(name.c_str()))
            return n;
        ++n;
    }
}

// Repeats (or removes) the numbered column at `index` in every row and in the column list.
void repeatColumn(pugi::xml_node table, std::size_t index, int count) {
    auto repeat = [&](pugi::xml_node node) {
        for (int n = count; n >= 1; --n)
            numberFields(node.parent().insert_copy_after(node, node), n);
        node.parent().remove_child(node);
    };
    for (pugi::xml_node row : tableRows(table)) {
        const std::vector<pugi::xml_node> cells = rowCells(row);
        if (index < cells.size())
            repeat(cells[index]);
    }
    const std::vector<pugi::xml_node> columns = tableColumns(table);
    if (index < columns.size())
        repeat(columns[index]);
}

// A table bound to a report table: its numbered columns first, then each row with fields once per
// `row` of the element.
void fillTable(pugi::xml_node table, pugi::xml_node element, pugi::xml_node root) {
    const std::vector<pugi::xml_node> rows = tableRows(table);
    for (pugi::xml_node row : rows)
        expandRepeated(rowCells(row));
    expandRepeated(tableColumns(table));

    // A column is numbered by the first field with '#' in one of its cells (not "${#}" alone,
    // which only shows the number). From the right, so the indices still to come stay valid.
    std::map<std::size_t, std::string> numbered;
    for (pugi::xml_node row : rows) {
        const std::vector<pugi::xml_node> cells = rowCells(row);
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (const std::string& name : fieldNames(cells[i]))
                if (name != "#" && name.find(kNumberMark) != std::string::npos)
                    numbered.emplace(i, name);
    }
    const pugi::xml_node first = element.child("row");
    for (auto column = numbered.rbegin(); column != numbered.rend(); ++column)
        repeatColumn(table, column->first, numberedCount(first, column->second));

    for (pugi::xml_node templateRow : tableRows(table)) {
        if (fieldNames(templateRow).empty())
            continue;
        pugi::xml_node parent = templateRow.parent();
        for (pugi::xml_node data : element.children("row")) {
            fillFields(parent.insert_copy_before(templateRow, templateRow),
                       [&](const std::string& name) {
                           if (auto value = valueOf(data, name))
                               return value;
                           return valueOf(root, name);
                       });
        }
        parent.remove_child(templateRow);
    }
}

// Sections and tables bound to elements: kept and filled, or removed with what they hold.
void fillBlocks(pugi::xml_node node, pugi::xml_node root) {
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (named(child, "text:section")) {
            const auto element = boundElement(child.attribute("text:name").value(), kSectionPrefix);
            if (element && !root.child(element->c_str())) {
                node.remove_child(child);
                child = next;
                continue;
            }
        } else if (named(child, "table:table")) {
            const auto element = boundElement(child.attribute("table:name").value(), kTablePrefix);
            if (element) {
                if (const pugi::xml_node data = root.child(element->c_str()))
                    fillTable(child, data, root);
                else
                    node.remove_child(child);
                child = next;
                continue;
            }
        }
        if (child.type() == pugi::node_element)
            fillBlocks(child, root);
        child = next;
    }
}

bool isParagraph(pugi::xml_node node) {
    return named(node, "text:p") || named(node, "text:h");
}

// A paragraph whose field names an element the root holds several times is written once for
// each of them; every other field takes the first element of its name.
void fillParagraphs(pugi::xml_node node, pugi::xml_node root) {
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (!isParagraph(child)) {
            if (child.type() == pugi::node_element)
                fillParagraphs(child, root);
            child = next;
            continue;
        }
        std::size_t copies = 1;
        for (const std::string& name : fieldNames(child)) {
            std::size_t n = 0;
            for (pugi::xml_node e = root.child(name.c_str()); e; e = e.next_sibling(name.c_str()))
                ++n;
            copies = std::max(copies, n);
        }
        for (std::size_t k = 0; k < copies; ++k) {
            pugi::xml_node copy = copies == 1 ? child : node.insert_copy_before(child, child);
            fillFields(copy, [&](const std::string& name) -> std::optional<std::string> {
                pugi::xml_node e = root.child(name.c_str());
                for (std::size_t i = 0; i < k && e.next_sibling(name.c_str()); ++i)
                    e = e.next_sibling(name.c_str());
                if (!e)
                    return std::nullopt;
                return std::string(e.child_value());
            });
        }
        if (copies > 1)
            node.remove_child(child);
        child = next;
    }
}

}  // namespace

void fillOdtContent(pugi::xml_document& content, const pugi::xml_node& data) {
    fillBlocks(content, data);
    fillParagraphs(content, data);
    // Fields outside paragraphs (say, in a frame's title): the first element of their name.
    fillFields(content, [&](const std::string& name) { return valueOf(data, name); });
}

}  // namespace veltan
