/*
 * Scatters pieces from popped balls, moves them and drops them when their time is up.
 * spawnPopEffects turns each pop entry into pieces in the debris list, and adds a removal effect
 * for bombs and dynamite. updateDebris moves the pieces one step; paintDebris ages and draws them.
 * A piece's speed is the difference between its present and previous position, so code that moves
 * one must keep both in step.
 */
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
// The square of four physics time steps: debris moves in a coarser time than the balls.
constexpr std::int64_t DEBRIS_STEP_SQUARED = (16 * GameCanvas::DT * GameCanvas::DT) >> GameCanvas::FP_SHIFT;
// Acceleration times the squared step, which is the shift in position that updateDebris adds each
// time.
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
        // Eight pieces close the full circle. Four sparks keep the same spacing, so the last lies
        // three eighths of a turn from the first.
        angle += PIECE_SPREAD;
        const std::int64_t dx = fixed::mul(speed, sine) / ONE;
        const std::int64_t dy = fixed::mul(speed, cosine) / ONE;
        // The group is carried over because lifeOf and paintDebris tell sparks by it.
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
        // A Verlet step: twice the position, plus gravity, less the old position. With x 100, oldX
        // 90 and gravity 3 the piece moves to 113, and 100 becomes the old position.
        piece->x = fixed::sub(fixed::add(fixed::add(x, x), DEBRIS_GRAVITY_X), piece->oldX);
        piece->y = fixed::sub(fixed::add(fixed::add(y, y), DEBRIS_GRAVITY_Y), piece->oldY);
        piece->oldX = x;
        piece->oldY = y;
    }
}

namespace {

constexpr std::int64_t DEBRIS_LIFE = 2000;
constexpr std::int64_t SPARK_LIFE = 1000;
constexpr std::int64_t DEBRIS_CYCLE = 450;
constexpr std::int32_t DEBRIS_SEQUENCE = 1;
constexpr std::int32_t SPARK_SEQUENCE = 0;

std::int64_t lifeOf(const Particle* piece)
{
    return piece->group == GameCanvas::SPARK_GROUP ? SPARK_LIFE : DEBRIS_LIFE;
}

// A piece's life starts at its first pass here; it is dropped at the first pass after it.
void expireList(const qcl::util::DVectorPtr& list, std::int64_t time)
{
    for (std::int32_t i = 0; i < list->size(); ++i) {
        Particle* piece = static_cast<Particle*>(list->elementData[i]);
        // popTime holds the end of the life here, with -1 for not yet set. A spark first seen at
        // 5000 gets 6000 and goes at the first pass from 6000 on.
        if (piece->popTime == -1)
            piece->popTime = time + lifeOf(piece);
        if (piece->popTime <= time) {
            // The next piece moves into this slot, so the index steps back to avoid skipping it.
            list->removeElementAt(i);
            --i;
        }
    }
}

} // namespace

void GameCanvas::spawnPopEffects(const qcl::util::DVectorPtr& pops)
{
    const std::int32_t count = pops->size();
    for (std::int32_t i = 0; i < count; ++i) {
        const ParticlePtr entry = static_cast<Particle*>(pops->elementAt(i).get());
        spawnDebris(entry);
        // A separate particle without motion, on which drawRemovalEffects runs the explosion's own
        // timer.
        if (entry->type == TYPE_BOMB || entry->type == TYPE_DYNAMITE)
            removalEffects->addElement(ParticlePtr(new Particle(entry->x, entry->y, 0, 0, entry->type, 0)));
    }
}

// Ages the pieces without painting; updatePlayState looks at whether this list is empty before it
// ends a level.
void GameCanvas::expireDebris(std::int64_t time)
{
    expireList(debris, time);
}

void GameCanvas::paintDebris(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t, std::int32_t,
    std::int32_t, std::int32_t, std::int32_t, std::int64_t now, const qcl::util::DVectorPtr&,
    const qcl::util::DVectorPtr& debrisList)
{
    // Debris is spawned by the play update, once per pop entry, not here on every frame.
    expireList(debrisList, now);
    const std::int32_t sprite = getResource("anim_p");
    for (std::int32_t i = 0; i < debrisList->size(); ++i) {
        Particle* piece = static_cast<Particle*>(debrisList->elementData[i]);
        piece->screenX = static_cast<std::int32_t>(piece->x >> FP_SHIFT);
        piece->screenY = static_cast<std::int32_t>(piece->y >> FP_SHIFT);
        // popTime is start plus life, so this gives the time since the start: a spark ending at
        // 6000 is 300 old at 5300. The modulo below loops the animation, so age 1300 shows time
        // 400.
        const std::int32_t age = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(now + lifeOf(piece)) - static_cast<std::uint32_t>(piece->popTime));
        const std::int32_t sequence = piece->group == SPARK_GROUP ? SPARK_SEQUENCE : DEBRIS_SEQUENCE;
        const std::int32_t drawn = drawMapAnimation(
            g, sprite, sequence, -1, -1, age % DEBRIS_CYCLE, piece->screenX, piece->screenY, false);
        // A piece without an animation to show is done.
        if (drawn == -1 && age >= 0) {
            debrisList->removeElementAt(i);
            --i;
        }
    }
}
