/*
 * Bitmap owns a cairo 24-bit RGB image surface through Impl, and all drawing goes through the
 * device context that Impl creates on first use. Reads of the pixels (row, pixel, png) flush the
 * surface first, so drawing done through dc() shows up in the data they return. PNG output is
 * gathered into a string by a cairo stream callback, and writePng hands those bytes to an atomic
 * file write. readPng decodes into a temporary surface and paints it onto a new bitmap of the same
 * size.
 */
#include "vetra/platform/gfx/bitmap.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "bitmap_impl.h"
#include "vetra/platform/file_write.h"

namespace vetra::gfx {
namespace {

// cairo calls this once per chunk of encoded output; each chunk is appended to the std::string
// passed as the closure, and success is always reported.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* newSurface(int width, int height) {
    // Sizes below 1 become 1, so a 0 by 0 request gives a 1 by 1 surface, and width() and height()
    // then report 1.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::bad_alloc();
    }
    return surface;
}

}  // namespace

Bitmap::Bitmap(int width, int height) : impl_(std::make_unique<Impl>(newSurface(width, height))) {}
Bitmap::Bitmap(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;

int Bitmap::width() const {
    return cairo_image_surface_get_width(impl_->surface);
}

int Bitmap::height() const {
    return cairo_image_surface_get_height(impl_->surface);
}

const uint32_t* Bitmap::row(int y) const {
    impl_->flush();
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    // Rows are stride bytes apart, which may be more than width * 4; the multiply is done in
    // ptrdiff_t so that a large y times stride cannot overflow int. No bounds check: y must lie in
    // [0, height()).
    return reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

Colour Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return kBlack;
    // An RGB24 pixel is one native 32-bit word with red in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7; the top byte is unused.
    const uint32_t p = row(y)[x];
    return rgb(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
               static_cast<uint8_t>(p));
}

DeviceContext& Bitmap::dc() {
    return impl_->context();
}

std::string Bitmap::png() const {
    impl_->flush();
    std::string bytes;
    cairo_surface_write_to_png_stream(impl_->surface, appendBytes, &bytes);
    return bytes;
}

std::string Bitmap::writePng(const std::filesystem::path& file) const {
    return files::writeAtomically(file, png());
}

std::optional<Bitmap> Bitmap::readPng(const std::filesystem::path& file) {
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(read);
        return std::nullopt;
    }
    // Whatever the file's format, the picture as 24-bit colour (transparency over black).
    Bitmap bitmap(cairo_image_surface_get_width(read), cairo_image_surface_get_height(read));
    cairo_t* cr = cairo_create(bitmap.impl_->surface);
    cairo_set_source_surface(cr, read, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(read);
    return bitmap;
}

}  // namespace vetra::gfx
