#ifndef QCL_LANG_DNUMBER_H
#define QCL_LANG_DNUMBER_H

#include <cstdint>

#include "lang/DClass.h"
#include "lang/DString.h"
#include "lang/DSystem.h"

namespace qcl {
namespace lang {

// Abstract base of the boxed numbers: the value in each primitive width.
class DNumber : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DNumber";

    DClass* getClass() override;

    virtual std::int32_t intValue() = 0;
    virtual std::int64_t longValue() = 0;
    virtual float floatValue() = 0;
    virtual double doubleValue() = 0;

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;
};

using DNumberPtr = DPtr<DNumber, DObjectPtr>;

// Equality shared by the boxed values: identity before the library is initialized, afterwards
// an instance of the same class whose value sameValue accepts.
template <class T, class SameValue> bool boxedEquals(T* self, const DObjectPtr& other, SameValue sameValue)
{
    if (other == nullptr)
        return false;
    if (other.get() == self)
        return true;
    if (!DSystem::initialized)
        return false;
    if (!T::classRecord->isInstance(other))
        return false;
    return sameValue(self->value, static_cast<T*>(other.get())->value);
}

// Float and double to integer conversions that never leave the target's range: NaN and a value
// whose truncation does not fit give the smallest value of the target.
std::int64_t truncateToLong(double value);
std::int32_t truncateToInt(double value);
std::int16_t truncateToShort(double value);
// The nearest float; beyond the float range an infinity of the value's sign.
float narrowToFloat(double value);

// The low 8 and 16 bits of an integer as signed values.
inline std::int8_t lowByte(std::int64_t value)
{
    const auto bits = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
    return static_cast<std::int8_t>(bits);
}

inline std::int16_t lowShort(std::int64_t value)
{
    const auto bits = static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
    return static_cast<std::int16_t>(bits);
}

inline std::int32_t lowInt(std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
    return static_cast<std::int32_t>(bits);
}

} // namespace lang
} // namespace qcl

#endif
