// What a device context draws with: pens for lines and outlines, brushes for areas, fonts for
// text, and how text is placed. The values are those of the Windows graphics interface the
// charts were designed for, so a style number stored or passed as int keeps its meaning.
#pragma once

#include <string>

#include "vetra/platform/gfx/colour.h"

namespace vetra::gfx {

enum class PenStyle : int {
    Solid = 0,
    Dash = 1,        // 18 pixels on, 6 off
    Dot = 2,         // 3 on, 3 off
    DashDot = 3,     // 9 on, 6 off, 3 on, 6 off
    DashDotDot = 4,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    Null = 5,        // draws nothing
};

// Width 0 and 1 give a one-pixel pen, the only width that draws dashes and dots: a wider pen of a
// dashed or dotted style draws solid, with round ends and joins.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Colour colour = kBlack;
};

// A solid brush, or a hollow one that leaves the inside of a shape unpainted.
struct Brush {
    Colour colour = kWhite;
    bool hollow = false;

    static constexpr Brush solid(Colour c) { return {c, false}; }
    static constexpr Brush none() { return {kWhite, true}; }
};

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;
inline constexpr int kDefaultCharSet = 1;

// A font as a Windows program describes it. "Arial" (and any face we do not ship) is drawn with
// Liberation Sans, which has Arial's advance widths and vertical metrics.
struct FontDescription {
    std::string face = "Arial";
    int height = 14;  // cell height in pixels: ascent + descent
    int weight = kFontWeightNormal;
    int charSet = kDefaultCharSet;  // kept for the description; every face used covers Cyrillic
    int escapement = 0;  // direction of the text in tenths of a degree, anticlockwise; 900 reads up
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// Integer pixels, as the Windows text metrics give them.
struct TextMetrics {
    int height = 0;  // cell height
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
};

// Where the reference point of a text output lies on the text's cell, in the text's own direction
// (a text turned by 90 degrees has its "top" on the left).
enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Baseline, Bottom };
struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// An opaque background fills a text's cell with the background colour before the glyphs.
enum class BackgroundMode { Opaque, Transparent };

}  // namespace vetra::gfx
