#include "host/HostQuadBatches.h"

#include <SDL/SDL_opengl.h>

#include <vector>

namespace {

// The pixels a queued quad may change: every pixel of its box, or, for a picture whose clear
// pixels are known and that is blended, those whose texel is not clear.
struct Footprint {
    int left;
    int top;
    int right;
    int bottom;
    int dx;
    int dy;
    const HostSurface* source; // null: the whole box
};

// A quad of a batch is checked against at most this many quads queued after the batch; past that
// it starts a batch of its own. Text and tiles join the last batch at once.
constexpr std::size_t PASSED_FOOTPRINTS = 512;

bool covers(const Footprint& footprint, int x, int y)
{
    if (footprint.source == nullptr)
        return true;
    const HostSurface* source = footprint.source;
    return source->shows[static_cast<std::size_t>(y - footprint.dy) * source->width + (x - footprint.dx)]
        != 0;
}

bool overlap(const Footprint& a, const Footprint& b)
{
    const int left = a.left > b.left ? a.left : b.left;
    const int top = a.top > b.top ? a.top : b.top;
    const int right = a.right < b.right ? a.right : b.right;
    const int bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    if (left >= right || top >= bottom)
        return false;
    if (a.source == nullptr && b.source == nullptr)
        return true;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (covers(a, x, y) && covers(b, x, y))
                return true;
        }
    }
    return false;
}

bool sameState(const GlState& a, const GlState& b)
{
    if (a.scissorEnabled != b.scissorEnabled || a.texture != b.texture || a.texturing != b.texturing
        || a.blending != b.blending)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (a.colour[i] != b.colour[i])
            return false;
    }
    if (!a.scissorEnabled)
        return true;
    for (int i = 0; i < 4; ++i) {
        if (a.scissorBox[i] != b.scissorBox[i])
            return false;
    }
    return true;
}

struct Batch {
    GlState state;
    std::vector<GLshort> positions;
    std::vector<GLfloat> coordinates;
    std::vector<Footprint> footprints;

    void add(const Footprint& footprint, const HostSurface* source)
    {
        const float textureWidth = static_cast<float>(source->textureWidth);
        const float textureHeight = static_cast<float>(source->textureHeight);
        const int x = source->atlasX - footprint.dx;
        const int y = source->atlasY - footprint.dy;
        const float s0 = static_cast<float>(footprint.left + x) / textureWidth;
        const float t0 = static_cast<float>(footprint.top + y) / textureHeight;
        const float s1 = static_cast<float>(footprint.right + x) / textureWidth;
        const float t1 = static_cast<float>(footprint.bottom + y) / textureHeight;
        const GLshort left = static_cast<GLshort>(footprint.left);
        const GLshort top = static_cast<GLshort>(footprint.top);
        const GLshort right = static_cast<GLshort>(footprint.right);
        const GLshort bottom = static_cast<GLshort>(footprint.bottom);
        const GLshort xs[6] = { left, right, left, right, left, right };
        const GLshort ys[6] = { top, top, bottom, top, bottom, bottom };
        const GLfloat ss[6] = { s0, s1, s0, s1, s0, s1 };
        const GLfloat ts[6] = { t0, t0, t1, t0, t1, t1 };
        for (int i = 0; i < 6; ++i) {
            positions.push_back(xs[i]);
            positions.push_back(ys[i]);
            coordinates.push_back(ss[i]);
            coordinates.push_back(ts[i]);
        }
        footprints.push_back(footprint);
    }

    void draw() const
    {
        glVertexPointer(2, GL_SHORT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, coordinates.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
    }

    void clear()
    {
        positions.clear();
        coordinates.clear();
        footprints.clear();
    }
};

// The batches in use are the first `used`; the others keep their memory for later frames.
struct Batches {
    std::vector<Batch> all;
    std::size_t used = 0;
};

std::size_t drawnBatches = 0;
std::size_t queuedQuads = 0;

Batches& batches()
{
    static Batches* queue = new Batches();
    return *queue;
}

// The batch the quad joins: the latest of its state that no quad queued after it overlaps; a new
// last batch when there is none.
Batch& batchFor(const Footprint& footprint, const GlState& state)
{
    Batches& queue = batches();
    std::size_t passed = 0;
    for (std::size_t i = queue.used; i-- > 0 && passed <= PASSED_FOOTPRINTS;) {
        Batch& batch = queue.all[i];
        if (sameState(batch.state, state))
            return batch;
        bool blocked = false;
        for (const Footprint& other : batch.footprints) {
            if (++passed > PASSED_FOOTPRINTS || overlap(footprint, other)) {
                blocked = true;
                break;
            }
        }
        if (blocked)
            break;
    }
    if (queue.used == queue.all.size())
        queue.all.emplace_back();
    Batch& batch = queue.all[queue.used++];
    batch.clear();
    batch.state = state;
    return batch;
}

} // namespace

void queueQuad(const HostSurface* source, int left, int top, int right, int bottom, int dx, int dy)
{
    const GlState& state = currentGlState();
    const bool clearKnown = state.blending && source->shows != nullptr;
    const Footprint footprint { left, top, right, bottom, dx, dy, clearKnown ? source : nullptr };
    batchFor(footprint, state).add(footprint, source);
    ++queuedQuads;
}

void drawQuadBatches()
{
    Batches& queue = batches();
    if (queue.used == 0)
        return;
    const GlState inForce = currentGlState();
    const std::size_t count = queue.used;
    // Emptied first: setting a batch's state must not draw the queue again.
    queue.used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        useGlState(queue.all[i].state);
        queue.all[i].draw();
        queue.all[i].clear();
    }
    drawnBatches += count;
    useGlState(inForce);
}

std::size_t quadBatchesDrawn()
{
    return drawnBatches;
}

std::size_t quadsQueued()
{
    return queuedQuads;
}
