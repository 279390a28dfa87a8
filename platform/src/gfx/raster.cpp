#include "raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace vetra::gfx::raster {
namespace {

// On and off runs in pixels of the cosmetic pen styles.
constexpr std::array<int, 1> kSolid{1};
constexpr std::array<int, 2> kDash{18, 6};
constexpr std::array<int, 2> kDot{3, 3};
constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

std::span<const int> runsOf(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return kDash;
        case PenStyle::Dot:
            return kDot;
        case PenStyle::DashDot:
            return kDashDot;
        case PenStyle::DashDotDot:
            return kDashDotDot;
        case PenStyle::Solid:
        case PenStyle::Null:
            break;
    }
    return kSolid;
}

}  // namespace

PenPattern::PenPattern(PenStyle style) : runs_(runsOf(style)) {
    restart();
}

void PenPattern::restart() {
    run_ = 0;
    left_ = runs_[0];
}

bool PenPattern::next() {
    if (runs_.size() == 1)
        return true;
    const bool on = run_ % 2 == 0;
    if (--left_ == 0) {
        run_ = (run_ + 1) % static_cast<int>(runs_.size());
        left_ = runs_[run_];
    }
    return on;
}

void appendLine(Point a, Point b, PenPattern& pattern, std::vector<Rect>& out) {
    const int64_t dx = std::llabs(int64_t{b.x} - a.x);
    const int64_t dy = std::llabs(int64_t{b.y} - a.y);
    const int sx = b.x >= a.x ? 1 : -1;
    const int sy = b.y >= a.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int64_t steps = xMajor ? dx : dy;
    const int64_t minor = xMajor ? dy : dx;
    // The run being collected: pixels from (runX, runY) on along the major axis.
    bool open = false;
    int runX = 0, runY = 0, runLength = 0;
    int lastMinor = 0;
    auto close = [&] {
        if (!open)
            return;
        if (xMajor) {
            const int left = sx > 0 ? runX : runX - runLength + 1;
            out.push_back({left, runY, left + runLength, runY + 1});
        } else {
            const int top = sy > 0 ? runY : runY - runLength + 1;
            out.push_back({runX, top, runX + 1, top + runLength});
        }
        open = false;
    };
    for (int64_t i = 0; i < steps; ++i) {
        // The minor coordinate rounded to the nearest pixel, halves away from the start.
        const int offset = static_cast<int>((2 * i * minor + steps) / (2 * steps));
        const int x = xMajor ? a.x + static_cast<int>(i) * sx : a.x + offset * sx;
        const int y = xMajor ? a.y + offset * sy : a.y + static_cast<int>(i) * sy;
        const bool on = pattern.next();
        if (!on || offset != lastMinor)
            close();
        lastMinor = offset;
        if (!on)
            continue;
        if (!open) {
            open = true;
            runX = x;
            runY = y;
            runLength = 0;
        }
        ++runLength;
    }
    close();
}

std::vector<Point> ellipseOutline(const Rect& bounds) {
    std::vector<Point> pixels;
    if (bounds.empty())
        return pixels;
    // The midpoint ellipse in a rectangle of whole pixels (A. Zingl, "A Rasterizing Algorithm for
    // Drawing Curves", 2012), for the inclusive corners below; it gives even sizes a two-pixel
    // flat top and bottom as Windows draws them.
    int64_t x0 = bounds.left, y0 = bounds.top;
    int64_t x1 = bounds.right - 1, y1 = bounds.bottom - 1;
    int64_t a = x1 - x0, b = y1 - y0, b1 = b & 1;
    int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    int64_t err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    auto put = [&](int64_t x, int64_t y) {
        pixels.push_back({static_cast<int>(x), static_cast<int>(y)});
    };
    do {
        put(x1, y0);
        put(x0, y0);
        put(x0, y1);
        put(x1, y1);
        const int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 < b) {  // the tips of a very flat ellipse
        put(x0 - 1, y0);
        put(x1 + 1, y0++);
        put(x0 - 1, y1);
        put(x1 + 1, y1--);
    }
    std::sort(pixels.begin(), pixels.end(),
              [](Point p, Point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

}  // namespace vetra::gfx::raster
