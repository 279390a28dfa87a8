// The numbers behind a chart's axes, apart from any drawing: automatic ranges, tick steps and
// tick values with their labels, the mapping between values and pixels, and the loop that fits
// the plot area to the widest labels.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vetra/platform/gfx/geometry.h"

namespace vetra::charts {

struct AxisRange {
    double min = 0;
    double max = 0;
    friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// The range an automatic axis takes for data from `smallest` to `largest`, with `digits`
// significant decimals: equal ends are widened by half a unit of the last digit each way
// (0.5 / 10^digits), and a spread below max(|largest|, |smallest|) / 10^digits is widened to that
// amount around its centre. Larger spreads stay as they are.
AxisRange automaticRange(double smallest, double largest, int digits);

// The tick step for a range drawn over `pixels` pixels with labels at least `spacing` pixels
// apart: the raw step (max - min) x spacing / pixels rounded to 1, 2, 2.5, 3, 5 or 10 times its
// power of ten. None when the range or the pixels are empty.
std::optional<double> tickStep(double min, double max, int pixels, int spacing);

struct AxisTicks {
    AxisRange range;  // in force after the ticks: an automatic axis may reach out to a tick
    double step = 1.0;
    double first = 0;
    double last = 0;
    std::vector<double> values;  // from first to last; none when no step was found
};

// Places the ticks of a range. An automatic axis whose end lies less than half a step inside a
// multiple of the step moves the end out to it; otherwise the first tick is the first multiple
// not below min and the last the last not above max (with 1 % of a step to spare against
// rounding). Each next value is rounded to a thousandth of the step's power of ten, so that
// adding the step again and again leaves no noise in the labels.
AxisTicks placeTicks(AxisRange range, bool automatic, int pixels, int spacing);

// A tick label: the value with ten significant digits ("%.10g"), whatever the process locale;
// zero never shows a minus sign.
std::string tickLabel(double value);

// The width in pixels of a label as the label font draws it.
using LabelWidth = std::function<int(const std::string&)>;

struct AxisLayout {
    AxisTicks ticks;
    int spacing = 0;      // pixels asked for between labels
    int widestLabel = 0;  // pixels
};

// The value axis: labels two cell heights apart, in one round.
AxisLayout layoutValueAxis(AxisRange range, bool automatic, int pixels, int cellHeight,
                           const LabelWidth& width);

// The date axis: labels first six average characters apart, and one average character more
// each round while the spacing is below the pixels and the widest label with three average
// characters to spare does not fit between two ticks. Each round starts from `range` again.
AxisLayout layoutDateAxis(AxisRange range, bool automatic, int pixels, int averageCharWidth,
                          const LabelWidth& width);

// How many pixels from the axis' first pixel a value lies when min to max is drawn over `pixels`
// pixels (the first at min, the last at max): ceil((v - min) / (max - min) x (pixels - 1) - 0.5).
// None for an empty range. Far-off values are held to a billion pixels either way.
std::optional<int> pixelOffset(double value, double min, double max, int pixels);

// The widest label of each axis (date axis, value axis) for a plot rectangle.
using WidestLabels = std::function<std::pair<int, int>(const gfx::Rect& plot)>;

// The plot rectangle inside `work`: starting from `work`, the left edge makes room for the widest
// value label (or half the widest date label beyond the tick and gap) and the right edge for half
// the widest date label, within the previous rectangle, until the rectangle stays the same.
// An empty rectangle when there is no room for a plot.
gfx::Rect fitPlotRect(const gfx::Rect& work, int labelGap, int tickOut, const WidestLabels& widest);

}  // namespace vetra::charts
