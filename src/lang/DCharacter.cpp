/*
 * Boxes one char and classifies characters by plain ASCII ranges, so the locale has no influence.
 * Comparison is left to boxedEquals, and text is built from a short zero-terminated buffer.
 */
#include "lang/DCharacter.h"

#include "lang/DNumber.h"

namespace qcl {
namespace lang {

DClassPtr DCharacter::classRecord;

bool DCharacter::equals(const DObjectPtr& other)
{
    return boxedEquals(this, other, [](char a, char b) { return a == b; });
}

DStringPtr DCharacter::toString()
{
    return toString(value);
}

DClass* DCharacter::getClass()
{
    return classRecord.get();
}

DStringPtr DCharacter::toString(char character)
{
    const char text[2] = { character, 0 };
    return DStringPtr(new DString(text));
}

bool DCharacter::isDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool DCharacter::isUpperCase(char character)
{
    return character >= 'A' && character <= 'Z';
}

int DCharacter::digit(char character, int radix)
{
    int result = -1;
    if (isDigit(character))
        result = character - '0';
    else if (radix > 10 && character >= 'a' && character <= 'z')
        result = character - 'a' + 10;
    else if (radix > 10 && isUpperCase(character))
        result = character - 'A' + 10;
    // One test rejects digits too large for the radix and lets the no-match value -1 through: '9'
    // in radix 8 gives 9 and so -1, while 'f' in radix 16 gives 5 + 10 = 15 and is kept.
    return result < radix ? result : -1;
}

void DCharacter::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DCharacter", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
