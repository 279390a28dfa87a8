// The report export without LibreOffice: the shipped template filled with the demo day's report
// data (a few hundred values) and with a report of 10,000 table rows, packed into an ODT; and the
// demo report written as a new file of the reports folder (temporary file, sync, link).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "temp_folder.h"
#include "veltan/odt_export.h"
#include "veltan/template_install.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kNow = 1765198800;

fs::path shippedTemplate() {
    return veltan::shippedTemplatesFolder() / "vetra" / "Template_vetra.odt";
}

pugi::xml_document demoReport() {
    pugi::xml_document data;
    data.load_file(
        (fs::path(VETRA_SOURCE_DIR) / "tests" / "golden" / "demo" / "report.xml").c_str());
    return data;
}

// The demo report with its component composition grown to `rows` rows.
pugi::xml_document largeReport(int rows) {
    pugi::xml_document data = demoReport();
    pugi::xml_node table = data.child("root").child("table6");
    const pugi::xml_node first = table.child("row");
    while (table.first_child())
        table.remove_child(table.first_child());
    for (int i = 0; i < rows; ++i) {
        pugi::xml_node row = table.append_copy(first);
        row.child("num").text().set(i + 1);
    }
    return data;
}

void BM_RenderDemoReport(benchmark::State& state) {
    const pugi::xml_document data = demoReport();
    const fs::path templateFile = shippedTemplate();
    for (auto _ : state) {
        const veltan::OdtDocument document =
            veltan::renderOdt(data.child("root"), templateFile, kNow);
        if (document.result < 0)
            state.SkipWithError("the export failed");
        benchmark::DoNotOptimize(document.bytes.data());
    }
}
BENCHMARK(BM_RenderDemoReport)->Unit(benchmark::kMillisecond);

void BM_RenderLargeReport(benchmark::State& state) {
    const pugi::xml_document data = largeReport(static_cast<int>(state.range(0)));
    const fs::path templateFile = shippedTemplate();
    for (auto _ : state) {
        const veltan::OdtDocument document =
            veltan::renderOdt(data.child("root"), templateFile, kNow);
        if (document.result < 0)
            state.SkipWithError("the export failed");
        benchmark::DoNotOptimize(document.bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderLargeReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExportDemoReportToFolder(benchmark::State& state) {
    const pugi::xml_document data = demoReport();
    const fs::path templateFile = shippedTemplate();
    vetra::testing::TempFolder folder("odt-export-bench");
    for (auto _ : state) {
        fs::path written;
        if (veltan::exportOdtReport(data.child("root"), templateFile, folder.path(), kNow,
                                    &written) < 0)
            state.SkipWithError("the export failed");
        state.PauseTiming();
        fs::remove(written);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportDemoReportToFolder)->Unit(benchmark::kMillisecond);

}  // namespace
