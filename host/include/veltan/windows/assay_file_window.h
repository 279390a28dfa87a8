// A chromatogram file opened by "Main/OpenAssayFile": a window with the run's passport and the
// file's channels (numbered from 1, as the operator counts them), or, when the file cannot be
// read, a message box with the load code and what it means.
#pragma once

#include <functional>
#include <string>

#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/sources/veltan_file.h"

namespace veltan::windows {

class AssayFileWindow : public vetra::ui::Dialog {
public:
    static constexpr int kTemplateId = 9200;
    static constexpr int kPassportId = 1001;
    static constexpr int kChannelsId = 1002;

    // Shows what `file` holds; `path` is where it was read from. The window is created visible,
    // without a parent, and has a handle.
    AssayFileWindow(const vetra::CVeltanFile4& file, const std::string& path);

    // Called once the operator has closed the window (the window is hidden by then); the owner
    // lets go of it after the current handler.
    std::function<void(AssayFileWindow&)> onClosed;

protected:
    void onOK() override { onCancel(); }
    void onCancel() override;

private:
    vetra::ui::ListView passport_;
    vetra::ui::ListView channels_;
};

// The caption of the window for a file: "Хроматограмма — <file name>".
std::string assayFileCaption(const std::string& path);

}  // namespace veltan::windows
