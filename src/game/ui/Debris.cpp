#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t PIECES = 8;
constexpr std::int32_t SPARK_PIECES = 4;
constexpr std::int64_t PIECE_SPEED = 2 * GameCanvas::ONE;
constexpr std::int64_t SPARK_SPEED_PERCENT = 75;
// An eighth of a turn between pieces, in binary turns.
constexpr std::int64_t PIECE_SPREAD = GameCanvas::ONE / 8;
constexpr std::int32_t SPARK_GROUP = 1;
// The square of four physics time steps: debris moves in a coarser time than the balls.
constexpr std::int64_t DEBRIS_STEP_SQUARED = (16 * GameCanvas::DT * GameCanvas::DT) >> GameCanvas::FP_SHIFT;
constexpr std::int64_t DEBRIS_GRAVITY_X
    = (GameCanvas::GRAVITY_X * DEBRIS_STEP_SQUARED) >> GameCanvas::FP_SHIFT;
constexpr std::int64_t DEBRIS_GRAVITY_Y
    = (GameCanvas::GRAVITY_Y * DEBRIS_STEP_SQUARED) >> GameCanvas::FP_SHIFT;

} // namespace

void GameCanvas::spawnDebris(const ParticlePtr& p)
{
    std::int32_t count = PIECES;
    std::int64_t speed = PIECE_SPEED;
    std::int64_t angle = random(static_cast<std::int32_t>(2 * PI));
    if (p->group == SPARK_GROUP) {
        speed = speed * SPARK_SPEED_PERCENT / 100;
        count = SPARK_PIECES;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int64_t sine;
        std::int64_t cosine;
        fixed::sineCosine(angle, &sine, &cosine);
        angle += PIECE_SPREAD;
        const std::int64_t dx = fixed::mul(speed, sine) / ONE;
        const std::int64_t dy = fixed::mul(speed, cosine) / ONE;
        debris->addElement(ParticlePtr(new Particle(p->x, p->y, dx, dy, p->type, p->group)));
    }
}

void GameCanvas::updateDebris()
{
    const std::int32_t count = debris->size();
    for (std::int32_t i = 0; i < count; ++i) {
        Particle* piece = static_cast<Particle*>(debris->elementData[i]);
        const std::int64_t x = piece->x;
        const std::int64_t y = piece->y;
        piece->x = fixed::sub(fixed::add(fixed::add(x, x), DEBRIS_GRAVITY_X), piece->oldX);
        piece->y = fixed::sub(fixed::add(fixed::add(y, y), DEBRIS_GRAVITY_Y), piece->oldY);
        piece->oldX = x;
        piece->oldY = y;
    }
}
