// Points and rectangles in pixels (those of the drawing surfaces: a window's rectangle is what
// its painting covers), and the dialog units of templates.
#pragma once

#include "vetra/platform/gfx/geometry.h"

namespace vetra::ui {

using Point = gfx::Point;
using Rect = gfx::Rect;

// Dialog units of the templates' font "MS Shell Dlg" 8 at 96 dpi: its average character is 6 x 13
// pixels, one horizontal unit is a quarter of the width, one vertical unit an eighth of the height.
inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;

constexpr int dialogUnitsToPixelsX(int units) {
    return units * kBaseUnitX / 4;
}
constexpr int dialogUnitsToPixelsY(int units) {
    return units * kBaseUnitY / 8;
}

// A template rectangle (x, y, width, height in dialog units) in pixels.
constexpr Rect dialogRect(int x, int y, int cx, int cy) {
    return {dialogUnitsToPixelsX(x), dialogUnitsToPixelsY(y), dialogUnitsToPixelsX(x + cx),
            dialogUnitsToPixelsY(y + cy)};
}

}  // namespace vetra::ui
