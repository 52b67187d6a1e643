#include <cmath>

#include "Players.h"
#include "game/GameCanvas.h"

namespace {

// Held for 0.1 to 0.8 s, in whole frames of 20 ms.
constexpr std::int64_t SHORTEST_HOLD = 100;
constexpr std::int32_t HOLD_FRAMES = 36;
constexpr std::int64_t FRAME = 20;
// Keeps the players' numbers apart from the game's own, which the same seed starts.
constexpr std::uint64_t SEED_SALT = 0x5DEECE66DULL;

enum Key : std::int32_t { LEFT = 1, RIGHT = 2, DOWN = 4, UP = 8, ENTER = 16 };

constexpr std::int32_t KEY_SETS[]
    = { 0, LEFT, RIGHT, LEFT | DOWN, RIGHT | DOWN, ENTER, ENTER | LEFT, ENTER | RIGHT, DOWN, UP };
constexpr std::int32_t KEY_SET_COUNT = sizeof KEY_SETS / sizeof KEY_SETS[0];

// One in this many holds of the pointer is a lifted pointer instead of a drag.
constexpr std::int32_t LIFTED_ONE_IN = 10;
// A drag ends this far from the point pressed, in hundredths of a cell: within half a cell it
// pushes nothing along that axis.
constexpr std::int32_t SHORTEST_DRAG = 30;
constexpr std::int32_t DRAG_SPREAD = 221;
constexpr std::int32_t ANGLE_STEPS = 360;

} // namespace

void RandomNumbers::seed(std::int64_t seed)
{
    state = static_cast<std::uint64_t>(seed) ^ SEED_SALT;
}

std::int32_t RandomNumbers::below(std::int32_t n)
{
    // splitmix64: fixed arithmetic, so that a seed gives the same numbers on every machine.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::int32_t>(z % static_cast<std::uint64_t>(n));
}

void RandomKeyPlayer::reset(std::int64_t seed)
{
    numbers.seed(seed);
    holdUntil = 0;
    keys = 0;
}

void RandomKeyPlayer::act(std::int64_t t)
{
    if (t >= firstMove && t >= holdUntil) {
        keys = KEY_SETS[numbers.below(KEY_SET_COUNT)];
        holdUntil = t + SHORTEST_HOLD + FRAME * numbers.below(HOLD_FRAMES);
    }
    const std::int32_t held = t >= firstMove ? keys : 0;
    GameCanvas::joyX = (held & LEFT) != 0 ? -1 : ((held & RIGHT) != 0 ? 1 : 0);
    GameCanvas::joyY = (held & DOWN) != 0 ? 1 : ((held & UP) != 0 ? -1 : 0);
    GameCanvas::keyFire = (held & ENTER) != 0 ? 1 : 0;
}

void RandomDragPlayer::reset(std::int64_t seed)
{
    numbers.seed(seed);
    holdUntil = 0;
    pressed = false;
}

void RandomDragPlayer::release()
{
    GameCanvas::pointerDown = 0;
    GameCanvas::dragging = false;
    pressed = false;
}

void RandomDragPlayer::act(std::int64_t t)
{
    if (t < firstMove || t < holdUntil)
        return;
    // A new drag needs the pointer lifted for a frame in between.
    if (pressed) {
        release();
        return;
    }
    holdUntil = t + SHORTEST_HOLD + FRAME * numbers.below(HOLD_FRAMES);
    if (numbers.below(LIFTED_ONE_IN) == 0)
        return;
    const std::int32_t x = GameCanvas::fieldX + numbers.below(GameCanvas::fieldWidth);
    const std::int32_t y = GameCanvas::fieldY + numbers.below(GameCanvas::fieldHeight);
    const double angle = 2 * M_PI * numbers.below(ANGLE_STEPS) / ANGLE_STEPS;
    const double length = (SHORTEST_DRAG + numbers.below(DRAG_SPREAD)) * GameCanvas::cellSize / 100.0;
    GameCanvas::pointerDown = 1;
    GameCanvas::dragAnchorX = x;
    GameCanvas::dragAnchorY = y;
    GameCanvas::dragging = true;
    GameCanvas::draggedParticle = -1;
    GameCanvas::pointerX = x + static_cast<std::int32_t>(std::lround(length * std::cos(angle)));
    GameCanvas::pointerY = y + static_cast<std::int32_t>(std::lround(length * std::sin(angle)));
    pressed = true;
}
