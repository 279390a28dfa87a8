/*
 * Computes axis numbers without drawing anything. automaticRange widens degenerate data spans, and
 * tickStep picks a rounded step. placeTicks lays out the tick values and may push automatic ends
 * out to them, and the two layout functions measure those ticks' labels through the width
 * callback. fitPlotRect keeps asking for the widest labels of a shrinking rectangle until it stops
 * changing, and pixelOffset maps values to pixels.
 */
#include "vetra/charts/chart_axes.h"

#include <algorithm>
#include <cmath>

#include "vetra/platform/numbers.h"

namespace vetra::charts {
namespace {

// Steps as multiples of a power of ten, by the raw step's mantissa: the first whose threshold
// the mantissa exceeds.
struct StepChoice {
    double above;
    double multiple;
};
// Ordered by falling threshold, so the first match is the largest multiple that fits; a mantissa
// of 1.5 or less matches none and the step is the power itself.
constexpr StepChoice kSteps[] = {{7.5, 10}, {3.5, 5}, {2.6, 3}, {2.4, 2.5}, {1.5, 2}};

constexpr double kTickSlack = 0.01;  // of a step: a tick this close beyond an end still counts
constexpr int kLabelPrecision = 10;
constexpr double kPixelLimit = 1e9;
constexpr int kValueSpacingCells = 2;
constexpr int kDateSpacingChars = 6;
constexpr int kDateSpareChars = 3;

int widestLabel(const std::vector<double>& values, const LabelWidth& width) {
    int widest = 0;
    for (double v : values)
        widest = std::max(widest, width(tickLabel(v)));
    return widest;
}

}  // namespace

AxisRange automaticRange(double smallest, double largest, int digits) {
    // Example with digits 3: smallest = largest = 2 gives 1.9995 to 2.0005. For 100 to 100.05, d =
    // 0.10005 is wider than the spread of 0.05, so the range becomes 100.025 ± 0.050025.
    const double unit = std::pow(10.0, digits);
    if (largest == smallest)
        return {smallest - 0.5 / unit, largest + 0.5 / unit};
    const double d = std::max(std::fabs(largest), std::fabs(smallest)) / unit;
    if (largest - smallest < d) {
        const double centre = (smallest + largest) / 2;
        return {centre - d / 2, centre + d / 2};
    }
    return {smallest, largest};
}

std::optional<double> tickStep(double min, double max, int pixels, int spacing) {
    if (pixels <= 0)
        return std::nullopt;
    // Example: 0 to 100 over 400 pixels with spacing 24 gives raw 6, mantissa 6 and step 5, and
    // raw 0.27 gives mantissa 2.7 and step 0.3. A zero, negative, NaN or infinite raw step gives
    // none.
    const double raw = (max - min) * spacing / pixels;
    if (!(raw > 0) || !std::isfinite(raw))
        return std::nullopt;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    for (const StepChoice& choice : kSteps) {
        if (mantissa > choice.above)
            return power * choice.multiple;
    }
    return power;
}

AxisTicks placeTicks(AxisRange range, bool automatic, int pixels, int spacing) {
    AxisTicks ticks;
    ticks.range = range;
    const std::optional<double> step = tickStep(range.min, range.max, pixels, spacing);
    if (!step)
        return ticks;
    const double s = *step;
    ticks.step = s;
    // Example with step 2 and range 0.3 to 9.7: an automatic axis gets ticks 0 to 10 and its range
    // widened to them. Otherwise the ticks run from 2 to 8, with the slack letting a tick up to 1
    // % of a step beyond an end still count.
    const double below = std::floor(range.min / s) * s;
    if (automatic && range.min - below < s / 2) {
        ticks.first = below;
        ticks.range.min = below;
    } else {
        ticks.first = std::ceil(range.min / s - kTickSlack) * s;
    }
    const double above = std::ceil(range.max / s) * s;
    if (automatic && above - range.max < s / 2) {
        ticks.last = above;
        ticks.range.max = above;
    } else {
        ticks.last = std::floor(range.max / s + kTickSlack) * s;
    }
    // Rounding each value to a thousandth of the step's power of ten.
    const double eps = std::pow(10.0, std::floor(std::log10(s)) - 3);
    // The bound of half a step past last keeps the last tick even when the rounded sums land
    // slightly above it.
    for (double v = ticks.first; v < ticks.last + s / 2;) {
        ticks.values.push_back(v);
        const double next = std::ceil((v + s) / eps - 0.5) * eps;
        if (!(next > v))
            break;  // the step is lost in the value's precision
        v = next;
    }
    return ticks;
}

std::string tickLabel(double value) {
    // Adding zero turns a negative zero into zero.
    return number::formatGeneral(value + 0.0, kLabelPrecision);
}

AxisLayout layoutValueAxis(AxisRange range, bool automatic, int pixels, int cellHeight,
                           const LabelWidth& width) {
    AxisLayout layout;
    layout.spacing = kValueSpacingCells * cellHeight;
    layout.ticks = placeTicks(range, automatic, pixels, layout.spacing);
    layout.widestLabel = widestLabel(layout.ticks.values, width);
    return layout;
}

AxisLayout layoutDateAxis(AxisRange range, bool automatic, int pixels, int averageCharWidth,
                          const LabelWidth& width) {
    // At least 1, so the spacing always grows and the loop ends once the spacing reaches the
    // pixels.
    const int character = std::max(averageCharWidth, 1);
    AxisLayout layout;
    layout.spacing = kDateSpacingChars * character;
    for (;;) {
        layout.ticks = placeTicks(range, automatic, pixels, layout.spacing);
        layout.widestLabel = widestLabel(layout.ticks.values, width);
        const double extent = layout.ticks.range.max - layout.ticks.range.min;
        // Pixels between two ticks. Example: 400 pixels, extent 10 and step 2 give 80. A widest
        // label of 60 plus 3 × 8 spare is 84, so the spacing grows by 8 and the ticks are placed
        // again.
        const double distance = extent > 0 ? pixels * layout.ticks.step / extent : 0;
        if (layout.spacing >= pixels ||
            layout.widestLabel + kDateSpareChars * character <= distance)
            return layout;
        layout.spacing += character;
    }
}

std::optional<int> pixelOffset(double value, double min, double max, int pixels) {
    // Written as a negation so that a NaN bound is not taken for an empty range. Example: 0 to 10
    // over 101 pixels maps 5 to ceil(49.5) = 50.
    if (!(max != min))
        return std::nullopt;
    double offset = std::ceil((value - min) / (max - min) * (pixels - 1) - 0.5);
    // A NaN offset, from an infinite or NaN value, maps to the low limit. Clamping before the cast
    // keeps the int conversion in range.
    if (std::isnan(offset))
        offset = -kPixelLimit;
    return static_cast<int>(std::clamp(offset, -kPixelLimit, kPixelLimit));
}

gfx::Rect fitPlotRect(const gfx::Rect& work, int labelGap, int tickOut,
                      const WidestLabels& widest) {
    gfx::Rect plot = work;
    for (;;) {
        if (plot.empty())
            return {};
        const auto [dateWidest, valueWidest] = widest(plot);
        gfx::Rect candidate = work;
        candidate.left = work.left + std::max(valueWidest, dateWidest / 2 - labelGap - tickOut);
        candidate.right = work.right - dateWidest / 2 - 1;
        // Intersecting with the previous rectangle means it can only shrink, so the loop ends. The
        // widths of the last callback belong to the returned rectangle, because it returns without
        // calling the callback again.
        candidate = gfx::intersect(candidate, plot);
        if (candidate == plot)
            return plot;
        plot = candidate;
    }
}

}  // namespace vetra::charts
