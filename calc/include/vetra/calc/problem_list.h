// Problems found with single components during a run, collected per component name and reported
// as one message-log error per component at the end of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vetra {

class MessageLog;

enum class ProblemCode : int32_t {
    // calibration
    MarkedTwiceInCalibration = 1,
    UnknownInCalibration = 3,
    MissingInSomeCalibrations = 4,
    RangeAboveLimit = 5,
    BadCylinderConcentration = 6,
    NotInTable3 = 7,
    CylinderOutsideTable3 = 8,
    // analysis
    MarkedTwiceInAnalysis = 9,
    NotCalibrated = 10,
    UnknownInAnalysis = 11,
    MissingInSomeAnalyses = 12,
    DiscrepancyAboveNorm = 14,
    OutsideTable1 = 15,
    // standard sample
    StandardMarkedTwice = 16,
    StandardNotCalibrated = 17,
    StandardUnknown = 18,
    StandardMissingInSome = 19,
};

// The text shown for a problem.
const char* problemText(ProblemCode code);
// An ASCII identifier of the problem for other programs (the data JSON), stable across versions;
// "" for a number outside the list.
const char* problemKey(ProblemCode code);

struct ComponentProblems {
    std::string name;
    std::vector<ProblemCode> problems;  // registration order, no repeats
};

class ProblemList {
public:
    // Records a problem under the name (exact comparison); a repeat of the same code is dropped.
    void add(ProblemCode code, const std::string& name);
    // One error per component, its problems grouped by calibration, analysis, standard sample.
    void report(MessageLog& log) const;
    void clear() { entries_.clear(); }
    const std::vector<ComponentProblems>& entries() const { return entries_; }

private:
    std::vector<ComponentProblems> entries_;
};

}  // namespace vetra
