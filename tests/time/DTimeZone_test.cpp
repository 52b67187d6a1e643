/*
 * Checks how zones are looked up by identifier, how the default zone is chosen and what offset a
 * zone gives at a moment, on the zone table that the fixture sets up before a test. Many
 * expectations compare pointers with what the static zoneTable holds, which tells the table's
 * shared object from a copy or a custom zone. The fixture puts zoneTable and defaultZone back
 * afterwards, but a test that clears DSystem::initialized has to restore it itself. Offsets and
 * moments are in milliseconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/DExceptions.h"
#include "support/ThrowHelpers.h"
#include "time/DDate.h"
#include "time/DSimpleTimeZone.h"
#include "time/DTimeZone.h"
#include "time/ZoneTestSupport.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr std::int32_t ONE_HOUR = 3600000;

DTimeZonePtr zone(const char* identifier)
{
    return DTimeZone::getTimeZone(identifier);
}

// Reads the GMT object from the table without going through getTimeZone, so that a result can be
// told from a custom zone with the same offset. The key is found by its text, which needs the
// library initialized.
DTimeZonePtr tableGmt()
{
    return ptrCast<DTimeZonePtr>(DTimeZone::zoneTable->get(DStringPtr("GMT")));
}

} // namespace

using DTimeZoneTest = ZoneTableTest;

TEST_F(DTimeZoneTest, OwnIdentifierGivesTheTableObject)
{
    DTimeZonePtr pst = zone("PST");
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(utf8(pst->ID), "PST");
    EXPECT_EQ(pst, zone("PST"));
    EXPECT_EQ(pst.get(), DTimeZone::zoneTable->get(DStringPtr("PST")).get());
    // A change through it is seen by later lookups.
    pst->setRawOffset(-25200000);
    EXPECT_EQ(zone("PST")->getRawOffset(), -25200000);
}

TEST_F(DTimeZoneTest, AliasGivesOneRenamedCopy)
{
    DTimeZonePtr pst = zone("PST");
    // Looking up the alias puts a renamed copy under that key in the table, so the original
    // fetched above keeps its own ID.
    DTimeZonePtr losAngeles = zone("America/Los_Angeles");
    ASSERT_NE(losAngeles, nullptr);
    EXPECT_NE(losAngeles, pst);
    EXPECT_EQ(utf8(losAngeles->ID), "America/Los_Angeles");
    EXPECT_EQ(losAngeles->getRawOffset(), -28800000);
    // Month 6 is July, since months count from 0, and day of week 4 is Wednesday, since 1 is
    // Sunday. The copy has the daylight rule too: -28800000 + 3600000 = -25200000.
    EXPECT_EQ(losAngeles->getOffset(1, 2009, 6, 1, 4, 0), -25200000);
    EXPECT_EQ(losAngeles, zone("America/Los_Angeles"));
    EXPECT_EQ(losAngeles.get(), DTimeZone::zoneTable->get(DStringPtr("America/Los_Angeles")).get());
    EXPECT_EQ(zone("PST"), pst);
    EXPECT_EQ(utf8(pst->ID), "PST");
    // Another alias of the row still shares the table's object until it is looked up.
    EXPECT_EQ(DTimeZone::zoneTable->get(DStringPtr("America/Vancouver")).get(), pst.get());
}

TEST_F(DTimeZoneTest, CustomIdentifiers)
{
    struct Case {
        const char* identifier;
        std::int32_t offset;
    };
    // One or two digits are hours; with three or four digits the last two are minutes, so "+123"
    // is 1 h 23 min: 3600000 + 23 * 60000 = 4980000. The sign may be left out, a space may follow
    // it, and what comes after the parsed part, such as "x" or ":00", is ignored.
    const Case cases[] = {
        { "GMT+5:30", 19800000 },
        { "GMT-0800", -28800000 },
        { "GMT+5", 18000000 },
        { "GMT5", 18000000 },
        { "GMT-12", -43200000 },
        { "GMT+123", 4980000 },
        { "GMT+5x", 18000000 },
        { "GMT+5:30:00", 19800000 },
        { "GMT+0", 0 },
        { "GMT+23:59", 86340000 },
        { "GMT-2359", -86340000 },
        { "GMT+ 7", 25200000 },
    };
    for (const Case& c : cases) {
        DTimeZonePtr custom = zone(c.identifier);
        ASSERT_NE(custom, nullptr) << c.identifier;
        EXPECT_NE(custom, tableGmt()) << c.identifier;
        EXPECT_EQ(utf8(custom->ID), c.identifier);
        EXPECT_EQ(custom->getRawOffset(), c.offset) << c.identifier;
        EXPECT_FALSE(custom->useDaylightTime()) << c.identifier;
        // Custom zones are not entered in the table, which is why two lookups of "GMT+1" below
        // give two objects.
        EXPECT_EQ(DTimeZone::zoneTable->get(DStringPtr(c.identifier)), nullptr) << c.identifier;
    }
    DTimeZonePtr first = zone("GMT+1");
    DTimeZonePtr second = zone("GMT+1");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getRawOffset(), second->getRawOffset());
}

TEST_F(DTimeZoneTest, IdentifiersThatAreNoZoneGiveGmt)
{
    const char* identifiers[] = {
        "GMT+",
        "GMT-",
        "GMT+:30",
        "GMT+x",
        "GMTx",
        "gmt+5",
        "Nowhere/City",
        "",
        "pst",
        // Out-of-range hours or minutes, negative parts and numbers too large for an int.
        "GMT+24",
        "GMT-2400",
        "GMT+5:60",
        "GMT-1:-30",
        "GMT+-5",
        "GMT+99999999999",
        "GMT+1:99999999999",
        // The same hash code as "PST", other characters.
        "PT5",
    };
    DTimeZonePtr gmt = tableGmt();
    for (const char* identifier : identifiers) {
        DTimeZonePtr found = zone(identifier);
        // Unknown text gives the shared GMT object itself, so a caller can see from the ID that
        // the requested zone was not found.
        EXPECT_EQ(found, gmt) << identifier;
        EXPECT_EQ(utf8(found->ID), "GMT");
    }
    // Keeps the "PT5" row meaningful: 31 * 83 + 84 and 31 * 84 + 53 are both 2657, so the lookup
    // has to compare characters after the hash codes match.
    EXPECT_EQ(DStringPtr("PT5")->hashCode(), DStringPtr("PST")->hashCode());
}

TEST_F(DTimeZoneTest, LookupsBeforeTheLibraryRunsGiveAGmtZone)
{
    // Until then strings are equal only to themselves, so no key is found.
    DSystem::initialized = false;
    DTimeZonePtr found = zone("PST");
    DTimeZonePtr gmt = zone("GMT");
    // Restored before the first assertion, because a failing ASSERT leaves the function and later
    // code would run with strings that do not compare by text.
    DSystem::initialized = true;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(utf8(found->ID), "GMT");
    EXPECT_EQ(found->getRawOffset(), 0);
    EXPECT_EQ(utf8(gmt->ID), "GMT");
}

TEST_F(DTimeZoneTest, NullIdentifierThrows)
{
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DTimeZone::getTimeZone(nullptr); }),
        "null DObject pointer");
}

TEST_F(DTimeZoneTest, LookupBeforeAnySetUpSetsTheTableUp)
{
    DTimeZone::zoneTable = nullptr;
    DTimeZone::defaultZone = nullptr;
    DTimeZonePtr pst = zone("PST");
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(utf8(pst->ID), "PST");
    EXPECT_NE(DTimeZone::zoneTable, nullptr);
    EXPECT_NE(DTimeZone::defaultZone, nullptr);
}

TEST_F(DTimeZoneTest, DefaultZoneCanBeSetAndCleared)
{
    DTimeZonePtr tokyo = zone("JST");
    DTimeZone::setDefault(tokyo);
    EXPECT_EQ(DTimeZone::getDefault(), tokyo);
    DTimeZonePtr alias = zone("Asia/Tokyo");
    EXPECT_EQ(alias, zone("Asia/Tokyo"));

    // Clearing the default makes the next getDefault set a new table up: the copy is gone.
    DTimeZone::setDefault(nullptr);
    EXPECT_EQ(DTimeZone::defaultZone, nullptr);
    DTimeZonePtr fresh = DTimeZone::getDefault();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh, DTimeZone::getDefault());
    // alias and tokyo still hold the old objects, so a new object cannot reuse their addresses and
    // the inequality is reliable.
    EXPECT_NE(zone("Asia/Tokyo"), alias);
    EXPECT_NE(zone("JST"), tokyo);

    // setDefault without a table sets one up first.
    DTimeZone::zoneTable = nullptr;
    DTimeZone::defaultZone = nullptr;
    // Setting the table up also fills defaultZone, so the argument has to be stored after that
    // step or it would be overwritten.
    DTimeZone::setDefault(tokyo);
    EXPECT_NE(DTimeZone::zoneTable, nullptr);
    EXPECT_EQ(DTimeZone::getDefault(), tokyo);
}

TEST_F(DTimeZoneTest, DefaultZoneFollowsTheSystem)
{
    struct Case {
        const char* tz;
        const char* identifier;
        std::int32_t rawOffset;
    };
    // A leading colon and the zoneinfo directory are dropped before the name is looked up. POSIX
    // offsets count west of Greenwich as positive, so "XYZ-3" is three hours east and "ABC4:30" is
    // -(4 * 3600000 + 30 * 60000) = -16200000.
    const Case cases[] = {
        // Named zones the table has.
        { "Europe/Paris", "Europe/Paris", ONE_HOUR },
        { ":America/New_York", "America/New_York", -5 * ONE_HOUR },
        { "/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", 9 * ONE_HOUR },
        { "UTC", "UTC", 0 },
        // Others: a custom zone at the system's offset now (POSIX rules without daylight time).
        { "XYZ-3", "GMT+03:00", 3 * ONE_HOUR },
        { "<+0530>-5:30", "GMT+05:30", 19800000 },
        { "ABC4:30", "GMT-04:30", -16200000 },
        // And GMT for a zone at UTC's own offset.
        { "UTC0", "GMT", 0 },
        { "", "GMT", 0 },
    };
    for (const Case& c : cases) {
        // TZ has to be set before initTimeZones, which picks the default zone from it.
        ScopedTz tz(c.tz);
        DTimeZone::initTimeZones();
        DTimeZonePtr chosen = DTimeZone::getDefault();
        ASSERT_NE(chosen, nullptr) << c.tz;
        EXPECT_EQ(utf8(chosen->ID), c.identifier) << c.tz;
        EXPECT_EQ(chosen->getRawOffset(), c.rawOffset) << c.tz;
    }
}

TEST_F(DTimeZoneTest, SavingsAreTheZonesOwn)
{
    EXPECT_EQ(zone("PST")->getDSTSavings(), ONE_HOUR);
    EXPECT_EQ(zone("Australia/Lord_Howe")->getDSTSavings(), 1800000);
    EXPECT_EQ(zone("GMT")->getDSTSavings(), 0);
    EXPECT_EQ(zone("Asia/Katmandu")->getDSTSavings(), 0);
}

TEST_F(DTimeZoneTest, OffsetsAtMomentsAroundTransitions)
{
    struct Case {
        const char* identifier;
        std::int64_t moment;
        std::int32_t offset;
    };
    // Rows with "- 1" sit one millisecond before a switch. A rule's time is local: Sydney's start
    // at 02:00 on 25 October is 16:00 UTC the day before, 1256400000000. Nuuk switches on the
    // first Saturday on or after the 30th, at 22:00 local time: in 2009 that is 4 April, or 01:00
    // UTC on 5 April, and in 2011 it is 5 November, or 00:00 UTC on 6 November.
    const Case cases[] = {
        // First Sunday of April 2009, 02:00 PST = 10:00 UTC.
        { "PST", 1238925600000 - 1, -28800000 },
        { "PST", 1238925600000, -25200000 },
        // Last Sunday of October 2009, 02:00 PDT = 09:00 UTC.
        { "America/Los_Angeles", 1256461200000 - 1, -25200000 },
        { "America/Los_Angeles", 1256461200000, -28800000 },
        // Sydney: last Sunday of March 2009, 02:00 daylight = 15:00 UTC the day before.
        { "AET", 1238252400000 - 1, 39600000 },
        { "AET", 1238252400000, 36000000 },
        { "Australia/Sydney", 1256400000000 - 1, 36000000 },
        { "Australia/Sydney", 1256400000000, 39600000 },
        { "AET", 1232020800000, 39600000 },
        { "AET", 1245067200000, 36000000 },
        // Half an hour of daylight time.
        { "Australia/Lord_Howe", 1232020800000, 39600000 },
        { "Australia/Lord_Howe", 1245067200000, 37800000 },
        // Nuuk's rule days fall into April (2009) and November (2011).
        { "America/Godthab", 1238673600000, -10800000 },
        { "America/Godthab", 1238893200000 - 1, -10800000 },
        { "America/Godthab", 1238893200000, -7200000 },
        { "America/Godthab", 1320321600000, -7200000 },
        { "America/Godthab", 1320537600000 - 1, -7200000 },
        { "America/Godthab", 1320537600000, -10800000 },
        // Without daylight time.
        { "Asia/Katmandu", 1245067200000, 20700000 },
        { "IST", 1232020800000, 19800000 },
        { "GMT", 1245067200000, 0 },
        // Before the common era and at the ends of the range: raw offsets only.
        { "PST", -62198755200000, -28800000 },
        { "PST", INT64_MIN, -28800000 },
        { "NST", INT64_MAX, 43200000 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone(c.identifier)->getOffset(c.moment), c.offset) << c.identifier << " " << c.moment;
}

TEST_F(DTimeZoneTest, DaylightTestNeedsADate)
{
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { zone("PST")->inDaylightTime(nullptr); }),
        "null DDate pointer");
}

TEST_F(DTimeZoneTest, DaylightTestOfDates)
{
    struct Case {
        const char* identifier;
        std::int64_t moment;
        bool inDaylight;
    };
    // 2 April 2009 is past 30 March but before the Saturday on which Nuuk's daylight time starts,
    // so the month alone does not decide.
    const Case cases[] = {
        { "PST", 1238925600000 - 1, false },
        { "PST", 1238925600000, true },
        { "AET", 1232020800000, true },
        { "AET", 1245067200000, false },
        { "America/Godthab", 1238673600000, false },
        { "America/Godthab", 1238893200000, true },
        { "GMT", 1238925600000, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone(c.identifier)->inDaylightTime(new DDate(c.moment)), c.inDaylight)
            << c.identifier << " " << c.moment;
}
