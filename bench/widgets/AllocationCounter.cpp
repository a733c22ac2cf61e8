#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's allocator under its own names, so the replacements below can hand the work on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<long> g_allocations {0};

void Count()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

namespace bench {
long AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace bench

extern "C" {

void* malloc(std::size_t size) noexcept
{
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    Count();
    return __libc_calloc(count, size);
}

// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* p, std::size_t size) noexcept
{
    if (size != 0)
        Count();
    return __libc_realloc(p, size);
}

void free(void* p) noexcept
{
    __libc_free(p);
}

} // extern "C"

void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
