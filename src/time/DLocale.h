#ifndef QCL_UTIL_DLOCALE_H
#define QCL_UTIL_DLOCALE_H

#include "lang/DObject.h"
#include "lang/DString.h"

namespace qcl {
namespace util {

class DLocale;
using DLocalePtr = lang::DPtr<DLocale, lang::DObjectPtr>;

// A language and a country code. Calendars and formats take one and draw nothing from it.
class DLocale : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DLocale";

    // Both codes are kept as given: no case change, no check, null accepted.
    DLocale(const lang::DStringPtr& languageCode, const lang::DStringPtr& countryCode);
    ~DLocale() override;

    // The shared default locale ("en", ""); null before the unit's statics are built.
    static DLocalePtr getDefault();

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
    static DLocalePtr defaultLocale;
    static DLocalePtr US;

    lang::DStringPtr language;
    lang::DStringPtr country;
};

} // namespace util
} // namespace qcl

#endif
