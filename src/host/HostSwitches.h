#ifndef PELLUMO_HOST_HOSTSWITCHES_H
#define PELLUMO_HOST_HOSTSWITCHES_H

// Reads the two switches from the arguments after the program name: an argument containing
// "-switchmodes" anywhere sets scaleMode to 0, one containing "-showfps" sets showFps to 1.
// Nothing else on the command line is read.
void applyCommandLineSwitches(int argc, const char* const* argv);

#endif
