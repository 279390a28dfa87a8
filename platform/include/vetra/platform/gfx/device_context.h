// A device context: the drawing operations of the Windows graphics interface that the plug-in's
// charts use, with their pixel rules. The window model knows only this interface; the drawing
// library implements it over cairo for bitmaps (bitmap.h), and a screen front end may implement it
// over its own toolkit.
//
// Pixel rules, as on Windows:
// - lines: lineTo draws from the current position up to the end point, without the end point's
//   pixel, and makes the end point the current position; one-pixel pens draw one pixel per step
//   along the longer axis (no antialiasing), wider pens draw with round ends;
// - ellipses fit the pixels of their bounding rectangle without its right and bottom edge; the
//   outline is drawn with the pen, the inside filled with the brush (nothing for a hollow brush);
// - text is placed by the text alignment and drawn without antialiasing.
#pragma once

#include <span>
#include <string_view>

#include "vetra/platform/gfx/drawing_tools.h"
#include "vetra/platform/gfx/geometry.h"

namespace vetra::gfx {

class Bitmap;

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // The drawing surface's size.
    virtual Size size() const = 0;

    // The tools in force until the next call; a new context has a one-pixel black pen, a white
    // brush, Arial with a 14-pixel cell, black text on an opaque white background, aligned at the
    // text's top left corner.
    virtual void setPen(const Pen& pen) = 0;
    virtual void setBrush(const Brush& brush) = 0;
    virtual void setFont(const FontDescription& font) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setBackgroundColour(Colour colour) = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;
    virtual void setTextAlign(TextAlign align) = 0;

    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    // Lines from point to point, as moveTo the first and lineTo each further one; the current
    // position is neither used nor changed.
    virtual void polyline(std::span<const Point> points) = 0;
    virtual void ellipse(const Rect& bounds) = 0;
    // Fills the rectangle's pixels, without outline.
    virtual void fillRect(const Rect& rect, Colour colour) = 0;

    // The selected font's metrics, and the width and cell height of a UTF-8 text in it, measured
    // along the text whatever its escapement.
    virtual TextMetrics textMetrics() = 0;
    virtual Size textExtent(std::string_view text) = 0;
    // Draws a UTF-8 text with its reference point at p.
    virtual void textOut(Point p, std::string_view text) = 0;

    // Later drawing stays inside the rectangle (and inside earlier clip rectangles) until
    // resetClip.
    virtual void intersectClip(const Rect& rect) = 0;
    virtual void resetClip() = 0;

    // Copies the whole bitmap with its upper left corner at `at`, pixel for pixel (clipped).
    virtual void drawBitmap(const Bitmap& bitmap, Point at) = 0;
};

}  // namespace vetra::gfx
