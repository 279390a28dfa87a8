/*
 * Builds a modeless window that shows a chromatogram file's passport fields and a per-channel
 * summary in two report-style list views. The dialog is created in the constructor from an in-code
 * template, and both lists are filled at once from the given file. Closing ends the dialog and
 * then tells the owner through onClosed.
 */
#include "veltan/windows/assay_file_window.h"

#include <filesystem>

#include "vetra/platform/numbers.h"
#include "vetra/platform/time_format.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/window_handles.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

// Ten significant digits: every step and start of a chromatogram file, without the binary tail.
std::string number(double value) {
    // Ten significant digits, so for example 0.1 is shown as "0.1" and not with a long binary
    // tail.
    return vetra::number::formatGeneral(value, 10);
}

// Shown in local time as day.month.year hours:minutes:seconds.
std::string dateText(int64_t seconds) {
    return vetra::timefmt::formatLocal(seconds, "%d.%m.%Y %H:%M:%S");
}

const char* yesNo(bool value) {
    return value ? "да" : "нет";
}

// Positions and sizes are in dialog units; the close button uses the cancel id, so Escape and the
// button both reach onCancel.
ui::DialogTemplate fileTemplate(const std::string& path) {
    ui::DialogTemplate t;
    t.id = AssayFileWindow::kTemplateId;
    t.caption = assayFileCaption(path);
    t.cx = 360;
    t.cy = 260;
    t.controls = {
        {AssayFileWindow::kPassportId, ui::Kind::ListView, "", 7, 7, 346, 140, ui::kReportView},
        {AssayFileWindow::kChannelsId, ui::Kind::ListView, "", 7, 152, 346, 80, ui::kReportView},
        {ui::Dialog::kIdCancelButton, ui::Kind::Button, "Закрыть", 303, 239, 50, 14, 0},
    };
    return t;
}

void addRow(ui::ListView& list, const std::string& title, const std::string& value) {
    // Each row is appended at the end, with the title in column 0 and the value in column 1.
    const int row = list.insertItem(list.itemCount(), title);
    list.setItemText(row, 1, value);
}

std::string columnText(const vetra::ColumnInfo& c) {
    return c.name + "; марка " + c.brand + "; длина " + number(c.length) + "; диаметр " +
           number(c.diameter) + "; газ-носитель " + c.carrier + "; фаза " + c.phase;
}

}  // namespace

std::string assayFileCaption(const std::string& path) {
    return "Хроматограмма — " + std::filesystem::path(path).filename().string();
}

AssayFileWindow::AssayFileWindow(const vetra::CVeltanFile4& file, const std::string& path)
    : Dialog(fileTemplate(path)) {
    bindControl(kPassportId, passport_);
    bindControl(kChannelsId, channels_);
    // Created at once without an owner, so the list controls exist before they are filled below.
    create(nullptr);
    ui::windowHandle(*this);

    passport_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    passport_.insertColumn(0, "Поле", ui::kColumnLeft, 160);
    passport_.insertColumn(1, "Значение", ui::kColumnLeft, 360);
    const vetra::FilePassport& p = file.passport;
    addRow(passport_, "Файл", path);
    addRow(passport_, "Версия файла", std::to_string(file.fileVersion));
    addRow(passport_, "Идентификатор", p.assayid);
    addRow(passport_, "Серия", p.series);
    addRow(passport_, "Дата анализа", dateText(p.andate));
    addRow(passport_, "Длительность", number(p.duration));
    addRow(passport_, "Проба", p.sample);
    addRow(passport_, "Метод", p.method);
    addRow(passport_, "Градуировка", yesNo(p.graduation));
    addRow(passport_, "Дата", dateText(p.date));
    addRow(passport_, "Брак", yesNo(p.defect));
    addRow(passport_, "Смесь", p.mixture);
    // Columns and channels as the operator numbers them: from 1.
    for (const vetra::ColumnInfo& c : p.columns)
        addRow(passport_, "Колонка канала " + std::to_string(c.channel + 1), columnText(c));
    for (const vetra::PassportField& f : p.extras)
        addRow(passport_, f.title.empty() ? f.name : f.title, f.value);

    channels_.setExtendedStyle(ui::kFullRowSelect | ui::kGridLines);
    channels_.insertColumn(0, "Канал", ui::kColumnRight, 50);
    channels_.insertColumn(1, "Точек", ui::kColumnRight, 70);
    channels_.insertColumn(2, "Начало", ui::kColumnRight, 80);
    channels_.insertColumn(3, "Шаг", ui::kColumnRight, 80);
    channels_.insertColumn(4, "Пиков", ui::kColumnRight, 60);
    for (const vetra::FileChannel& ch : file.channels) {
        // Channel numbers start at 0 in the file and are shown from 1.
        const int row = channels_.insertItem(channels_.itemCount(), std::to_string(ch.number + 1));
        channels_.setItemText(row, 1, std::to_string(ch.samples.size()));
        channels_.setItemText(row, 2, number(ch.start));
        channels_.setItemText(row, 3, number(ch.step));
        channels_.setItemText(row, 4, std::to_string(ch.peaks.size()));
    }
}

void AssayFileWindow::onCancel() {
    // The dialog is ended before the callback, so onClosed sees a closed window, which it may also
    // destroy.
    endDialog(ui::kIdCancel);
    if (onClosed)
        onClosed(*this);
}

}  // namespace veltan::windows
