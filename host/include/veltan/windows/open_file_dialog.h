// The host's "open a chromatogram file" dialog: the operator types the file's path.
#pragma once

#include <optional>
#include <string>

#include "vetra/platform/ui/dialog.h"

namespace veltan::windows {

class OpenFileDialog : public vetra::ui::Dialog {
public:
    static constexpr int kTemplateId = 9300;
    static constexpr const char* kCaption = "Открыть хроматограмму";
    static constexpr int kPathId = 1001;

    OpenFileDialog();
    // After OK: the path typed, blanks around it left out.
    const std::string& path() const { return path_; }

protected:
    // An empty path is refused: the dialog stays open.
    void onOK() override;

private:
    std::string path_;
};

// Runs the dialog owned by `owner`; the path, or none when cancelled.
std::optional<std::string> askChromatogramFile(vetra::ui::Window* owner);

}  // namespace veltan::windows
