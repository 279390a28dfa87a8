// The assay picker behind "Main/OpenAssayIdDlgEx": a modal dialog listing the assays the host
// offers (id, sample, date, kind, file), of which the operator selects some and confirms. The ids
// come back in list order, never more than the caller can take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "veltan/host_database.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"

namespace veltan::windows {

class AssayPicker : public vetra::ui::Dialog {
public:
    static constexpr int kTemplateId = 9100;
    static constexpr const char* kCaption = "Выбор хроматограмм";
    static constexpr int kListId = 1001;
    static constexpr int kHintId = 1002;

    // `capacity`: the most ids the caller can take (at least 1).
    AssayPicker(std::vector<AssayRow> assays, int32_t capacity);

    // After OK: the ids of the selected rows, in list order.
    const std::vector<int32_t>& chosen() const { return chosen_; }

protected:
    bool onInitDialog() override;
    // Refuses, with a message box, more rows than the caller can take or an id its 32-bit
    // interface cannot carry; the dialog then stays open.
    void onOK() override;

private:
    // Double-clicking a row chooses it alone, as OK would.
    class List : public vetra::ui::ListView {
    protected:
        void onDoubleClick(const vetra::ui::ListHit& hit) override;
    };

    std::vector<AssayRow> assays_;
    int32_t capacity_;
    List list_;
    std::vector<int32_t> chosen_;
};

// Runs the picker over the visible assays of the host database, owned by `owner` (none: the
// dialog stands alone). Without a database the list is empty; a database that cannot be read is
// reported in a message box. Returns the chosen ids; none when cancelled.
std::vector<int32_t> pickAssays(const std::optional<std::string>& database, int32_t capacity,
                                vetra::ui::Window* owner);

}  // namespace veltan::windows
