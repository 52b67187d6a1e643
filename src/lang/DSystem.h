#ifndef QCL_LANG_DSYSTEM_H
#define QCL_LANG_DSYSTEM_H

#include "lang/DObject.h"

namespace qcl {
namespace lang {

// The library's system class: start-up and shutdown, and the initialized flag that switches
// name lookups and equality from silent to full.
class DSystem {
public:
    static constexpr int THREADS = 1;
    static constexpr int HOOKS = 2;
    static constexpr int MESSAGE_BOX = 4;

    static void initialize(int libraryFlags);
    static void shutdown();

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    static int flags;
    static bool threadsEnabled;
    // False until the end of the first initialize; never cleared.
    static bool initialized;
};

} // namespace lang
} // namespace qcl

#endif
