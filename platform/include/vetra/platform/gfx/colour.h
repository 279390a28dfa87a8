// Colours as a screen of 8 bits per channel shows them.
#pragma once

#include <cstdint>

namespace vetra::gfx {

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

constexpr Colour rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return {red, green, blue};
}

inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);

}  // namespace vetra::gfx
