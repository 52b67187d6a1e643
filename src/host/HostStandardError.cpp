/*
 * Prints escaped fault lines on stderr and points its descriptor at /dev/null and back; the copy
 * that muting returns must reach restoreStandardError once, which closes it.
 */
#include "host/HostStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

void writeShown(const std::string& text)
{
    for (const char c : text) {
        // As a signed char, a byte above 0x7F would be negative and pass for a control character.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            std::fprintf(stderr, "\\x%02X", byte);
        else
            std::fputc(byte, stderr);
    }
}

} // namespace

void tellFileFault(const std::string& file, const std::string& fault)
{
    writeShown(file);
    std::fputs(": ", stderr);
    writeShown(fault);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

int muteStandardError()
{
    // Flushed before the switch, or text still buffered would end up in /dev/null.
    std::fflush(stderr);
    const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return -1;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool muted = nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    if (nowhere >= 0)
        close(nowhere);
    if (muted)
        return kept;
    close(kept);
    return -1;
}

void restoreStandardError(int kept)
{
    if (kept < 0)
        return;
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
}
