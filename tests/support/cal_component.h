// A calibration result entry built in code, as the table tests need it: one coefficient per
// calibration, then the mean, the relative range and its limit.
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/calc/calibration.h"

namespace vetra::testing {

inline CalComponent calComponent(const char* name, int32_t channel, const std::vector<double>& k,
                                 double avK, double R, double limR) {
    CalComponent c;
    c.name = name;
    c.channel = channel;
    for (double v : k) {
        CalSlot s;
        s.K = v;
        c.slots.push_back(s);
    }
    c.avK = avK;
    c.R = R;
    c.LimR = limR;
    return c;
}

}  // namespace vetra::testing
