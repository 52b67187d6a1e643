/*
 * Both switches are tested on each non-null argument, so one argument can set both; an absent
 * switch leaves its variable unchanged.
 */
#include "host/HostSwitches.h"

#include <cstring>

#include "host/HostState.h"

void applyCommandLineSwitches(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        if (std::strstr(argv[i], "-switchmodes") != nullptr)
            scaleMode = 0;
        if (std::strstr(argv[i], "-showfps") != nullptr)
            showFps = 1;
    }
}
