/*
 * Checks the helpers that read the machine's zone: a zone name, the current offset from UTC and a
 * custom identifier made from an offset. The name is taken from TZ when it is set, otherwise from
 * the first line of a text file, otherwise from the target of a link. Both paths are arguments, so
 * temporary files can take the place of the system's.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "support/TempFolder.h"
#include "support/TextHelpers.h"
#include "time/SystemZone.h"
#include "time/ZoneTestSupport.h"

using namespace qcl::lang;
using namespace qcl::util;

TEST(SystemZone, NameFromTzFileOrLink)
{
    TempFolder folder;
    const std::string named = folder.write("timezone", "  Europe/Berlin \nsecond line\n");
    const std::string blank = folder.write("blank", "\n");
    const std::string link = folder / "localtime";
    // symlink does not need its target to exist: the name is the part of the link's text after
    // "zoneinfo/", with "posix/" dropped too.
    ASSERT_EQ(symlink("../usr/share/zoneinfo/posix/Asia/Tokyo", link.c_str()), 0);
    const std::string plainFile = folder.write("plain", "TZif2");
    const std::string missing = folder / "missing";

    struct Case {
        const char* tz; // null: unset
        std::string timezoneFile;
        std::string localtimeLink;
        const char* expected;
    };
    const Case cases[] = {
        { nullptr, named, link, "Europe/Berlin" },
        { nullptr, blank, link, "Asia/Tokyo" },
        { nullptr, missing, link, "Asia/Tokyo" },
        { nullptr, missing, plainFile, "<null>" },
        { nullptr, missing, missing, "<null>" },
        // TZ decides when it is set, even when it is empty.
        { ":Europe/Rome", named, link, "Europe/Rome" },
        { "/usr/share/zoneinfo/right/America/Chicago", named, link, "America/Chicago" },
        { "EST5EDT", named, link, "EST5EDT" },
        { "", named, link, "<null>" },
    };
    for (const Case& c : cases) {
        ScopedTz tz(c.tz);
        EXPECT_EQ(utf8(systemZoneName(c.timezoneFile.c_str(), c.localtimeLink.c_str())), c.expected)
            << (c.tz ? c.tz : "unset") << " " << c.timezoneFile << " " << c.localtimeLink;
    }
}

TEST(SystemZone, CurrentOffsetOfTz)
{
    struct Case {
        const char* tz;
        std::int32_t offset;
    };
    const Case cases[] = { { "UTC0", 0 }, { "XYZ-3", 10800000 }, { "ABC4:30", -16200000 } };
    for (const Case& c : cases) {
        ScopedTz tz(c.tz);
        // Starts at a value that no row expects, so an output left unwritten fails for "UTC0" too.
        std::int32_t offset = 1;
        ASSERT_TRUE(systemUtcOffset(&offset)) << c.tz;
        EXPECT_EQ(offset, c.offset) << c.tz;
    }
}

TEST(SystemZone, CustomIdentifierOfAnOffset)
{
    struct Case {
        std::int32_t offset;
        const char* identifier;
    };
    // Seconds are cut off toward zero: -20700000 - 59999 is just under 5 h 46 min west and still
    // gives "-05:45".
    const Case cases[] = {
        { 19800000, "GMT+05:30" },
        { -12600000, "GMT-03:30" },
        { 50400000, "GMT+14:00" },
        { 0, "GMT+00:00" },
        { 59999, "GMT+00:00" },
        { -20700000 - 59999, "GMT-05:45" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(customZoneIdentifier(c.offset)), c.identifier) << c.offset;
}
