#ifndef PELLUMO_HOST_HOSTFILESOURCE_H
#define PELLUMO_HOST_HOSTFILESOURCE_H

#include <SDL/SDL.h>

// The regular file at the path, opened once as qcl::io::openFile opens it (a pipe or a device is
// refused, also one put in the file's place after its look), as an SDL stream that closes the
// file when the stream is closed; null, with openFile's code in *code, when it cannot be opened.
// The picture and sound loaders read this stream: they never open the path again.
SDL_RWops* openFileSource(const char* path, int* code);

#endif
