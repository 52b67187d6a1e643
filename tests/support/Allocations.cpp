#include "support/Allocations.h"

#include <cstddef>

// The real operator new (std::size_t) and operator new[] (std::size_t): the standard library's,
// or the sanitizer's, which keeps checking every block.
extern "C" void* __real__Znwm(std::size_t size);
extern "C" void* __real__Znam(std::size_t size);

namespace {

thread_local std::uint64_t allocationsOnThisThread = 0;

} // namespace

extern "C" void* __wrap__Znwm(std::size_t size)
{
    ++allocationsOnThisThread;
    return __real__Znwm(size);
}

extern "C" void* __wrap__Znam(std::size_t size)
{
    ++allocationsOnThisThread;
    return __real__Znam(size);
}

std::uint64_t allocationsMade()
{
    return allocationsOnThisThread;
}
