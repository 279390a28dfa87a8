// What every calculation step reads and where it reports: the settings, the components table, the
// calibration mixtures opened with the chromatograms, the message log and the problem list.
#pragma once

namespace vetra {

struct CalcSettings;
class ComponentsDb;
class MixtureList;
class MessageLog;
class ProblemList;

struct CalcContext {
    const CalcSettings& settings;
    const ComponentsDb& components;
    const MixtureList& mixtures;
    MessageLog& log;
    ProblemList& problems;
};

}  // namespace vetra
