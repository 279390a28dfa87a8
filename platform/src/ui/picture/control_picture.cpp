/*
 * Paints a Static control over white into a bitmap of its client size, and writes that bitmap as
 * PNG, returning what writePng returns.
 */
#include "vetra/platform/ui/control_picture.h"

namespace vetra::ui {

gfx::Bitmap paintControl(Static& control) {
    const Rect area = control.clientRect();
    gfx::Bitmap bitmap(area.width(), area.height());
    bitmap.dc().fillRect({0, 0, bitmap.width(), bitmap.height()}, gfx::kWhite);
    control.paint(bitmap.dc());
    return bitmap;
}

std::string writeControlPng(Static& control, const std::filesystem::path& file) {
    return paintControl(control).writePng(file);
}

}  // namespace vetra::ui
