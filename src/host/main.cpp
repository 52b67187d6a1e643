#include <cstddef>

#include "host/HostLoop.h"
#include "host/HostSignals.h"
#include "host/HostState.h"
#include "host/HostTestSeams.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"

namespace {

struct UnitList {
    const qcl::lang::DStaticUnit* units;
    std::size_t count;
};

} // namespace

// The static units are built in one explicit order, the host's defaults last, and released
// in reverse after SDL has quit.
int main(int argc, char** argv)
{
    watchQuitSignals();
    stopAtStartStep("start");
    UnitList lists[3] = {};
    lists[0].units = qcl::lang::libraryStaticUnits(&lists[0].count);
    lists[1].units = javax::microedition::midpStaticUnits(&lists[1].count);
    lists[2].units = gameStaticUnits(&lists[2].count);
    std::size_t built = 0;
    int status = 1;
    try {
        for (; built < 3; ++built)
            qcl::lang::buildStaticUnits(lists[built].units, lists[built].count);
        initHostDefaults();
        status = runHost(argc, argv);
        while (built > 0) {
            --built;
            qcl::lang::releaseStaticUnits(lists[built].units, lists[built].count);
        }
    } catch (...) {
        reportUncaughtException();
        status = 1;
    }
    return status;
}
