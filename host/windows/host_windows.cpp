#include "veltan/windows/host_windows.h"

#include <algorithm>
#include <iostream>

#include "veltan/windows/assay_picker.h"
#include "veltan/windows/open_file_dialog.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/window_handles.h"
#include "vetra/sources/veltan_file.h"

namespace veltan::windows {

namespace ui = vetra::ui;

namespace {

constexpr const char* kReportWrittenText = "Отчет сохранен в файл\n";
constexpr const char* kReportWrittenCaption = "Отчет";

template <class F>
void guarded(const char* caption, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        ui::messageBox(e.what(), caption, ui::kOk | ui::kIconError);
    } catch (...) {
        ui::messageBox("Действие завершилось ошибкой.", caption, ui::kOk | ui::kIconError);
    }
}

}  // namespace

HostWindows::HostWindows(Host& host) : host_(host), main_(std::make_unique<MainWindow>(host)) {
    main_->addHostItem(kOpenFileMenuPath, [this] {
        if (const auto path = askChromatogramFile(main_.get()))
            openAssayFile(*path);
    });
    // What the plug-ins ask for: whatever fails on the way is the operator's to see, and never
    // reaches the plug-in that asked.
    host_.assayPicker = [this](int32_t capacity, uintptr_t owner) {
        std::vector<int32_t> chosen;
        guarded(AssayPicker::kCaption, [&] { chosen = pickAssays(capacity, owner); });
        return chosen;
    };
    host_.openAssayFile = [this](const std::string& path) {
        guarded(kFileErrorCaption, [&] { openAssayFile(path); });
    };
    host_.messageBox = [this](const std::string& text, const std::string& caption, uint32_t type) {
        return showMessageBox(text, caption, type);
    };
    // The operator learns where the report went.
    host_.reportWritten = [this](const std::filesystem::path& file) {
        showMessageBox(std::string(kReportWrittenText) + file.string(), kReportWrittenCaption,
                       ui::kOk | ui::kIconInformation);
    };
    // The host's own message boxes; a plug-in that puts its own sink in passes them back through
    // "Main/MessageBox", which ends in the same place.
    previousSink_ = ui::setMessageBoxSink(
        [this](const std::string& text, const std::string& caption, unsigned type) {
            return showMessageBox(text, caption, type);
        });
}

HostWindows::~HostWindows() {
    ui::setMessageBoxSink(std::move(previousSink_));
    host_.assayPicker = nullptr;
    host_.openAssayFile = nullptr;
    host_.messageBox = nullptr;
    host_.reportWritten = nullptr;
    // Windows retired during the last handler go now, before the ones they belong with.
    ui::pumpMessages();
}

void HostWindows::setMessageBoxSink(ui::MessageBoxSink sink) {
    sink_ = std::move(sink);
}

int HostWindows::showMessageBox(const std::string& text, const std::string& caption,
                                unsigned type) {
    if (sink_)
        return sink_(text, caption, type);
    // No front end: as the window model's default, standard error and the first button.
    std::cerr << caption << ": " << text << "\n";
    return (type & 0xF) == ui::kYesNo ? ui::kIdYes : ui::kIdOk;
}

void HostWindows::openAssayFile(const std::string& path) {
    vetra::CVeltanFile4 file;
    const int32_t code = file.LoadFile(path);
    if (code != vetra::kFileOk) {
        ui::messageBox("Файл " + path + " не удалось прочитать: код " + std::to_string(code) +
                           " — " + vetra::CVeltanFile4::describe(code),
                       kFileErrorCaption, ui::kOk | ui::kIconError);
        return;
    }
    auto window = std::make_unique<AssayFileWindow>(file, path);
    window->onClosed = [this](AssayFileWindow& closed) { retire(closed); };
    files_.push_back(std::move(window));
}

std::vector<int32_t> HostWindows::pickAssays(int32_t capacity, uintptr_t owner) {
    ui::Window* ownerWindow = ui::windowFromHandle(owner);
    return windows::pickAssays(host_.database(), capacity, ownerWindow ? ownerWindow : main_.get());
}

std::vector<AssayFileWindow*> HostWindows::fileWindows() const {
    std::vector<AssayFileWindow*> out;
    for (const auto& w : files_)
        out.push_back(w.get());
    return out;
}

void HostWindows::retire(AssayFileWindow& window) {
    const auto it = std::find_if(files_.begin(), files_.end(),
                                 [&](const auto& w) { return w.get() == &window; });
    if (it == files_.end())
        return;
    // Closed from inside its own handler: it goes once that handler has returned.
    ui::deleteLater(std::move(*it));
    files_.erase(it);
}

}  // namespace veltan::windows
