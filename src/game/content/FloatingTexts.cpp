/*
 * Draws short texts that rise and fade, and drops them from the list once their time is over. Each
 * entry holds its start and duration, then a payload with the text and the numbers for kind, x, y,
 * anchor and rise. The caller's list is changed during drawing, and the font selected for a text
 * stays selected afterwards.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;
using qcl::util::DVectorPtr;

namespace {

// Opaque for the first half of its life, then fading linearly to nothing at its end.
constexpr std::int64_t FADE_SPAN = 510;

// The font resource of a floating-text kind, or null for kinds that are not drawn.
const char* fontOfKind(int kind)
{
    if (kind == GameCanvas::TEXT_FONT4)
        return "font4";
    if (kind == GameCanvas::TEXT_FONT3)
        return "font3";
    return nullptr;
}

} // namespace

void GameCanvas::drawFloatingTexts(const GraphicsPtr& g, const DVectorPtr& list, std::int64_t now)
{
    for (int i = 0; i < list->size();) {
        const DVectorPtr entry = ptrCast<DVectorPtr>(list->elementAt(i));
        const DlongArrayPtr times = ptrCast<DlongArrayPtr>(entry->elementAt(0));
        const std::int64_t start = times->data[0];
        const std::int64_t duration = times->data[1];
        // Removal moves the next entry to index i, so i must not advance here.
        if (now >= start + duration) {
            list->removeElementAt(i);
            continue;
        }
        ++i;
        const DObjectArrayPtr payload = ptrCast<DObjectArrayPtr>(entry->elementAt(1));
        const DintArrayPtr info = ptrCast<DintArrayPtr>(payload->data[0]);
        const char* font = fontOfKind(info->data[0]);
        // Entries without a font stay listed until they expire. The duration test also protects
        // the divisions below from 0.
        if (font == nullptr || duration <= 0)
            continue;
        const std::int64_t elapsed = now - start;
        const int rise = static_cast<int>(elapsed * info->data[4] / duration);
        const std::int64_t fade = elapsed * FADE_SPAN / duration;
        // At 750 of 1000 ms, fade is 382 and the alpha 128.
        g->setAlpha(fade < OPAQUE ? OPAQUE : static_cast<int>(FADE_SPAN - fade));
        selectFont(getResource(font));
        drawTextAt(
            g, info->data[1], info->data[2] - rise, ptrCast<DStringPtr>(payload->data[1]), info->data[3]);
        g->setAlpha(OPAQUE);
    }
}
