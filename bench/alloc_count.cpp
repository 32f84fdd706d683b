/*
 * Routes global operator new and delete through malloc and free, counting requests on the way. The
 * difference between two allocations() readings gives the requests between them; frees are not
 * subtracted.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> count{0};
void* counted(std::size_t n) {
    // Relaxed order is enough: threads share only the total.
    count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would turn into std::bad_alloc, so zero
    // asks for one byte.
    return std::malloc(n ? n : 1);
}
}  // namespace

namespace bench {
long allocations() { return count.load(std::memory_order_relaxed); }
}  // namespace bench

// Every form is replaced, so that each allocation and its release meet the same allocator.
void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
