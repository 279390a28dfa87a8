// Fills a settings store from the input and reads everything the plug-in keeps there: the
// calculation settings with the additional components, the report switches and the column layout
// of every result table. No stored value may crash a reader or make it read without end.
//
// Input: one value per line, "<section>/<key>=i:<integer>" or "<section>/<key>=t:<text>"; the
// section may nest with backslashes ("TablesSettings\Grad/qtyCols=i:3").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vetra/calc/calc_settings.h"
#include "vetra/platform/settings_store.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/report/report_settings.h"
#include "vetra/ui/column_layout.h"

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    vetra::MemorySettingsStore store;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        const std::size_t slash = line.rfind('/', line.find('='));
        const std::size_t eq = line.find('=');
        if (slash == std::string_view::npos || eq == std::string_view::npos || eq < slash ||
            eq + 2 >= line.size() + 1 || line.size() < eq + 3 || line[eq + 2] != ':') {
            continue;
        }
        const std::string_view section = line.substr(0, slash);
        const std::string_view key = line.substr(slash + 1, eq - slash - 1);
        const std::string value(line.substr(eq + 3));
        if (line[eq + 1] == 'i')
            store.setInt(section, key,
                         static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10)));
        else
            store.setString(section, key, value);
    }

    vetra::CalcSettings settings;
    vetra::loadSettings(store, settings);
    // Every entry read has a name: the list ends at the first missing one.
    for (const vetra::AdditionalComponent& c : settings.addComps)
        check(c.name != "-");
    const vetra::ReportSettings report = vetra::loadReportSettings(store);
    static_cast<void>(report);
    for (const vetra::presentation::PanelLayout& panel : vetra::presentation::panelLayouts()) {
        const vetra::StoredColumnLayout layout =
            vetra::loadColumnLayout(store, std::string("TablesSettings\\") + panel.name,
                                    vetra::legacyColumnOrder(panel.name));
        check(layout.columns.size() <= 1024);
        for (const vetra::ColumnSetting& c : layout.columns)
            check(!c.key.empty());
    }
    // What was read can be written back and read again the same.
    vetra::MemorySettingsStore copy;
    vetra::saveSettings(copy, settings);
    vetra::CalcSettings again;
    vetra::loadSettings(copy, again);
    check(again.addComps.size() == settings.addComps.size());
    check(again.numDevice == settings.numDevice && again.qtyNumAfterDot == settings.qtyNumAfterDot);
    return 0;
}
