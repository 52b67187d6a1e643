#ifndef QCL_LANG_DLONG_H
#define QCL_LANG_DLONG_H

#include <cstdint>

#include "lang/DNumber.h"

namespace qcl {
namespace lang {

class DLong;
using DLongPtr = DPtr<DLong, DNumberPtr>;

// A boxed 64-bit integer, and the 64-bit text conversions.
class DLong : public DNumber {
public:
    static constexpr const char* CLASS_NAME = "DLong";
    static constexpr std::int64_t MAX_VALUE = INT64_MAX;
    static constexpr std::int64_t MIN_VALUE = INT64_MIN;

    explicit DLong(std::int64_t number)
        : value(number)
    {
    }

    // The low 32 bits XOR the high 32 bits.
    std::int32_t hashCode() override;
    // Identity before the library is initialized; afterwards another DLong of the same value.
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
    static DStringPtr toString(std::int64_t number, int radix);
    static DStringPtr toString(std::int64_t number);
    static DStringPtr toHexString(std::int64_t number);
    static DStringPtr toOctalString(std::int64_t number);
    static DStringPtr toBinaryString(std::int64_t number);

    // The whole text as digits of the radix with an optional leading "-"; anything else throws
    // DNumberFormatException ("For input string", or "null" and the radix messages).
    static std::int64_t parseLong(const DStringPtr& text, int radix);
    static std::int64_t parseLong(const DStringPtr& text);
    static DLongPtr valueOf(const DStringPtr& text, int radix);
    static DLongPtr valueOf(const DStringPtr& text);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    const std::int64_t value;
};

} // namespace lang
} // namespace qcl

#endif
