/*
 * Serves reads from a byte array held in memory; after construction only position moves. The
 * constructor fixes count as the end, both read forms advance position towards it, and reset takes
 * position back to index 0.
 */
#include "io/DByteArrayInputStream.h"

#include <cstring>

#include "lang/DExceptions.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;

DClassPtr DByteArrayInputStream::classRecord;

// A null array is refused by the other constructor, without the guard's message.
DByteArrayInputStream::DByteArrayInputStream(const DbyteArrayPtr& a)
    : DByteArrayInputStream(a, 0, a == nullptr ? 0 : a.get()->length)
{
}

DByteArrayInputStream::DByteArrayInputStream(const DbyteArrayPtr& a, int offset, int length)
    : array(a)
    , position(offset)
    , count(0)
{
    if (a == nullptr)
        throw lang::DNullPointerExceptionPtr(new lang::DNullPointerException());
    if (offset < 0 || length < 0)
        throw lang::DIndexOutOfBoundsExceptionPtr(new lang::DIndexOutOfBoundsException());
    // The sum is formed in 64 bits because offset 10 with length 2147483647 would overflow an int.
    // For an array of 8 bytes, offset 6 and length 100 give end 106, so count becomes 8.
    const std::int64_t end = static_cast<std::int64_t>(offset) + length;
    count = end < a->length ? static_cast<std::int32_t>(end) : a->length;
}

DClass* DByteArrayInputStream::getClass()
{
    return classRecord.get();
}

int DByteArrayInputStream::read()
{
    if (position >= count)
        return -1;
    // The mask keeps data apart from the end mark: a stored -1 is delivered as 255.
    return array->data[position++] & 0xFF;
}

int DByteArrayInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    checkArrayRange(b, off, len);
    // Tested before the end, so a length of 0 gives 0 even when no bytes are left.
    if (len == 0)
        return 0;
    if (position >= count)
        return -1;
    const int n = len < count - position ? len : count - position;
    std::memcpy(b->data + off, array->data + position, static_cast<std::size_t>(n));
    position += n;
    return n;
}

void DByteArrayInputStream::close() { }

void DByteArrayInputStream::reset()
{
    position = 0;
}

void DByteArrayInputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DByteArrayInputStream", "qcl.io.DInputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
