#include "vetra/ui/column_layout.h"

#include <algorithm>

#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

constexpr std::string_view kCount = "qtyCols";
// No table has more than a few dozen columns; a stored count beyond this is damage, and reading
// that many records would take hours.
constexpr int32_t kMaxRecords = 1024;

std::string field(std::size_t record, const char* name) {
    return std::to_string(record) + "_" + name;
}

// Values of a record that was never written: an index-keyed layout read "0", 20 pixels and
// hidden for them, and keeps doing so.
constexpr int32_t kDefaultIndex = 0;
constexpr int32_t kDefaultWidth = 20;
constexpr int32_t kDefaultVisible = 0;

}  // namespace

StoredColumnLayout loadColumnLayout(SettingsStore& store, std::string_view section,
                                    std::span<const std::string_view> legacyOrder) {
    StoredColumnLayout layout;
    const int32_t count = std::clamp(store.getInt(section, kCount, 0), 0, kMaxRecords);
    for (int32_t i = 0; i < count; ++i) {
        const auto record = static_cast<std::size_t>(i);
        ColumnSetting c;
        c.key = store.getString(section, field(record, "key"), "");
        if (c.key.empty()) {
            // Index-keyed: the column the index had when the layout was written.
            const int32_t index = store.getInt(section, field(record, "id"), kDefaultIndex);
            layout.converted = true;
            if (index < 0 || static_cast<std::size_t>(index) >= legacyOrder.size())
                continue;
            c.key = legacyOrder[static_cast<std::size_t>(index)];
        }
        c.width = store.getInt(section, field(record, "width"), kDefaultWidth);
        c.visible = store.getInt(section, field(record, "visible"), kDefaultVisible) != 0;
        layout.columns.push_back(std::move(c));
    }
    return layout;
}

void saveColumnLayout(SettingsStore& store, std::string_view section,
                      const std::vector<ColumnSetting>& columns) {
    // Replacing the section drops the index-keyed fields of a converted layout with it.
    store.deleteKey(section);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        store.setString(section, field(i, "key"), columns[i].key);
        store.setInt(section, field(i, "width"), columns[i].width);
        store.setInt(section, field(i, "visible"), columns[i].visible ? 1 : 0);
    }
    store.setInt(section, kCount, static_cast<int32_t>(columns.size()));
}

}  // namespace vetra
