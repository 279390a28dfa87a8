// The six calculation tables as the result panels show them, cell by cell, as JSON:
// {"<table name>": {"tab": caption, "columns": [{"header", "visible"}], "rows": [[cell, ...]]}}
// in tab order.
#pragma once

#include <string>

namespace vetra {
class ResultTablePanels;
}

namespace vetra::plugin {

std::string resultTablesJson(ResultTablePanels& panels);

}  // namespace vetra::plugin
