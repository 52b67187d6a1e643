#ifndef QCL_UTIL_DSIMPLETIMEZONE_H
#define QCL_UTIL_DSIMPLETIMEZONE_H

#include <cstdint>

#include "time/DTimeZone.h"

namespace qcl {
namespace util {

class DSimpleTimeZone;
using DSimpleTimeZonePtr = lang::DPtr<DSimpleTimeZone, DTimeZonePtr>;

// A raw offset and at most one pair of yearly daylight-saving rules. A rule names a month, a
// day and a time of day; the day is given as (day, dayOfWeek):
//   dayOfWeek 0: day of the month;
//   dayOfWeek > 0: the day-th such weekday of the month, counted from the end when negative;
//   dayOfWeek < 0, day > 0: the first weekday -dayOfWeek on or after the day of the month;
//   dayOfWeek < 0, day < 0: the last weekday -dayOfWeek on or before the day -day.
// A day of 0 leaves the rule out; daylight time needs both rules. Start times are local
// standard time, end times local daylight time.
class DSimpleTimeZone : public DTimeZone {
public:
    static constexpr const char* CLASS_NAME = "DSimpleTimeZone";

    static constexpr std::int32_t DOM_MODE = 1;
    static constexpr std::int32_t DOW_IN_MONTH_MODE = 2;
    static constexpr std::int32_t DOW_GE_DOM_MODE = 3;
    static constexpr std::int32_t DOW_LE_DOM_MODE = 4;

    static constexpr std::int32_t millisPerHour = 3600000;
    static constexpr std::int32_t millisPerDay = 86400000;
    static const std::uint8_t staticMonthLength[12];
    static const std::uint8_t staticLeapMonthLength[12];

    // No daylight time.
    DSimpleTimeZone(std::int32_t offset, const lang::DStringPtr& zoneId);
    // Daylight time of one hour between the two rules. Rules out of range throw
    // DIllegalArgumentException with a message naming the value.
    DSimpleTimeZone(std::int32_t offset, const lang::DStringPtr& zoneId, std::int32_t ruleStartMonth,
        std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
        std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
        std::int32_t ruleEndTime);
    // The same with the savings; savings of 0 or below throw "Illegal DST savings".
    DSimpleTimeZone(std::int32_t offset, const lang::DStringPtr& zoneId, std::int32_t ruleStartMonth,
        std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
        std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
        std::int32_t ruleEndTime, std::int32_t savings);

    // A new zone with the same identifier and fields; nothing is checked again.
    lang::DObjectPtr clone() override;
    lang::DClass* getClass() override;

    using DTimeZone::getOffset;
    // A month outside 0 to 11 throws "Illegal month " + month.
    std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
        std::int32_t dayOfWeek, std::int32_t millis) override;
    // Any argument out of range throws DIllegalArgumentException without a message.
    std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
        std::int32_t dayOfWeek, std::int32_t millis, std::int32_t monthLength) override;
    void setRawOffset(std::int32_t offset) override;
    std::int32_t getRawOffset() override;
    bool useDaylightTime() override;
    bool inDaylightTime(const DDatePtr& date) override;
    // The zone's own savings while it uses daylight time, else 0.
    std::int32_t getDSTSavings() override;

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    std::int32_t startMonth;
    std::int32_t startDay;
    std::int32_t startDayOfWeek;
    std::int32_t startTime;
    std::int32_t startMode;
    std::int32_t endMonth;
    std::int32_t endDay;
    std::int32_t endDayOfWeek;
    std::int32_t endTime;
    std::int32_t endMode;
    std::int32_t dstSavings;
    std::int32_t startYear;
    std::int32_t rawOffset;
    bool useDaylight;
    std::int32_t gregorianCutoverYear;

private:
    void setRules(std::int32_t offset, const lang::DStringPtr& zoneId, std::int32_t ruleStartMonth,
        std::int32_t ruleStartDay, std::int32_t ruleStartDayOfWeek, std::int32_t ruleStartTime,
        std::int32_t ruleEndMonth, std::int32_t ruleEndDay, std::int32_t ruleEndDayOfWeek,
        std::int32_t ruleEndTime, std::int32_t savings);
    void decodeRules();
    bool isLeapYear(std::int32_t year) const;
    // -1, 0 or 1 as the given date and time lie before, at or after the rule's moment in the
    // same year. The rule's day is taken as a real date, even where it falls outside the rule's
    // month (an on-or-after day near the month's end); month may be 12, January of the next year.
    static std::int32_t compareToRule(bool leapYear, std::int32_t month, std::int32_t monthLength,
        std::int32_t dayOfMonth, std::int32_t dayOfWeek, std::int32_t millis, std::int32_t ruleMode,
        std::int32_t ruleMonth, std::int32_t ruleDayOfWeek, std::int32_t ruleDay, std::int32_t ruleMillis);
};

} // namespace util
} // namespace qcl

#endif
