#include "host/HostPictureFile.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "io/FileSystem.h"

SDL_Surface* loadPictureFile(const char* path)
{
    // A pipe would hold the read for ever, a device give bytes without end.
    if (!qcl::io::isRegularFile(path))
        return nullptr;
    // libpng's default handlers write "libpng error: ..." to stderr themselves, and SDL_image
    // gives no way to set others. Pictures are read on the game's thread, and no other thread
    // writes to stderr meanwhile.
    std::fflush(stderr);
    const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = kept >= 0 && sink >= 0 && dup2(sink, STDERR_FILENO) >= 0;
    SDL_Surface* image = IMG_Load(path);
    if (quiet) {
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
    }
    if (kept >= 0)
        close(kept);
    if (sink >= 0)
        close(sink);
    return image;
}
