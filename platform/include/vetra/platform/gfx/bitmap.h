// An off-screen bitmap of 24-bit colour pixels with the device context that draws into it, and
// its PNG form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "vetra/platform/gfx/colour.h"
#include "vetra/platform/gfx/device_context.h"

namespace vetra::gfx {

class Bitmap {
public:
    // All pixels black, as a new bitmap on Windows. A size below 1 counts as 1 (a surface has at
    // least one pixel).
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    // The pixel's colour; black outside the bitmap.
    Colour pixel(int x, int y) const;
    // One row of pixels, 0x00RRGGBB each, with all drawing so far in it.
    const uint32_t* row(int y) const;

    // The context that draws into this bitmap; it lives as long as the bitmap.
    DeviceContext& dc();

    // The PNG file's bytes (8-bit RGB).
    std::string png() const;
    // Writes the PNG through a temporary file renamed into place; returns what went wrong, empty
    // on success.
    std::string writePng(const std::filesystem::path& file) const;
    // A PNG file's picture; none when the file cannot be read as a PNG.
    static std::optional<Bitmap> readPng(const std::filesystem::path& file);

private:
    friend class CairoDeviceContext;  // copies the surface
    struct Impl;
    explicit Bitmap(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vetra::gfx
