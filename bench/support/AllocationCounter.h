#pragma once
// Heap allocations counted by replacing the global operator new, and Bullet's own (it allocates
// through functions of its own, set here to count): include this in exactly one source of a
// benchmark binary (each bench/*.cpp is a binary of its own). With
// GS_BENCH_TRACE_ALLOCS=N in the environment, the first N allocations made while g_measuring
// is set print their call stacks to stderr (to find the one that crept in).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<std::uint64_t> g_allocations{0};
bool g_measuring = false;  // inside a measured loop
int g_traceLeft = -1;      // call stacks still to print; -1: not read from the environment yet
bool g_inTrace = false;

void traceAllocation() {
    if (g_inTrace) return;
    if (g_traceLeft < 0) {
        const char* v = std::getenv("GS_BENCH_TRACE_ALLOCS");
        g_traceLeft = v ? std::atoi(v) : 0;
    }
    if (g_traceLeft == 0) return;
    --g_traceLeft;
    g_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    const char line[] = "---- allocation in a measured frame:\n";
    if (write(2, line, sizeof line - 1) < 0) {
    }
    backtrace_symbols_fd(frames, n, 2);
    g_inTrace = false;
}

void* countedAlloc(std::size_t n, std::size_t align = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_measuring) traceAllocation();
    if (n == 0) n = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace bench

void* operator new(std::size_t n) {
    return bench::countedAlloc(n);
}
void* operator new[](std::size_t n) {
    return bench::countedAlloc(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return bench::countedAlloc(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return bench::countedAlloc(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench::countedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench::countedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// Bullet allocates through its own functions (malloc underneath): they are counted too.
#include <LinearMath/btAlignedAllocator.h>
namespace bench {
inline void* bulletAlloc(std::size_t n) {
    return countedAlloc(n);
}
inline void bulletFree(void* p) {
    std::free(p);
}
struct BulletAllocations {
    BulletAllocations() { btAlignedAllocSetCustom(bulletAlloc, bulletFree); }
};
BulletAllocations g_bulletAllocations;
}  // namespace bench
