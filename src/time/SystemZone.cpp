/*
 * Works out which time zone the host is set to, as a name or, failing that, as an offset.
 * systemZoneName tries the TZ variable, then a text file, then the target of a link, and passes
 * each through the same clean-up. The helpers report failure as an empty string, which becomes a
 * null pointer only at the end.
 */
#include "time/SystemZone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "time/ZoneFields.h"

namespace qcl {
namespace util {

using lang::DStringPtr;

const char* const SYSTEM_TIMEZONE_FILE = "/etc/timezone";
const char* const SYSTEM_LOCALTIME_LINK = "/etc/localtime";

namespace {

constexpr std::size_t NAME_LIMIT = 256;
constexpr std::int32_t MINUTES_PER_HOUR = 60;

std::string trimmed(const std::string& text)
{
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The zone name in a TZ value, a file's line or a link's target.
std::string zoneNameOf(const std::string& text)
{
    std::string name = trimmed(text);
    // A TZ value may start with a colon, which is not part of the name.
    if (!name.empty() && name[0] == ':')
        name.erase(0, 1);
    const std::string folder = "zoneinfo/";
    // Keeps what follows the last "zoneinfo/": "/usr/share/zoneinfo/posix/Europe/Paris" becomes
    // "Europe/Paris". Text without that folder stays whole.
    const std::size_t at = name.rfind(folder);
    if (at != std::string::npos) {
        name.erase(0, at + folder.size());
        for (const char* variant : { "posix/", "right/" }) {
            if (name.compare(0, std::string(variant).size(), variant) == 0)
                name.erase(0, std::string(variant).size());
        }
    }
    return name;
}

std::string firstLineOf(const char* path)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return std::string();
    char line[NAME_LIMIT] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read ? std::string(line) : std::string();
}

std::string linkTargetOf(const char* path)
{
    char target[NAME_LIMIT];
    // readlink writes no terminating zero, so the string is built from the returned length. A path
    // that is no link gives -1 and thus an empty result.
    const ssize_t length = readlink(path, target, sizeof target - 1);
    if (length <= 0)
        return std::string();
    return std::string(target, static_cast<std::size_t>(length));
}

DStringPtr nameOrNull(const std::string& name)
{
    return name.empty() ? DStringPtr() : DStringPtr(name.c_str());
}

} // namespace

DStringPtr systemZoneName(const char* timezoneFile, const char* localtimeLink)
{
    // A TZ that is set decides alone: when it is empty the answer is null, and neither path is
    // read.
    if (const char* tz = std::getenv("TZ"))
        return nameOrNull(zoneNameOf(tz));
    const std::string fromFile = zoneNameOf(firstLineOf(timezoneFile));
    if (!fromFile.empty())
        return nameOrNull(fromFile);
    return nameOrNull(zoneNameOf(linkTargetOf(localtimeLink)));
}

bool systemUtcOffset(std::int32_t* offset)
{
    // localtime_r need not read TZ itself, so tzset has to come first. tm_gmtoff is in seconds and
    // includes any daylight time in force now.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return false;
    *offset = static_cast<std::int32_t>(local.tm_gmtoff * 1000);
    return true;
}

DStringPtr customZoneIdentifier(std::int32_t offset)
{
    const std::int64_t minutes = offset / MILLIS_PER_MINUTE;
    // The sign is printed separately, so the division works on the magnitude: -210 minutes become
    // 3 and 30, "GMT-03:30".
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    char text[32];
    std::snprintf(text, sizeof text, "GMT%c%02lld:%02lld", minutes < 0 ? '-' : '+',
        static_cast<long long>(magnitude / MINUTES_PER_HOUR),
        static_cast<long long>(magnitude % MINUTES_PER_HOUR));
    return DStringPtr(text);
}

} // namespace util
} // namespace qcl
