#ifndef QCL_TIME_DSIMPLEDATEFORMAT_H
#define QCL_TIME_DSIMPLEDATEFORMAT_H

#include "lang/DString.h"
#include "time/DDateFormat.h"
#include "time/DLocale.h"

namespace qcl {
namespace text {

// Formats by a pattern: each run of one of the letters "EHMdmsyz" becomes a field of the date,
// every other character is copied. Names are English abbreviations whatever the locale.
//   y year, at least four digits      E day name ("Wed")
//   M, MM month number 01-12          MMM and longer: month name ("Aug")
//   H hour of day, d day of month, m minute, s second: at least two digits
//   z the zone's identifier
class DSimpleDateFormat : public DDateFormat {
public:
    static constexpr const char* CLASS_NAME = "DSimpleDateFormat";

    static const char* const MONTH_NAMES[12];
    static const char* const DAY_NAMES[7];
    static lang::DStringPtr PATTERN_LETTERS;

    // The locale is accepted and not kept.
    DSimpleDateFormat(const lang::DStringPtr& pattern, const util::DLocalePtr& locale);
    ~DSimpleDateFormat() override;

    lang::DClass* getClass() override;
    lang::DStringPtr format(const util::DDatePtr& date) override;

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    lang::DStringPtr pattern;
};

using DSimpleDateFormatPtr = lang::DPtr<DSimpleDateFormat, DDateFormatPtr>;

} // namespace text
} // namespace qcl

#endif
