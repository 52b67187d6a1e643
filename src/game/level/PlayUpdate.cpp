/*
 * Advances play by one frame: physics moves the balls, a due piece is dropped, expired balls pop,
 * and the pops are turned into points, texts, sounds and goal progress. Pops from successive
 * frames add up in chainCount until a quiet gap ends the chain and pays its bonus. Game time
 * drives physics and pop timers, while the frame clock, now, measures the shake and the chain gap.
 * The order in updatePlay matters, since later steps read what earlier ones leave in popped and
 * pendingPops.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// Comes on top of the ball's normal points: three balls with one bonus among them score 3 + 4 = 7
// times POINTS_PER_BALL.
constexpr std::int32_t BONUS_POINTS = 4 * GameCanvas::POINTS_PER_BALL;
constexpr std::int32_t BONUS_KINDS = 3;
constexpr std::int32_t SHAKE_RANGE = 8;
constexpr std::int32_t SHAKE_CENTRE = 4;
constexpr std::int32_t EFFECT_REMOVAL_EVEN = 3;
constexpr std::int32_t EFFECT_REMOVAL_ODD = 2;
constexpr std::int32_t EFFECT_CHAIN_BONUS = 9;
constexpr std::int64_t SCORE_TEXT_TIME = 1000;
constexpr std::int64_t CHAIN_TEXT_TIME = 2000;
constexpr std::int32_t CHAIN_TEXT_RISE = 40;
constexpr std::int32_t CHAIN_TEXT_LIFT = 30;

bool isBonusType(std::int32_t type)
{
    return type >= GameCanvas::TYPE_BONUS && type < GameCanvas::TYPE_BONUS + BONUS_KINDS;
}

// Drops the fraction by rounding down, so -0.5 becomes -1.
std::int32_t screenPixels(std::int64_t v)
{
    return static_cast<std::int32_t>(v >> GameCanvas::FP_SHIFT);
}

// The chain's bonus by its size and the text that shows it; 0 below five balls.
std::int32_t chainBonus(std::int32_t size, const char** text)
{
    // Tested from the largest size down, so a chain of 12 gets the ten-ball bonus. Below five
    // *text is not written, and the caller must not use it.
    if (size >= 25) {
        *text = "C25";
        return 25 * GameCanvas::POINTS_PER_BALL;
    }
    if (size >= 10) {
        *text = "C10";
        return 10 * GameCanvas::POINTS_PER_BALL;
    }
    if (size >= 5) {
        *text = "C5";
        return 5 * GameCanvas::POINTS_PER_BALL;
    }
    return 0;
}

// The score of this frame's pops and their texts, sound and goal counters.
void scorePops(std::int64_t t)
{
    const DVectorPtr& popped = GameCanvas::popped;
    const std::int32_t n = popped->size();
    GameCanvas::ballsRemoved += n;
    std::int32_t points = n * GameCanvas::POINTS_PER_BALL;
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const Particle* p = static_cast<Particle*>(popped->elementAt(i).get());
        if (isBonusType(p->type))
            points += BONUS_POINTS;
        // Types outside the counter array are skipped, and a counter stops at 0 when more balls of
        // its type pop.
        if (p->type >= 0 && p->type < GameCanvas::BLOCK_TYPE_COUNT
            && GameCanvas::typeCounts->data[p->type] > 0)
            --GameCanvas::typeCounts->data[p->type];
        sumX += screenPixels(p->x);
        sumY += screenPixels(p->y);
    }
    GameCanvas::score += points;
    // Cleared on each frame, so the field returns to its place once the shake ends or the option
    // is off.
    GameCanvas::shakeX = 0;
    GameCanvas::shakeY = 0;
    if (n > 0)
        GameCanvas::shakeEndTime = GameCanvas::now + GameCanvas::SHAKE_TIME;
    if ((GameCanvas::options & GameCanvas::OPT_SPECIAL_FX) != 0
        && GameCanvas::shakeEndTime > GameCanvas::now) {
        // Centres the random value around 0, giving offsets from -4 to 3.
        GameCanvas::shakeX = GameCanvas::random(SHAKE_RANGE) - SHAKE_CENTRE;
        GameCanvas::shakeY = GameCanvas::random(SHAKE_RANGE) - SHAKE_CENTRE;
    }
    GameCanvas::chainCount += n;
    // Balls that are armed but not yet popped also hold the chain open.
    if (n > 0 || GameCanvas::pendingPops > 0)
        GameCanvas::lastRemovalTime = GameCanvas::now;
    // Nothing popped: leaving here also avoids dividing by zero in the averages below.
    if (n == 0)
        return;
    const std::int32_t x = static_cast<std::int32_t>(sumX / n);
    const std::int32_t y = static_cast<std::int32_t>(sumY / n) + GameCanvas::cellSize / 2;
    GameCanvas::addFloatingText(GameCanvas::TEXT_FONT4, GameCanvas::floatingTexts, t, SCORE_TEXT_TIME, x, y,
        "+" + DString::valueOf(points), GameCanvas::ANCHOR_LEFT, GameCanvas::cellSize);
    GameCanvas::playSoundEffect(
        GameCanvas::removalSoundCounter % 2 == 0 ? EFFECT_REMOVAL_EVEN : EFFECT_REMOVAL_ODD, 0);
    ++GameCanvas::removalSoundCounter;
}

// Ends the running chain after a quiet gap, paying its bonus.
void endChain(std::int64_t t)
{
    // The gap must be exceeded, not just reached, and a chain without balls never ends, so it
    // cannot count towards the goal.
    if (GameCanvas::now - GameCanvas::lastRemovalTime <= GameCanvas::CHAIN_GAP || GameCanvas::chainCount == 0)
        return;
    GameCanvas::chainTotal = GameCanvas::chainCount;
    const char* text = nullptr;
    const std::int32_t bonus = chainBonus(GameCanvas::chainCount, &text);
    // Once the level is complete no bonus is paid, but the chain still counts towards the goal
    // below.
    if (bonus > 0 && !GameCanvas::levelComplete) {
        // Selected before fontHeight is read, because the text positions depend on this font's
        // height.
        GameCanvas::selectFont(GameCanvas::getResource("font3"));
        const std::int32_t x = GameCanvas::fieldX + GameCanvas::fieldWidth / 2;
        const std::int32_t middle = GameCanvas::fieldY + GameCanvas::fieldHeight / 2;
        GameCanvas::addFloatingText(GameCanvas::TEXT_FONT3, GameCanvas::floatingTexts, t, CHAIN_TEXT_TIME, x,
            middle - (3 * GameCanvas::fontHeight) / 2 - CHAIN_TEXT_LIFT, text, GameCanvas::ANCHOR_CENTER,
            CHAIN_TEXT_RISE);
        GameCanvas::addFloatingText(GameCanvas::TEXT_FONT3, GameCanvas::floatingTexts, t, CHAIN_TEXT_TIME, x,
            middle - CHAIN_TEXT_LIFT, "+" + DString::valueOf(bonus), GameCanvas::ANCHOR_CENTER,
            CHAIN_TEXT_RISE);
        GameCanvas::score += bonus;
        GameCanvas::playSoundEffect(EFFECT_CHAIN_BONUS, 0);
    }
    GameCanvas::chainCount = 0;
    // Uses chainTotal, which keeps the size of the finished chain after chainCount is cleared.
    if (GameCanvas::chainTotal >= GameCanvas::chainTarget)
        ++GameCanvas::chainGoalCount;
}

} // namespace

void GameCanvas::updatePlay()
{
    const std::int64_t t = gameTime;
    updateAnimators(t, animators);
    updatePhysics(t);
    updateSpriteAngles();
    // isNextPieceDue comes first because it must note input even while spawning is off; swapping
    // the operands would skip that.
    if (isNextPieceDue() && spawning)
        dropNextBody();
    // Arming precedes the removal of due balls, and pendingPops must be current before scorePops
    // reads it.
    pendingPops = armPopTimers(t, popDuration)->data[1];
    popped = popDueParticles(t);
    // Each pop entry spawns its effects here, once; debris ages on the frame clock even when the
    // special effects do not paint it, so the field still becomes quiet.
    spawnPopEffects(popped);
    expireDebris(now);
    scorePops(t);
    // Runs after scorePops, so pops of this frame join the chain and renew its time before the gap
    // is tested.
    endChain(t);
}
