/*
 * Formats fixed instants with DSimpleDateFormat and compares the whole text. formatted() runs one
 * conversion from start to end: it builds a format for the pattern, gives it a zone, formats a
 * date and returns UTF-8. The tables vary first the pattern with one instant, then the instant and
 * zone with one pattern. The remaining tests cover the zone's identifier, null arguments and the
 * state after construction.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/DExceptions.h"
#include "support/NullGuards.h"
#include "support/TextHelpers.h"
#include "time/CalendarTestSupport.h"
#include "time/DDate.h"
#include "time/DSimpleDateFormat.h"

using namespace qcl::lang;
using namespace qcl::text;
using namespace qcl::util;
using namespace calendartest;

namespace {

std::string formatted(const DStringPtr& pattern, std::int64_t millis, const DTimeZonePtr& zone = fixedZone(0))
{
    DSimpleDateFormatPtr format(new DSimpleDateFormat(pattern, DLocale::US));
    // The constructor leaves timeZone null, so the zone is set before anything is formatted.
    format->setTimeZone(zone);
    return utf8(format->format(DDatePtr(new DDate(millis))));
}

} // namespace

TEST(DSimpleDateFormat, PatternLettersRunsAndLiterals)
{
    struct Case {
        const char* pattern;
        const char* text;
    };
    // 2009-08-05 13:45:30 UTC, a Wednesday.
    const Case cases[] = {
        { "EEE MMM dd HH:mm:ss zzz yyyy", "Wed Aug 05 13:45:30 GMT 2009" },
        // Every run length of a letter gives the same text, except for the month's names.
        { "y|yy|yyyy|yyyyy", "2009|2009|2009|2009" },
        { "E|EEEE", "Wed|Wed" },
        { "M|MM|MMM|MMMM", "08|08|Aug|Aug" },
        { "yy-MM-d", "2009-08-05" },
        { "EEEE, d", "Wed, 05" },
        { "H|HH|HHH", "13|13|13" },
        { "m|mm|s|ss", "45|45|30|30" },
        { "z|zz", "GMT|GMT" },
        { "HHmm", "1345" },
        { "yyyyMMdd", "20090805" },
        // Anything that is not one of the eight letters is copied, quotes included.
        { "h:a", "h:a" },
        { "'S' D w k", "'S' D w k" },
        { "'y'", "'2009'" },
        { "", "" },
    };
    // With one instant for all rows, the text depends on the pattern alone. A single d still gives
    // two digits, 05, and quotes do not protect a letter: the y between them becomes 2009.
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.pattern, utc(2009, 7, 5, 13, 45, 30)), c.text) << c.pattern;
}

TEST(DSimpleDateFormat, FieldsOfOtherDatesAndZones)
{
    struct Case {
        std::int64_t millis;
        int rawOffset;
        const char* text;
    };
    // All the fields follow local time: 23:59:59 on 31 December with an hour added becomes Friday,
    // 1 January 2010. The year is padded to four digits but not cut to them, so 5 gives 0005 and
    // 10000 keeps its five digits.
    const char* pattern = "EEE dd.MM.yyyy HH:mm:ss MMM";
    const Case cases[] = {
        { utc(2009, 7, 5, 13, 45, 30), 3600000, "Wed 05.08.2009 14:45:30 Aug" },
        { utc(2009, 11, 31, 23, 59, 59), 0, "Thu 31.12.2009 23:59:59 Dec" },
        { utc(2009, 11, 31, 23, 59, 59), 3600000, "Fri 01.01.2010 00:59:59 Jan" },
        { utc(2010, 0, 3, 0, 0, 0), 0, "Sun 03.01.2010 00:00:00 Jan" },
        { julianUtc(5, 5, 4) + 7 * MILLIS_PER_HOUR + 8 * 60000 + 9000, 0, "Thu 04.06.0005 07:08:09 Jun" },
        // The year of the era without a marker: 100 BC.
        { julianUtc(-99, 2, 1), 0, "Wed 01.03.0100 00:00:00 Mar" },
        { 253402300799000, 0, "Fri 31.12.9999 23:59:59 Dec" },
        { 253402300800000, 0, "Sat 01.01.10000 00:00:00 Jan" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(pattern, c.millis, fixedZone(c.rawOffset)), c.text) << c.millis;
}

TEST(DSimpleDateFormat, ZoneIdentifierIsTheZonesOwn)
{
    EXPECT_EQ(formatted("zzz", 0, fixedZone(19800000, "GMT+05:30")), "GMT+05:30");
    // The identifier is not made up from the offset: a null one prints as "null", while the time
    // still moves by 19800000 ms to 05:30.
    EXPECT_EQ(formatted("z HH:mm", 0, fixedZone(19800000, nullptr)), "null 05:30");
}

TEST(DSimpleDateFormat, NullArgumentsFailInTheNullGuards)
{
    expectNullGuards({ [] { formatted(nullptr, 0); } }, "null DString pointer");
    expectNullGuards({ [] { formatted("yyyy", 0, nullptr); } }, "null DTimeZone pointer");
    // Pattern and zone are valid here, so the null date is the one thing left to fail.
    DSimpleDateFormatPtr format(new DSimpleDateFormat("yyyy", DLocale::US));
    format->setTimeZone(fixedZone(0));
    expectNullGuards({ [&] { format->format(nullptr); } }, "null DDate pointer");
}

TEST(DSimpleDateFormat, ClassRecordsAndPatternLetters)
{
    // A null locale is accepted at construction, and no default zone is filled in.
    DSimpleDateFormatPtr format(new DSimpleDateFormat("yyyy", nullptr));
    EXPECT_EQ(utf8(format->getClass()->getName()), "qcl.text.DSimpleDateFormat");
    EXPECT_EQ(utf8(DSimpleDateFormat::PATTERN_LETTERS), "EHMdmsyz");
    EXPECT_EQ(format->timeZone, nullptr);
}
