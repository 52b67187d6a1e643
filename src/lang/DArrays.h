#ifndef QCL_LANG_DARRAYS_H
#define QCL_LANG_DARRAYS_H

#include <cstdint>

#include "lang/DObject.h"

namespace qcl {
namespace lang {

// A storage size (in elements) computed in 64 bits; one beyond INT32_MAX throws
// DIllegalArgumentException, so a size never wraps.
int checkedSize(std::int64_t size);

// Elements of `elementSize` bytes in whole ALLOC_BLOCK-byte blocks: the room for `length` of them.
inline int arrayCapacity(int length, int elementSize)
{
    const std::int64_t perBlock = ALLOC_BLOCK / elementSize;
    const std::int64_t blocks = (static_cast<std::int64_t>(length) + perBlock - 1) / perBlock;
    return checkedSize(blocks * perBlock);
}

// Fixed-length storage of primitive elements. No bounds checks: callers index 0 to length - 1.
// The length is kept as given; 0 or less means no storage.
template <class E> class DPrimitiveArray : public DObject {
public:
    using ElementType = E;

    explicit DPrimitiveArray(std::int32_t count)
        : data(nullptr)
        , length(count)
    {
        if (count > 0)
            allocate(count);
    }
    ~DPrimitiveArray() override { delete[] data; }

    E* data;
    std::int32_t length;

private:
    void allocate(std::int32_t count) { data = new E[arrayCapacity(count, static_cast<int>(sizeof(E)))](); }
};

#define QCL_PRIMITIVE_ARRAY(ArrayName, Element)                                                              \
    class ArrayName : public DPrimitiveArray<Element> {                                                      \
    public:                                                                                                  \
        static constexpr const char* CLASS_NAME = #ArrayName;                                                \
        explicit ArrayName(std::int32_t count)                                                               \
            : DPrimitiveArray<Element>(count)                                                                \
        {                                                                                                    \
        }                                                                                                    \
    };                                                                                                       \
    using ArrayName##Ptr = DPtr<ArrayName, DObjectPtr>;

QCL_PRIMITIVE_ARRAY(DboolArray, bool)
QCL_PRIMITIVE_ARRAY(DbyteArray, std::int8_t)
QCL_PRIMITIVE_ARRAY(DcharArray, char)
QCL_PRIMITIVE_ARRAY(DshortArray, std::int16_t)
QCL_PRIMITIVE_ARRAY(DintArray, std::int32_t)
QCL_PRIMITIVE_ARRAY(DlongArray, std::int64_t)
QCL_PRIMITIVE_ARRAY(DfloatArray, float)
QCL_PRIMITIVE_ARRAY(DdoubleArray, double)
QCL_PRIMITIVE_ARRAY(DuintArray, std::uint32_t)

#undef QCL_PRIMITIVE_ARRAY

// Fixed-length array of counted references. Each slot is a smart pointer, so writing a slot
// adds the new reference before dropping the old one. No bounds checks.
class DObjectArray : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DObjectArray";

    explicit DObjectArray(std::int32_t count);
    // Releases the remaining elements in index order, then frees the storage.
    ~DObjectArray() override;

    DObjectPtr* data;
    std::int32_t length;
};

using DObjectArrayPtr = DPtr<DObjectArray, DObjectPtr>;

// Object arrays that only give the array a type of its own; their pointers name "DObjectArray".
class DStringArray : public DObjectArray {
public:
    explicit DStringArray(std::int32_t count)
        : DObjectArray(count)
    {
    }
};
using DStringArrayPtr = DPtr<DStringArray, DObjectArrayPtr>;

class DClassArray : public DObjectArray {
public:
    explicit DClassArray(std::int32_t count)
        : DObjectArray(count)
    {
    }
};
using DClassArrayPtr = DPtr<DClassArray, DObjectArrayPtr>;

// An object array of rows, each row an object array of the column count.
class DObjectArray2d : public DObjectArray {
public:
    DObjectArray2d(std::int32_t rows, std::int32_t columns);
};
using DObjectArray2dPtr = DPtr<DObjectArray2d, DObjectArrayPtr>;

} // namespace lang
} // namespace qcl

#endif
