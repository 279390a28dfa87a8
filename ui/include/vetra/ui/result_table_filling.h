// Puts the results of a calculation run into a calculation table of the window: the rows of the
// table's model, drawn column by column. The model decides every cell; the window shows the cells
// of its columns and leaves the rest blank.
#pragma once

namespace vetra {

class CDlgOutTable;
struct CalcRun;
struct CalcSettings;

namespace presentation {
class TableModel;
}

// Empties `table` and fills it with the rows `model` gives for `run`; a column whose header
// depends on the settings (the kind of gas of the physico-chemical parameters) is retitled.
void fillTable(CDlgOutTable& table, const presentation::TableModel& model, const CalcRun& run,
               const CalcSettings& settings);

}  // namespace vetra
