#ifndef QCL_LANG_DSTRINGBUFFER_H
#define QCL_LANG_DSTRINGBUFFER_H

#include <cstdint>

#include "lang/DString.h"

namespace qcl {
namespace lang {

class DStringBuffer;
using DStringBufferPtr = DPtr<DStringBuffer, DObjectPtr>;

// Growable text of 16-bit characters. The content is always followed by zero characters up to
// the capacity, and the storage doubles when it has to grow.
class DStringBuffer : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DStringBuffer";

    // Capacity ALLOC_BLOCK.
    DStringBuffer();
    // Capacity size + 1.
    explicit DStringBuffer(int size);
    // The string's characters with capacity count + 1; a null string fails in the guard.
    explicit DStringBuffer(const DStringPtr& text);
    ~DStringBuffer() override;

    // A new string of the content; later changes of the buffer do not reach it.
    DStringPtr toString() override;
    DClass* getClass() override;

    int length() const { return charCount; }

    // Grows to the larger of twice the capacity and needed when needed exceeds the capacity.
    // Positions from charCount + extra up are zeroed; the caller writes the ones before at once.
    void ensureCapacity(std::int64_t needed, int extra);

    // Appends the characters; a null string appends "null".
    DStringBufferPtr append(const DStringPtr& text);
    // Appends one character per byte.
    DStringBufferPtr append(const char* text);
    // Appends ONE character, the low 16 bits of the value, not its decimal text.
    DStringBufferPtr append(int code);
    DStringBufferPtr append(wchar character);

    // Index checks throw DStringIndexOutOfBoundsException without a message.
    wchar charAt(int index) const;
    void setCharAt(int index, wchar character);
    // Cuts the content (clearing what is dropped) or extends it with zero characters.
    void setLength(int newLength);
    DStringBufferPtr deleteCharAt(int index);
    DStringBufferPtr insert(int index, wchar character);
    // At the count this is append, a null string appending "null"; before it a null string
    // inserts nothing.
    DStringBufferPtr insert(int index, const DStringPtr& text);

    // The factory of the class record.
    static DObject* newInstance();

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    std::int32_t charCount;
    std::int32_t capacity;
    wchar* chars;

private:
    // Replaces the storage by `size` zeroed characters.
    void allocate(int size);
    DStringBufferPtr appendChars(const wchar* text, int count);
    void checkIndex(int index) const;
};

} // namespace lang
} // namespace qcl

#endif
