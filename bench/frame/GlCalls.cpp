/*
 * Each OpenGL call linked through here adds one to its counter in glCalls and is then passed on
 * with its arguments unchanged, so drawing goes on as before while the totals grow. The counters
 * are plain sums: nothing here resets them, so a reader clears or copies glCalls around the
 * stretch it measures.
 */
#include "GlCalls.h"

#include <SDL/SDL_opengl.h>

GlCalls glCalls = {};

extern "C" {

// The linker's --wrap binds the __real_ names to the library's own functions; C linkage keeps them
// unmangled, as it matches by plain symbol name.
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glBegin(GLenum mode);
void __real_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glGetIntegerv(GLenum name, GLint* values);
void __real_glGetFloatv(GLenum name, GLfloat* values);
GLboolean __real_glIsEnabled(GLenum capability);
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);
void __real_glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++glCalls.draws;
    __real_glDrawArrays(mode, first, count);
}

// Counts one draw a batch, however many vertices follow before glEnd.
void __wrap_glBegin(GLenum mode)
{
    ++glCalls.draws;
    __real_glBegin(mode);
}

void __wrap_glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    ++glCalls.scissors;
    __real_glScissor(x, y, width, height);
}

void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    ++glCalls.binds;
    __real_glBindTexture(target, texture);
}

void __wrap_glGetIntegerv(GLenum name, GLint* values)
{
    ++glCalls.reads;
    __real_glGetIntegerv(name, values);
}

void __wrap_glGetFloatv(GLenum name, GLfloat* values)
{
    ++glCalls.reads;
    __real_glGetFloatv(name, values);
}

GLboolean __wrap_glIsEnabled(GLenum capability)
{
    ++glCalls.reads;
    return __real_glIsEnabled(capability);
}

void __wrap_glEnable(GLenum capability)
{
    ++glCalls.switches;
    __real_glEnable(capability);
}

void __wrap_glDisable(GLenum capability)
{
    ++glCalls.switches;
    __real_glDisable(capability);
}

void __wrap_glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    ++glCalls.switches;
    __real_glColor4f(red, green, blue, alpha);
}

} // extern "C"
