// What the Shewhart chart hands to the plotting control: series of points with their colour, pen
// and markers, and the axis ranges.
#pragma once

#include <cstdint>
#include <vector>

namespace vetra::charts {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

enum class SeriesKind {
    Centre,
    UpperWarning,
    LowerWarning,
    UpperAction,
    LowerAction,
    CurrentCalibration,
    StoredCalibrations,
    SelectionHorizontal,
    SelectionVertical,
};

enum class Marker { None, Circle };

struct ShewhartSeries {
    SeriesKind kind = SeriesKind::Centre;
    std::vector<double> x;
    std::vector<double> y;
    Rgb colour;
    int penWidth = 2;
    Marker marker = Marker::None;
    int markerRadius = 0;  // pixels; 0 without markers
};

// An axis range; `automatic` when its lower end is not below its upper end, so the plotting
// control chooses the range from the data itself.
struct ChartRange {
    double low = 0;
    double high = 0;
    bool automatic = false;
};

}  // namespace vetra::charts
