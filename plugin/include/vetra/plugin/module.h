// The plug-in's single objects, alive from the moment the library is loaded until it is unloaded,
// constructed in member order and destroyed in reverse.
#pragma once

#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"

namespace vetra::plugin {

// Owns the database location holder: deletes it when the module goes.
struct DataBaseConnectionSlot {
    ~DataBaseConnectionSlot();
};

struct Module {
    DataBaseConnectionSlot connectionSlot;
    // Owned by the mixture panel: the loaded calibration mixtures.
    MixtureList mixtures;
    // Owned by the chromatogram list panel: the loaded chromatograms.
    AssayList assays{mixtures};
};

Module& module();

}  // namespace vetra::plugin
