/*
 * Builds text in one growable array of 16-bit characters and hands it out as a separate string
 * through toString. The append and insert paths first call ensureCapacity with the count they will
 * reach plus one for the terminator, then write, then raise charCount. They write no terminator
 * themselves, because new storage starts zeroed and the methods that shorten the content clear
 * what they drop. Both return a pointer to this same buffer, so calls can be chained.
 */
#include "lang/DStringBuffer.h"

#include <cstring>

#include "lang/DClass.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DStringBuffer::classRecord;

namespace {

const wchar NULL_CHARS[] = u"null";
constexpr int NULL_CHARS_LENGTH = 4;

[[noreturn]] void throwStringIndexOutOfBounds()
{
    throw DStringIndexOutOfBoundsExceptionPtr(new DStringIndexOutOfBoundsException());
}

} // namespace

DStringBuffer::DStringBuffer()
    : charCount(0)
    , capacity(0)
    , chars(nullptr)
{
    allocate(ALLOC_BLOCK);
}

DStringBuffer::DStringBuffer(int size)
    : charCount(0)
    , capacity(0)
    , chars(nullptr)
{
    // A negative size still leaves room for the terminating zero.
    allocate(size < 0 ? 1 : checkedSize(static_cast<std::int64_t>(size) + 1));
}

DStringBuffer::DStringBuffer(const DStringPtr& text)
    : charCount(0)
    , capacity(0)
    , chars(nullptr)
{
    const int count = text->length();
    // One place more than the text needs, for the terminator: 5 characters give capacity 6, and
    // appending one more character grows it to 12.
    allocate(checkedSize(static_cast<std::int64_t>(count) + 1));
    std::memcpy(chars, text->getChars(), sizeof(wchar) * count);
    charCount = count;
}

DStringBuffer::~DStringBuffer()
{
    delete[] chars;
}

// Keeps no content and leaves charCount alone, so it fits the constructors, where chars is still
// null and the delete does nothing.
void DStringBuffer::allocate(int size)
{
    delete[] chars;
    chars = new wchar[size]();
    capacity = size;
}

DStringPtr DStringBuffer::toString()
{
    DString* result = new DString();
    result->allocate(charCount);
    std::memcpy(result->chars, chars, sizeof(wchar) * charCount);
    result->charCount = charCount;
    return DStringPtr(result);
}

DClass* DStringBuffer::getClass()
{
    return classRecord.get();
}

void DStringBuffer::ensureCapacity(std::int64_t needed, int extra)
{
    if (needed <= capacity)
        return;
    // Sums in 64 bits: where doubling would pass the largest size the buffer grows to what is
    // needed, and a need beyond the largest size is refused.
    const std::int64_t doubled = 2 * static_cast<std::int64_t>(capacity);
    // With capacity 16, a need of 17 gives 32 and a need of 40 gives 40. At capacity 1500000000
    // the doubled size passes INT32_MAX, so a need of 1500000001 is taken as it is.
    const int newCapacity = checkedSize(needed > doubled ? needed : doubled > INT32_MAX ? needed : doubled);
    // The whole new storage starts zeroed, the positions up to charCount + extra that the caller
    // writes at once included, so no uninitialised character can ever show.
    static_cast<void>(extra);
    // Obtained before the old storage is released, so a failed allocation leaves the buffer as it
    // was.
    wchar* storage = new wchar[newCapacity]();
    std::memcpy(storage, chars, sizeof(wchar) * (charCount + 1));
    delete[] chars;
    chars = storage;
    capacity = newCapacity;
}

DStringBufferPtr DStringBuffer::appendChars(const wchar* text, int count)
{
    ensureCapacity(static_cast<std::int64_t>(charCount) + count + 1, count);
    std::memcpy(chars + charCount, text, sizeof(wchar) * count);
    charCount += count;
    return DStringBufferPtr(this);
}

DStringBufferPtr DStringBuffer::append(const DStringPtr& text)
{
    if (text == nullptr)
        return appendChars(NULL_CHARS, NULL_CHARS_LENGTH);
    return appendChars(text->getChars(), text->length());
}

