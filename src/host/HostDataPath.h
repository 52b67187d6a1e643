#ifndef PELLUMO_HOST_HOSTDATAPATH_H
#define PELLUMO_HOST_HOSTDATAPATH_H

#include <string>

// The per-user data folder: ${XDG_DATA_HOME:-$HOME/.local/share}/Brisveld/PellumoDemo, made
// with its parents when missing. Empty when neither variable names a folder.
std::string userDataFolder();

// The full path of the file `name` (one leading "/" dropped) in the per-user data folder; the
// bare name when there is no data folder. Folder creation failures are not reported: the file
// operations that follow fail instead.
std::string getUserDataPath(const char* name);

#endif
