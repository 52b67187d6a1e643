/*
 * Checks the built zone table against known counts and sample rows, and the source rows behind it.
 * The table maps identifiers to zone objects, and the identifiers of one row share one object, so
 * the tests count objects and keys separately and compare aliases by pointer. They read zoneTable
 * directly, on a table the fixture has just built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/TextHelpers.h"
#include "time/DSimpleTimeZone.h"
#include "time/ZoneTable.h"
#include "time/ZoneTestSupport.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

DSimpleTimeZonePtr tableZone(const std::string& identifier)
{
    // Does not use getTimeZone, which would replace an alias's entry by a renamed copy and break
    // the comparison by pointer.
    return ptrCast<DSimpleTimeZonePtr>(DTimeZone::zoneTable->get(DStringPtr(identifier.c_str())));
}

// The zone objects of the table, each once, and the table's keys.
void tableContents(std::set<DObject*>* zones, std::vector<std::string>* keys)
{
    DEnumerationPtr keyList = DTimeZone::zoneTable->keys();
    while (keyList->hasMoreElements()) {
        DStringPtr key = ptrCast<DStringPtr>(keyList->nextElement());
        keys->push_back(utf8(key));
        // Aliases lead to the same address, so the set keeps one entry for them. The raw pointers
        // are valid as long as the table holds the zones.
        zones->insert(DTimeZone::zoneTable->get(key).get());
    }
}

} // namespace

using ZoneTable = ZoneTableTest;

TEST_F(ZoneTable, CountsOfZonesAndIdentifiers)
{
    // A system zone that is an alias would add its copy to the table.
    ScopedTz tz("UTC0");
    // The fixture has already built a table under the machine's own TZ, so it is built again now
    // that TZ is fixed.
    DTimeZone::initTimeZones();
    std::set<DObject*> zones;
    std::vector<std::string> keys;
    tableContents(&zones, &keys);
    EXPECT_EQ(DTimeZone::zoneTable->count, 412);
    EXPECT_EQ(keys.size(), 412u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 412u);
    // One object for a row: 412 keys less the 86 own identifiers leave 326 aliases.
    EXPECT_EQ(zones.size(), 86u);
    int withRule = 0;
    for (DObject* zone : zones)
        withRule += static_cast<DSimpleTimeZone*>(zone)->useDaylightTime() ? 1 : 0;
    EXPECT_EQ(withRule, 52);

    std::set<std::int32_t> hashes;
    for (const std::string& key : keys)
        hashes.insert(DStringPtr(key.c_str())->hashCode());
    // As many codes as keys means that no two identifiers have the same hash code.
    EXPECT_EQ(hashes.size(), 412u);

    std::size_t rowCount = 0;
    zoneRows(&rowCount);
    EXPECT_EQ(rowCount, 86u);
}

TEST_F(ZoneTable, EveryZoneIsKeyedByItsOwnIdentifier)
{
    std::set<DObject*> zones;
    std::vector<std::string> keys;
    tableContents(&zones, &keys);
    for (DObject* object : zones) {
        DSimpleTimeZone* zone = static_cast<DSimpleTimeZone*>(object);
        // Holds for a renamed copy too, since it is stored under the alias that became its ID.
        EXPECT_EQ(DTimeZone::zoneTable->get(zone->ID).get(), object) << utf8(zone->ID);
    }
}

TEST_F(ZoneTable, SampleRows)
{
    struct Row {
        const char* identifier;
        std::int32_t rawOffset;
        // Start month, day, day of week and time, then the same four for the end, in the order of
        // the constructor's arguments.
        std::vector<std::int32_t> rule; // empty for none
        std::int32_t savings;
        std::vector<const char*> further;
    };
    // A positive day of week with day 1 is the first such day of the month, and with day -1 the
    // last: PST runs from the first Sunday of April (3, 1, 1) to the last Sunday of October (9,
    // -1, 1). A negative one means on or after the day: (2, 30, -7) is the first Saturday from 30
    // March. 0 takes the day as a date, so Damascus starts on 1 April.
    const Row rows[] = {
        { "MIT", -39600000, {}, 0,
            { "Pacific/Apia", "Pacific/Midway", "Pacific/Niue", "Pacific/Pago_Pago" } },
        { "PST", -28800000, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, 3600000,
            { "PST8PDT", "America/Dawson", "America/Los_Angeles", "America/Tijuana", "America/Vancouver",
                "America/Whitehorse", "US/Pacific-New" } },
        { "Pacific/Easter", -21600000, { 9, 9, -1, 0, 2, 9, -1, 0 }, 3600000, {} },
        { "Atlantic/Stanley", -14400000, { 8, 2, 1, 0, 3, 16, -1, 0 }, 3600000, {} },
        { "CNT", -12600000, { 3, 1, 1, 60000, 9, -1, 1, 60000 }, 3600000, { "America/St_Johns" } },
        { "America/Godthab", -10800000, { 2, 30, -7, 79200000, 9, 30, -7, 79200000 }, 3600000, {} },
        { "GMT", 0, {}, 0, { "UTC", "Africa/Abidjan", "Europe/Dublin", "Europe/London" } },
        { "CET", 3600000, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, 3600000,
            { "ECT", "MET", "Africa/Ceuta", "Europe/Berlin", "Europe/Paris", "Europe/Zurich" } },
        { "ART", 7200000, { 3, -1, 6, 0, 8, -1, 5, 82800000 }, 3600000, { "Africa/Cairo" } },
        { "Asia/Damascus", 7200000, { 3, 1, 0, 0, 9, 1, 0, 0 }, 3600000, {} },
        { "Asia/Jerusalem", 7200000, { 3, 1, 0, 3600000, 9, 1, 0, 3600000 }, 3600000, {} },
        { "Asia/Baghdad", 10800000, { 3, 1, 0, 10800000, 9, 1, 0, 10800000 }, 3600000, {} },
        { "IST", 19800000, {}, 0, { "Asia/Calcutta" } },
        { "Asia/Katmandu", 20700000, {}, 0, {} },
        { "Australia/Lord_Howe", 37800000, { 9, -1, 1, 7200000, 2, -1, 1, 7200000 }, 1800000, {} },
        { "NST", 43200000, { 9, 1, 1, 7200000, 2, 3, 1, 7200000 }, 3600000,
            { "Antarctica/McMurdo", "Antarctica/South_Pole", "Pacific/Auckland" } },
        { "Pacific/Chatham", 45900000, { 9, 1, 1, 9900000, 2, 3, 1, 9900000 }, 3600000, {} },
        { "Pacific/Kiritimati", 50400000, {}, 0, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        DSimpleTimeZonePtr zone = tableZone(row.identifier);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(utf8(zone->ID), row.identifier);
        EXPECT_EQ(zone->getRawOffset(), row.rawOffset);
        EXPECT_EQ(zone->useDaylightTime(), !row.rule.empty());
        if (!row.rule.empty()) {
            const std::vector<std::int32_t>& r = row.rule;
            // The constructor derives the modes from the raw numbers, so a zone built from the row
            // gives the expected startMode and endMode without spelling them out.
            DSimpleTimeZonePtr expected(new DSimpleTimeZone(
                row.rawOffset, "", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], row.savings));
            EXPECT_EQ(zone->startMonth, expected->startMonth);
            EXPECT_EQ(zone->startDay, expected->startDay);
            EXPECT_EQ(zone->startDayOfWeek, expected->startDayOfWeek);
            EXPECT_EQ(zone->startTime, expected->startTime);
            EXPECT_EQ(zone->startMode, expected->startMode);
            EXPECT_EQ(zone->endMonth, expected->endMonth);
            EXPECT_EQ(zone->endDay, expected->endDay);
            EXPECT_EQ(zone->endDayOfWeek, expected->endDayOfWeek);
            EXPECT_EQ(zone->endTime, expected->endTime);
            EXPECT_EQ(zone->endMode, expected->endMode);
            EXPECT_EQ(zone->dstSavings, row.savings);
        }
        for (const char* further : row.further)
            EXPECT_EQ(tableZone(further), zone) << further;
    }
}

TEST_F(ZoneTable, RowsKeepTheirOrderAndShape)
{
    std::size_t count = 0;
    const ZoneRow* rows = zoneRows(&count);
    ASSERT_EQ(count, 86u);
    EXPECT_STREQ(rows[0].identifier, "MIT");
    // Indexes count from 0, so a row put in or moved shifts these positions, and row 85 is the
    // last of 86.
    EXPECT_STREQ(rows[31].identifier, "GMT");
    EXPECT_EQ(rows[31].furtherIdentifiers.size(), 22u);
    EXPECT_STREQ(rows[35].identifier, "CET");
    EXPECT_EQ(rows[35].furtherIdentifiers.size(), 33u);
    EXPECT_STREQ(rows[85].identifier, "Pacific/Kiritimati");
    // Rising offsets, roughly: the first and last rows are the extremes.
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_GE(rows[i].rawOffset, rows[0].rawOffset) << rows[i].identifier;
        EXPECT_LE(rows[i].rawOffset, rows[85].rawOffset) << rows[i].identifier;
    }
}
