/*
 * Turns the bytes of a settings stream into entries of the shared settings table and answers
 * lookups on it as text, lists, numbers or symbols. LineCollector decodes the bytes into lines,
 * and loadSettings stores each entry as "section:key", or as the bare key before the first
 * heading. The lookups go through getSetting, which falls back from a section's key to the bare
 * one, so loadSettings has to run first. Numbers end in parseInt, where -1 stands both for a
 * missing value and for a written -1.
 */
#include <algorithm>
#include <limits>

#include "game/GameCanvas.h"

#include "lang/DStringBuffer.h"
#include "lang/DThrowable.h"

using namespace qcl::io;
using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr int LINE_FEED = 10;
constexpr int READ_BLOCK_SIZE = 4096;
constexpr int CARRIAGE_RETURN = 13;
constexpr wchar BYTE_ORDER_MARK = 0xFEFF;
// Stands for a malformed sequence and for a character beyond 16 bits.
constexpr wchar REPLACEMENT = 0xFFFD;

// Collects the non-empty lines of a byte stream, decoding UTF-8 one byte at a time.
class LineCollector {
public:
    LineCollector()
        : lines(new DVector())
        , line(new DStringBuffer())
    {
    }

    // Each continuation byte adds six bits to value. For E2 82 AC the lead byte leaves 2, then 2 *
    // 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is 0x20AC. A continuation byte without a
    // lead, or a byte from 0xF8 up, gives one REPLACEMENT.
    void take(int byte)
    {
        if (pending > 0) {
            if ((byte & 0xC0) == 0x80) {
                value = value * 64 + (byte & 0x3F);
                if (--pending == 0)
                    addCharacter(beyondSixteenBits ? REPLACEMENT : static_cast<wchar>(value));
                return;
            }
            // Cut short: the byte starts afresh.
            pending = 0;
            addCharacter(REPLACEMENT);
        }
        if (byte < 0x80)
            takeAscii(byte);
        else if ((byte & 0xE0) == 0xC0)
            startSequence(byte & 0x1F, 1, false);
        else if ((byte & 0xF0) == 0xE0)
            startSequence(byte & 0x0F, 2, false);
        else if ((byte & 0xF8) == 0xF0)
            startSequence(byte & 0x07, 3, true);
        else
            addCharacter(REPLACEMENT);
    }

    // Ends an unfinished sequence and the last line.
    void finish()
    {
        if (pending > 0) {
            pending = 0;
            addCharacter(REPLACEMENT);
        }
        endLine();
    }

    int count() const { return lines->size(); }

    DVectorPtr lines;

private:
    void takeAscii(int byte)
    {
        if (byte == LINE_FEED || byte == CARRIAGE_RETURN)
            endLine();
        else
            addCharacter(static_cast<wchar>(byte));
    }

    // A four-byte sequence still has to take its three continuation bytes, so that it yields one
    // REPLACEMENT and not one for each byte.
    void startSequence(int leadBits, int continuationBytes, bool tooWide)
    {
        value = leadBits;
        pending = continuationBytes;
        beyondSixteenBits = tooWide;
    }

    // Dropping the mark lets a file's first line start with its real first character, which
    // loadSettings tests for '[' and ';'.
    void addCharacter(wchar character)
    {
        if (character != BYTE_ORDER_MARK)
            line->append(character);
    }

    // CR LF ends a line twice, and the second end finds nothing to add. loadSettings relies on no
    // line being empty when it reads character 0.
    void endLine()
    {
        if (line->length() == 0)
            return;
        lines->addElement(line->toString());
        line->setLength(0);
    }

    DStringBufferPtr line;
    // Continuation bytes still awaited; 0 between characters.
    int pending = 0;
    std::uint32_t value = 0;
    bool beyondSixteenBits = false;
};

DStringPtr textAt(const DVectorPtr& vector, int index)
{
    return ptrCast<DStringPtr>(vector->elementAt(index));
}

} // namespace

