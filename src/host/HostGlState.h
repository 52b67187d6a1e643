#ifndef PELLUMO_HOST_HOSTGLSTATE_H
#define PELLUMO_HOST_HOSTGLSTATE_H

// The OpenGL state that the host's drawing sets, kept as the host last set it: the scissor, the
// bound texture, texturing, blending and the current colour. Nothing here reads OpenGL back, and
// OpenGL is called only where the wanted state differs from the record.

// The record as a whole, to be put back later.
struct GlState {
    bool scissorEnabled;
    int scissorBox[4]; // window pixels, y upwards, as glScissor takes it
    unsigned int texture;
    bool texturing;
    bool blending;
    float colour[4];
};

// Drops the record: after a new context, or where OpenGL was changed behind the host's back.
// The next use sets every part of the state again. What the queue holds belongs before that
// change and is drawn first (beginImmediateDraw).
void forgetGlState();

// The record; in force once any use below has run since the last forget.
const GlState& currentGlState();
void useGlState(const GlState& state);

void useScissor(bool enabled, int x, int y, int width, int height);
// The scissor test off, its box kept.
void useNoScissor();
// Bound to GL_TEXTURE_2D.
void useTexture(unsigned int name);
// GL_TEXTURE_2D on or off.
void useTexturing(bool on);
// Source-alpha blending on or off.
void useBlending(bool on);
void useColour(float red, float green, float blue, float alpha);

// The texture was deleted: OpenGL has none bound where it was.
void forgetTexture(unsigned int name);

#endif
