/*
 * Holds the built-in time zones as constant rows and turns them into zone objects in a hash table.
 * fillZoneTable walks the rows in order, has makeZone build one object for each row, and stores
 * that object under the row's own identifier and then under its further ones. zoneRows hands out
 * the same rows as plain data, for callers that need the identifiers or offsets without zone
 * objects. Both read one constant array, so a changed row shows up in the two alike. Nothing here
 * remembers the objects made: after filling, the table is what keeps them alive.
 */
#include "time/ZoneTable.h"

#include "time/DSimpleTimeZone.h"

namespace qcl {
namespace util {

namespace {

// The savings of the rows that have a rule, except Australia/Lord_Howe, which gives 1800000, half
// as much. Rows without a rule give 0. It has to be declared ahead of the array, whose
// initializers use it. Raw offsets are written out as milliseconds instead, east of Greenwich
// positive: 19800000 for IST is 5 * 3600000 + 1800000, so 5 hours 30 minutes, and -12600000 for
// CNT is 3 hours 30 minutes behind. The rows run from the lowest raw offset to the highest, and
// several rows may share one offset.
constexpr std::int32_t HOUR = DSimpleTimeZone::millisPerHour;

// Rows in the order the table is filled; a zone's own identifier is its first key.
const ZoneRow ZONE_ROWS[] = {
    { "MIT", -39600000, false, {}, 0,
        { "Pacific/Apia", "Pacific/Midway", "Pacific/Niue", "Pacific/Pago_Pago" } },
    { "America/Adak", -36000000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "HST", -36000000, false, {}, 0,
        { "Pacific/Fakaofo", "Pacific/Honolulu", "Pacific/Johnston", "Pacific/Rarotonga",
            "Pacific/Tahiti" } },
    { "Pacific/Marquesas", -34200000, false, {}, 0, {} },
    { "AST", -32400000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "America/Anchorage", "America/Juneau", "America/Nome", "America/Yakutat" } },
    { "Pacific/Gambier", -32400000, false, {}, 0, {} },
    { "PST", -28800000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "PST8PDT", "America/Dawson", "America/Los_Angeles", "America/Tijuana", "America/Vancouver",
            "America/Whitehorse", "US/Pacific-New" } },
    { "Pacific/Pitcairn", -28800000, false, {}, 0, {} },
    { "MST", -25200000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "MST7MDT", "America/Boise", "America/Chihuahua", "America/Denver", "America/Edmonton",
            "America/Inuvik", "America/Mazatlan", "America/Shiprock", "America/Yellowknife" } },
    { "MST7", -25200000, false, {}, 0,
        { "PNT", "America/Dawson_Creek", "America/Hermosillo", "America/Phoenix" } },
    { "CST", -21600000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "CST6CDT", "America/Cambridge_Bay", "America/Cancun", "America/Chicago", "America/Menominee",
            "America/Merida", "America/Mexico_City", "America/Monterrey", "America/Rainy_River",
            "America/Winnipeg" } },
    { "America/Belize", -21600000, false, {}, 0,
        { "America/Costa_Rica", "America/El_Salvador", "America/Guatemala", "America/Managua",
            "America/Regina", "America/Swift_Current", "America/Tegucigalpa", "Pacific/Galapagos" } },
    { "Pacific/Easter", -21600000, true, { 9, 9, -1, 0, 2, 9, -1, 0 }, HOUR, {} },
    { "America/Grand_Turk", -18000000, true, { 3, 1, 1, 0, 9, -1, 1, 0 }, HOUR, { "America/Havana" } },
    { "EST5", -18000000, false, {}, 0,
        { "IET", "America/Bogota", "America/Cayman", "America/Eirunepe", "America/Guayaquil",
            "America/Indiana/Indianapolis", "America/Indiana/Knox", "America/Indiana/Marengo",
            "America/Indiana/Vevay", "America/Indianapolis", "America/Iqaluit", "America/Jamaica",
            "America/Lima", "America/Panama", "America/Pangnirtung", "America/Port-au-Prince",
            "America/Porto_Acre", "America/Rankin_Inlet" } },
    { "EST", -18000000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "EST5EDT", "America/Detroit", "America/Kentucky/Louisville", "America/Kentucky/Monticello",
            "America/Louisville", "America/Montreal", "America/Nassau", "America/New_York", "America/Nipigon",
            "America/Thunder_Bay" } },
    { "PRT", -14400000, false, {}, 0,
        { "America/Anguilla", "America/Antigua", "America/Aruba", "America/Barbados", "America/Boa_Vista",
            "America/Caracas", "America/Curacao", "America/Dominica", "America/Grenada", "America/Guadeloupe",
            "America/Guyana", "America/La_Paz", "America/Manaus", "America/Martinique", "America/Montserrat",
            "America/Port_of_Spain", "America/Porto_Velho", "America/Puerto_Rico", "America/Santo_Domingo",
            "America/St_Kitts", "America/St_Lucia", "America/St_Thomas", "America/St_Vincent",
            "America/Tortola" } },
    { "America/Asuncion", -14400000, true, { 9, 1, 1, 0, 1, -1, 1, 0 }, HOUR, {} },
    { "America/Cuiaba", -14400000, true, { 9, 2, 1, 0, 1, 3, 1, 0 }, HOUR, {} },
    { "America/Goose_Bay", -14400000, true, { 3, 1, 1, 60000, 9, -1, 1, 60000 }, HOUR, {} },
    { "America/Glace_Bay", -14400000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "America/Halifax", "America/Thule", "Atlantic/Bermuda" } },
    { "America/Santiago", -14400000, true, { 9, 9, -1, 0, 2, 9, -1, 0 }, HOUR, { "Antarctica/Palmer" } },
    { "Atlantic/Stanley", -14400000, true, { 8, 2, 1, 0, 3, 16, -1, 0 }, HOUR, {} },
    { "CNT", -12600000, true, { 3, 1, 1, 60000, 9, -1, 1, 60000 }, HOUR, { "America/St_Johns" } },
    { "America/Araguaina", -10800000, true, { 9, 2, 1, 0, 1, 3, 1, 0 }, HOUR, { "America/Sao_Paulo" } },
    { "AGT", -10800000, false, {}, 0,
        { "America/Belem", "America/Buenos_Aires", "America/Catamarca", "America/Cayenne", "America/Cordoba",
            "America/Fortaleza", "America/Jujuy", "America/Maceio", "America/Mendoza", "America/Montevideo",
            "America/Paramaribo", "America/Recife", "America/Rosario" } },
    { "America/Godthab", -10800000, true, { 2, 30, -7, 79200000, 9, 30, -7, 79200000 }, HOUR, {} },
    { "America/Miquelon", -10800000, true, { 3, 1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "America/Noronha", -7200000, false, {}, 0, { "Atlantic/South_Georgia" } },
    { "America/Scoresbysund", -3600000, true, { 2, -1, 1, 0, 9, -1, 1, 0 }, HOUR, { "Atlantic/Azores" } },
    { "Atlantic/Cape_Verde", -3600000, false, {}, 0, { "Atlantic/Jan_Mayen" } },
    { "GMT", 0, false, {}, 0,
        { "UTC", "Africa/Abidjan", "Africa/Accra", "Africa/Bamako", "Africa/Banjul", "Africa/Bissau",
            "Africa/Casablanca", "Africa/Conakry", "Africa/Dakar", "Africa/El_Aaiun", "Africa/Freetown",
            "Africa/Lome", "Africa/Monrovia", "Africa/Nouakchott", "Africa/Ouagadougou", "Africa/Sao_Tome",
            "Africa/Timbuktu", "Atlantic/Reykjavik", "Atlantic/St_Helena", "Europe/Belfast", "Europe/Dublin",
            "Europe/London" } },
    { "WET", 0, true, { 2, -1, 1, 3600000, 9, -1, 1, 3600000 }, HOUR,
        { "Atlantic/Canary", "Atlantic/Faeroe", "Atlantic/Madeira", "Europe/Lisbon" } },
    { "Africa/Algiers", 3600000, false, {}, 0,
        { "Africa/Bangui", "Africa/Brazzaville", "Africa/Douala", "Africa/Kinshasa", "Africa/Lagos",
            "Africa/Libreville", "Africa/Luanda", "Africa/Malabo", "Africa/Ndjamena", "Africa/Niamey",
            "Africa/Porto-Novo", "Africa/Tunis" } },
    { "Africa/Windhoek", 3600000, true, { 8, 1, 1, 7200000, 3, 1, 1, 7200000 }, HOUR, {} },
    { "CET", 3600000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "ECT", "MET", "Africa/Ceuta", "Arctic/Longyearbyen", "Europe/Amsterdam", "Europe/Andorra",
            "Europe/Belgrade", "Europe/Berlin", "Europe/Bratislava", "Europe/Brussels", "Europe/Budapest",
            "Europe/Copenhagen", "Europe/Gibraltar", "Europe/Ljubljana", "Europe/Luxembourg", "Europe/Madrid",
            "Europe/Malta", "Europe/Monaco", "Europe/Oslo", "Europe/Paris", "Europe/Prague", "Europe/Rome",
            "Europe/San_Marino", "Europe/Sarajevo", "Europe/Skopje", "Europe/Stockholm", "Europe/Tirane",
            "Europe/Vaduz", "Europe/Vatican", "Europe/Vienna", "Europe/Warsaw", "Europe/Zagreb",
            "Europe/Zurich" } },
    { "ART", 7200000, true, { 3, -1, 6, 0, 8, -1, 5, 82800000 }, HOUR, { "Africa/Cairo" } },
    { "CAT", 7200000, false, {}, 0,
        { "Africa/Blantyre", "Africa/Bujumbura", "Africa/Gaborone", "Africa/Harare", "Africa/Johannesburg",
            "Africa/Kigali", "Africa/Lubumbashi", "Africa/Lusaka", "Africa/Maputo", "Africa/Maseru",
            "Africa/Mbabane", "Africa/Tripoli", "Europe/Riga", "Europe/Tallinn", "Europe/Vilnius" } },
    { "Asia/Amman", 7200000, true, { 2, -1, 5, 0, 8, -1, 5, 0 }, HOUR, {} },
    { "Asia/Beirut", 7200000, true, { 2, -1, 1, 0, 9, -1, 1, 0 }, HOUR, {} },
    { "Asia/Damascus", 7200000, true, { 3, 1, 0, 0, 9, 1, 0, 0 }, HOUR, {} },
    { "Asia/Gaza", 7200000, true, { 3, 3, 6, 0, 9, 3, 6, 0 }, HOUR, {} },
    { "Asia/Jerusalem", 7200000, true, { 3, 1, 0, 3600000, 9, 1, 0, 3600000 }, HOUR, {} },
    { "EET", 7200000, true, { 2, -1, 1, 10800000, 9, -1, 1, 10800000 }, HOUR,
        { "Asia/Istanbul", "Asia/Nicosia", "Europe/Athens", "Europe/Bucharest", "Europe/Chisinau",
            "Europe/Helsinki", "Europe/Istanbul", "Europe/Kiev", "Europe/Nicosia", "Europe/Simferopol",
            "Europe/Sofia", "Europe/Uzhgorod", "Europe/Zaporozhye" } },
    { "Europe/Kaliningrad", 7200000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "Europe/Minsk" } },
    { "Asia/Baghdad", 10800000, true, { 3, 1, 0, 10800000, 9, 1, 0, 10800000 }, HOUR, {} },
    { "Europe/Moscow", 10800000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR,
        { "Europe/Tiraspol" } },
    { "EAT", 10800000, false, {}, 0,
        { "Africa/Addis_Ababa", "Africa/Asmera", "Africa/Dar_es_Salaam", "Africa/Djibouti", "Africa/Kampala",
            "Africa/Khartoum", "Africa/Mogadishu", "Africa/Nairobi", "Antarctica/Syowa", "Asia/Aden",
            "Asia/Bahrain", "Asia/Kuwait", "Asia/Qatar", "Asia/Riyadh", "Indian/Antananarivo",
            "Indian/Comoro", "Indian/Mayotte" } },
    { "Asia/Tehran", 12600000, false, {}, 0, {} },
    { "Asia/Baku", 14400000, true, { 2, -1, 1, 3600000, 9, -1, 1, 3600000 }, HOUR, {} },
    { "Asia/Aqtau", 14400000, true, { 2, -1, 1, 0, 9, -1, 1, 0 }, HOUR, { "Asia/Tbilisi" } },
    { "Asia/Yerevan", 14400000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, { "Europe/Samara" } },
    { "NET", 14400000, false, {}, 0,
        { "Asia/Dubai", "Asia/Muscat", "Indian/Mahe", "Indian/Mauritius", "Indian/Reunion" } },
    { "Asia/Kabul", 16200000, false, {}, 0, {} },
    { "Asia/Aqtobe", 18000000, true, { 2, -1, 1, 0, 9, -1, 1, 0 }, HOUR, {} },
    { "Asia/Bishkek", 18000000, true, { 2, -1, 1, 9000000, 9, -1, 1, 9000000 }, HOUR, {} },
    { "Asia/Yekaterinburg", 18000000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "PLT", 18000000, false, {}, 0,
        { "Asia/Ashgabat", "Asia/Dushanbe", "Asia/Karachi", "Asia/Samarkand", "Asia/Tashkent",
            "Indian/Chagos", "Indian/Kerguelen", "Indian/Maldives" } },
    { "IST", 19800000, false, {}, 0, { "Asia/Calcutta" } },
    { "Asia/Katmandu", 20700000, false, {}, 0, {} },
    { "BST", 21600000, false, {}, 0, { "Antarctica/Mawson", "Asia/Colombo", "Asia/Dhaka", "Asia/Thimphu" } },
    { "Asia/Almaty", 21600000, true, { 2, -1, 1, 0, 9, -1, 1, 0 }, HOUR, {} },
    { "Asia/Novosibirsk", 21600000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, { "Asia/Omsk" } },
    { "Asia/Rangoon", 23400000, false, {}, 0, { "Indian/Cocos" } },
    { "VST", 25200000, false, {}, 0,
        { "Antarctica/Davis", "Asia/Bangkok", "Asia/Hovd", "Asia/Jakarta", "Asia/Phnom_Penh", "Asia/Saigon",
            "Asia/Vientiane", "Indian/Christmas" } },
    { "Asia/Krasnoyarsk", 25200000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "CTT", 28800000, false, {}, 0,
        { "Antarctica/Casey", "Asia/Brunei", "Asia/Chungking", "Asia/Harbin", "Asia/Hong_Kong",
            "Asia/Kashgar", "Asia/Kuala_Lumpur", "Asia/Kuching", "Asia/Macao", "Asia/Manila", "Asia/Shanghai",
            "Asia/Singapore", "Asia/Taipei", "Asia/Ujung_Pandang", "Asia/Ulaanbaatar", "Asia/Urumqi",
            "Australia/Perth" } },
    { "Asia/Irkutsk", 28800000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "JST", 32400000, false, {}, 0,
        { "Asia/Dili", "Asia/Jayapura", "Asia/Pyongyang", "Asia/Seoul", "Asia/Tokyo", "Pacific/Palau" } },
    { "Asia/Yakutsk", 32400000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "Australia/Adelaide", 34200000, true, { 9, -1, 1, 7200000, 2, -1, 1, 7200000 }, HOUR,
        { "Australia/Broken_Hill" } },
    { "ACT", 34200000, false, {}, 0, { "Australia/Darwin" } },
    { "Antarctica/DumontDUrville", 36000000, false, {}, 0,
        { "Australia/Brisbane", "Australia/Lindeman", "Pacific/Guam", "Pacific/Port_Moresby",
            "Pacific/Saipan", "Pacific/Truk", "Pacific/Yap" } },
    { "Asia/Vladivostok", 36000000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "Australia/Hobart", 36000000, true, { 9, 1, 1, 7200000, 2, -1, 1, 7200000 }, HOUR, {} },
    { "AET", 36000000, true, { 9, -1, 1, 7200000, 2, -1, 1, 7200000 }, HOUR,
        { "Australia/Melbourne", "Australia/Sydney" } },
    { "Australia/Lord_Howe", 37800000, true, { 9, -1, 1, 7200000, 2, -1, 1, 7200000 }, 1800000, {} },
    { "Asia/Magadan", 39600000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, {} },
    { "SST", 39600000, false, {}, 0,
        { "Pacific/Efate", "Pacific/Guadalcanal", "Pacific/Kosrae", "Pacific/Noumea", "Pacific/Ponape" } },
    { "Pacific/Norfolk", 41400000, false, {}, 0, {} },
    { "NST", 43200000, true, { 9, 1, 1, 7200000, 2, 3, 1, 7200000 }, HOUR,
        { "Antarctica/McMurdo", "Antarctica/South_Pole", "Pacific/Auckland" } },
    { "Asia/Anadyr", 43200000, true, { 2, -1, 1, 7200000, 9, -1, 1, 7200000 }, HOUR, { "Asia/Kamchatka" } },
    { "Pacific/Fiji", 43200000, false, {}, 0,
        { "Pacific/Funafuti", "Pacific/Kwajalein", "Pacific/Majuro", "Pacific/Nauru", "Pacific/Tarawa",
            "Pacific/Wake", "Pacific/Wallis" } },
    { "Pacific/Chatham", 45900000, true, { 9, 1, 1, 9900000, 2, 3, 1, 9900000 }, HOUR, {} },
    { "Pacific/Enderbury", 46800000, false, {}, 0, { "Pacific/Tongatapu" } },
    { "Pacific/Kiritimati", 50400000, false, {}, 0, {} },
};

