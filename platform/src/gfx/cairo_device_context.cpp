/*
 * CairoDeviceContext implements DeviceContext over a cairo context on an image surface. Pen,
 * brush, font, colours and alignment are only stored by the setters and are applied at draw time,
 * with setSource before each fill or stroke. One-pixel pens and ellipse outlines are computed in
 * integers by the raster helpers and filled as rectangles, while wider pens become cairo strokes.
 * The font is selected lazily: setFont marks it stale, and the next text call loads the face and
 * its metrics. moveTo, lineTo and polyline share current_ and pattern_, so a dash pattern carries
 * on across consecutive lineTo calls.
 */
#include "cairo_device_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "bitmap_impl.h"
#include "font_faces.h"

namespace vetra::gfx {
namespace {

// Divides the 0 to 255 channels down to cairo's 0 to 1 range.
constexpr double kChannel = 255.0;

bool onePixel(const Pen& pen) {
    // A width of 0 or less also counts as one pixel.
    return pen.width <= 1;
}

}  // namespace

CairoDeviceContext::CairoDeviceContext(cairo_surface_t* surface)
    : cr_(cairo_create(surface)),
      size_{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)} {
    // Whole pixels everywhere: no antialiasing of shapes or text. Text advances are hinted
    // metrics, rounded to whole pixels, so the widths a layout measures are the widths drawn;
    // the glyph outlines are not hinted: in monochrome the font's hinting instructions blot the
    // digits at the chart's 12.5-pixel em, while the plain outlines give the one-pixel stems of
    // a screen font.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

CairoDeviceContext::~CairoDeviceContext() {
    cairo_destroy(cr_);
}

void CairoDeviceContext::setSource(Colour colour) {
    cairo_set_source_rgb(cr_, colour.red / kChannel, colour.green / kChannel,
                         colour.blue / kChannel);
}

void CairoDeviceContext::setPen(const Pen& pen) {
    pen_ = pen;
    // A new pen always starts its pattern at the first on run.
    pattern_ = raster::PenPattern(pen.style);
}

void CairoDeviceContext::setFont(const FontDescription& font) {
    font_ = font;
    fontSelected_ = false;
}

void CairoDeviceContext::selectFont() {
    if (fontSelected_)
        return;
    const fonts::Face& face = fonts::faceFor(font_);
    cairo_set_font_face(cr_, face.cairoFace);
    // The cairo size is the em in pixels that gives the requested cell height, and the metrics
    // come from the same face, so measuring and drawing agree.
    cairo_set_font_size(cr_, fonts::emPixels(face, font_.height));
    metrics_ = fonts::metricsOf(face, font_.height);
    fontSelected_ = true;
}

void CairoDeviceContext::fillRects(const std::vector<Rect>& rects, Colour colour) {
    if (rects.empty())
        return;
    // Starting a new path drops any leftover path, so only these rectangles are filled, all in a
    // single fill.
    cairo_new_path(cr_);
    for (const Rect& r : rects)
        cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
    setSource(colour);
    cairo_fill(cr_);
}

void CairoDeviceContext::strokePath(std::span<const Point> points) {
    if (points.size() < 2 || pen_.style == PenStyle::Null)
        return;
    if (onePixel(pen_)) {
        spans_.clear();
        // appendLine leaves out each segment's end point, so a point shared by two segments is
        // painted once and the path's last point is not painted; pattern_ carries on from one
        // segment to the next.
        for (std::size_t i = 1; i < points.size(); ++i)
            raster::appendLine(points[i - 1], points[i], pattern_, spans_);
        fillRects(spans_, pen_.colour);
        return;
    }
    // A line of odd width is centred on the pixels' middles, one of even width on their edges,
    // so that both cover whole pixels.
    const double offset = pen_.width % 2 == 1 ? 0.5 : 0.0;
    cairo_new_path(cr_);
    cairo_move_to(cr_, points[0].x + offset, points[0].y + offset);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x + offset, points[i].y + offset);
    cairo_set_line_width(cr_, pen_.width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    setSource(pen_.colour);
    cairo_stroke(cr_);
}

void CairoDeviceContext::moveTo(Point p) {
    current_ = p;
    pattern_.restart();
}

void CairoDeviceContext::lineTo(Point p) {
    // The end point p is not painted, so a chain of lineTo calls paints each shared pixel once.
    const Point line[2] = {current_, p};
    strokePath(line);
    current_ = p;
}

void CairoDeviceContext::polyline(std::span<const Point> points) {
    pattern_.restart();
    strokePath(points);
}

void CairoDeviceContext::ellipse(const Rect& bounds) {
    if (bounds.empty())
        return;
    // A null pen still takes the integer path, so the brush fill has the same pixel edges as an
    // outlined ellipse.
    if (onePixel(pen_) || pen_.style == PenStyle::Null) {
        const std::vector<Point> outline = raster::ellipseOutline(bounds);
        spans_.clear();
        if (!brush_.hollow) {
            // Inside: between the outermost outline pixels of each row.
            for (std::size_t i = 0; i < outline.size();) {
                std::size_t j = i;
                // The outline is sorted by y and then x, so i and j end up as the first and last
                // pixel of one row.
                while (j + 1 < outline.size() && outline[j + 1].y == outline[i].y)
                    ++j;
                // Outline pixels at x = 3 and x = 8 give the interior [4, 8); rows whose outer
                // pixels touch get no interior.
                if (outline[j].x - outline[i].x > 1)
                    spans_.push_back(
                        {outline[i].x + 1, outline[i].y, outline[j].x, outline[i].y + 1});
                i = j + 1;
            }
            fillRects(spans_, brush_.colour);
            // Cleared so that the outline pass does not repaint the interior in the pen colour.
            spans_.clear();
        }
        if (pen_.style == PenStyle::Null)
            return;
        for (const Point& p : outline)
            spans_.push_back({p.x, p.y, p.x + 1, p.y + 1});
        fillRects(spans_, pen_.colour);
        return;
    }
    // A wide pen is centred on the outline of the one-pixel ellipse of the same bounds.
    const double cx = (bounds.left + bounds.right) / 2.0;
    const double cy = (bounds.top + bounds.bottom) / 2.0;
    // For left 0 and right 10, cx is 5 and rx is 4.5, so the path runs through the centres of
    // pixels 0 and 9, the outermost ones.
    const double rx = std::max(bounds.width() / 2.0 - 0.5, 0.0);
    const double ry = std::max(bounds.height() / 2.0 - 0.5, 0.0);
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    // The floor keeps the matrix invertible when a radius is 0.
    cairo_scale(cr_, std::max(rx, 1e-6), std::max(ry, 1e-6));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring before the stroke keeps the path but undoes the scale, so the line width is not
    // stretched along with the ellipse.
    cairo_restore(cr_);
    if (!brush_.hollow) {
        setSource(brush_.colour);
        // fill_preserve keeps the path for the stroke that follows.
        cairo_fill_preserve(cr_);
    }
    cairo_set_line_width(cr_, pen_.width);
    setSource(pen_.colour);
    cairo_stroke(cr_);
}

void CairoDeviceContext::fillRect(const Rect& rect, Colour colour) {
    if (rect.empty())
        return;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.left, rect.top, rect.width(), rect.height());
    setSource(colour);
    cairo_fill(cr_);
}

