#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::util;

namespace {

// Explosions are drawn from the first registered resource.
constexpr std::int32_t EXPLOSION_RESOURCE = 0;
constexpr std::int32_t EXPLOSION_SEQUENCE = 0;
constexpr std::int64_t STAGGER = 50;
constexpr std::int32_t BOMB_SOUND = 4;
constexpr std::int32_t DYNAMITE_SOUND = 5;
constexpr std::int32_t ENDED = -2;
constexpr std::int32_t NOTHING_DRAWN = -1;

// Draws one explosion started delay ms after the effect; whether it has ended. An explosion
// that has started and has nothing to show (no such animation) counts as ended too, so that
// its effect does not stay for ever.
bool drawExplosion(const GraphicsPtr& g, std::int64_t age, std::int64_t delay, std::int32_t x, std::int32_t y)
{
    const std::int64_t time = age - delay;
    const std::int32_t result
        = GameCanvas::drawMapAnimation(g, EXPLOSION_RESOURCE, EXPLOSION_SEQUENCE, -1, -1, time, x, y, false);
    return result == ENDED || (result == NOTHING_DRAWN && time >= 0);
}

// The timer starts, and the sound plays, at the effect's first draw.
void start(Particle* effect, std::int32_t sound, std::int64_t now)
{
    if (effect->popTime == -1) {
        GameCanvas::playSoundEffect(sound, 0);
        effect->popTime = now;
    }
}

// A 3 x 3 block around the bomb, row by row from the top left.
bool drawBombBlast(const GraphicsPtr& g, Particle* effect, std::int32_t cellSize, std::int64_t now)
{
    start(effect, BOMB_SOUND, now);
    bool finished = true;
    std::int64_t delay = 0;
    for (std::int32_t dy = -cellSize; dy <= cellSize; dy += cellSize) {
        for (std::int32_t dx = -cellSize; dx <= cellSize; dx += cellSize) {
            finished
                = drawExplosion(g, now - effect->popTime, delay, effect->screenX + dx, effect->screenY + dy)
                && finished;
            delay += STAGGER;
        }
    }
    return finished;
}

// One explosion per cell position across the field, from left to right.
bool drawDynamiteBlast(const GraphicsPtr& g, Particle* effect, std::int32_t fieldX, std::int32_t fieldWidth,
    std::int32_t cellSize, std::int64_t now)
{
    start(effect, DYNAMITE_SOUND, now);
    bool finished = true;
    std::int64_t delay = 0;
    for (std::int32_t x = fieldX; x <= fieldX + fieldWidth; x += cellSize) {
        finished = drawExplosion(g, now - effect->popTime, delay, x, effect->screenY) && finished;
        delay += STAGGER;
    }
    return finished;
}

} // namespace

void GameCanvas::drawRemovalEffects(const GraphicsPtr& g, std::int32_t fieldX, std::int32_t,
    std::int32_t fieldWidth, std::int32_t, bool, std::int32_t cellSize, std::int64_t now,
    const DVectorPtr& effects, const DVectorPtr&)
{
    // The play update adds the explosions of popped bombs and dynamite, once per pop entry.
    // Both blasts step by the cell size: without one no explosion is drawn and the effect ends.
    for (std::int32_t i = 0; i < effects->size(); ++i) {
        Particle* effect = static_cast<Particle*>(effects->elementData[i]);
        effect->screenX = static_cast<std::int32_t>(effect->x >> FP_SHIFT);
        effect->screenY = static_cast<std::int32_t>(effect->y >> FP_SHIFT);
        bool finished = true;
        if (cellSize > 0 && effect->type == TYPE_BOMB)
            finished = drawBombBlast(g, effect, cellSize, now);
        else if (cellSize > 0 && effect->type == TYPE_DYNAMITE)
            finished = drawDynamiteBlast(g, effect, fieldX, fieldWidth, cellSize, now);
        if (finished) {
            effects->removeElementAt(i);
            --i;
        }
    }
}
