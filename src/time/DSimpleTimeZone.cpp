/*
 * Answers the UTC offset of a zone for a local date, adding the savings when the date lies between
 * two yearly rules. The rule constructors go through setRules, which stores the given numbers and
 * has decodeRules check them and turn the signs of day and weekday into a mode. getOffset then
 * asks compareToRule on which side of the start and end moments the date falls. A stored day and
 * weekday can be read only together with their mode, so these fields are decoded once and
 * afterwards copied as a set.
 */
#include "time/DSimpleTimeZone.h"

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "time/DDate.h"
#include "time/ZoneFields.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DIllegalArgumentException;
using lang::DIllegalArgumentExceptionPtr;
using lang::DInteger;
using lang::DObjectPtr;
using lang::DStringPtr;

DClassPtr DSimpleTimeZone::classRecord;

// February has 28 days here, and decodeRule checks against this table, so a rule on 29 February is
// refused.
const std::uint8_t DSimpleTimeZone::staticMonthLength[12]
    = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
const std::uint8_t DSimpleTimeZone::staticLeapMonthLength[12]
    = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

namespace {

constexpr std::int32_t ERA_BC = 0;
constexpr std::int32_t ERA_AD = 1;

[[noreturn]] void throwIllegal(const char* text, std::int32_t value)
{
    throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException(text + DInteger::toString(value)));
}

[[noreturn]] void throwIllegal()
{
    throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException());
}

// Texts of the checks of one rule.
struct RuleTexts {
    const char* month;
    const char* time;
    const char* dayOfWeek;
    const char* dayOfWeekInMonth;
    const char* day;
};

const RuleTexts START_TEXTS = { "Illegal start month ", "Illegal start time ", "Illegal start day of week ",
    "Illegal start day of week in month ", "Illegal start day " };
const RuleTexts END_TEXTS = { "Illegal end month ", "Illegal end time ", "Illegal end day of week ",
    "Illegal end day of week in month ", "Illegal end day " };

// Checks one rule and decodes its kind, storing the positive day and weekday back.
void decodeRule(std::int32_t month, std::int32_t& day, std::int32_t& dayOfWeek, std::int32_t time,
    std::int32_t& mode, const RuleTexts& texts)
{
    if (month < 0 || month > 11)
        throwIllegal(texts.month, month);
    // The bound is inclusive: 86400000 means the end of the day. No time of day reaches it, so
    // compareToRule puts the whole rule day before the change and the next day after it.
    if (time < 0 || time > DSimpleTimeZone::millisPerDay)
        throwIllegal(texts.time, time);
    // The weekday's sign is read first, then the day's. (15, 0) is the 15th and (-1, 1) the last
    // Sunday, both stored as given; (8, -1) is stored as 8 and 1 in DOW_GE_DOM_MODE, (-25, -1) as
    // 25 and 1 in DOW_LE_DOM_MODE.
    if (dayOfWeek == 0) {
        mode = DSimpleTimeZone::DOM_MODE;
    } else if (dayOfWeek > 0) {
        mode = DSimpleTimeZone::DOW_IN_MONTH_MODE;
    } else {
        dayOfWeek = -dayOfWeek;
        if (day > 0) {
            mode = DSimpleTimeZone::DOW_GE_DOM_MODE;
        } else {
            day = -day;
            mode = DSimpleTimeZone::DOW_LE_DOM_MODE;
        }
    }
    // A negative weekday has been made positive by now, so only the upper bound is left to test.
    if (mode != DSimpleTimeZone::DOM_MODE && dayOfWeek > 7)
        throwIllegal(texts.dayOfWeek, dayOfWeek);
    // In this mode day counts weekdays from either end of the month and is no date, hence the
    // separate range. A day of 0 does not get here, because decodeRules skips such a rule.
    if (mode == DSimpleTimeZone::DOW_IN_MONTH_MODE) {
        if (day < -5 || day > 5)
            throwIllegal(texts.dayOfWeekInMonth, day);
    } else if (day > DSimpleTimeZone::staticMonthLength[month]) {
        throwIllegal(texts.day, day);
    }
}

