// The pieces the report data document is made of: text elements, and the tables drawn from the
// row models of the presentation layer. Private to the report library.
#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace vetra {

struct CalcRun;
struct CalcSettings;

namespace presentation {
class TableModel;
}

namespace report {

// Appends <name>value</name>: an element whose only child is one text node, also when the value
// is empty.
void appendText(pugi::xml_node parent, const char* name, std::string_view value);

// Appends the table element of `model` with one "row" per row of the model for `run` (separator
// rows are the window's only), each holding one text element per cell of a report column.
void appendTable(pugi::xml_node root, const presentation::TableModel& model, const CalcRun& run,
                 const CalcSettings& settings);

}  // namespace report
}  // namespace vetra
