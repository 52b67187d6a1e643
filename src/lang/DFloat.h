#ifndef QCL_LANG_DFLOAT_H
#define QCL_LANG_DFLOAT_H

#include <cstdint>

#include "lang/DNumber.h"

namespace qcl {
namespace lang {

class DFloat;
using DFloatPtr = DPtr<DFloat, DNumberPtr>;

// A boxed float, and the float text conversions.
class DFloat : public DNumber {
public:
    static constexpr const char* CLASS_NAME = "DFloat";
    static constexpr std::int32_t CANONICAL_NAN_BITS = 0x7FC00000;

    explicit DFloat(float number)
        : value(number)
    {
    }

    // floatToIntBits of the value.
    std::int32_t hashCode() override;
    // Identity before the library is initialized; afterwards another DFloat of a numerically
    // equal value (NaN equals nothing, 0.0 equals -0.0).
    bool equals(const DObjectPtr& other) override;
    DStringPtr toString() override;
    DClass* getClass() override;

    // Truncated toward zero; NaN and values out of range give the smallest value of the width.
    std::int32_t intValue() override;
    std::int64_t longValue() override;
    float floatValue() override;
    double doubleValue() override;
    // The low 8 bits of shortValue.
    virtual std::int8_t byteValue();
    virtual std::int16_t shortValue();

    bool isNaN() const;
    bool isInfinite() const;

    // The double text of the value widened to double: 0.1f gives "0.1".
    static DStringPtr toString(float number);
    // parseDouble of the text, rounded to the nearest float.
    static float parseFloat(const DStringPtr& text);
    static DFloatPtr valueOf(const DStringPtr& text);

    static bool isNaN(float number);
    static bool isInfinite(float number);
    static std::int32_t floatToRawIntBits(float number);
    // The bits, every NaN as the canonical one.
    static std::int32_t floatToIntBits(float number);
    static float intBitsToFloat(std::int32_t bits);
    // 1 when first > second, 0 when equal, else -1 (also when either is NaN).
    static int compare(float first, float second);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    const float value;
};

} // namespace lang
} // namespace qcl

#endif
