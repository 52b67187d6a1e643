#ifndef PELLUMO_TESTS_HOST_FILELOOKS_H
#define PELLUMO_TESTS_HOST_FILELOOKS_H

#include <functional>
#include <string>

// A seam of the host's tests, whose program is linked with stat wrapped (-Wl,--wrap=stat): the
// file at a path changes right after the code under test has looked at it, before it opens it.

// Runs change once, right after the next stat of the path.
void afterNextLook(const std::string& path, std::function<void()> change);

#endif
