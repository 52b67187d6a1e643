#include "host/HostPictureFile.h"

#include <SDL/SDL_image.h>

#include "host/HostStandardError.h"
#include "io/FileSystem.h"

SDL_Surface* loadPictureFile(const char* path)
{
    // A pipe would hold the read for ever, a device give bytes without end.
    if (!qcl::io::isRegularFile(path))
        return nullptr;
    // libpng's default handlers write "libpng error: ..." to stderr themselves, and SDL_image
    // gives no way to set others.
    return quietly([path] { return IMG_Load(path); });
}
