// A picture of an owner-drawn control as a screen would show it: the control painted through
// its owner into a bitmap of its size, e.g. to look at a chart or to compare it in a test.
#pragma once

#include <filesystem>
#include <string>

#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::ui {

// A bitmap of the control's size, white, painted by the control's owner.
gfx::Bitmap paintControl(Static& control);

// The same picture written as a PNG file; returns what went wrong, empty on success.
std::string writeControlPng(Static& control, const std::filesystem::path& file);

}  // namespace vetra::ui
