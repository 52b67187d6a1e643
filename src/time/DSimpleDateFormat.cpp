/*
 * Writes a date as text by walking a pattern from left to right. format loads the date into a
 * calendar in the formatter's zone, copies characters that are not pattern letters, and hands each
 * run of one letter to appendRun, which reads the matching field. The letters are a static string
 * that initStatics builds, so that has to happen before the first format call.
 */
#include "time/DSimpleDateFormat.h"

#include <cstdio>

#include "lang/DClass.h"
#include "lang/DStringBuffer.h"
#include "time/DGregorianCalendar.h"

namespace qcl {
namespace text {

using lang::DClass;
using lang::DClassPtr;
using lang::DStringBuffer;
using lang::DStringBufferPtr;
using lang::DStringPtr;
using lang::wchar;
using util::DCalendar;
using util::DGregorianCalendar;
using util::DGregorianCalendarPtr;

namespace {

const int INITIAL_CAPACITY = 200;
// A run of this many M or more gives the month's name.
const int MONTH_NAME_RUN = 3;

// The value in decimal, zero-filled to the width; wider values keep every digit and the sign.
void appendNumber(const DStringBufferPtr& buffer, int value, int width)
{
    // Room for the longest int, 11 characters with its sign, and the closing null; the widths in
    // use are at most 4.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", width, value);
    buffer->append(digits);
}

// Letters that give a field in decimal, zero-filled to a width.
struct NumberLetter {
    wchar letter;
    int field;
    int width;
};

const NumberLetter NUMBER_LETTERS[] = {
    { u'y', DCalendar::YEAR, 4 },
    { u'H', DCalendar::HOUR_OF_DAY, 2 },
    { u'd', DCalendar::DATE, 2 },
    { u'm', DCalendar::MINUTE, 2 },
    { u's', DCalendar::SECOND, 2 },
};

void appendRun(const DStringBufferPtr& buffer, const DGregorianCalendarPtr& calendar, wchar letter, int run)
{
    for (const NumberLetter& number : NUMBER_LETTERS) {
        if (number.letter == letter) {
            // The run's length plays no part for these letters: "d" and "dd" both give 05, and
            // "yy" still gives four digits.
            appendNumber(buffer, calendar->get(number.field), number.width);
            return;
        }
    }
    if (letter == u'E') {
        buffer->append(
            DSimpleDateFormat::DAY_NAMES[calendar->get(DCalendar::DAY_OF_WEEK) - DCalendar::SUNDAY]);
    } else if (letter == u'M') {
        const int month = calendar->get(DCalendar::MONTH);
        // For August, where the field holds 7, "MMM" gives Aug and "MM" gives 08.
        if (run >= MONTH_NAME_RUN)
            buffer->append(DSimpleDateFormat::MONTH_NAMES[month]);
        else
            // Counted from 1 as readers expect, unlike the calendar's field.
            appendNumber(buffer, month + 1, 2);
    } else { // 'z'
        // Whatever letter is left lands here, so a new one in PATTERN_LETTERS needs a branch of
        // its own above.
        buffer->append(calendar->zone->ID);
    }
}

} // namespace

const char* const DSimpleDateFormat::MONTH_NAMES[12]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
const char* const DSimpleDateFormat::DAY_NAMES[7] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
DStringPtr DSimpleDateFormat::PATTERN_LETTERS;
DClassPtr DSimpleDateFormat::classRecord;

DSimpleDateFormat::DSimpleDateFormat(const DStringPtr& formatPattern, const util::DLocalePtr&)
    : pattern(formatPattern)
{
}

DSimpleDateFormat::~DSimpleDateFormat() = default;

DClass* DSimpleDateFormat::getClass()
{
    return classRecord.get();
}

DStringPtr DSimpleDateFormat::format(const util::DDatePtr& date)
{
    // A calendar made for this call keeps the formatter's own state unchanged while it formats.
    const DGregorianCalendarPtr calendar(new DGregorianCalendar(timeZone));
    calendar->setTime(date);
    const DStringBufferPtr buffer(new DStringBuffer(INITIAL_CAPACITY));
    const int length = pattern->length();
    for (int i = 0; i < length; ++i) {
        const wchar c = pattern->charAt(i);
        if (PATTERN_LETTERS->indexOf(c) < 0) {
            buffer->append(c);
            continue;
        }
        int run = 1;
        while (i + run < length && pattern->charAt(i + run) == c)
            ++run;
        // Stops on the run's last character, as the loop's own step moves past it: for "MMM dd", i
        // goes from 0 to 2 and then to 3, the space.
        i += run - 1;
        appendRun(buffer, calendar, c, run);
    }
    return buffer->toString();
}

void DSimpleDateFormat::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.text.DSimpleDateFormat", "qcl.text.DDateFormat", nullptr, true);
        PATTERN_LETTERS = "EHMdmsyz";
    } else {
        classRecord = nullptr;
        PATTERN_LETTERS = nullptr;
    }
}

} // namespace text
} // namespace qcl