// Builds a new zone object from a row at each call, so two calls for one row give two distinct
// objects. Sharing one object among several identifiers is therefore up to the caller, which must
// call this once and reuse the result. The object is told only the row's own identifier. A zone
// found under America/Anchorage was thus built with the identifier AST, and one found under UTC
// was built with GMT.
DTimeZonePtr makeZone(const ZoneRow& row)
{
    // The flag alone decides whether a rule applies, not the contents of the rule. A row without
    // one has an empty initializer there, which fills the eight fields with zeros, and those zeros
    // must not be passed on as if they were dates. MST and MST7 show the difference: both have the
    // raw offset -25200000, but MST takes the long constructor below, while MST7 is built from its
    // offset and identifier alone.
    if (!row.hasRule)
        return new DSimpleTimeZone(row.rawOffset, row.identifier);
    // The eight values go on unchanged and in field order, followed by the savings. They are all
    // 32-bit integers, so two swapped arguments would still compile and give a wrong zone without
    // any error. Negative values, such as the -1 in many rows or the -7 in America/Godthab, are
    // passed with their sign. Nor is the start always below the end: AET has start month 9 and end
    // month 2. For Australia/Lord_Howe the call gets 37800000, the identifier, then 9, -1, 1,
    // 7200000, then 2, -1, 1, 7200000, and last 1800000.
    const ZoneRule& rule = row.rule;
    return new DSimpleTimeZone(row.rawOffset, row.identifier, rule.startMonth, rule.startDay,
        rule.startDayOfWeek, rule.startTime, rule.endMonth, rule.endDay, rule.endDayOfWeek, rule.endTime,
        row.savings);
}

} // namespace

