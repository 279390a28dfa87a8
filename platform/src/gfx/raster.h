// The pixels of one-pixel lines and ellipse outlines, computed in integers so that they are the
// same on every machine, whatever the rasteriser behind the drawing surface does with edges.
#pragma once

#include <span>
#include <vector>

#include "vetra/platform/gfx/drawing_tools.h"
#include "vetra/platform/gfx/geometry.h"

namespace vetra::gfx::raster {

// Where a dashed or dotted pen is in its pattern of on and off runs; it goes on from one line to
// the next of the same path.
class PenPattern {
public:
    explicit PenPattern(PenStyle style = PenStyle::Solid);
    // Starts the pattern again, at its first on run.
    void restart();
    // Whether the next pixel is painted; moves on by one pixel.
    bool next();

private:
    std::span<const int> runs_;
    int run_ = 0;
    int left_ = 0;
};

// The pixels of a one-pixel line from a to b without b itself, one per step along the longer axis,
// as rectangles of neighbouring pixels (runs along the longer axis), in drawing order.
void appendLine(Point a, Point b, PenPattern& pattern, std::vector<Rect>& out);

// The outline of the ellipse that fits the pixels of `bounds` (right and bottom edges outside),
// each pixel once, in no particular order. Nothing for an empty rectangle.
std::vector<Point> ellipseOutline(const Rect& bounds);

}  // namespace vetra::gfx::raster
