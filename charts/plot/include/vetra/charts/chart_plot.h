// An x-y chart of point series in the Windows style: a white plot area with a light grey grid, an
// axis frame, ticks and labels on the value axis, axis titles, and each series as a polyline with
// optional circle markers. It has no window: its owner paints it into a device context, e.g. in
// the painting of an owner-drawn static. Both axes are linear.
#pragma once

#include <string>
#include <vector>

#include "vetra/charts/chart_axes.h"
#include "vetra/platform/gfx/colour.h"
#include "vetra/platform/gfx/device_context.h"
#include "vetra/platform/gfx/drawing_tools.h"
#include "vetra/platform/gfx/geometry.h"

namespace vetra::charts {

// Markers of a series.
inline constexpr int kMarkerNone = 0;
inline constexpr int kMarkerCircle = 1;

// Bits of ChartPlot::gridFlags.
inline constexpr int kGridVertical = 1;     // grid lines at the date ticks
inline constexpr int kGridHorizontal = 2;   // grid lines at the value ticks
inline constexpr int kGridRightTicks = 4;   // value ticks also on the right edge (closes the frame)
inline constexpr int kGridClosedFrame = 8;  // frame on the top and right edges too

// One series of points. The arrays belong to the caller and must stay valid until the chart's
// series are cleared.
struct ChartSeries {
    const double* x = nullptr;
    const double* y = nullptr;
    int count = 0;
    gfx::Colour colour = gfx::kBlack;  // lines and markers
    int penStyle = static_cast<int>(gfx::PenStyle::Solid);
    int penWidth = 0;  // 0: a one-pixel pen
    int marker = kMarkerNone;
    int markerSize = 4;  // circle radius in pixels
    int connect = 1;     // 1: consecutive points are joined by straight lines
};

class ChartPlot {
public:
    ChartPlot();

    // Appends a series with the defaults and returns its index; the caller then fills it in.
    int AddSeries();
    void ClearSeries();
    // A range whose min is not below its max makes the axis automatic (computed from the data);
    // any other is kept and used as given.
    void SetXRange(double min, double max);
    void SetYRange(double min, double max);

    // Lays the chart out and draws it into `rect` of `dc`, through an off-screen bitmap of the
    // rectangle's size copied in one step. A rectangle too small for a plot area draws nothing.
    void Paint(gfx::DeviceContext& dc, const gfx::Rect& rect);
    // The layout of a paint into a control of `size`, measuring text with `dc` and drawing
    // nothing: sets the ranges, steps, ticks and the plot rectangle. False when there is no room
    // for a plot area.
    bool Layout(gfx::DeviceContext& dc, gfx::Size size);

    // Value to pixel with the plot rectangle and ranges of the last layout; 0 for an empty range.
    int XToPixel(double x) const;
    int YToPixel(double y) const;
    // Pixel to value on the date axis (a click in the chart).
    double PixelToX(int px) const;

    bool autoX = true;
    bool autoY = true;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // in use while painting
    double xGivenMin = 0, xGivenMax = 0, yGivenMin = 0, yGivenMax = 0;
    int xDigits = 3;
    int yDigits = 3;
    std::vector<ChartSeries> series;  // drawn in this order
    gfx::Colour axisColour = gfx::kBlack;
    gfx::Colour gridColour = gfx::rgb(191, 191, 191);
    gfx::Colour plotBackground = gfx::kWhite;
    gfx::Colour background = gfx::kWhite;
    gfx::Colour titleColour = gfx::kBlack;
    int gridFlags = kGridVertical | kGridHorizontal | kGridClosedFrame;
    // Found by the last layout.
    double xStep = 1.0, yStep = 1.0;
    double xFirstTick = 0, xLastTick = 0, yFirstTick = 0, yLastTick = 0;
    std::vector<double> xTicks, yTicks;
    gfx::Rect plotRect;
    // Pixels, from the label font's cell height: a third, a sixth and a fifth of it, at least 1.
    int tickIn = 1, tickOut = 1, labelGap = 1;
    gfx::FontDescription labelFont;
    gfx::FontDescription titleFont;
    int edgeGap = 1;   // kept free at the left and bottom edges of the control
    int titleGap = 2;  // between the axis titles and the plot
    // Axis titles, at most 255 characters drawn; an empty title is not drawn.
    std::string xTitle = "Дата";
    std::string yTitle = "Значение";

private:
    // The range of an axis for this paint: the given one, or one computed from the data.
    AxisRange xRangeForPaint() const;
    AxisRange yRangeForPaint() const;
    void DrawTitles(gfx::DeviceContext& dc, gfx::Size size);
    void DrawPlot(gfx::DeviceContext& dc);
    void DrawSeries(gfx::DeviceContext& dc, const ChartSeries& s);
};

}  // namespace vetra::charts
