#include "host/HostPictureFile.h"

#include <SDL/SDL_image.h>

#include "host/HostFileSource.h"
#include "host/HostStandardError.h"

SDL_Surface* loadPictureFile(const char* path)
{
    int code = 0;
    SDL_RWops* source = openFileSource(path, &code);
    if (source == nullptr)
        return nullptr;
    // libpng's default handlers write "libpng error: ..." to stderr themselves, and SDL_image
    // gives no way to set others. The load closes the file.
    return quietly([source] { return IMG_Load_RW(source, 1); });
}
