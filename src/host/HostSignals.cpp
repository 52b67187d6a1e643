#include "host/HostSignals.h"

#include <signal.h>

#include "host/HostShared.h"

namespace {

const int QUIT_SIGNALS[] = { SIGINT, SIGTERM, SIGHUP };

// Set by the first quit signal; apart from quitRequested, which the window and the game set too.
volatile std::sig_atomic_t quitSignalSeen = 0;

void requestQuitOnSignal(int number)
{
    if (quitSignalSeen != 0) {
        // The start may hang in a library call that never comes back to look at quitRequested.
        // The signal, blocked while its handler runs, is delivered with its default action as
        // the handler returns.
        struct sigaction action { };
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
        raise(number);
        return;
    }
    quitSignalSeen = 1;
    quitRequested = 1;
}

void watchQuitSignal(int number)
{
    struct sigaction action { };
    if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = requestQuitOnSignal;
    // One handler at a time: of two quit signals that come together, one asks for the quit
    // and the other ends the program.
    sigemptyset(&action.sa_mask);
    for (const int other : QUIT_SIGNALS)
        sigaddset(&action.sa_mask, other);
    // A read or write under way, the saved record's among them, goes on after the handler.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

void watchQuitSignals()
{
    for (const int number : QUIT_SIGNALS)
        watchQuitSignal(number);
}
