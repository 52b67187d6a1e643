/*
 * Stores a language and a country code, and owns the two shared locales that initStatics builds
 * and releases together with the class record.
 */
#include "time/DLocale.h"

#include "lang/DClass.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DLocale::classRecord;
DLocalePtr DLocale::defaultLocale;
DLocalePtr DLocale::US;

DLocale::DLocale(const DStringPtr& languageCode, const DStringPtr& countryCode)
    : language(languageCode)
    , country(countryCode)
{
}

DLocale::~DLocale()
{
    country = nullptr;
    language = nullptr;
}

DLocalePtr DLocale::getDefault()
{
    // Callers get the shared instance itself, not a copy, so a change to its public codes would
    // show up everywhere it is used.
    return defaultLocale;
}

DClass* DLocale::getClass()
{
    return classRecord.get();
}

void DLocale::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.util.DLocale", "qcl.lang.DObject", nullptr, true);
        defaultLocale = new DLocale("en", "");
        US = new DLocale("en", "US");
    } else {
        // The two locales are let go before the class record, the reverse of the order in which
        // they were built.
        US = nullptr;
        defaultLocale = nullptr;
        classRecord = nullptr;
    }
}

} // namespace util
} // namespace qcl
