/*
 * Builds the stream in three steps, descriptor, stdio file, SDL stream, where each step that
 * succeeds takes over closing the one before.
 */
#include "host/HostFileSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "io/FileSystem.h"

SDL_RWops* openFileSource(const char* path, int* code)
{
    const int handle = qcl::io::openFile(path, O_RDONLY, code);
    if (handle < 0)
        return nullptr;
    std::FILE* file = fdopen(handle, "rb");
    if (file == nullptr) {
        *code = errno;
        // The error is saved first because close may overwrite errno.
        close(handle);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromFP(file, 1);
    if (source == nullptr) {
        *code = ENOMEM;
        std::fclose(file);
    }
    return source;
}
