/*
 * Each environment variable is looked up once, at its function's first call, and the result kept
 * in a static answers later calls.
 */
#include "host/HostTestSeams.h"

#include <signal.h>

#include <cstdlib>
#include <cstring>

void stopAtStartStep(const char* step)
{
    static const char* const wanted = std::getenv("PELLUMO_STOP_AT");
    static bool stopped = false;
    if (wanted == nullptr || stopped || std::strcmp(wanted, step) != 0)
        return;
    stopped = true;
    raise(SIGSTOP);
}

bool stateTraceWanted()
{
    static const bool wanted = std::getenv("PELLUMO_TRACE") != nullptr;
    return wanted;
}