// Days before the first of each month, and before January of the next year.
const std::int32_t DAYS_BEFORE_MONTH[2][13] = {
    { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 },
    { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366 },
};

// The % operator keeps the sign of the dividend: -3 % 7 is -3, and adding 7 before reducing again
// gives 4. Results run from 0 to 6.
std::int32_t positiveModulo7(std::int32_t value)
{
    return ((value % 7) + 7) % 7;
}

} // namespace

// Modes of 0 match no case of compareToRule; useDaylight being false keeps getOffset from calling
// it.
DSimpleTimeZone::DSimpleTimeZone(std::int32_t offset, const DStringPtr& zoneId)
    : startMonth(0)
    , startDay(0)
    , startDayOfWeek(0)
    , startTime(0)
    , startMode(0)
    , endMonth(0)
    , endDay(0)
    , endDayOfWeek(0)
    , endTime(0)
    , endMode(0)
    , dstSavings(millisPerHour)
    , startYear(0)
    , rawOffset(offset)
    , useDaylight(false)
    , gregorianCutoverYear(GREGORIAN_CUTOVER_YEAR)
{
    ID = zoneId;
}

DSimpleTimeZone::DSimpleTimeZone(std::int32_t offset, const DStringPtr& zoneId, std::int32_t ruleStartMonth,
    std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
    std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
    std::int32_t ruleEndTime)
    : DSimpleTimeZone(offset, zoneId, ruleStartMonth, ruleStartDay, ruleStartDayOfWeek, ruleStartTime,
        ruleEndMonth, ruleEndDay, ruleEndDayOfWeek, ruleEndTime, millisPerHour)
{
}

DSimpleTimeZone::DSimpleTimeZone(std::int32_t offset, const DStringPtr& zoneId, std::int32_t ruleStartMonth,
    std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
    std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
    std::int32_t ruleEndTime, std::int32_t savings)
    : DSimpleTimeZone(offset, zoneId)
{
    // The two-argument constructor has already set both modes to 0, which matters because decoding
    // leaves the mode of an omitted rule untouched.
    setRules(offset, zoneId, ruleStartMonth, ruleStartDay, ruleStartDayOfWeek, ruleStartTime, ruleEndMonth,
        ruleEndDay, ruleEndDayOfWeek, ruleEndTime, savings);
}

void DSimpleTimeZone::setRules(std::int32_t offset, const DStringPtr& zoneId, std::int32_t ruleStartMonth,
    std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
    std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
    std::int32_t ruleEndTime, std::int32_t savings)
{
    ID = zoneId;
    rawOffset = offset;
    startMonth = ruleStartMonth;
    startDay = ruleStartDay;
    startDayOfWeek = ruleStartDayOfWeek;
    startTime = ruleStartTime;
    endMonth = ruleEndMonth;
    endDay = ruleEndDay;
    endDayOfWeek = ruleEndDayOfWeek;
    endTime = ruleEndTime;
    startYear = 0;
    gregorianCutoverYear = GREGORIAN_CUTOVER_YEAR;
    dstSavings = savings;
    // Decoding comes before the savings check, so when both are wrong the rule's message is the
    // one thrown.
    decodeRules();
    // Savings must be positive because daylightAt recognises daylight time by an offset that
    // differs from the raw one.
    if (savings <= 0)
        throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException("Illegal DST savings"));
}

void DSimpleTimeZone::decodeRules()
{
    // A rule given without its partner is still checked and decoded below, but daylight time stays
    // off.
    useDaylight = startDay != 0 && endDay != 0;
    if (startDay != 0)
        decodeRule(startMonth, startDay, startDayOfWeek, startTime, startMode, START_TEXTS);
    if (endDay != 0)
        decodeRule(endMonth, endDay, endDayOfWeek, endTime, endMode, END_TEXTS);
}

// Before the cutover year every fourth year is a leap year. From that year on, a century year must
// also divide by 400: 2000 does, while 2100 leaves 100.
bool DSimpleTimeZone::isLeapYear(std::int32_t year) const
{
    const bool divisibleBy4 = (year & 3) == 0;
    if (year < gregorianCutoverYear)
        return divisibleBy4;
    return divisibleBy4 && (year % 100 != 0 || year % 400 == 0);
}

