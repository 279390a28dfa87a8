// Filling the content of an ODT report template with a report data tree. The fill language is
// written for people who edit the template in LibreOffice; data/report_template/README.md
// describes it:
//
// - a field `${NAME}` in the text, or a LibreOffice placeholder field whose text is `<NAME>`,
//   becomes the text of the element NAME (of the current table row, else of the root);
// - a paragraph whose field names an element that the root holds several times is written once
//   for each of them, in order;
// - a section named `if_NAME` (or `if_NAME_anything`) stays only when the root holds NAME;
// - a table named `rows_NAME` (or `rows_NAME_anything`) repeats each of its rows with fields for
//   every `row` of the element NAME and goes away when the root lacks NAME;
// - in such a table a field name with `#` (`${K#}`) makes its column repeat for K1, K2, ... as the
//   first row holds them; `${#}` is the column's number there.
#pragma once

#include <pugixml.hpp>

namespace veltan {

// Fills `content` (the parsed content.xml of the template) in place from `data`, the report's
// root element.
void fillOdtContent(pugi::xml_document& content, const pugi::xml_node& data);

}  // namespace veltan
