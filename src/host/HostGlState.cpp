/*
 * Keeps a copy of part of OpenGL's state so that calls which would change nothing are skipped. A
 * setter first makes sure the copy is known, then compares, and updates copy and OpenGL together.
 * Forgetting only clears a flag; the next use sends a whole default state, so a wanted clip or
 * colour must be set again afterwards.
 */
#include "host/HostGlState.h"

#include <SDL/SDL_opengl.h>

namespace {

GlState record {};
bool known = false;

// OpenGL set to the record, whatever it held.
void applyWhole()
{
    if (record.scissorEnabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    glScissor(record.scissorBox[0], record.scissorBox[1], record.scissorBox[2], record.scissorBox[3]);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    if (record.texturing)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    if (record.blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glColor4f(record.colour[0], record.colour[1], record.colour[2], record.colour[3]);
    // The blend function is not in the record and is set only here, so code that changes it must
    // forget the state afterwards.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// After a forget, the state every frame starts from: no clip, no texture, texturing and blending
// on, white.
void knowState()
{
    if (known)
        return;
    record = GlState { false, { 0, 0, 0, 0 }, 0, true, true, { 1.0f, 1.0f, 1.0f, 1.0f } };
    applyWhole();
    known = true;
}

void setCapability(GLenum capability, bool& recorded, bool on)
{
    // This comes before the comparison because it may rewrite the record that the reference points
    // into.
    knowState();
    if (recorded == on)
        return;
    recorded = on;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

void forgetGlState()
{
    known = false;
}

// The reference follows later changes, so a caller that wants to restore this state must copy it
// first.
const GlState& currentGlState()
{
    knowState();
    return record;
}

void useGlState(const GlState& state)
{
    useScissor(state.scissorEnabled, state.scissorBox[0], state.scissorBox[1], state.scissorBox[2],
        state.scissorBox[3]);
    useTexture(state.texture);
    useTexturing(state.texturing);
    useBlending(state.blending);
    useColour(state.colour[0], state.colour[1], state.colour[2], state.colour[3]);
}

void useScissor(bool enabled, int x, int y, int width, int height)
{
    setCapability(GL_SCISSOR_TEST, record.scissorEnabled, enabled);
    // The box is compared even when the test is off, so record and OpenGL agree when it is next
    // enabled.
    int* box = record.scissorBox;
    if (box[0] == x && box[1] == y && box[2] == width && box[3] == height)
        return;
    box[0] = x;
    box[1] = y;
    box[2] = width;
    box[3] = height;
    glScissor(x, y, width, height);
}

void useNoScissor()
{
    setCapability(GL_SCISSOR_TEST, record.scissorEnabled, false);
}

void useTexture(unsigned int name)
{
    knowState();
    if (record.texture == name)
        return;
    record.texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

void useTexturing(bool on)
{
    setCapability(GL_TEXTURE_2D, record.texturing, on);
}

void useBlending(bool on)
{
    setCapability(GL_BLEND, record.blending, on);
}

void useColour(float red, float green, float blue, float alpha)
{
    knowState();
    float* colour = record.colour;
    if (colour[0] == red && colour[1] == green && colour[2] == blue && colour[3] == alpha)
        return;
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
    glColor4f(red, green, blue, alpha);
}

// OpenGL may hand out a deleted name again: if texture 7 stayed recorded, useTexture(7) for its
// successor would skip the bind. An unknown record needs nothing, as it restarts from texture 0.
void forgetTexture(unsigned int name)
{
    if (known && record.texture == name)
        record.texture = 0;
}
