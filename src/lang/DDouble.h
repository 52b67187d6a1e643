#ifndef QCL_LANG_DDOUBLE_H
#define QCL_LANG_DDOUBLE_H

#include <cstdint>

#include "lang/DNumber.h"

namespace qcl {
namespace lang {

class DDouble;
using DDoublePtr = DPtr<DDouble, DNumberPtr>;

// A boxed double, and the double text conversions.
class DDouble : public DNumber {
public:
    static constexpr const char* CLASS_NAME = "DDouble";
    static constexpr std::int64_t CANONICAL_NAN_BITS = 0x7FF8000000000000;

    explicit DDouble(double number)
        : value(number)
    {
    }

    // The low 32 bits XOR the high 32 bits of doubleToLongBits.
    std::int32_t hashCode() override;
    // Identity before the library is initialized; afterwards another DDouble of a numerically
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

    // "NaN", "Infinity", "-Infinity", else six significant digits as "%G" gives them, always
    // with a decimal point and without leading zeros in the exponent: 100.0, 1.23457E+6.
    static DStringPtr toString(double number);
    // The trimmed text as a decimal number (no words, no hexadecimal); an empty text throws
    // DNumberFormatException "empty String", anything after the number one with the text.
    static double parseDouble(const DStringPtr& text);
    static DDoublePtr valueOf(const DStringPtr& text);

    static bool isNaN(double number);
    static bool isInfinite(double number);
    static std::int64_t doubleToRawLongBits(double number);
    // The bits, every NaN as the canonical one.
    static std::int64_t doubleToLongBits(double number);
    static double longBitsToDouble(std::int64_t bits);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    const double value;
};

} // namespace lang
} // namespace qcl

#endif
