#ifndef QCL_LANG_DTYPES_H
#define QCL_LANG_DTYPES_H

#include <cstdint>

namespace qcl {
namespace lang {

// Characters are 16-bit units on every platform, whatever the width of wchar_t.
using wchar = char16_t;

// The library's allocation granularity: array storage in bytes, string storage in characters
// and the capacity of a new string buffer.
inline constexpr int ALLOC_BLOCK = 16;

// Arguments of every unit's static initializer.
inline constexpr int STATICS_RELEASE = 0;
inline constexpr int STATICS_BUILD = 1;
inline constexpr int STATICS_PRIORITY = 0xFFFF;

} // namespace lang
} // namespace qcl

#endif
