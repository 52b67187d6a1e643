#ifndef TESTS_SUPPORT_ALLOCATIONS_H
#define TESTS_SUPPORT_ALLOCATIONS_H

#include <cstdint>

// The calls of operator new and new[] that the program's own code has made on the calling
// thread so far: every object and array of the class library among them. A test program that
// counts them is linked with --wrap=_Znwm and --wrap=_Znam (layers.cmake), which sends those
// calls here on their way. Allocations inside shared libraries, the standard library's string
// code among them, are not counted.
std::uint64_t allocationsMade();

#endif
