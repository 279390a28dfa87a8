// The desktop's mirror of a large list: a peak table of 1,000 and 10,000 rows in a ListView, its
// Qt peer synced after one cell changed (what every click or key does to a shown list) and after
// the whole table was filled again (a new calculation's results). The first should cost little
// next to the second; a mirror that re-reads every cell pays the second each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"

namespace {

using namespace vetra;

constexpr int kColumns = 6;

// One application for the whole program, on the offscreen platform.
gui::FrontEnd& frontEnd() {
    static std::unique_ptr<gui::FrontEnd> instance = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return std::make_unique<gui::FrontEnd>();
    }();
    return *instance;
}

ui::DialogTemplate tableDialog() {
    ui::DialogTemplate t;
    t.id = 730;
    t.caption = "Пики";
    t.cx = 400;
    t.cy = 250;
    t.controls = {{40, ui::Kind::ListView, "", 5, 5, 390, 240}};
    return t;
}

std::string cell(int row, int column, int generation) {
    return std::to_string(row * 10 + column) + "." + std::to_string(generation % 1000);
}

void fill(ui::ListView& list, int rows, int generation) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            list.setItemText(r, c, cell(r, c, generation));
    }
}

struct PeakTable {
    explicit PeakTable(int rows) {
        frontEnd();
        dialog.createOwned(nullptr);
        list = &dialog.itemAs<ui::ListView>(40);
        for (int c = 0; c < kColumns; ++c)
            list->insertColumn(c, "Колонка " + std::to_string(c), ui::kColumnRight, 60);
        for (int r = 0; r < rows; ++r)
            list->insertItem(r, "");
        fill(*list, rows, 0);
        frontEnd().sync();
    }
    ~PeakTable() {
        dialog.show(false);
        frontEnd().sync();
    }
    ui::Dialog dialog{tableDialog()};
    ui::ListView* list = nullptr;
};

void BM_SyncAfterOneCellChanged(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PeakTable table(rows);
    int generation = 1;
    for (auto _ : state) {
        state.PauseTiming();
        table.list->setItemText(generation % rows, 2, cell(generation % rows, 2, generation));
        state.ResumeTiming();
        frontEnd().sync();
        ++generation;
    }
}
BENCHMARK(BM_SyncAfterOneCellChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SyncAfterTheTableWasFilledAgain(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PeakTable table(rows);
    int generation = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fill(*table.list, rows, generation++);
        state.ResumeTiming();
        frontEnd().sync();
    }
}
BENCHMARK(BM_SyncAfterTheTableWasFilledAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
