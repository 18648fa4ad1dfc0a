// Counts the program's live heap blocks, so the tests can see that the
// self-deleting tasks really delete themselves (once, and not too early).
// The blocks still come from malloc, where the sanitizer build watches them.
#include "allocs.h"

#include <cstdlib>
#include <new>

long live_allocs = 0;

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    live_allocs++;
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    live_allocs--;
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