// The count is taken from the size of the array, so adding or removing a row needs no other change
// here. It is written without a test, so the caller must pass a valid pointer. The result points
// at the constant array itself: it stays valid for the whole run and must not be freed. The lists
// of further identifiers live as long as the array does, because they are part of its initializer.
// A row put together at run time from a temporary list would not have that guarantee.
const ZoneRow* zoneRows(std::size_t* count)
{
    *count = sizeof(ZONE_ROWS) / sizeof(ZONE_ROWS[0]);
    return ZONE_ROWS;
}

// Adds to whatever the table already holds and does not clear it first. An identifier that is
// already present keeps its entry and key but gets the new zone as its value, so a second call
// leaves the number of entries as it was and replaces each built-in zone with a fresh object. Code
// that still holds a zone from the first call then has a different object from the one in the
// table. The table may grow several times on the way, which does not affect the mappings.
void fillZoneTable(const DHashtablePtr& table)
{
    // The order of the rows has a visible effect. The table puts a new entry at the head of its
    // chain and reverses chains when it grows, so the order in which its enumerations list
    // identifiers of the same bucket depends on the order of insertion. Moving a row can change
    // that listing, though not what a lookup finds.
    for (const ZoneRow& row : ZONE_ROWS) {
        // Made once per row, outside the inner loop, so that the identifiers of a row lead to the
        // same object. Made inside the loop, each identifier would get its own zone, and comparing
        // two of them by pointer would fail. The row AST with its four further identifiers gives
        // five entries and one zone.
        DTimeZonePtr zone = makeZone(row);
        // The value put returns is dropped here and in the loop below. If two rows named the same
        // identifier, the later one would silently win, so an identifier should occur once in the
        // whole array.
        table->put(lang::DStringPtr(row.identifier), zone);
        // For a row whose list is empty, such as Asia/Kabul, this loop does nothing and the zone
        // has a single entry.
        for (const char* identifier : row.furtherIdentifiers)
            table->put(lang::DStringPtr(identifier), zone);
    }
}

} // namespace util
} // namespace qcl
