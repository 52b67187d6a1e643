#ifndef PELLUMO_HOST_HOSTPATHS_H
#define PELLUMO_HOST_HOSTPATHS_H

#include <string>

// A path named relative to the folder that holds res/ (the program's folder), whatever the
// current folder; an absolute path unchanged.
std::string programFilePath(const char* path);

#endif
