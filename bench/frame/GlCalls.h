#ifndef PELLUMO_BENCH_FRAME_GLCALLS_H
#define PELLUMO_BENCH_FRAME_GLCALLS_H

// OpenGL calls of the game and the host, counted: the benchmark links every call of theirs to
// the function through a counting wrapper (the linker's --wrap).
struct GlCalls {
    long draws; // glDrawArrays and glBegin
    long scissors; // glScissor
    long binds; // glBindTexture
    long reads; // glGetIntegerv, glGetFloatv and glIsEnabled
    long switches; // glEnable, glDisable and glColor4f
};

extern GlCalls glCalls;

#endif
