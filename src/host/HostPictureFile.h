#ifndef PELLUMO_HOST_HOSTPICTUREFILE_H
#define PELLUMO_HOST_HOSTPICTUREFILE_H

#include <SDL/SDL.h>

// The picture file as SDL_image reads it, or null. What the picture library prints about a
// damaged file is kept off stderr: the game names the file it could not load in its own words.
SDL_Surface* loadPictureFile(const char* path);

#endif
