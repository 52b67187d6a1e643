#include "host/HostSignals.h"

#include <signal.h>

#include "host/HostShared.h"

namespace {

void requestQuitOnSignal(int)
{
    quitRequested = 1;
}

void watchQuitSignal(int number)
{
    struct sigaction action { };
    if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = requestQuitOnSignal;
    sigemptyset(&action.sa_mask);
    // A read or write under way, the saved record's among them, goes on after the handler.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

void watchQuitSignals()
{
    watchQuitSignal(SIGINT);
    watchQuitSignal(SIGTERM);
}
