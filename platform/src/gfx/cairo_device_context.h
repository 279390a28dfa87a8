// The device context over a cairo image surface, with the pixel rules of device_context.h.
#pragma once

#include <cairo.h>

#include <vector>

#include "raster.h"
#include "vetra/platform/gfx/device_context.h"

namespace vetra::gfx {

class CairoDeviceContext final : public DeviceContext {
public:
    // Draws into `surface`, which must outlive the context.
    explicit CairoDeviceContext(cairo_surface_t* surface);
    ~CairoDeviceContext() override;
    CairoDeviceContext(const CairoDeviceContext&) = delete;
    CairoDeviceContext& operator=(const CairoDeviceContext&) = delete;

    Size size() const override { return size_; }
    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override { brush_ = brush; }
    void setFont(const FontDescription& font) override;
    void setTextColour(Colour colour) override { textColour_ = colour; }
    void setBackgroundColour(Colour colour) override { backgroundColour_ = colour; }
    void setBackgroundMode(BackgroundMode mode) override { backgroundMode_ = mode; }
    void setTextAlign(TextAlign align) override { textAlign_ = align; }

    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void polyline(std::span<const Point> points) override;
    void ellipse(const Rect& bounds) override;
    void fillRect(const Rect& rect, Colour colour) override;

    TextMetrics textMetrics() override;
    Size textExtent(std::string_view text) override;
    void textOut(Point p, std::string_view text) override;

    void intersectClip(const Rect& rect) override;
    void resetClip() override;

    void drawBitmap(const Bitmap& bitmap, Point at) override;

private:
    void setSource(Colour colour);
    void fillRects(const std::vector<Rect>& rects, Colour colour);
    // Draws the path of whole-pixel points with the selected pen: one-pixel pens pixel by pixel,
    // wider ones as a cairo stroke.
    void strokePath(std::span<const Point> points);
    void selectFont();

    cairo_t* cr_;
    Size size_;
    Pen pen_;
    raster::PenPattern pattern_;
    Brush brush_;
    FontDescription font_;
    bool fontSelected_ = false;
    TextMetrics metrics_;
    Colour textColour_ = kBlack;
    Colour backgroundColour_ = kWhite;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    TextAlign textAlign_;
    Point current_;
    std::vector<Rect> spans_;  // reused between lines
};

}  // namespace vetra::gfx
