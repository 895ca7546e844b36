#pragma once

// Heap in use by the whole process, counted by the benchmark executable's own allocation
// functions, so a case and its baseline can be set side by side by their peak heap.
#include <cstddef>

namespace bench {

// False where the allocation functions cannot be replaced (then every peak reads 0).
bool heapCounted();

// Starts a watch of the heap's peak from the bytes in use now.
void startHeapPeak();
// The most bytes in use since startHeapPeak, above the bytes in use then.
std::size_t heapPeakAboveStart();

}  // namespace bench
