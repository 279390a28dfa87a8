// Puts the results of a calculation run into a calculation table of the window: the rows of the
// table's model, drawn column by column. The model decides every cell; the window shows the cells
// of its columns and leaves the rest blank.
#pragma once

#include <vector>

#include "vetra/ui/out_table.h"

namespace vetra {

class CDlgOutTable;
struct CalcRun;
struct CalcSettings;

namespace presentation {
class TableModel;
struct Column;
}  // namespace presentation

// The window columns among `columns`, as the table shows them.
std::vector<CDlgOutTable::ColumnSpec> windowColumns(
    const std::vector<presentation::Column>& columns);

// Empties `table` and fills it with the rows `model` gives for `run`; a column whose header
// depends on the settings (the kind of gas of the physico-chemical parameters) is retitled, and a
// run with more chromatograms than the table has columns for gets a column for each where the
// model shows them all (the standard sample).
void fillTable(CDlgOutTable& table, const presentation::TableModel& model, const CalcRun& run,
               const CalcSettings& settings);

}  // namespace vetra
