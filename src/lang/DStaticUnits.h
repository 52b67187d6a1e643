#ifndef QCL_LANG_DSTATICUNITS_H
#define QCL_LANG_DSTATICUNITS_H

#include <cstddef>

namespace qcl {
namespace lang {

// One unit's static initializer: called with (1, 0xFFFF) to build its statics and with
// (0, 0xFFFF) to release them.
struct DStaticUnit {
    const char* name;
    void (*initStatics)(int init, int priority);
};

// The class library's units in start-up order.
const DStaticUnit* libraryStaticUnits(std::size_t* count);

// Builds the units in list order.
void buildStaticUnits(const DStaticUnit* units, std::size_t count);

// Releases the units in the reverse of list order.
void releaseStaticUnits(const DStaticUnit* units, std::size_t count);

} // namespace lang
} // namespace qcl

#endif
