#include "lang/DInteger.h"

#include <cinttypes>
#include <cstdio>

namespace qcl {
namespace lang {

DStringPtr DInteger::toHexString(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%" PRIx32, static_cast<std::uint32_t>(value));
    return DStringPtr(text);
}

DStringPtr DInteger::toString(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%" PRId32, value);
    return DStringPtr(text);
}

} // namespace lang
} // namespace qcl
