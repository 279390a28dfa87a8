#include "veltan/memory_tuning.h"

#include <malloc.h>

namespace veltan {

void tuneAllocatorForSignals() {
    // Blocks up to 64 MiB (16 M samples) come from the heap; up to 256 MiB of free heap top is
    // kept instead of being returned to the system.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

}  // namespace veltan
