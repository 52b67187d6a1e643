#ifndef QCL_LANG_DINTEGER_H
#define QCL_LANG_DINTEGER_H

#include <cstdint>

#include "lang/DNumber.h"

namespace qcl {
namespace lang {

// A boxed 32-bit int, and the int text conversions.
class DInteger : public DNumber {
public:
    static constexpr const char* CLASS_NAME = "DInteger";

    explicit DInteger(std::int32_t number)
        : value(number)
    {
    }

    // The value itself.
    std::int32_t hashCode() override;
    // Identity before the library is initialized; afterwards another DInteger of the same value.
    bool equals(const DObjectPtr& other) override;
    DStringPtr toString() override;
    DClass* getClass() override;

    std::int32_t intValue() override;
    std::int64_t longValue() override;
    float floatValue() override;
    double doubleValue() override;
    virtual std::int8_t byteValue();
    virtual std::int16_t shortValue();

    // Digits of the magnitude in the radix, "-" in front of a negative value; a radix outside
    // 2 to 36 counts as 10.
    static DStringPtr toString(std::int32_t number, int radix);
    static DStringPtr toString(std::int32_t number);
    // Signed hexadecimal: -1 gives "-1".
    static DStringPtr toHexString(std::int32_t number);

    // Reads like the C runtime's strtol: leading white space, an optional sign, for radix 16 an
    // optional "0x", then digits up to the first other character, which ends the number.
    // Without a digit it throws DNumberFormatException without a message; beyond the int range
    // it gives the largest or smallest int. A null text fails in the guard.
    static std::int32_t parseInt(const DStringPtr& text, int radix);
    static std::int32_t parseInt(const DStringPtr& text);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    const std::int32_t value;
};

using DIntegerPtr = DPtr<DInteger, DNumberPtr>;

} // namespace lang
} // namespace qcl

#endif
