/*
 * Manages the storage of object arrays by hand: raw memory sized in whole allocation blocks, with
 * smart pointers constructed in place and destroyed one by one. Rows of a two-dimensional array
 * are object arrays held in such slots, so they are released along with it.
 */
#include "lang/DArrays.h"

#include <cstdint>
#include <new>

#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

int checkedSize(std::int64_t size)
{
    if (size > INT32_MAX)
        throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException("Size too large"));
    return static_cast<int>(size);
}

DObjectArray::DObjectArray(std::int32_t count)
    : data(nullptr)
    , length(count)
{
    if (count <= 0)
        return;
    const int capacity = arrayCapacity(count, static_cast<int>(sizeof(DObjectPtr)));
    data = static_cast<DObjectPtr*>(::operator new(sizeof(DObjectPtr) * capacity));
    // Only the first count slots are constructed; the rounded-up rest stays raw memory, so the
    // destructor has to stop at length.
    for (int i = 0; i < count; ++i)
        new (&data[i]) DObjectPtr();
}

DObjectArray::~DObjectArray()
{
    if (data == nullptr)
        return;
    for (int i = 0; i < length; ++i)
        data[i].~DObjectPtr();
    ::operator delete(data);
}

DObjectArray2d::DObjectArray2d(std::int32_t rows, std::int32_t columns)
    : DObjectArray(rows)
{
    for (int row = 0; row < rows; ++row)
        data[row] = new DObjectArray(columns);
}

} // namespace lang
} // namespace qcl
