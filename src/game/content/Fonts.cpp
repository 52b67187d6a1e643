#include "game/GameCanvas.h"
#include "game/content/MapValues.h"
#include "lang/DStringBuffer.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

// The glyph's vertical offset is the dy of part c-1-k of the first step of the first
// animation, whose parts list the glyphs from the last to the first.
int glyphOffsetAt(int glyphCount, int record)
{
    return 8 * glyphCount + 4 - 3 * record;
}

// Whether map record k of the current font is a glyph with its offset inside the map.
bool isGlyphRecord(const MapValues& values, int record)
{
    return values.hasRecord(record) && values.has(glyphOffsetAt(values.recordCount(), record));
}

} // namespace

int GameCanvas::selectFont(int index)
{
    const int previous = currentFont;
    const ResPtr res = getRes(index);
    if (res == nullptr || res->font == nullptr)
        return 0;
    ResPtr target;
    if (res->isAlias) {
        // Checked before anything changes, so that a dangling alias keeps the current font whole.
        target = getRes(res->aliasIndex);
        if (target == nullptr)
            return 0;
    }
    const DintArrayPtr sizes = ptrCast<DintArrayPtr>(res->font->data[0]);
    const DStringArrayPtr tables = ptrCast<DStringArrayPtr>(res->font->data[1]);
    fontWidth = sizes->data[0];
    fontHeight = sizes->data[1];
    fontBaseline = sizes->data[2];
    fontCharset = ptrCast<DStringPtr>(tables->data[0]);
    fontMetrics = ptrCast<DStringPtr>(tables->data[1]);
    fontConvTable = ptrCast<DStringPtr>(tables->data[2]);
    fontCaseTable = ptrCast<DStringPtr>(tables->data[3]);
    if (target != nullptr) {
        res->images = target->images;
        res->map = target->map;
    }
    fontImage = res->images == nullptr || res->images->length == 0 ? nullptr : res->images->get(0);
    // A font without a map has no glyphs: every character is outside it.
    fontMap = res->map;
    fontGlyphCount = MapValues(fontMap).recordCount();
    fontOffset = res->offset;
    currentFont = index;
    return previous;
}

int GameCanvas::getFontHeight()
{
    return fontHeight;
}

int GameCanvas::glyphAdvance(int glyph)
{
    const MapValues values(fontMap);
    const int record = aliasFrame(glyph, fontOffset);
    // A charset longer than the map's glyphs: the missing glyphs take no room.
    if (!isGlyphRecord(values, record))
        return 0;
    const int advance = values.recordField(record, MapValues::FIELD_WIDTH);
    return currentFont == font4Index ? advance - 1 : advance;
}

int GameCanvas::charWidth(wchar c)
{
    const int glyph = fontCharset == nullptr ? -1 : fontCharset->indexOf(c);
    if (glyph < 0)
        return clampToInt(static_cast<std::int64_t>(fontWidth) - 1);
    return glyphAdvance(glyph);
}

int GameCanvas::stringWidth(const DStringPtr& text)
{
    if (text == nullptr)
        return 0;
    // The font width comes from the settings: summed in 64 bits.
    std::int64_t width = 0;
    for (int i = 0; i < text->length(); ++i)
        width += charWidth(text->charAt(i));
    return clampToInt(width);
}

DshortArrayPtr GameCanvas::layoutGlyphs(const DStringPtr& text)
{
    const int n = text->length();
    DshortArrayPtr layout(new DshortArray(2 * n + 1));
    const MapValues values(fontMap);
    const int narrower = currentFont == font4Index ? 1 : 0;
    // The elements are 16 bits wide; the sums are taken in 64 bits and cut to them.
    std::int64_t width = 0;
    for (int j = 0; j < n; ++j) {
        int glyph = fontCharset == nullptr ? -1 : fontCharset->indexOf(text->charAt(j));
        if (glyph >= fontGlyphCount)
            glyph = -1;
        std::int64_t advance = static_cast<std::int64_t>(fontWidth) - narrower;
        if (glyph != -1) {
            advance = glyphAdvance(glyph);
            if (!isGlyphRecord(values, aliasFrame(glyph, fontOffset)))
                glyph = -1;
        }
        layout->data[j] = static_cast<std::int16_t>(glyph);
        layout->data[n + j] = static_cast<std::int16_t>(advance);
        width += advance;
    }
    layout->data[2 * n] = static_cast<std::int16_t>(width);
    return layout;
}

void GameCanvas::drawText(
    const GraphicsPtr& g, int x, int y, int w, int h, const DStringPtr& text, int anchor)
{
    if (text == nullptr || fontCharset == nullptr)
        return;
    const DshortArrayPtr layout = layoutGlyphs(text);
    const int n = (layout->length - 1) / 2;
    const int width = layout->data[2 * n];
    // The font's sizes come from the settings: the placing is summed in 64 bits, and so are the
    // advances.
    std::int64_t top = y;
    std::int64_t left = x;
    if ((anchor & ANCHOR_BOTTOM) != 0)
        top += static_cast<std::int64_t>(h) - fontHeight;
    if ((anchor & ANCHOR_MIDDLE) != 0)
        top += h / 2 - static_cast<std::int64_t>(fontBaseline);
    if ((anchor & ANCHOR_CENTER) != 0)
        left += w / 2 - width / 2;
    if ((anchor & ANCHOR_RIGHT) != 0)
        left += static_cast<std::int64_t>(w) - width;

    // A font whose picture did not load fails on its first text, though it measures.
    if (fontImage == nullptr)
        DObjectPtr::throwNullPointer(Image::CLASS_NAME);
    const MapValues values(fontMap);
    for (int j = 0; j < n; ++j) {
        if (layout->data[j] != -1) {
            const int k = aliasFrame(layout->data[j], fontOffset);
            blitRegion(g, fontImage, clampToInt(left),
                clampToInt(top + values.at(glyphOffsetAt(fontGlyphCount, k))),
                values.recordField(k, MapValues::FIELD_X), values.recordField(k, MapValues::FIELD_Y),
                values.recordField(k, MapValues::FIELD_WIDTH),
                values.recordField(k, MapValues::FIELD_HEIGHT));
        }
        left += layout->data[n + j];
    }
}

void GameCanvas::drawTextAt(const GraphicsPtr& g, int x, int y, const DStringPtr& text, int anchor)
{
    drawText(g, x, y, 0, fontHeight, text, anchor);
}

DStringPtr GameCanvas::applyCaseTable(const DStringPtr& text)
{
    if (text == nullptr || fontCaseTable == nullptr)
        return text;
    // The table is a run of pairs (replacement, replaced).
    DStringBufferPtr result(new DStringBuffer(text->length()));
    for (int i = 0; i < text->length(); ++i) {
        const wchar c = text->charAt(i);
        const int at = fontCaseTable->indexOf(c);
        result->append(at % 2 == 1 ? fontCaseTable->charAt(at - 1) : c);
    }
    return result->toString();
}

DStringPtr GameCanvas::passText(const DStringPtr& text)
{
    return text;
}
