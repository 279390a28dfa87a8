// Points and rectangles in pixels, and the dialog units of templates.
#pragma once

namespace vetra::ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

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
