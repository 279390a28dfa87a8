// A table model whose rows are the records of one result list, one row per record, with one cell
// function per column. Private to the presentation library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "vetra/presentation/table_model.h"

namespace vetra::presentation {

// What a cell function gets besides its record.
struct RecordContext {
    const CellContext& cells;
    int32_t number;             // running number of the row, from 1; separators are not counted
    std::size_t chromatograms;  // chromatograms of the table's kind that the run took
};

template <class Record>
struct RecordColumn {
    Column column;
    std::function<Cell(const Record&, const RecordContext&)> cell;
};

// One value per chromatogram the run took, slot by slot: columns keyed "<prefix>1", "<prefix>2"...,
// headed by `headerFormat` with the slot number, named "<element><n>" in the report data.
template <class Record>
struct SlotColumns {
    int windowSlots;  // columns of the window: the most chromatograms of this kind a run takes
    std::string keyPrefix;
    std::string headerFormat;
    char element;
    int width;
    double (*value)(const Record&, std::size_t slot);
    // The window shows a column for every chromatogram the run took, not only windowSlots; its
    // columns after the slots stay under their own headers.
    bool growsInWindow = false;
};

template <class Record>
struct RecordColumns {
    std::vector<RecordColumn<Record>> leading;
    std::optional<SlotColumns<Record>> slots;
    std::vector<RecordColumn<Record>> trailing;
};

// A header made from a format with one "%d" (and "%%" for a per cent sign), as the headers that
// number chromatograms are.
std::string numberedHeader(const std::string& format, int n);

template <class Record>
class RecordTable : public TableModel {
public:
    RecordTable(std::string_view name, std::string_view element, RunStep step,
                RecordColumns<Record> columns)
        : name_(name), element_(element), step_(step), recordColumns_(std::move(columns)) {
        for (const RecordColumn<Record>& c : expanded(windowSlots()))
            columns_.push_back(c.column);
    }

    std::string_view name() const override { return name_; }
    std::string_view reportElement() const override { return element_; }
    RunStep step() const override { return step_; }
    const std::vector<Column>& columns() const override { return columns_; }

protected:
    // A group number per record: a separator row goes before every record whose group differs
    // from the previous record's (the first record is compared with group 0). The separator shows
    // `text` in the column keyed `textColumn`.
    void separateGroups(int32_t (*group)(const Record&), std::string_view textColumn,
                        std::string text) {
        group_ = group;
        separatorText_ = std::move(text);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].key == textColumn)
                separatorColumn_ = i;
        }
    }

    TableRows rowsOf(std::span<const Record> records, std::size_t chromatograms,
                     const CellContext& context) const {
        const std::vector<RecordColumn<Record>> columns =
            expanded(std::max(windowSlots(), chromatograms));
        TableRows out;
        for (const RecordColumn<Record>& c : columns)
            out.columns.push_back(c.column);
        int32_t previousGroup = 0;
        int32_t number = 0;
        for (const Record& record : records) {
            if (group_ != nullptr && group_(record) != previousGroup) {
                Row separator{true, std::vector<Cell>(columns.size(), Cell::none())};
                separator.cells[separatorColumn_] = Cell::of(separatorText_);
                out.rows.push_back(std::move(separator));
                previousGroup = group_(record);
            }
            const RecordContext rc{context, ++number, chromatograms};
            Row row;
            row.cells.reserve(columns.size());
            for (const RecordColumn<Record>& c : columns)
                row.cells.push_back(c.cell(record, rc));
            out.rows.push_back(std::move(row));
        }
        return out;
    }

private:
    std::size_t windowSlots() const {
        return recordColumns_.slots ? static_cast<std::size_t>(recordColumns_.slots->windowSlots)
                                    : 0;
    }

    // The columns with `slots` per-chromatogram columns; those beyond the window's are the
    // report's only.
    std::vector<RecordColumn<Record>> expanded(std::size_t slots) const {
        std::vector<RecordColumn<Record>> out = recordColumns_.leading;
        // Only records that have slots get per-chromatogram columns.
        if constexpr (requires(const Record& r) { r.slots.size(); }) {
            if (recordColumns_.slots) {
                for (std::size_t slot = 0; slot < slots; ++slot)
                    out.push_back(slotColumn(*recordColumns_.slots, slot));
            }
        }
        out.insert(out.end(), recordColumns_.trailing.begin(), recordColumns_.trailing.end());
        return out;
    }

    RecordColumn<Record> slotColumn(const SlotColumns<Record>& s, std::size_t slot) const {
        const std::string n = std::to_string(slot + 1);
        Column column{s.keyPrefix + n,
                      numberedHeader(s.headerFormat, static_cast<int>(slot + 1)),
                      Alignment::Centre,
                      s.width,
                      slot < windowSlots() || s.growsInWindow,
                      s.element + n};
        return {std::move(column),
                [slot, value = s.value](const Record& r, const RecordContext& rc) {
                    // A slot beyond the chromatograms of the run has no cell; a slot the record
                    // lacks although the run took its chromatogram has no value.
                    if (slot >= rc.chromatograms)
                        return Cell::none();
                    if (slot >= r.slots.size())
                        return Cell::notEvaluated();
                    return Cell::of(rc.cells.fixed(value(r, slot)));
                }};
    }

    std::string_view name_;
    std::string_view element_;
    RunStep step_;
    RecordColumns<Record> recordColumns_;
    std::vector<Column> columns_;
    int32_t (*group_)(const Record&) = nullptr;
    std::size_t separatorColumn_ = 0;
    std::string separatorText_;
};

// Columns that several tables share.

// "№": the running number of the row.
template <class Record>
RecordColumn<Record> numberColumn(Alignment alignment) {
    return {{"num", "№", alignment, 45, true, "num"}, [](const Record&, const RecordContext& rc) {
                return Cell::of(integerText(rc.number));
            }};
}

// The component's name as written on its peaks.
template <class Record>
RecordColumn<Record> componentColumn() {
    return {{"name", "Компонент", Alignment::Left, 180, true, "NameComp"},
            [](const Record& r, const RecordContext&) { return Cell::of(r.name); }};
}

// The channel as the operator counts them (from 1).
Cell channelCell(int32_t channel, Medium medium);
template <class Record>
RecordColumn<Record> channelColumn(bool inWindow) {
    return {{"channel", "Канал", Alignment::Centre, 45, inWindow, "Ch"},
            [](const Record& r, const RecordContext& rc) {
                return channelCell(r.channel, rc.cells.medium);
            }};
}

}  // namespace vetra::presentation