std::int32_t DSimpleTimeZone::getOffset(std::int32_t era, std::int32_t year, std::int32_t month,
    std::int32_t day, std::int32_t dayOfWeek, std::int32_t millis)
{
    // The month must be checked here because it indexes the length tables next; the other
    // arguments are left to the seven-argument form.
    if (month < 0 || month > 11)
        throwIllegal("Illegal month ", month);
    const bool leap = era == ERA_AD && isLeapYear(year);
    const std::int32_t monthLength = leap ? staticLeapMonthLength[month] : staticMonthLength[month];
    return getOffset(era, year, month, day, dayOfWeek, millis, monthLength);
}

std::int32_t DSimpleTimeZone::getOffset(std::int32_t era, std::int32_t year, std::int32_t month,
    std::int32_t day, std::int32_t dayOfWeek, std::int32_t millis, std::int32_t monthLength)
{
    // These checks run before the early return, so bad arguments throw even in a zone without
    // daylight time.
    if ((era != ERA_AD && era != ERA_BC) || month < 0 || month > 11 || day < 1 || day > monthLength
        || dayOfWeek < 1 || dayOfWeek > 7 || millis < 0 || millis >= millisPerDay || monthLength < 28
        || monthLength > 31)
        throwIllegal();
    std::int32_t result = rawOffset;
    if (!useDaylight || year < startYear || era != ERA_AD)
        return result;
    const bool leap = isLeapYear(year);
    // A start month later than the end month, such as 9 and 3, means that daylight time runs
    // across the new year. Two rules in the same month count as not doing so.
    const bool southern = startMonth > endMonth;
    const std::int32_t startCompare = compareToRule(leap, month, monthLength, day, dayOfWeek, millis,
        startMode, startMonth, startDayOfWeek, startDay, startTime);
    // The end is compared only where the start leaves the answer open. Otherwise the start alone
    // settles the expression below, whatever value stands here.
    std::int32_t endCompare = 0;
    if ((!southern && startCompare >= 0) || (southern && startCompare < 0)) {
        // The end time is a daylight time: move the moment into daylight time first.
        millis += dstSavings;
        // With an hour of savings, 23:30 (84600000) becomes 88200000 and then 1800000 on the next
        // day; weekday 7 wraps to 1. From 31 December the month becomes 12, which the thirteenth
        // entry of DAYS_BEFORE_MONTH serves.
        while (millis >= millisPerDay) {
            millis -= millisPerDay;
            ++day;
            dayOfWeek = dayOfWeek % 7 + 1;
            if (day > monthLength) {
                day = 1;
                ++month;
            }
        }
        endCompare = compareToRule(leap, month, monthLength, day, dayOfWeek, millis, endMode, endMonth,
            endDayOfWeek, endDay, endTime);
    }
    // The start moment itself already counts as daylight time and the end moment already as
    // standard time.
    const bool inDaylight
        = southern ? (startCompare >= 0 || endCompare < 0) : (startCompare >= 0 && endCompare < 0);
    if (inDaylight)
        result += dstSavings;
    return result;
}

