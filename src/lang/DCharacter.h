#ifndef QCL_LANG_DCHARACTER_H
#define QCL_LANG_DCHARACTER_H

#include "lang/DClass.h"
#include "lang/DString.h"

namespace qcl {
namespace lang {

// A boxed 8-bit character, and the character classification of the library. Callers with a
// 16-bit character pass its low 8 bits.
class DCharacter : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DCharacter";
    static constexpr int MIN_RADIX = 2;
    static constexpr int MAX_RADIX = 36;

    explicit DCharacter(char character)
        : value(character)
    {
    }

    // Identity before the library is initialized; afterwards another DCharacter of the same value.
    // The hash code stays the object's address hash.
    bool equals(const DObjectPtr& other) override;
    DStringPtr toString() override;
    DClass* getClass() override;

    // The byte decoded as UTF-8: itself below 0x80, an empty string for 0 and from 0x80 up.
    static DStringPtr toString(char character);
    static bool isDigit(char character);
    // "A" to "Z" only.
    static bool isUpperCase(char character);
    // 0 to 9 for the decimal digits and, above radix 10, 10 to 35 for letters of either case;
    // -1 for a value not below the radix and for any other character.
    static int digit(char character, int radix);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    const char value;
};

using DCharacterPtr = DPtr<DCharacter, DObjectPtr>;

} // namespace lang
} // namespace qcl

#endif
