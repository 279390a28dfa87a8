// How the calculation data writes single values and the result sections it is built from. Private
// to the plug-in: data_json.cpp writes the document, data_json_results.cpp its result sections.
#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "vetra/platform/absent.h"

namespace vetra {
struct CalcRun;
struct CalcSettings;
}  // namespace vetra

namespace vetra::plugin::data {

using Json = nlohmann::ordered_json;

// A result as a number, or null where the window shows "---": the absent marker, and anything
// that is not a finite number (JSON has no NaN or infinity).
inline Json number(double value) {
    if (isAbsent(value) || !std::isfinite(value))
        return nullptr;
    return value;
}

// An expanded uncertainty, or null: a negative result of the table-3 function is a code saying
// why there is none.
inline Json uncertainty(double value) {
    return value >= 0 ? number(value) : Json(nullptr);
}

// A channel as the operator counts them (from 1), or null for an entry without one.
inline Json channel(int32_t channel) {
    return channel < 0 ? Json(nullptr) : Json(channel + 1);
}

// The acceptance mark of the tables ("Да", "Нет", "---") as true, false or null. The marks come
// from the functions the tables use, so the data never judges a value otherwise than the window.
inline Json acceptance(std::string_view mark) {
    if (mark == "Да")
        return true;
    if (mark == "Нет")
        return false;
    return nullptr;
}

// The result sections, each as the window's table of the same results.
Json calibration(const CalcRun& run);
// The component composition, the Cn+ groups, the temperature fractions.
Json components(const CalcRun& run);
Json cnGroups(const CalcRun& run);
Json temperatureFractions(const CalcRun& run);
// Null when the run evaluated no analysis (the table stays empty), else an object keyed by the
// parameter keys.
Json physChem(const CalcRun& run, const CalcSettings& settings);
Json standardSample(const CalcRun& run);

}  // namespace vetra::plugin::data
