// Process-wide allocator settings of the host.
#pragma once

namespace veltan {

// Every calculation run re-reads chromatogram files of several megabytes per channel. By default
// glibc serves such blocks with fresh mmap pages (or trims them off the heap when freed), so each
// re-read pays for mapping and zeroing pages again: about five times the cost of the read itself.
// Raising the mmap and trim thresholds keeps freed sample memory in the heap for the next run.
void tuneAllocatorForSignals();

}  // namespace veltan