std::int32_t DSimpleTimeZone::compareToRule(bool leapYear, std::int32_t month, std::int32_t monthLength,
    std::int32_t dayOfMonth, std::int32_t dayOfWeek, std::int32_t millis, std::int32_t ruleMode,
    std::int32_t ruleMonth, std::int32_t ruleDayOfWeek, std::int32_t ruleDay, std::int32_t ruleMillis)
{
    const std::int32_t* daysBefore = DAYS_BEFORE_MONTH[leapYear ? 1 : 0];
    const std::int32_t dayOfYear = daysBefore[month] + dayOfMonth;
    const std::int32_t ruleMonthLength = ruleMonth == month
        ? monthLength
        : (leapYear ? staticLeapMonthLength[ruleMonth] : staticMonthLength[ruleMonth]);
    // Weekday of a day of the rule's month, counted from that of the given date.
    auto weekdayOf = [&](std::int32_t ruleDayOfMonth) {
        // In a common year 10 March, a Friday (6), is day 69. For 1 March the sum is 5 + 59 + 1 -
        // 69 = -4, which reduces to 3 and gives weekday 4, Wednesday.
        return positiveModulo7(dayOfWeek - 1 + daysBefore[ruleMonth] + ruleDayOfMonth - dayOfYear) + 1;
    };
    std::int32_t ruleDayOfMonth = 0;
    switch (ruleMode) {
    case DOM_MODE:
        ruleDayOfMonth = ruleDay;
        break;
    case DOW_IN_MONTH_MODE:
        if (ruleDay > 0) {
            // With 1 March on a Wednesday, the second Sunday is 1 + 4 + 7 = 12.
            ruleDayOfMonth = 1 + positiveModulo7(ruleDayOfWeek - weekdayOf(1)) + 7 * (ruleDay - 1);
        } else {
            // In the same month the 31st is a Friday, so the last Sunday is 31 - 5 = 26; a ruleDay
            // of -2 goes back one more week, to 19.
            const std::int32_t last
                = ruleMonthLength - positiveModulo7(weekdayOf(ruleMonthLength) - ruleDayOfWeek);
            ruleDayOfMonth = last + 7 * (ruleDay + 1);
        }
        break;
    case DOW_GE_DOM_MODE:
        // There the 8th is a Wednesday, so the first Sunday on or after it is 8 + 4 = 12.
        ruleDayOfMonth = ruleDay + positiveModulo7(ruleDayOfWeek - weekdayOf(ruleDay));
        break;
    case DOW_LE_DOM_MODE:
        // The 25th is a Saturday, so the last Sunday on or before it is 25 - 6 = 19.
        ruleDayOfMonth = ruleDay - positiveModulo7(weekdayOf(ruleDay) - ruleDayOfWeek);
        break;
    default:
        break;
    }
    const std::int32_t ruleDayOfYear = daysBefore[ruleMonth] + ruleDayOfMonth;
    if (dayOfYear != ruleDayOfYear)
        return dayOfYear < ruleDayOfYear ? -1 : 1;
    if (millis != ruleMillis)
        return millis < ruleMillis ? -1 : 1;
    return 0;
}

void DSimpleTimeZone::setRawOffset(std::int32_t offset)
{
    // The rules are kept. They are in local time, so the moments of change in UTC move along with
    // the offset.
    rawOffset = offset;
}

std::int32_t DSimpleTimeZone::getRawOffset()
{
    return rawOffset;
}

bool DSimpleTimeZone::useDaylightTime()
{
    return useDaylight;
}

bool DSimpleTimeZone::inDaylightTime(const DDatePtr& date)
{
    // Tested before useDaylight, so that a null date throws in every zone of this class.
    if (date.isNull())
        DObjectPtr::throwNullPointer("DDate");
    return useDaylight && daylightAt(date->getTime());
}

std::int32_t DSimpleTimeZone::getDSTSavings()
{
    return useDaylight ? dstSavings : 0;
}

DObjectPtr DSimpleTimeZone::clone()
{
    // The fields are copied instead of passing through the rule constructor, which would decode
    // them a second time: a stored (8, 1) from "first Sunday on or after the 8th" would be read as
    // the eighth Sunday and refused.
    DSimpleTimeZonePtr copy(new DSimpleTimeZone(rawOffset, ID));
    copy->startMonth = startMonth;
    copy->startDay = startDay;
    copy->startDayOfWeek = startDayOfWeek;
    copy->startTime = startTime;
    copy->startMode = startMode;
    copy->endMonth = endMonth;
    copy->endDay = endDay;
    copy->endDayOfWeek = endDayOfWeek;
    copy->endTime = endTime;
    copy->endMode = endMode;
    copy->dstSavings = dstSavings;
    copy->startYear = startYear;
    copy->useDaylight = useDaylight;
    copy->gregorianCutoverYear = gregorianCutoverYear;
    return copy;
}

DClass* DSimpleTimeZone::getClass()
{
    return classRecord.get();
}

void DSimpleTimeZone::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.util.DSimpleTimeZone", "qcl.util.DTimeZone", nullptr, true);
}

} // namespace util
} // namespace qcl
