#include <algorithm>

#include "game/GameCanvas.h"
#include "lang/DStringBuffer.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;
using qcl::util::DVector;
using qcl::util::DVectorPtr;

namespace {

const char* const LOGO_MARKER = "%logo%";
const char* const COLORS_MARKER = "%colors%";
const char* const PAGE_BREAK = "\n---\n";

DStringPtr pieceAt(const DVectorPtr& pieces, int i)
{
    return ptrCast<DStringPtr>(pieces->elementAt(i));
}

// The lines of a text block; none for a null text.
DVectorPtr linesOf(const DStringPtr& text)
{
    return GameCanvas::split(text, GameCanvas::NEWLINE);
}

// An empty line takes half the font height, every other line the whole.
std::int64_t lineHeight(const DStringPtr& line, int fontHeight)
{
    return line->length() == 0 ? fontHeight / 2 : fontHeight;
}

// Appends the separator before every piece but the first.
void appendSeparated(const DStringBufferPtr& out, bool first, const DStringPtr& separator)
{
    if (!first)
        out->append(separator);
}

} // namespace

DintArrayPtr GameCanvas::drawTextBlock(
    const GraphicsPtr& g, int x, int y, int w, int h, const DStringPtr& text, int blockHeight, int anchor)
{
    const DVectorPtr lines = linesOf(text);
    DintArrayPtr marker(new DintArray(2));
    marker->data[0] = -1;
    marker->data[1] = -1;
    const int fh = getFontHeight();
    // The font height comes from the settings: the lines are placed in 64 bits.
    std::int64_t top
        = (anchor & ANCHOR_MIDDLE) != 0 ? static_cast<std::int64_t>(y) + h / 2 - blockHeight / 2 : y;
    for (int i = 0; i < lines->size(); ++i) {
        const DStringPtr line = pieceAt(lines, i)->trim();
        const bool logo = line->equals(LOGO_MARKER);
        const int cy = clampToInt(top);
        if (logo || line->equals(COLORS_MARKER)) {
            marker->data[0] = x + w / 2;
            marker->data[1] = cy;
            if (logo)
                drawResAnchored(g, getResource(DStringPtr("logo")), 0, x + w / 2, cy, ANCHOR_CENTER);
        } else {
            const int tab = line->indexOf(TAB);
            if (tab < 0) {
                drawTextAt(g, x + w / 2, cy, line, ANCHOR_CENTER);
            } else {
                drawTextAt(g, x, cy, line->substring(0, tab), ANCHOR_LEFT);
                drawTextAt(g, x + w, cy, line->substring(tab + 1), ANCHOR_RIGHT);
            }
        }
        top += lineHeight(line, fh);
    }
    return marker;
}

int GameCanvas::maxLineWidth(const DStringPtr& text)
{
    const DVectorPtr lines = linesOf(text);
    int widest = 0;
    for (int i = 0; i < lines->size(); ++i)
        widest = std::max(widest, stringWidth(pieceAt(lines, i)->trim()));
    return widest;
}

int GameCanvas::textBlockHeight(const DStringPtr& text)
{
    const DVectorPtr lines = linesOf(text);
    const int fh = getFontHeight();
    // Summed in 64 bits, the font height coming from the settings.
    std::int64_t height = 0;
    for (int i = 0; i < lines->size(); ++i)
        height += lineHeight(pieceAt(lines, i)->trim(), fh);
    return clampToInt(height);
}

DStringPtr GameCanvas::wrapText(DStringPtr& text, int width, int height, bool fullPage)
{
    text = replaceAll(DStringPtr(PAGE_BREAK), CR, text);
    text = wrapWords(text, width);

    // The font height comes from the settings: the room and the height used are taken in 64 bits.
    const int fh = getFontHeight();
    std::int64_t room = static_cast<std::int64_t>(height) - 2;
    if (!fullPage)
        room -= fh / 2 + 2 * static_cast<std::int64_t>(fh);
    DStringBufferPtr out(new DStringBuffer(text->length()));
    const DVectorPtr pages = split(text, CR);
    for (int p = 0; p < pages->size(); ++p) {
        appendSeparated(out, p == 0, CR);
        std::int64_t used = 0;
        const DVectorPtr lines = split(pieceAt(pages, p), NEWLINE);
        for (int i = 0; i < lines->size(); ++i) {
            const DStringPtr line = pieceAt(lines, i);
            if (i > 0) {
                // The line that starts once the room is reached begins the next page.
                if (used < room) {
                    out->append(NEWLINE);
                } else {
                    out->append(CR);
                    used = 0;
                }
            }
            out->append(line);
            used += lineHeight(line, fh);
        }
    }
    return out->toString();
}

DStringPtr GameCanvas::wrapWords(const DStringPtr& text, int width)
{
    const DStringPtr space(" ");
    // The widths come from the settings' font: a line is summed in 64 bits.
    const std::int64_t spaceWidth = charWidth(u' ');
    DStringBufferPtr out(new DStringBuffer(text->length()));
    const DVectorPtr pages = split(text, CR);
    for (int p = 0; p < pages->size(); ++p) {
        appendSeparated(out, p == 0, CR);
        const DVectorPtr lines = split(pieceAt(pages, p), NEWLINE);
        for (int i = 0; i < lines->size(); ++i) {
            appendSeparated(out, i == 0, NEWLINE);
            std::int64_t x = 0;
            const DVectorPtr words = split(pieceAt(lines, i), space);
            for (int k = 0; k < words->size(); ++k) {
                const DStringPtr word = pieceAt(words, k);
                std::int64_t wordWidth = stringWidth(word);
                if (x != 0)
                    wordWidth += spaceWidth;
                // A broken line's first word still counts with its space, and a word wider than
                // the whole width on an empty line is put after an empty line.
                if (x + wordWidth > width) {
                    out->append(NEWLINE);
                    x = 0;
                }
                if (x != 0)
                    out->append(space);
                out->append(word);
                x += wordWidth;
            }
        }
    }
    return out->toString();
}
