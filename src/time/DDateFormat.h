#ifndef QCL_TIME_DDATEFORMAT_H
#define QCL_TIME_DDATEFORMAT_H

#include "lang/DObject.h"
#include "lang/DString.h"
#include "time/DDate.h"
#include "time/DTimeZone.h"

namespace qcl {
namespace text {

// Turns a date into text in the formatter's zone.
class DDateFormat : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DDateFormat";

    // No zone until setTimeZone.
    DDateFormat();
    ~DDateFormat() override;

    lang::DClass* getClass() override;
    virtual lang::DStringPtr format(const util::DDatePtr& date) = 0;

    void setTimeZone(const util::DTimeZonePtr& zone);

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    util::DTimeZonePtr timeZone;
};

using DDateFormatPtr = lang::DPtr<DDateFormat, lang::DObjectPtr>;

} // namespace text
} // namespace qcl

#endif
