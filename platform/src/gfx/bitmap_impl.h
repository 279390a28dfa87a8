// What a bitmap holds: the cairo image surface and the context drawing into it.
#pragma once

#include <cairo.h>

#include <memory>

#include "cairo_device_context.h"
#include "vetra/platform/gfx/bitmap.h"

namespace vetra::gfx {

struct Bitmap::Impl {
    explicit Impl(cairo_surface_t* s) : surface(s) {}
    ~Impl() {
        dc.reset();
        cairo_surface_destroy(surface);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The context is made on first use, so that a bitmap only read or copied has none.
    CairoDeviceContext& context() {
        if (!dc)
            dc = std::make_unique<CairoDeviceContext>(surface);
        return *dc;
    }
    // Makes the drawing so far visible in the pixel data.
    void flush() const { cairo_surface_flush(surface); }

    cairo_surface_t* surface;
    std::unique_ptr<CairoDeviceContext> dc;
};

}  // namespace vetra::gfx
