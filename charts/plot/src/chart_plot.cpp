/*
 * Paint draws into an off-screen bitmap: the titles first, then Layout. Layout reserves room for
 * titles, ticks and labels and takes each axis's range, either the given one or one from the
 * finite data values. It then lets fitPlotRect and the axis layouts settle the plot rectangle,
 * ranges, steps and ticks in the members. DrawPlot uses those members through XToPixel and
 * YToPixel to draw the grid, the series, the frame and the value ticks with labels, and the bitmap
 * is copied in one call. The conversions mean something only after a layout, and PixelToX keeps
 * using the last one between paints.
 */
#include "vetra/charts/chart_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/text.h"

namespace vetra::charts {
namespace {

constexpr std::size_t kTitleLimit = 255;  // UTF-16 units, as the title buffer holds them
constexpr int kUpwards = 900;             // escapement of a text read from bottom to top

std::string limitedTitle(const std::string& title) {
    std::u16string wide = text::toUtf16(title);
    // Titles within the limit are returned unchanged; longer ones are cut to 255 UTF-16 units and
    // converted back.
    if (wide.size() <= kTitleLimit)
        return title;
    wide.resize(kTitleLimit);
    return text::toUtf8(wide);
}

// The pixels of P as the series see them: from left to right - 1 and top to bottom - 1.
struct Edges {
    int left, top, right, bottom;
    bool holds(gfx::Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// Where the segment from `inside` towards `outside` crosses the edges.
gfx::Point cutAtEdge(gfx::Point inside, gfx::Point outside, const Edges& e) {
    // Inside lies within the edges, so any edge that outside crosses has a nonzero difference on
    // that axis and no division is by zero. Example: inside (10, 10), outside (30, 10) and right
    // edge 19 give t = 0.45 and the point (19, 10).
    const double dx = static_cast<double>(outside.x) - inside.x;
    const double dy = static_cast<double>(outside.y) - inside.y;
    double t = 1.0;
    if (outside.x < e.left)
        t = std::min(t, (e.left - inside.x) / dx);
    if (outside.x > e.right)
        t = std::min(t, (e.right - inside.x) / dx);
    if (outside.y < e.top)
        t = std::min(t, (e.top - inside.y) / dy);
    if (outside.y > e.bottom)
        t = std::min(t, (e.bottom - inside.y) / dy);
    const int x = static_cast<int>(std::lround(inside.x + t * dx));
    const int y = static_cast<int>(std::lround(inside.y + t * dy));
    // Clamping keeps the rounded point on the edges.
    return {std::clamp(x, e.left, e.right), std::clamp(y, e.top, e.bottom)};
}

// The extremes of the finite values of one coordinate of all series; none without values.
template <typename Pick>
std::optional<std::pair<double, double>> extremes(const std::vector<ChartSeries>& all, Pick pick) {
    // Starting from +inf and -inf, smallest stays above largest exactly when no finite value was
    // seen.
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -smallest;
    for (const ChartSeries& s : all) {
        const double* values = pick(s);
        if (values == nullptr)
            continue;
        for (int i = 0; i < s.count; ++i) {
            if (!std::isfinite(values[i]))
                continue;
            smallest = std::min(smallest, values[i]);
            largest = std::max(largest, values[i]);
        }
    }
    if (smallest > largest)
        return std::nullopt;
    return std::pair{smallest, largest};
}

AxisRange rangeForPaint(bool automatic, double givenMin, double givenMax,
                        const std::optional<std::pair<double, double>>& data, int digits) {
    if (!automatic)
        return {givenMin, givenMax};
    // Without data the range is centred on 0: with 3 digits it runs from -0.0005 to 0.0005.
    const auto [smallest, largest] = data.value_or(std::pair{0.0, 0.0});
    return automaticRange(smallest, largest, digits);
}

gfx::PenStyle penStyleOf(int style) {
    // Any int outside the pen-style range falls back to a solid pen.
    if (style < static_cast<int>(gfx::PenStyle::Solid) ||
        style > static_cast<int>(gfx::PenStyle::Null))
        return gfx::PenStyle::Solid;
    return static_cast<gfx::PenStyle>(style);
}

}  // namespace

ChartPlot::ChartPlot() {
    // The title font starts as a copy of the label font.
    titleFont = labelFont;
}

int ChartPlot::AddSeries() {
    series.emplace_back();
    return static_cast<int>(series.size()) - 1;
}

void ChartPlot::ClearSeries() {
    series.clear();
}

void ChartPlot::SetXRange(double min, double max) {
    // The negated test also makes a NaN end automatic; an automatic axis leaves the given values
    // untouched.
    autoX = !(min < max);
    if (!autoX) {
        xGivenMin = min;
        xGivenMax = max;
    }
}

void ChartPlot::SetYRange(double min, double max) {
    autoY = !(min < max);
    if (!autoY) {
        yGivenMin = min;
        yGivenMax = max;
    }
}

int ChartPlot::XToPixel(double x) const {
    const std::optional<int> offset = pixelOffset(x, xMin, xMax, plotRect.width());
    // Returns 0 when xMin equals xMax.
    return offset ? plotRect.left + *offset : 0;
}

int ChartPlot::YToPixel(double y) const {
    const std::optional<int> offset = pixelOffset(y, yMin, yMax, plotRect.height());
    // Pixel rows grow downwards, so yMin lands on the bottom row, bottom - 1.
    return offset ? plotRect.bottom - 1 - *offset : 0;
}

double ChartPlot::PixelToX(int px) const {
    const int span = plotRect.width() - 1;
    if (span <= 0)
        return xMin;
    // The inverse of XToPixel up to its rounding; with a plot one pixel wide or less it returns
    // xMin.
    return (px - plotRect.left) * (xMax - xMin) / span + xMin;
}

AxisRange ChartPlot::xRangeForPaint() const {
    return rangeForPaint(autoX, xGivenMin, xGivenMax,
                         extremes(series, [](const ChartSeries& s) { return s.x; }), xDigits);
}

AxisRange ChartPlot::yRangeForPaint() const {
    return rangeForPaint(autoY, yGivenMin, yGivenMax,
                         extremes(series, [](const ChartSeries& s) { return s.y; }), yDigits);
}

bool ChartPlot::Layout(gfx::DeviceContext& dc, gfx::Size size) {
    gfx::Rect work{0, 0, size.width, size.height};
    work.bottom -= edgeGap;
    work.left += edgeGap;

    // Room for the titles: their cell heights (a turned title is measured along its text).
    dc.setFont(titleFont);
    const std::string xText = limitedTitle(xTitle);
    const std::string yText = limitedTitle(yTitle);
    const int xTitleHeight = xText.empty() ? 0 : dc.textExtent(xText).height;
    const int yTitleHeight = yText.empty() ? 0 : dc.textExtent(yText).height;
    work.bottom -= titleGap + xTitleHeight;
    work.left += titleGap + yTitleHeight;

    // Room for the ticks and labels.
    dc.setFont(labelFont);
    const gfx::TextMetrics label = dc.textMetrics();
    tickIn = std::max(1, label.height / 3);
    tickOut = std::max(1, label.height / 6);
    labelGap = std::max(1, label.height / 5);
    const bool rightTicks = (gridFlags & kGridRightTicks) != 0;
    const int closing = (gridFlags & (kGridRightTicks | kGridClosedFrame)) != 0 ? 1 : 0;
    const int g = closing + (rightTicks ? tickOut : 0);
    // Value labels sit on their baseline at the tick, so the top needs at least the font ascent
    // for the topmost label.
    work.top += std::max(g, label.ascent);
    work.left += labelGap + tickOut + 1;
    work.right -= g;
    // Leaves room at the bottom for one line of date labels below the outward ticks.
    work.bottom -= labelGap + tickOut + label.height + 1;

    const AxisRange xRange = xRangeForPaint();
    const AxisRange yRange = yRangeForPaint();
    // Provisional: they stay in force only when no plot rectangle fits.
    xMin = xRange.min;
    xMax = xRange.max;
    yMin = yRange.min;
    yMax = yRange.max;
    const LabelWidth width = [&dc](const std::string& t) { return dc.textExtent(t).width; };
    AxisLayout xLayout, yLayout;
    // Each round lays out both axes for the rectangle under test, measuring labels with the label
    // font selected above.
    plotRect = fitPlotRect(work, labelGap, tickOut, [&](const gfx::Rect& plot) {
        xLayout = layoutDateAxis(xRange, autoX, plot.width(), label.averageCharWidth, width);
        yLayout = layoutValueAxis(yRange, autoY, plot.height(), label.height, width);
        return std::pair{xLayout.widestLabel, yLayout.widestLabel};
    });
    if (plotRect.empty())
        return false;
    // The last round of the loop was for the final rectangle.
    xMin = xLayout.ticks.range.min;
    xMax = xLayout.ticks.range.max;
    yMin = yLayout.ticks.range.min;
    yMax = yLayout.ticks.range.max;
    xStep = xLayout.ticks.step;
    yStep = yLayout.ticks.step;
    xFirstTick = xLayout.ticks.first;
    xLastTick = xLayout.ticks.last;
    yFirstTick = yLayout.ticks.first;
    yLastTick = yLayout.ticks.last;
    xTicks = std::move(xLayout.ticks.values);
    yTicks = std::move(yLayout.ticks.values);
    return true;
}

void ChartPlot::Paint(gfx::DeviceContext& dc, const gfx::Rect& rect) {
    if (rect.empty())
        return;
    const gfx::Size size{rect.width(), rect.height()};
    gfx::Bitmap bitmap(size.width, size.height);
    gfx::DeviceContext& off = bitmap.dc();
    off.fillRect({0, 0, size.width, size.height}, background);
    DrawTitles(off, size);
    // On failure nothing is copied, so the target keeps its previous contents, titles included.
    if (!Layout(off, size))
        return;
    DrawPlot(off);
    dc.drawBitmap(bitmap, {rect.left, rect.top});
}

void ChartPlot::DrawTitles(gfx::DeviceContext& dc, gfx::Size size) {
    gfx::Rect work{0, 0, size.width, size.height};
    work.bottom -= edgeGap;
    work.left += edgeGap;
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextColour(titleColour);
    const std::string xText = limitedTitle(xTitle);
    if (!xText.empty()) {
        dc.setFont(titleFont);
        dc.setTextAlign({gfx::HorizontalAlign::Right, gfx::VerticalAlign::Bottom});
        // The x title ends at the right of the bottom strip, on the work area's bottom line.
        dc.textOut({work.right - edgeGap - 1, work.bottom}, xText);
    }
    const std::string yText = limitedTitle(yTitle);
    if (!yText.empty()) {
        gfx::FontDescription upwards = titleFont;
        upwards.escapement = kUpwards;
        dc.setFont(upwards);
        dc.setTextAlign({gfx::HorizontalAlign::Right, gfx::VerticalAlign::Top});
        dc.textOut({work.left, work.top + edgeGap + 1}, yText);
    }
}

void ChartPlot::DrawPlot(gfx::DeviceContext& dc) {
    const gfx::Rect& p = plotRect;
    const bool rightTicks = (gridFlags & kGridRightTicks) != 0;
    // The grid comes first so that the series, frame and ticks are drawn over it.
    dc.fillRect(p, plotBackground);

    dc.setPen({gfx::PenStyle::Solid, 0, gridColour});
    if ((gridFlags & kGridVertical) != 0) {
        // Vertical grid lines stop tickIn short of the bottom, and they start tickIn below the top
        // when right ticks are on.
        const int top = rightTicks ? p.top + tickIn : p.top;
        for (double x : xTicks) {
            const int px = XToPixel(x);
            dc.moveTo({px, top});
            dc.lineTo({px, p.bottom - tickIn});
        }
    }
    if ((gridFlags & kGridHorizontal) != 0) {
        const int right = rightTicks ? p.right - tickIn - 1 : p.right - 1;
        for (double y : yTicks) {
            const int py = YToPixel(y);
            dc.moveTo({right, py});
            dc.lineTo({p.left + tickIn - 1, py});
        }
    }

    // With no brush, the circle markers are drawn as outlines.
    dc.setBrush(gfx::Brush::none());
    for (const ChartSeries& s : series)
        DrawSeries(dc, s);

    dc.setPen({gfx::PenStyle::Solid, 0, axisColour});
    // The frame runs one pixel left of and above the plot rectangle, and along its right and
    // bottom, which are exclusive edges and so already outside it.
    dc.moveTo({p.left - 1, p.top - 1});
    dc.lineTo({p.left - 1, p.bottom});
    dc.lineTo({p.right, p.bottom});
    if ((gridFlags & (kGridRightTicks | kGridClosedFrame)) != 0) {
        dc.lineTo({p.right, p.top - 1});
        dc.lineTo({p.left - 1, p.top - 1});
    }

    dc.setFont(labelFont);
    dc.setTextColour(axisColour);
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextAlign({gfx::HorizontalAlign::Right, gfx::VerticalAlign::Baseline});
    for (double y : yTicks) {
        const int py = YToPixel(y);
        dc.moveTo({p.left - 1 + tickIn, py});
        dc.lineTo({p.left - tickOut - 2, py});
        if (rightTicks) {
            dc.moveTo({p.right + tickOut, py});
            dc.lineTo({p.right - tickIn - 1, py});
        }
        // Labels are right-aligned one labelGap left of the outward tick, with their baseline on
        // the tick.
        dc.textOut({p.left - tickOut - labelGap - 1, py}, tickLabel(y));
    }
}

void ChartPlot::DrawSeries(gfx::DeviceContext& dc, const ChartSeries& s) {
    if (s.count <= 0 || s.x == nullptr || s.y == nullptr)
        return;
    dc.setPen({penStyleOf(s.penStyle), s.penWidth, s.colour});
    auto pixelOf = [&](int i) { return gfx::Point{XToPixel(s.x[i]), YToPixel(s.y[i])}; };

    if (s.marker == kMarkerCircle) {
        for (int i = 0; i < s.count; ++i) {
            const gfx::Point c = pixelOf(i);
            // A marker is drawn only when its centre is inside. The ellipse's right and bottom are
            // exclusive, hence the + 1 for a symmetric circle.
            if (plotRect.contains(c))
                dc.ellipse({c.x - s.markerSize, c.y - s.markerSize, c.x + s.markerSize + 1,
                            c.y + s.markerSize + 1});
        }
    }

    if (s.count < 2 || s.connect != 1)
        return;
    // Inclusive edges, one less than the rectangle's exclusive right and bottom.
    const Edges edges{plotRect.left, plotRect.top, plotRect.right - 1, plotRect.bottom - 1};
    gfx::Point previous = pixelOf(0);
    // Where the pen stands; a segment that starts elsewhere moves it first, so that a dashed
    // pen's pattern runs on along a connected line.
    std::optional<gfx::Point> pen;
    for (int i = 1; i < s.count; ++i) {
        const gfx::Point current = pixelOf(i);
        gfx::Point from = previous, to = current;
        const bool fromInside = edges.holds(from);
        const bool toInside = edges.holds(to);
        // Updated before the skips below so that each segment starts from the point before it.
        previous = current;
        // Only segments with at least one end inside are drawn, and their outside end is moved
        // onto the edge.
        if (!fromInside && !toInside)
            continue;
        if (!toInside)
            to = cutAtEdge(from, to, edges);
        else if (!fromInside)
            from = cutAtEdge(to, from, edges);
        if (from == to)
            continue;  // no segment of length zero, also where a cut leaves none
        // An empty optional differs from any point, so the first segment drawn always starts with
        // a move.
        if (pen != from)
            dc.moveTo(from);
        dc.lineTo(to);
        pen = to;
    }
}

}  // namespace vetra::charts
