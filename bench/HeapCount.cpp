/*
 * Counts the bytes the process holds on its heap. The replaced functions pass each request to
 * glibc's own entry points and report the block to added or removed, which keep a running total
 * and its highest value. startHeapPeak sets that peak back to the current total, and
 * heapPeakAboveStart tells how far it has risen since. Other builds get stubs that count nothing.
 */
#include "HeapCount.h"

#include <atomic>

// glibc's own allocator stays underneath; these definitions take the place of malloc and its
// kin for every library in the process, so that Qt's and the database engine's allocations are
// counted too. Sanitizer builds replace the allocator themselves and are left alone.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

#include <algorithm>
#include <cerrno>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

using Bytes = long long;

std::atomic<Bytes> inUse{0};
std::atomic<Bytes> peak{0};
Bytes peakStart = 0;

// The usable size, which may exceed the size asked for, is read both when a block is added and
// when it is removed, so the two cancel out.
Bytes sizeOf(void* pointer) {
    return static_cast<Bytes>(malloc_usable_size(pointer));
}

void added(void* pointer) {
    if (pointer) {
        const Bytes size = sizeOf(pointer);
        const Bytes now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
        Bytes seen = peak.load(std::memory_order_relaxed);
        // A failed exchange reloads `seen`, so the loop ends once the peak is at least `now`,
        // whichever thread raised it.
        while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
}

void removed(void* pointer) {
    if (pointer) {
        inUse.fetch_sub(sizeOf(pointer), std::memory_order_relaxed);
    }
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    void* pointer = __libc_malloc(size);
    added(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size) {
    void* pointer = __libc_calloc(count, size);
    added(pointer);
    return pointer;
}

void* realloc(void* pointer, std::size_t size) {
    // The old size has to be read while the block still exists, since realloc may free it.
    removed(pointer);
    void* moved = __libc_realloc(pointer, size);
    // Null with a nonzero size means failure: the old block lives on and is counted again. Null
    // with size 0 means it was freed.
    added(moved ? moved : (size == 0 ? nullptr : pointer));
    return moved;
}

void free(void* pointer) {
    removed(pointer);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    added(pointer);
    return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer) {
        return ENOMEM;
    }
    *result = pointer;
    return 0;
}

}  // extern "C"

namespace bench {

bool heapCounted() {
    return true;
}

void startHeapPeak() {
    peakStart = inUse.load(std::memory_order_relaxed);
    peak.store(peakStart, std::memory_order_relaxed);
}

std::size_t heapPeakAboveStart() {
    return static_cast<std::size_t>(
        std::max<Bytes>(0, peak.load(std::memory_order_relaxed) - peakStart));
}

}  // namespace bench

#else

namespace bench {

bool heapCounted() {
    return false;
}

void startHeapPeak() {}

std::size_t heapPeakAboveStart() {
    return 0;
}

}  // namespace bench

#endif