// A max of 0 means no limit. The stream may be read past the last returned line, since whole
// blocks are taken from it. An exception while reading ends the input, and the lines gathered so
// far are returned.
DVectorPtr GameCanvas::readLines(const DDataInputStreamPtr& input, std::int32_t max)
{
    LineCollector collector;
    // Taken in blocks: a byte at a time, a file's stream asks the system once for each byte.
    const DbyteArrayPtr block(new DbyteArray(READ_BLOCK_SIZE));
    try {
        for (int got = input->read(block, 0, READ_BLOCK_SIZE); got > 0;
             got = input->read(block, 0, READ_BLOCK_SIZE)) {
            for (int i = 0; i < got; ++i) {
                if (max != 0 && collector.count() >= max)
                    return collector.lines;
                // The cast brings the byte into 0 to 255; a negative one would pass take's test
                // for ASCII.
                collector.take(static_cast<std::uint8_t>(block->data[i]));
            }
        }
    } catch (DExceptionPtr) {
    }
    // A last line without a line end counts only while the limit leaves room for it.
    if (max == 0 || collector.count() < max)
        collector.finish();
    return collector.lines;
}

// True when the stream held any non-empty line, even if none of them was an entry.
bool GameCanvas::loadSettings(const DDataInputStreamPtr& input)
{
    DVectorPtr lines = readLines(input, 0);
    DStringPtr section;
    for (int i = 0; i < lines->size(); ++i) {
        DStringPtr line = textAt(lines, i);
        const wchar first = line->charAt(0);
        if (first == '[') {
            // A heading without ']' leaves the previous section in force.
            const int end = line->indexOf(']');
            if (end != -1)
                section = line->substring(1, end)->trim();
            continue;
        }
        if (first == ';')
            continue;
        const int equals = line->indexOf('=');
        if (equals == -1)
            continue;
        DStringPtr key = line->substring(0, equals)->trim();
        if (section != nullptr)
            key = section + ":" + key;
        // Only the first '=' splits the line, so a value may hold more of them. A remark after the
        // value is stored with it; numberText cuts it off for numbers.
        settings->put(key, line->substring(equals + 1)->trim());
    }
    return lines->size() > 0;
}

DStringPtr GameCanvas::getSetting(const DStringPtr& key)
{
    DObjectPtr value = settings->get(key);
    if (value == nullptr) {
        const int colon = key->indexOf(':');
        if (colon != -1)
            value = settings->get(key->substring(colon + 1));
    }
    return ptrCast<DStringPtr>(value);
}

bool GameCanvas::hasSection(const DStringPtr& section)
{
    // The colon keeps section "map" from matching a key such as "map2:width". A heading with no
    // entries under it is not found, as only keys are stored.
    const DStringPtr prefix = section + ":";
    for (DEnumerationPtr keys = settings->keys(); keys->hasMoreElements();) {
        if (ptrCast<DStringPtr>(keys->nextElement())->startsWith(prefix))
            return true;
    }
    return false;
}

DStringPtr GameCanvas::getSettingString(const DStringPtr& key)
{
    try {
        return getSetting(key);
    } catch (DExceptionPtr) {
        return nullptr;
    }
}

DStringPtr GameCanvas::getSectionString(const DStringPtr& section, const DStringPtr& key)
{
    return getSettingString(section + ":" + key);
}

DVectorPtr GameCanvas::getSettingList(const DStringPtr& key)
{
    return split(getSetting(key), ",");
}

std::int32_t GameCanvas::getSettingInt(const DStringPtr& key)
{
    try {
        return parseValue(getSetting(key));
    } catch (DExceptionPtr) {
        return -1;
    }
}

std::int32_t GameCanvas::getSectionInt(const DStringPtr& section, const DStringPtr& key)
{
    return getSettingInt(section + ":" + key);
}

// A written -1 gives the fallback just as a missing key does; 0 is false and other numbers are
// true.
bool GameCanvas::getSettingBool(const DStringPtr& key, bool fallback)
{
    const std::int32_t value = getSettingInt(key);
    return value == -1 ? fallback : value != 0;
}

DintArrayPtr GameCanvas::getSettingIntList(const DStringPtr& key, const DStringArrayPtr& symbols)
{
    DVectorPtr items = split(getSetting(key), ",");
    // A returned list therefore has at least one item, which firstSymbol needs.
    if (items->size() == 0)
        return nullptr;
    DintArrayPtr list = new DintArray(items->size());
    for (int i = 0; i < items->size(); ++i) {
        DStringPtr item = textAt(items, i)->trim();
        std::int32_t entry = parseValue(item);
        // A symbol wins over the number read from the same item: the third symbol gives
        // SYMBOL_BASE + 2.
        for (int s = 0; symbols != nullptr && s < symbols->length; ++s) {
            if (item->equals(ptrCast<DStringPtr>(symbols->data[s]))) {
                entry = SYMBOL_BASE + s;
                break;
            }
        }
        list->data[i] = entry;
    }
    return list;
}

