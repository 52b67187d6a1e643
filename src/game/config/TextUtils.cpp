/*
 * Cuts, joins and pads strings for the canvas. Replacing, filling placeholders, testing for words
 * and building arrays all go through split and then walk the pieces it returns. formatInt and
 * formatString reduce to format with a single argument. random reduces a draw from the shared
 * generator rand, and zeroPad and formatTime put zeros before short numbers.
 */
#include "game/GameCanvas.h"

#include "lang/DInteger.h"
#include "lang/DStringBuffer.h"

using namespace qcl::lang;
using namespace qcl::util;

// Empty pieces between separators are kept, but an empty one at the end is not: "a||b|" gives "a",
// "" and "b". A null argument gives an empty vector rather than null, so callers can loop over the
// result at once.
DVectorPtr GameCanvas::split(const DStringPtr& text, const DStringPtr& separator)
{
    DVectorPtr pieces = new DVector();
    if (text == nullptr || separator == nullptr)
        return pieces;
    int position = 0;
    for (int found = text->indexOf(separator, position); found != -1;
         found = text->indexOf(separator, position)) {
        pieces->addElement(text->substring(position, found));
        position = found + separator->length();
    }
    if (position < text->length())
        pieces->addElement(text->substring(position));
    return pieces;
}

DStringArrayPtr GameCanvas::splitBar(const DStringPtr& text)
{
    DVectorPtr pieces = split(text, "|");
    DStringArrayPtr table = new DStringArray(pieces->size());
    pieces->copyInto(table);
    return table;
}

DStringPtr GameCanvas::replaceAll(
    const DStringPtr& token, const DStringPtr& replacement, const DStringPtr& text)
{
    DVectorPtr pieces = split(text, token);
    DStringBufferPtr result = new DStringBuffer();
    for (int i = 0; i < pieces->size(); ++i) {
        // The replacement goes only between neighbouring pieces, so n pieces take n - 1 of them.
        if (i > 0)
            result->append(replacement);
        result->append(ptrCast<DStringPtr>(pieces->elementAt(i)));
    }
    return result->toString();
}

bool GameCanvas::containsAnyWord(const DStringPtr& words, const DStringPtr& text)
{
    DVectorPtr pieces = split(words, " ");
    for (int i = 0; i < pieces->size(); ++i) {
        // This is a substring test, not a match of whole words: "art" is also found in "start".
        if (text->indexOf(ptrCast<DStringPtr>(pieces->elementAt(i))) != -1)
            return true;
    }
    return false;
}

// The result lies between 0 and |n| - 1 for either sign of n: a draw of -7 with n = -5 gives 7 % 5
// = 2.
std::int32_t GameCanvas::random(std::int32_t n)
{
    if (n == 0)
        return 0;
    // In unsigned arithmetic the most negative value has a magnitude too, 2^31.
    const std::int32_t drawn = rand->nextInt();
    const std::uint32_t magnitude
        = drawn < 0 ? 0u - static_cast<std::uint32_t>(drawn) : static_cast<std::uint32_t>(drawn);
    const std::uint32_t bound = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(magnitude % bound);
}

DStringPtr GameCanvas::format(const DStringPtr& pattern, const DStringArrayPtr& arguments)
{
    DVectorPtr pieces = split(pattern, "%s");
    const int argumentCount = arguments == nullptr ? 0 : arguments->length;
    DStringBufferPtr result = new DStringBuffer();
    for (int i = 0; i < pieces->size(); ++i) {
        result->append(ptrCast<DStringPtr>(pieces->elementAt(i)));
        // An argument follows a piece only when another piece comes after it. Surplus arguments
        // are dropped, and missing ones leave nothing in their place.
        if (i < pieces->size() - 1 && i < argumentCount)
            result->append(ptrCast<DStringPtr>(arguments->data[i]));
    }
    return result->toString();
}

DStringPtr GameCanvas::formatInt(const DStringPtr& pattern, std::int32_t value)
{
    return formatString(pattern, DInteger::toString(value));
}

DStringPtr GameCanvas::formatString(const DStringPtr& pattern, const DStringPtr& text)
{
    DStringArrayPtr arguments = new DStringArray(1);
    arguments->data[0] = text;
    return format(pattern, arguments);
}

DStringPtr GameCanvas::zeroPad(std::int32_t value, std::int32_t width)
{
    constexpr std::int64_t POWER_LIMIT = std::int64_t(1) << 40;
    DStringBufferPtr result = new DStringBuffer();
    std::int64_t power = 10;
    // Adds a zero for each power of ten that exceeds the value: 7 at width 3 is below 10 and 100,
    // which gives "007". A value longer than the width is written in full.
    for (std::int32_t i = 1; i < width; ++i) {
        if (value < power)
            result->append("0");
        // Past every 32-bit value the power needs to grow no further.
        if (power < POWER_LIMIT)
            power *= 10;
    }
    result->append(DInteger::toString(value));
    return result->toString();
}

namespace {

DStringPtr twoDigits(std::int64_t value)
{
    DStringPtr digits = DInteger::toString(static_cast<std::int32_t>(value));
    return digits->length() == 1 ? "0" + digits : digits;
}

} // namespace

DStringPtr GameCanvas::formatTime(std::int64_t milliseconds)
{
    constexpr std::int64_t MS_PER_MINUTE = 60000;
    constexpr std::int64_t MS_PER_SECOND = 1000;
    // Minutes wrap at 100 to stay within two digits: 75500 ms gives "01:15", and 6000000 ms gives
    // "00:00".
    const std::int64_t minutes = (milliseconds / MS_PER_MINUTE) % 100;
    const std::int64_t seconds = (milliseconds / MS_PER_SECOND) % 60;
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}