DStringBufferPtr DStringBuffer::append(const char* text)
{
    if (text == nullptr)
        return appendChars(NULL_CHARS, NULL_CHARS_LENGTH);
    // Counts bytes, and nothing is decoded: the UTF-8 pair C3 A9 is appended as the two characters
    // U+00C3 and U+00A9.
    const int count = static_cast<int>(std::strlen(text));
    ensureCapacity(static_cast<std::int64_t>(charCount) + count + 1, count);
    // Bytes from 0x80 up become U+0080 to U+00FF.
    for (int i = 0; i < count; ++i)
        chars[charCount + i] = static_cast<unsigned char>(text[i]);
    charCount += count;
    return DStringBufferPtr(this);
}

DStringBufferPtr DStringBuffer::append(int code)
{
    // The outer cast picks the wchar overload. 65 and 0x10041 both append the letter A, and -1
    // appends U+FFFF.
    return append(static_cast<wchar>(static_cast<unsigned>(code) & 0xFFFFu));
}

DStringBufferPtr DStringBuffer::append(wchar character)
{
    ensureCapacity(static_cast<std::int64_t>(charCount) + 2, 1);
    chars[charCount++] = character;
    return DStringBufferPtr(this);
}

// An index equal to charCount is refused although the terminator is stored there. The insert
// methods accept that position and so do their own check.
void DStringBuffer::checkIndex(int index) const
{
    if (index < 0 || index >= charCount)
        throwStringIndexOutOfBounds();
}

wchar DStringBuffer::charAt(int index) const
{
    checkIndex(index);
    return chars[index];
}

void DStringBuffer::setCharAt(int index, wchar character)
{
    checkIndex(index);
    chars[index] = character;
}

void DStringBuffer::setLength(int newLength)
{
    if (newLength < 0)
        throwStringIndexOutOfBounds();
    ensureCapacity(static_cast<std::int64_t>(newLength) + 1, 0);
    // Shrinking from 5 to 2 clears positions 2 to 4, keeping the zeros that a later append or
    // extension relies on. When extending, the loop does not run and zeros already there become
    // content.
    for (int i = newLength; i < charCount; ++i)
        chars[i] = 0;
    charCount = newLength;
}

DStringBufferPtr DStringBuffer::deleteCharAt(int index)
{
    checkIndex(index);
    // For abcd and index 1 this moves 2 characters down, giving acdd; clearing index 3 then leaves
    // acd.
    std::memmove(chars + index, chars + index + 1, sizeof(wchar) * (charCount - index - 1));
    chars[--charCount] = 0;
    return DStringBufferPtr(this);
}

DStringBufferPtr DStringBuffer::insert(int index, wchar character)
{
    if (index < 0 || index > charCount)
        throwStringIndexOutOfBounds();
    ensureCapacity(static_cast<std::int64_t>(charCount) + 2, 0);
    std::memmove(chars + index + 1, chars + index, sizeof(wchar) * (charCount - index));
    chars[index] = character;
    ++charCount;
    return DStringBufferPtr(this);
}

DStringBufferPtr DStringBuffer::insert(int index, const DStringPtr& text)
{
    if (index == charCount)
        return append(text);
    if (index < 0 || index > charCount)
        throwStringIndexOutOfBounds();
    if (text == nullptr)
        return DStringBufferPtr(this);
    const int count = text->length();
    ensureCapacity(static_cast<std::int64_t>(charCount) + count + 1, 0);
    // Inserting xy at 1 into abcd moves 3 characters up to index 3 and then fills 1 and 2, giving
    // axybcd. The ranges can overlap, hence memmove. The old terminator is overwritten, and the
    // zero behind the new end takes its place.
    std::memmove(chars + index + count, chars + index, sizeof(wchar) * (charCount - index));
    std::memcpy(chars + index, text->getChars(), sizeof(wchar) * count);
    charCount += count;
    return DStringBufferPtr(this);
}

DObject* DStringBuffer::newInstance()
{
    return new DStringBuffer();
}

void DStringBuffer::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DStringBuffer", "qcl.lang.DObject", newInstance, true);
}

} // namespace lang
} // namespace qcl
