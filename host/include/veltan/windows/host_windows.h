// The host's windows and what the plug-ins ask of them: the main window with its menu, the assay
// picker ("Main/OpenAssayIdDlgEx"), the chromatogram file windows ("Main/OpenAssayFile") and the
// message boxes of the host and its plug-ins ("Main/MessageBox" and the window model's sink), all
// shown through one front end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "veltan/host.h"
#include "veltan/windows/assay_file_window.h"
#include "veltan/windows/main_window.h"
#include "vetra/platform/ui/message_box.h"

namespace veltan::windows {

// The host's own menu item that opens a chromatogram file.
inline constexpr const char* kOpenFileMenuPath = "Файл/Открыть хроматограмму...";
// The caption of the message box that says why a file cannot be opened.
inline constexpr const char* kFileErrorCaption = "Хроматограмма";

class HostWindows {
public:
    // Creates the main window and takes over the host's picker, file opening and message boxes.
    explicit HostWindows(Host& host);
    // Gives them back; the plug-ins should be unloaded by then (Host::unloadPlugins).
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    Host& host() { return host_; }
    MainWindow& mainWindow() { return *main_; }

    // Every message box of the host and its plug-ins goes to `sink`, the front end that shows it
    // and returns the operator's answer; an empty sink restores the window model's default.
    void setMessageBoxSink(vetra::ui::MessageBoxSink sink);
    int showMessageBox(const std::string& text, const std::string& caption, unsigned type);

    // Opens a chromatogram file in a window of its own; a file that cannot be read is reported in
    // a message box with its load code and what the code means.
    void openAssayFile(const std::string& path);
    // The picker, owned by the window with handle `owner` (the main window when that names none).
    std::vector<int32_t> pickAssays(int32_t capacity, uintptr_t owner);

    // The chromatogram file windows open now, in the order they were opened.
    std::vector<AssayFileWindow*> fileWindows() const;

private:
    void retire(AssayFileWindow& window);

    Host& host_;
    std::unique_ptr<MainWindow> main_;
    std::vector<std::unique_ptr<AssayFileWindow>> files_;
    vetra::ui::MessageBoxSink sink_;
    vetra::ui::MessageBoxSink previousSink_;
};

}  // namespace veltan::windows