TextMetrics CairoDeviceContext::textMetrics() {
    selectFont();
    return metrics_;
}

Size CairoDeviceContext::textExtent(std::string_view text) {
    selectFont();
    if (text.empty())
        return {0, metrics_.height};
    // cairo takes a zero-terminated string, which a string_view need not be.
    const std::string zeroEnded(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, zeroEnded.c_str(), &extents);
    // The width is the advance, not the ink extent, rounded to whole pixels.
    return {static_cast<int>(std::lround(extents.x_advance)), metrics_.height};
}

void CairoDeviceContext::textOut(Point p, std::string_view text) {
    if (text.empty())
        return;
    const Size extent = textExtent(text);
    // The cell's corner relative to the reference point, along the text and across it.
    int x = 0;
    if (textAlign_.horizontal == HorizontalAlign::Right)
        x = -extent.width;
    else if (textAlign_.horizontal == HorizontalAlign::Centre)
        x = -extent.width / 2;
    int top = 0;
    if (textAlign_.vertical == VerticalAlign::Baseline)
        top = -metrics_.ascent;
    else if (textAlign_.vertical == VerticalAlign::Bottom)
        top = -metrics_.height;
    cairo_save(cr_);
    cairo_translate(cr_, p.x, p.y);
    // Escapement is read in tenths of a degree: 900 is a quarter turn, negated so that positive
    // values turn the text anticlockwise on the y-down surface. Whole turns skip the rotation.
    if (font_.escapement % 3600 != 0)
        cairo_rotate(cr_, -font_.escapement / 10.0 * std::numbers::pi / 180.0);
    if (backgroundMode_ == BackgroundMode::Opaque) {
        cairo_new_path(cr_);
        // The background cell is drawn in the rotated space, so it turns with the text.
        cairo_rectangle(cr_, x, top, extent.width, extent.height);
        setSource(backgroundColour_);
        cairo_fill(cr_);
    }
    const std::string zeroEnded(text);
    // cairo places text by its baseline, which lies ascent below the cell's top.
    cairo_move_to(cr_, x, top + metrics_.ascent);
    setSource(textColour_);
    cairo_show_text(cr_, zeroEnded.c_str());
    // show_text leaves a current point; clearing the path keeps it from reaching the next drawing
    // call.
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

void CairoDeviceContext::intersectClip(const Rect& rect) {
    cairo_new_path(cr_);
    // Negative sizes become 0, so an inverted rectangle clips everything away. Each call narrows
    // the current clip until resetClip.
    cairo_rectangle(cr_, rect.left, rect.top, std::max(rect.width(), 0),
                    std::max(rect.height(), 0));
    cairo_clip(cr_);
}

void CairoDeviceContext::resetClip() {
    cairo_reset_clip(cr_);
}

void CairoDeviceContext::drawBitmap(const Bitmap& bitmap, Point at) {
    cairo_surface_t* source = bitmap.impl_->surface;
    cairo_save(cr_);
    // SOURCE copies the bitmap's pixels over the destination instead of blending them, only inside
    // the bitmap's rectangle; the restore brings back the operator and source.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr_, source, at.x, at.y);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, at.x, at.y, bitmap.width(), bitmap.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

}  // namespace vetra::gfx