DintArrayPtr GameCanvas::getSectionIntList(
    const DStringPtr& section, const DStringPtr& key, const DStringArrayPtr& symbols)
{
    return getSettingIntList(section == nullptr ? key : section + ":" + key, symbols);
}

namespace {

// A first item that is a plain number comes out as that number less SYMBOL_BASE, so -1 is not the
// only result that means no symbol.
std::int32_t firstSymbol(const DintArrayPtr& list)
{
    return list == nullptr ? -1 : list->data[0] - GameCanvas::SYMBOL_BASE;
}

} // namespace

std::int32_t GameCanvas::getSettingSymbol(const DStringPtr& key, const DStringArrayPtr& symbols)
{
    return firstSymbol(getSettingIntList(key, symbols));
}

std::int32_t GameCanvas::getSectionSymbol(
    const DStringPtr& section, const DStringPtr& key, const DStringArrayPtr& symbols)
{
    return firstSymbol(getSectionIntList(section, key, symbols));
}

namespace {

// The part of a settings text that parseValue reads, and its radix.
struct NumberText {
    DStringPtr digits;
    std::int32_t radix;
};

// The remark goes first, so that a "0x" inside it can't change the radix: "0x1F ; note" gives "1F"
// and 16.
NumberText numberText(const DStringPtr& text)
{
    DStringPtr number = text;
    const int remark = number->indexOf(';');
    if (remark != -1)
        number = number->substring(0, remark)->trim();
    const int hex = number->indexOf(DStringPtr("0x"));
    if (hex != -1)
        return { number->substring(hex + 2)->trim(), 16 };
    return { number, 10 };
}

// The digit of an upper-case character in the radix; -1 for a character that is none.
std::int32_t digitOf(wchar character, std::int32_t radix)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    for (std::int32_t digit = 0; digit < radix && DIGITS[digit] != 0; ++digit) {
        if (character == static_cast<wchar>(DIGITS[digit]))
            return digit;
    }
    return -1;
}

} // namespace

std::int32_t GameCanvas::parseValue(const DStringPtr& text)
{
    if (text == nullptr)
        return -1;
    const NumberText number = numberText(text);
    return parseInt(number.digits, number.radix);
}

// Tells a written 0 from text without digits, since parseValue gives 0 for both.
bool GameCanvas::holdsNumber(const DStringPtr& text)
{
    if (text == nullptr)
        return false;
    const NumberText number = numberText(text);
    const DStringPtr upper = number.digits->toUpperCase();
    for (int i = 0; i < upper->length(); ++i) {
        if (digitOf(upper->charAt(i), number.radix) != -1)
            return true;
    }
    return false;
}

// Adds up digits from the right and skips other characters, so "12px" gives 12. A '-' anywhere
// negates: "-1F" in radix 16 is 15 + 1 * 16 = 31, then -31. Empty text gives -1, and too large a
// number wraps: 4294967295 becomes -1.
std::int32_t GameCanvas::parseInt(const DStringPtr& text, std::int32_t radix)
{
    if (text == nullptr || text->length() == 0)
        return -1;
    DStringPtr upper = text->toUpperCase();
    // 32-bit wrap, made explicit in unsigned arithmetic.
    std::uint32_t value = 0;
    std::uint32_t weight = 1;
    for (int i = upper->length() - 1; i >= 0; --i) {
        const std::int32_t digit = digitOf(upper->charAt(i), radix);
        if (digit != -1) {
            value += static_cast<std::uint32_t>(digit) * weight;
            weight *= static_cast<std::uint32_t>(radix);
        }
    }
    if (upper->indexOf('-') != -1)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Lets callers read optional trailing items without checking the list's length or whether it
// exists.
std::int32_t GameCanvas::listItem(const DintArrayPtr& list, std::int32_t index, std::int32_t fallback)
{
    if (list == nullptr || index < 0 || index >= list->length)
        return fallback;
    return list->data[index];
}

std::int32_t GameCanvas::positiveOr(std::int32_t value, std::int32_t fallback)
{
    return value > 0 ? value : fallback;
}

// Saturates where a plain cast would lose the high bits: 3000000000 gives 2147483647.
std::int32_t GameCanvas::clampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
