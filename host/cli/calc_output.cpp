#include "calc_output.h"

#include <algorithm>
#include <vector>

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

// Characters on a terminal: UTF-8 lead bytes.
std::size_t displayWidth(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string terminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

void printTables(std::ostream& out, const nlohmann::ordered_json& tables) {
    for (const auto& [name, table] : tables.items()) {
        const ordered_json& rows = table.at("rows");
        if (rows.empty())
            continue;
        std::vector<std::size_t> shown;
        std::vector<std::size_t> widths;
        const ordered_json& columns = table.at("columns");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!columns[c].at("visible").get<bool>())
                continue;
            shown.push_back(c);
            std::size_t w = displayWidth(columns[c].at("header").get<std::string>());
            for (const ordered_json& row : rows)
                w = std::max(w, displayWidth(row.at(c).get<std::string>()));
            widths.push_back(w);
        }
        const auto line = [&](const auto& cellOf) {
            std::string text;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const std::string cell = cellOf(shown[i]);
                text += cell;
                if (i + 1 < shown.size())
                    text += std::string(widths[i] - displayWidth(cell) + 2, ' ');
            }
            out << text << "\n";
        };
        out << "== " << table.at("tab").get<std::string>() << " ==\n";
        line([&](std::size_t c) { return columns[c].at("header").get<std::string>(); });
        for (const ordered_json& row : rows)
            line([&](std::size_t c) { return row.at(c).get<std::string>(); });
        out << "\n";
    }
}

}  // namespace veltan::cli
