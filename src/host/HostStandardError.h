#ifndef PELLUMO_HOST_HOSTSTANDARDERROR_H
#define PELLUMO_HOST_HOSTSTANDARDERROR_H

#include <string>

// "file: fault" alone on a line of stderr, each control character of either (below 0x20, and
// 0x7F) as \xNN: a name read from a file may hold a NUL, which would cut the line, or a line
// break, which would start a second one.
void tellFileFault(const std::string& file, const std::string& fault);

// Sends stderr nowhere until restoreStandardError; answers what restoring it needs, or -1 when
// it could not be sent away (it is left as it is then).
int muteStandardError();
void restoreStandardError(int kept);

// Runs call with stderr sent nowhere and answers what it answers: the picture and audio
// libraries print lines of their own there, which the program says in its own words instead.
// They run on the game's thread, and no other thread writes to stderr meanwhile.
template <class Call> decltype(auto) quietly(Call call)
{
    const int kept = muteStandardError();
    struct Restore {
        int kept;
        ~Restore() { restoreStandardError(kept); }
    } restore { kept };
    return call();
}

#endif
