// The row model of one result table: its columns, each with a stable key, the header, the default
// width and alignment in the window and the element name in the report data, and the rows a
// calculation run gives, cell by cell. The window panels and the report data both draw these rows;
// neither decides a cell on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/presentation/cell.h"

namespace vetra {
struct CalcRun;
}

namespace vetra::presentation {

enum class Alignment { Left, Centre };

struct Column {
    // Short ASCII identifier, stable across versions: the operator's stored column layout refers
    // to columns by it, so it is never renamed and never reused for another column.
    std::string key;
    std::string header;  // as the window shows it before the first run
    Alignment alignment = Alignment::Centre;
    int width = 0;             // default width in the window, pixels
    bool inWindow = true;      // false: a column of the report data only
    std::string element = {};  // element name in the report data; empty: not in the report
    // The header once the table is filled, for a column whose header depends on the settings;
    // none keeps `header`.
    std::string (*filledHeader)(const CalcSettings&) = nullptr;
};

struct Row {
    // A separator row of the window between two groups (channels); the report has none.
    bool separator = false;
    std::vector<Cell> cells;  // one per column of the table's rows, in column order
};

// The rows of a table for one run, with the columns they fill: the model's columns, and where the
// run took more chromatograms of a kind than the window has columns for, one more per-chromatogram
// column for each of them, for the report only.
struct TableRows {
    std::vector<Column> columns;
    std::vector<Row> rows;
};

// Which step of the calculation run gives a table its rows; the window fills a table right after
// its step.
enum class RunStep { Calibration, Analysis, StdSample, None };

class TableModel {
public:
    virtual ~TableModel() = default;

    // The panel name, which is also the profile section of its column layout; empty for a table
    // of the report data only.
    virtual std::string_view name() const = 0;
    // The element of the table in the report data; empty for a table of the window only.
    virtual std::string_view reportElement() const = 0;
    virtual RunStep step() const = 0;
    // The columns of the table as the window has them.
    virtual const std::vector<Column>& columns() const = 0;
    // Every row of the table for the results of `run`, in the order of its result list.
    virtual TableRows rows(const CalcRun& run, const CellContext& context) const = 0;

    // The columns the window shows, in order.
    std::vector<Column> windowColumns() const;
};

}  // namespace vetra::presentation
