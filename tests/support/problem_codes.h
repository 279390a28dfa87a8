// The problems a run registered for one component name, for tests that check them.
#pragma once

#include <string>
#include <vector>

#include "vetra/calc/problem_list.h"

namespace vetra::testing {

using Codes = std::vector<ProblemCode>;

// The codes registered under exactly this name, in registration order; empty when none.
inline Codes problemsOf(const ProblemList& problems, const std::string& name) {
    for (const ComponentProblems& p : problems.entries()) {
        if (p.name == name)
            return p.problems;
    }
    return {};
}

}  // namespace vetra::testing
