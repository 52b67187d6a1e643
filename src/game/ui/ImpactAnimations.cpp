/*
 * Runs the impact animations in the list: stamps an end time on new ones (popTime -1), drops
 * finished ones, and projects the others, drawing them when OPT_SPECIAL_FX is set.
 */
#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::util;

namespace {

constexpr std::int32_t IMPACT_SEQUENCE = 2;

} // namespace

std::int32_t GameCanvas::paintPopAnimations(const GraphicsPtr& g, std::int32_t originX, std::int32_t originY,
    const DVectorPtr& list, std::int64_t now)
{
    const std::int32_t sprite = getResource("anim_p");
    const bool shown = (options & OPT_SPECIAL_FX) != 0;
    for (std::int32_t i = 0; i < list->size(); ++i) {
        const ParticlePtr anim = static_cast<Particle*>(list->elementData[i]);
        if (anim->popTime == -1)
            anim->popTime = gameTime + IMPACT_ANIM_TIME;
        // Impacts age and expire with the effects off too, so that turning them on shows no old ones.
        if (anim->popTime <= gameTime) {
            list->removeElementAt(i);
            // The next entry has moved into slot i, so i steps back to visit it.
            --i;
            continue;
        }
        projectParticle(originX, originY, anim);
        // popTime is the end, so this is now minus the start; unsigned sums wrap instead of
        // overflowing.
        const std::int32_t age = static_cast<std::int32_t>(static_cast<std::uint32_t>(IMPACT_ANIM_TIME)
            - static_cast<std::uint32_t>(anim->popTime) + static_cast<std::uint32_t>(now));
        if (shown)
            drawMapAnimation(g, sprite, IMPACT_SEQUENCE, -1, -1, age, anim->screenX, anim->screenY, false);
    }
    return 0;
}
