/*
 * Implements a small modal dialog with a label, an edit for a chromatogram file path, and OK and
 * Cancel buttons. askChromatogramFile runs it and returns the typed path only when OK ended it;
 * Cancel or any other result gives nullopt.
 */
#include "veltan/windows/open_file_dialog.h"

#include "vetra/platform/ui/message_box.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

constexpr int kLabelId = 1002;

ui::DialogTemplate openTemplate() {
    ui::DialogTemplate t;
    t.id = OpenFileDialog::kTemplateId;
    t.caption = OpenFileDialog::kCaption;
    t.cx = 300;
    t.cy = 60;
    t.controls = {
        {kLabelId, ui::Kind::Static, "Файл хроматограммы:", 7, 9, 80, 10, 0},
        {OpenFileDialog::kPathId, ui::Kind::Edit, "", 90, 7, 203, 14, 0},
        {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 189, 39, 50, 14, 0},
        {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Отмена", 243, 39, 50, 14, 0},
    };
    return t;
}

// Only spaces and tabs count as blanks. For example, "  a.dat\t" becomes "a.dat", and a text made
// only of blanks becomes empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

OpenFileDialog::OpenFileDialog() : Dialog(openTemplate()) {}

// A blank entry shows a warning and returns without endDialog, so the dialog stays open for
// another try.
void OpenFileDialog::onOK() {
    const std::string typed = trimmed(item(kPathId)->text());
    if (typed.empty()) {
        ui::messageBox("Укажите файл хроматограммы.", kCaption, ui::kOk | ui::kIconWarning);
        return;
    }
    // path_ is set before endDialog, so askChromatogramFile can read it after doModal returns
    // kIdOk.
    path_ = typed;
    endDialog(ui::kIdOk);
}

std::optional<std::string> askChromatogramFile(ui::Window* owner) {
    OpenFileDialog dialog;
    if (dialog.doModal(owner) != ui::kIdOk)
        return std::nullopt;
    return dialog.path();
}

}  // namespace veltan::windows
