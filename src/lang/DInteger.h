#ifndef QCL_LANG_DINTEGER_H
#define QCL_LANG_DINTEGER_H

#include <cstdint>

#include "lang/DString.h"

namespace qcl {
namespace lang {

class DInteger {
public:
    // The value as unsigned hexadecimal digits in lower case, without leading zeros.
    static DStringPtr toHexString(std::int32_t value);
    static DStringPtr toString(std::int32_t value);
};

} // namespace lang
} // namespace qcl

#endif
