#include "report_elements.h"

#include "vetra/platform/text.h"

#include <string>

#include "vetra/calc/result_format.h"
#include "vetra/presentation/table_model.h"

namespace vetra::report {

void appendText(pugi::xml_node parent, const char* name, std::string_view value) {
    // The renderer takes the first child of an element as its value, so even an empty value gets
    // its text node.
    // Texts from the profile or the host database may hold control characters, which no XML
    // document may contain: they are left out, so the report data always parses.
    pugi::xml_node text = parent.append_child(name).append_child(pugi::node_pcdata);
    const std::string clean = text::xmlCharacters(value);
    text.set_value(clean.data(), clean.size());
}

void appendTable(pugi::xml_node root, const presentation::TableModel& model, const CalcRun& run,
                 const CalcSettings& settings) {
    using presentation::Cell;
    const presentation::TableRows filled =
        model.rows(run, {settings, presentation::Medium::Report});
    pugi::xml_node table = root.append_child(std::string(model.reportElement()).c_str());
    for (const presentation::Row& r : filled.rows) {
        if (r.separator)
            continue;
        pugi::xml_node row = table.append_child("row");
        for (std::size_t i = 0; i < filled.columns.size(); ++i) {
            const std::string& element = filled.columns[i].element;
            const Cell& cell = r.cells[i];
            // The template reads every element of a row, so a value the run did not give is
            // written as "---"; a cell the row does not have is left out.
            if (element.empty() || cell.kind == Cell::Kind::None)
                continue;
            appendText(row, element.c_str(),
                       cell.kind == Cell::Kind::Text ? std::string_view(cell.text)
                                                     : std::string_view(kAbsentText));
        }
    }
}

}  // namespace vetra::report
