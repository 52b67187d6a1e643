/*
 * Implements a string of 16-bit units and the pointer operators that join strings. Text comes in
 * as UTF-8 or 16-bit units, is copied into a buffer the string owns, and goes out as UTF-8 or raw
 * bytes. A zero closes the buffer after charCount units, and the scans without a bound rely on it.
 * A zero may also stand inside the counted text: comparisons end there, while copying, hashing and
 * prefix tests use the full count. Methods that change text work on a new copy, which keeps a
 * cached hash valid.
 */
#include "lang/DString.h"

#include <cstring>

#include "lang/DClass.h"
#include "lang/DDouble.h"
#include "lang/DExceptions.h"
#include "lang/DFloat.h"
#include "lang/DInteger.h"
#include "lang/DLong.h"
#include "lang/DSystem.h"

namespace qcl {
namespace lang {

DClassPtr DString::classRecord;

namespace {

const char NULL_TEXT[] = "null";

bool isContinuation(unsigned char b)
{
    return b >= 0x80 && b <= 0xBF;
}

wchar toLower(wchar c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<wchar>(c + (u'a' - u'A')) : c;
}

[[noreturn]] void throwNullArgument()
{
    throw DNullPointerExceptionPtr(new DNullPointerException());
}

[[noreturn]] void throwIndexOutOfBounds()
{
    throw DStringIndexOutOfBoundsExceptionPtr(new DStringIndexOutOfBoundsException());
}

// Ordinal comparison up to and including the first zero character of either side.
int compareChars(const wchar* a, const wchar* b, bool ignoreCase)
{
    // Needs no length, as both buffers end in a zero: the side that ends first differs there. For
    // ab against a the result is 98 - 0 = 98.
    for (int i = 0;; ++i) {
        wchar x = a[i];
        wchar y = b[i];
        if (ignoreCase) {
            // Folding down rather than up decides the order against signs between Z and a: A
            // against _ gives 97 - 95 = 2, while the plain comparison gives 65 - 95 = -30.
            x = toLower(x);
            y = toLower(y);
        }
        if (x != y)
            return static_cast<int>(x) - static_cast<int>(y);
        if (x == 0)
            return 0;
    }
}

// Appends the UTF-8 form of one code point.
char* encodeUtf8(char* out, std::uint32_t code)
{
    // Writes no terminator and returns the new end. U+20AC takes the third case and becomes E2 82
    // AC; a surrogate on its own goes the same way.
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

// Decodes forms of up to three bytes and drops the rest. Each unit written uses up at least one
// byte, so byteCount units are room enough; the caller adds the terminator.
int utf8Decode(wchar* destination, const unsigned char* source, int byteCount)
{
    int written = 0;
    int i = 0;
    while (i < byteCount) {
        const unsigned char b = source[i];
        if (b < 0x80) {
            destination[written++] = b;
            i += 1;
        } else if (b <= 0xBF) {
            // A continuation byte without its lead gives nothing. A four-byte lead is skipped
            // alone too, so F0 9F 98 80 leaves no trace.
            i += 1;
        } else if (b <= 0xDF) {
            // Steps over the whole sequence before testing it, so C3 41 yields nothing, not even
            // the A. A sequence cut off by the end stops the decoding.
            i += 2;
            if (i > byteCount)
                break;
            const unsigned char second = source[i - 1];
            if (isContinuation(second))
                destination[written++] = static_cast<wchar>(((b & 0x1F) << 6) | (second & 0x3F));
        } else if (b <= 0xEF) {
            i += 3;
            if (i > byteCount)
                break;
            const unsigned char second = source[i - 2];
            const unsigned char third = source[i - 1];
            if (isContinuation(second) && isContinuation(third))
                destination[written++]
                    = static_cast<wchar>(((b & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
        } else {
            i += 1;
        }
    }
    return written;
}

DStringPtr::DStringPtr(const char* text)
{
    // A null text makes a null pointer here, whereas constructing a DString from null throws.
    if (text != nullptr)
        assign(new DString(text));
}

DStringPtr& DStringPtr::operator=(const char* text)
{
    assign(text == nullptr ? nullptr : new DString(text));
    return *this;
}

DStringPtr DStringPtr::operator+(const char* text) const
{
    // A null pointer on the left joins as the word null, but a null text throws, because concat
    // decodes it first.
    return DStringPtr(DString::concat(get(), text));
}

DStringPtr DStringPtr::operator+(const DStringPtr& other) const
{
    return DStringPtr(DString::concat(get(), other.get()));
}

DStringPtr operator+(const char* text, const DStringPtr& string)
{
    return DStringPtr(DString::concat(text, string.get()));
}

DString::DString()
    : charCount(0)
    , chars(nullptr)
    , hashCache(0)
{
    // Even the empty string gets a buffer, so its terminator can be read like that of other
    // strings.
    allocate(0);
}

DString::DString(const char* text)
    : charCount(0)
    , chars(nullptr)
    , hashCache(0)
{
    if (text == nullptr)
        throwNullArgument();
    const int byteCount = checkedSize(static_cast<std::int64_t>(std::strlen(text)));
    allocate(byteCount);
    charCount = utf8Decode(chars, reinterpret_cast<const unsigned char*>(text), byteCount);
    chars[charCount] = 0;
}

DString::DString(const wchar* text)
    : charCount(0)
    , chars(nullptr)
    , hashCache(0)
{
    if (text == nullptr)
        throwNullArgument();
    int count = 0;
    while (text[count] != 0)
        ++count;
    allocate(count);
    std::memcpy(chars, text, sizeof(wchar) * count);
    charCount = count;
}

DString::DString(const DStringPtr& other)
    : charCount(0)
    , chars(nullptr)
    , hashCache(0)
{
    const int count = other->charCount;
    allocate(count);
    std::memcpy(chars, other->chars, sizeof(wchar) * count);
    charCount = count;
}

DString::~DString()
{
    delete[] chars;
}

// Replaces the buffer with zeros, with room for count units and a terminator, rounded up to whole
// blocks: were a block 16, a count of 16 would need 17 and get 32. The old text is lost and
// charCount stays as it was, so the caller sets it.
void DString::allocate(int count)
{
    const std::int64_t needed = static_cast<std::int64_t>(count) + 1;
    const int capacity = checkedSize((needed + ALLOC_BLOCK - 1) / ALLOC_BLOCK * ALLOC_BLOCK);
    delete[] chars;
    chars = new wchar[capacity]();
}

// Unlike utf8Decode, keeps four-byte forms and marks bad bytes with U+FFFD. One unit per byte is
// room enough, as four valid bytes give two units. The raw result has no holder until the caller
// takes it into a pointer.
DString* DString::fromAnsi(const char* text)
{
    if (text == nullptr)
        throwNullArgument();
    // The system's text is UTF-8; characters beyond 16 bits become surrogate pairs so that
    // a file name survives the round trip through toCString.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const int byteCount = checkedSize(static_cast<std::int64_t>(std::strlen(text)));
    DString* result = new DString();
    result->allocate(byteCount);
    int written = 0;
    int i = 0;
    while (i < byteCount) {
        const unsigned char b = bytes[i];
        int extra = -1;
        std::uint32_t code = 0;
        if (b < 0x80) {
            extra = 0;
            code = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            code = b & 0x07;
        }
        // For a stray continuation byte or an impossible lead, extra is still -1. The bounds test
        // keeps the loop from reading past the text.
        bool valid = extra >= 0 && i + extra < byteCount;
        for (int k = 1; valid && k <= extra; ++k) {
            if (!isContinuation(bytes[i + k]))
                valid = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are invalid bytes as well.
        static const std::uint32_t SMALLEST_CODE[] = { 0, 0x80, 0x800, 0x10000 };
        if (valid && (code < SMALLEST_CODE[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            valid = false;
        if (!valid) {
            result->chars[written++] = 0xFFFD;
            // Only the lead byte is used up, so what follows is looked at afresh: C3 41 gives
            // U+FFFD and then A.
            i += 1;
            continue;
        }
        i += extra + 1;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, make D83D and its lower ten,
            // 0x200, make DE00.
            code -= 0x10000;
            result->chars[written++] = static_cast<wchar>(0xD800 | (code >> 10));
            result->chars[written++] = static_cast<wchar>(0xDC00 | (code & 0x3FF));
        } else {
            result->chars[written++] = static_cast<wchar>(code);
        }
    }
    result->chars[written] = 0;
    result->charCount = written;
    return result;
}

DString* DString::concat(DString* first, DString* second)
{
    // Has to outlive the copying below, since a or b may point to its string. Both do when both
    // operands are null, which gives nullnull.
    DStringPtr nullText;
    if (first == nullptr || second == nullptr)
        nullText = NULL_TEXT;
    const DString* a = first != nullptr ? first : nullText.get();
    const DString* b = second != nullptr ? second : nullText.get();
    DString* result = new DString();
    result->allocate(checkedSize(static_cast<std::int64_t>(a->charCount) + b->charCount));
    std::memcpy(result->chars, a->chars, sizeof(wchar) * a->charCount);
    std::memcpy(result->chars + a->charCount, b->chars, sizeof(wchar) * b->charCount);
    result->charCount = a->charCount + b->charCount;
    return result;
}

DString* DString::concat(const char* first, DString* second)
{
    DStringPtr decoded(new DString(first));
    return concat(decoded.get(), second);
}

DString* DString::concat(DString* first, const char* second)
{
    DStringPtr decoded(new DString(second));
    return concat(first, decoded.get());
}

DString* DString::concat(const char* first, const char* second)
{
    DStringPtr decodedSecond(new DString(second));
    DStringPtr decodedFirst(new DString(first));
    return concat(decodedFirst.get(), decodedSecond.get());
}

wchar DString::charAt(int index) const
{
    if (index < 0 || index >= charCount)
        throwIndexOutOfBounds();
    return chars[index];
}

DStringPtr DString::substring(int begin, int end)
{
    // A begin past the text needs no test of its own: either end is past it too, or end lies below
    // begin. Equal bounds give an empty string.
    if (begin < 0 || end > charCount || end < begin)
        throwIndexOutOfBounds();
    DString* result = new DString();
    result->allocate(end - begin);
    std::memcpy(result->chars, chars + begin, sizeof(wchar) * (end - begin));
    result->charCount = end - begin;
    return DStringPtr(result);
}

DStringPtr DString::substring(int begin)
{
    return substring(begin, charCount);
}

int DString::visibleLength() const
{
    int n = 0;
    while (n < charCount && chars[n] != 0)
        ++n;
    return n;
}

int DString::indexOf(wchar c, int fromIndex) const
{
    int i = fromIndex < 0 ? 0 : fromIndex > charCount ? charCount : fromIndex;
    for (;; ++i) {
        // Tested before the end, so a search for zero finds the first zero, at the latest the
        // terminator, instead of returning -1.
        if (chars[i] == c)
            return i;
        if (chars[i] == 0)
            return -1;
    }
}

int DString::indexOf(const DStringPtr& text, int fromIndex) const
{
    const DString* needle = text.operator->();
    const int start = fromIndex < 0 ? 0 : fromIndex > charCount ? charCount : fromIndex;
    const int needleLength = needle->visibleLength();
    if (needleLength == 0)
        return start;
    // The text ends at its first zero. A match holds no zero, so the search stops at the first
    // one it meets instead of finding it first: a search costs the distance to its match.
    for (int i = start; i + needleLength <= charCount && chars[i] != 0; ++i) {
        if (std::memcmp(chars + i, needle->chars, sizeof(wchar) * needleLength) == 0)
            return i;
    }
    return -1;
}

int DString::lastIndexOf(wchar c) const
{
    const int limit = visibleLength();
    if (c == 0)
        return limit;
    for (int i = limit - 1; i >= 0; --i) {
        if (chars[i] == c)
            return i;
    }
    return -1;
}

int DString::lastIndexOf(wchar c, int fromIndex) const
{
    if (fromIndex > charCount - 1)
        fromIndex = charCount - 1;
    for (int i = fromIndex; i >= 0; --i) {
        if (chars[i] == c)
            return i;
    }
    return -1;
}

int DString::lastIndexOf(const DStringPtr& text, int fromIndex) const
{
    const int needleLength = text->charCount;
    // Summed in 64 bits: a start near INT_MAX must not wrap below the length.
    if (static_cast<std::int64_t>(fromIndex) + needleLength > charCount)
        fromIndex = charCount - needleLength;
    // The start is now no later than the last place where the text fits: with 10 units, a needle
    // of 3 and a start of 9, it is 7. A needle longer than the string makes it negative, which
    // gives -1.
    for (int i = fromIndex; i >= 0; --i) {
        if (startsWith(text, i))
            return i;
    }
    return -1;
}

int DString::lastIndexOf(const DStringPtr& text) const
{
    return lastIndexOf(text, charCount - 1);
}

bool DString::startsWith(const DStringPtr& prefix, int offset) const
{
    const int prefixLength = prefix->charCount;
    if (offset < 0 || static_cast<std::int64_t>(offset) + prefixLength > charCount)
        return false;
    return std::memcmp(chars + offset, prefix->chars, sizeof(wchar) * prefixLength) == 0;
}

bool DString::startsWith(const DStringPtr& prefix) const
{
    return startsWith(prefix, 0);
}

bool DString::endsWith(const DStringPtr& suffix) const
{
    // A suffix longer than the string makes the offset negative, which startsWith answers with
    // false.
    return startsWith(suffix, charCount - suffix->charCount);
}

int DString::compareTo(const DStringPtr& other) const
{
    return compareChars(chars, other->chars, false);
}

int DString::compareTo(const char* text) const
{
    if (text == nullptr)
        throwNullArgument();
    DStringPtr decoded(new DString(text));
    return compareChars(chars, decoded->chars, false);
}

int DString::compareToIgnoreCase(const DStringPtr& other) const
{
    return compareChars(chars, other->chars, true);
}

bool DString::equalsIgnoreCase(const DStringPtr& other) const
{
    return compareToIgnoreCase(other) == 0;
}

bool DString::equals(const DStringPtr& other)
{
    return other != nullptr && compareTo(other) == 0;
}

bool DString::equals(const char* text)
{
    // A null text throws here, through compareTo, while the pointer form answers false.
    return compareTo(text) == 0;
}

std::int32_t DString::hashCode()
{
    // Zero stands for not yet computed, so a text whose hash is zero is summed again on each call,
    // with the same result.
    if (hashCache != 0)
        return hashCache;
    // Unsigned, so that the sum wraps instead of overflowing. Only low bytes count: U+0041 and
    // U+0141 hash alike. For ab the result is 31 * 97 + 98 = 3105.
    std::uint32_t h = 0;
    for (int i = 0; i < charCount; ++i)
        h = 31u * h + (chars[i] & 0xFFu);
    hashCache = static_cast<std::int32_t>(h);
    return hashCache;
}

bool DString::equals(const DObjectPtr& other)
{
    if (other.get() == this)
        return true;
    // The class record comes from initStatics, so until the system is up only identity counts as
    // equal.
    if (!DSystem::initialized)
        return false;
    if (!classRecord->isInstance(other))
        return false;
    return compareTo(ptrCast<DStringPtr>(other)) == 0;
}

DStringPtr DString::toString()
{
    // Points to this same object, not a copy, so the string must live on the heap under its
    // reference count.
    return DStringPtr(this);
}

DClass* DString::getClass()
{
    return classRecord.get();
}

DStringPtr DString::trim()
{
    // Strips units up to and including the space, thus control characters and zeros too. Two
    // spaces, ab and one space end with bounds 2 and 4; a blank text ends with equal bounds and
    // gives an empty string.
    int begin = 0;
    int end = charCount;
    while (begin < end && chars[begin] <= u' ')
        ++begin;
    while (end > begin && chars[end - 1] <= u' ')
        --end;
    if (begin == 0 && end == charCount)
        return DStringPtr(this);
    return substring(begin, end);
}

DString* DString::copy() const
{
    // The new string has no cached hash yet, so replace and changeCase can still alter it before
    // handing it out.
    DString* result = new DString();
    result->allocate(charCount);
    std::memcpy(result->chars, chars, sizeof(wchar) * charCount);
    result->charCount = charCount;
    return result;
}

DStringPtr DString::replace(wchar oldChar, wchar newChar)
{
    if (charCount == 0)
        return DStringPtr(this);
    DString* result = copy();
    for (int i = 0; i < charCount; ++i) {
        if (result->chars[i] == oldChar)
            result->chars[i] = newChar;
    }
    return DStringPtr(result);
}

DString* DString::changeCase(wchar from, wchar to, int delta)
{
    DString* result = copy();
    // Unlike replace, stops at the first zero. With a delta of -32, q (113) becomes Q (81);
    // letters outside the given range stay as they are.
    for (int i = 0; i < charCount && result->chars[i] != 0; ++i) {
        if (result->chars[i] >= from && result->chars[i] <= to)
            result->chars[i] = static_cast<wchar>(result->chars[i] + delta);
    }
    return result;
}

DStringPtr DString::toLowerCase()
{
    if (charCount == 0)
        return DStringPtr(this);
    return DStringPtr(changeCase(u'A', u'Z', u'a' - u'A'));
}

DStringPtr DString::toUpperCase()
{
    if (charCount == 0)
        return DStringPtr(this);
    return DStringPtr(changeCase(u'a', u'z', u'A' - u'a'));
}

DbyteArrayPtr DString::getBytes() const
{
    DbyteArrayPtr bytes(new DbyteArray(checkedSize(2 * static_cast<std::int64_t>(charCount))));
    for (int i = 0; i < charCount; ++i) {
        // Low byte first, whatever the byte order of the machine: U+20AC gives AC and then 20.
        bytes->data[2 * i] = static_cast<std::int8_t>(chars[i] & 0xFF);
        bytes->data[2 * i + 1] = static_cast<std::int8_t>(chars[i] >> 8);
    }
    return bytes;
}

// The result points into cStringBytes, which each call replaces, so it is good only until the next
// call on this string or the string's end. An empty string gives null, which the caller must
// expect.
const char* DString::toCString()
{
    // Three bytes cover any 16-bit unit, and a surrogate pair takes four of its six.
    cStringBytes
        = new DbyteArray(charCount == 0 ? 0 : checkedSize(3 * static_cast<std::int64_t>(charCount) + 1));
    if (charCount == 0)
        return nullptr;
    char* out = reinterpret_cast<char*>(cStringBytes->data);
    for (int i = 0; i < charCount && chars[i] != 0; ++i) {
        std::uint32_t code = chars[i];
        const bool highSurrogate = code >= 0xD800 && code <= 0xDBFF;
        // D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600 and takes up both units. A
        // surrogate without its partner goes out alone as three bytes.
        if (highSurrogate && i + 1 < charCount && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        }
        out = encodeUtf8(out, code);
    }
    *out = 0;
    return reinterpret_cast<const char*>(cStringBytes->data);
}

DStringPtr DString::valueOf(wchar c)
{
    // The constructor counts up to the first zero, so a c of zero gives an empty string.
    const wchar text[2] = { c, 0 };
    return DStringPtr(new DString(text));
}

DStringPtr DString::valueOf(int value)
{
    return DInteger::toString(value);
}

DStringPtr DString::valueOf(std::int64_t value)
{
    return DLong::toString(value);
}

DStringPtr DString::valueOf(float value)
{
    return DFloat::toString(value);
}

DStringPtr DString::valueOf(double value)
{
    return DDouble::toString(value);
}

// Serves both build and release, as init is passed on; the priority is not used.
void DString::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DString", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
