/*
 * Draws the balls of the play field with their highlights, pops and optional constraint lines.
 * paintField projects the world to screen positions first, since the painters read screenX and
 * screenY, then clips to the field and hands the play clock on. Highlights go beneath the balls
 * and constraint lines on top. popTime decides a ball's look: at -1 it is drawn normally, from 0
 * up it fades under an explosion.
 */
#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

constexpr std::int64_t BLINK_PHASE = 100;
constexpr std::int32_t HIGHLIGHT_FRAME = 0;
constexpr std::int32_t BOOM_SEQUENCE = 0;
constexpr std::int32_t HIGHEST_PLAIN_TYPE = 5;
// Fixed balls take their resting frames only from sprite sheets with this many rotation frames.
constexpr std::int32_t FIXED_FRAMES_FROM = 8;
constexpr std::int32_t DEBUG_LINE_COLOUR = 0xFFFFFF;

// a - b + c in 32 bits, wrapping as the play clock's low word does.
std::int32_t wrapped(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(a))
        - static_cast<std::uint32_t>(static_cast<std::uint64_t>(b))
        + static_cast<std::uint32_t>(static_cast<std::uint64_t>(c)));
}

// Resource indices, looked up anew for each paint. Ball sheets must be registered in type order,
// because a ball's sheet is firstBall plus its type.
struct FieldSprites {
    std::int32_t items;
    std::int32_t firstBall;
    std::int32_t bomb;
    std::int32_t dynamite;
    std::int32_t cloner;
    std::int32_t boom;
};

void drawHighlights(const GraphicsPtr& g, const FieldSprites& sprites)
{
    const std::int32_t halfCell = GameCanvas::cellSize / 2;
    const std::int32_t width = GameCanvas::getResWidth(sprites.items, HIGHLIGHT_FRAME);
    const std::int32_t height = GameCanvas::getResHeight(sprites.items, HIGHLIGHT_FRAME);
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group == GameCanvas::currentGroup && p->popTime == -1) {
            // Centres the highlight on the cell even when it is larger: a cell of 20 and a
            // highlight of 26 give an offset of 10 - 13 = -3.
            GameCanvas::drawResAt(g, sprites.items, HIGHLIGHT_FRAME, p->screenX + halfCell - width / 2,
                p->screenY + halfCell - height / 2);
        }
    }
}

// The fading sprite and the explosion of a ball whose pop timer runs.
void drawPopping(const GraphicsPtr& g, const FieldSprites& sprites, Particle* p, std::int64_t now)
{
    const std::int32_t duration = GameCanvas::popDuration;
    // popTime is the end of the fade. With a duration of 300, an end at 5300 and now 5100, 100 has
    // elapsed and the ball keeps two thirds of its opacity.
    const std::int32_t elapsed = wrapped(duration, p->popTime, now);
    if (elapsed < duration) {
        g->setAlpha(GameCanvas::OPAQUE - elapsed * GameCanvas::OPAQUE / duration);
        GameCanvas::drawResAt(g, sprites.firstBall + p->type, p->frame, p->screenX, p->screenY);
        // Alpha stays set on the graphics object, so without this the explosion and later balls
        // would be faded too.
        g->setAlpha(GameCanvas::OPAQUE);
    }
    // Outside the test above, so the explosion can outlast the fading sprite.
    GameCanvas::drawMapAnimation(
        g, sprites.boom, BOOM_SEQUENCE, -1, -1, elapsed, p->screenX, p->screenY, false);
}

// The item animations, or the resting frame of a fixed plain ball; else the projected frame.
std::int32_t restingFrame(const FieldSprites& sprites, const Particle* p, std::int64_t now)
{
    std::int32_t animation = -1;
    if (p->type == GameCanvas::TYPE_BOMB)
        animation = sprites.bomb;
    else if (p->type == GameCanvas::TYPE_DYNAMITE)
        animation = sprites.dynamite;
    else if (p->type == GameCanvas::TYPE_CLONER)
        animation = sprites.cloner;
    if (animation != -1) {
        // An animation without a frame for the time shows the item's first frame.
        const std::int32_t frame = GameCanvas::getAnimFrame(animation, now, true);
        return frame < 0 ? 0 : frame;
    }
    // A driven ball keeps its projected frame although it is fixed.
    if (p->fixed && !p->driven && p->type <= HIGHEST_PLAIN_TYPE
        && GameCanvas::rotationFrames >= FIXED_FRAMES_FROM)
        return GameCanvas::FIXED_FRAME_BASE + p->type;
    return p->frame;
}

void drawBalls(const GraphicsPtr& g, const FieldSprites& sprites, std::int64_t now)
{
    // Changes every 100 of clock time: false at 250, true at 350.
    const bool blink = (now / BLINK_PHASE) % 2 != 0;
    const bool animated = (GameCanvas::features & GameCanvas::FEATURE_ANIMATED_ITEMS) != 0;
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->active && p->popTime >= 0)
            drawPopping(g, sprites, p, now);
        const bool unmarked = p->popTime == -1;
        // The feature bit gates the normal drawing of balls below, not just the item animations. A
        // popping ball passes only in the blink phase, and then just to refresh its frame.
        if (!(unmarked || (p->popTime >= 0 && blink)) || !animated)
            continue;
        // Stored for inactive balls as well, though these are not drawn.
        p->frame = restingFrame(sprites, p, now);
        if (p->active && unmarked)
            GameCanvas::drawMapFrameAlt(g, sprites.firstBall + p->type, 0, p->frame, p->screenX, p->screenY);
    }
}

void drawConstraintLines(const GraphicsPtr& g)
{
    // Moves the line ends from the balls' screen corners towards their middles.
    const std::int32_t half = GameCanvas::worldScale / 2;
    g->setColor(DEBUG_LINE_COLOUR);
    for (Constraint* c = GameCanvas::constraints.get(); c != nullptr; c = c->next.get()) {
        // A constraint lacking either end has no line to draw.
        if (c->a != nullptr && c->b != nullptr) {
            g->drawLine(
                c->a->screenX + half, c->a->screenY + half, c->b->screenX + half, c->b->screenY + half);
        }
    }
}

} // namespace

void GameCanvas::paintField(const GraphicsPtr& g)
{
    // The shake moves the balls but not the clip, so shaken balls are cut off at the field's edge.
    projectParticles(fieldX + shakeX, fieldY + shakeY);
    g->setClip(fieldX, fieldY, fieldWidth, fieldHeight);
    paintParticles(g, fieldX, fieldY, gameTime, dropCount);
    paintPopAnimations(g, fieldX, fieldY, impactAnims, gameTime);
}

std::int32_t GameCanvas::paintParticles(
    const GraphicsPtr& g, std::int32_t, std::int32_t, std::int64_t now, std::int32_t)
{
    FieldSprites sprites;
    sprites.items = getResource("items");
    sprites.firstBall = getResource("b1");
    sprites.bomb = getResource("bomb");
    sprites.dynamite = getResource("dyn");
    sprites.cloner = getResource("cloner");
    sprites.boom = getResource("boom");
    getResource("blocks");

    drawHighlights(g, sprites);
    drawBalls(g, sprites, now);
    if ((features & FEATURE_DEBUG_CONSTRAINTS) != 0)
        drawConstraintLines(g);
    return countParticles();
}
