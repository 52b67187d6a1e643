#include <algorithm>
#include <vector>

#include "game/GameCanvas.h"
#include "io/DIOException.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

const char* const VERSION_TEXT = "1.0.1";
const char* const VERSION_TOKEN = "%s";
const char* const FALLBACK_LANGUAGE = "en";

DStringPtr packName(const DStringPtr& code)
{
    return "/res/" + code + ".lng";
}

// The pack as a start-up fault names it.
DStringPtr packFile(const DStringPtr& code)
{
    return "res/" + code + ".lng";
}

// Reads a pack into the table; a missing or damaged pack leaves what it did not replace. Null
// when the pack was read whole, else what is wrong with it.
DStringPtr loadPack(const DStringPtr& code)
{
    try {
        Lang::load(packName(code));
        return nullptr;
    } catch (const DExceptionPtr& failure) {
        // Opening fails with an I/O error; what is read is cut into texts only after that.
        if (qcl::io::DIOException::classRecord->isInstance(failure))
            return GameCanvas::readFault(packFile(code), failure);
        return "the pack is damaged or cut short";
    }
}

} // namespace

DStringArrayPtr GameCanvas::loadLanguage(const DStringPtr& code)
{
    loadPack(code);
    return finishLanguage();
}

DStringArrayPtr GameCanvas::finishLanguage()
{
    const DStringPtr about = ptrCast<DStringPtr>(Lang::texts->data[Lang::TXT_ABOUT_TEMPLATE]);
    // Without any pack there is no text to show: the start fails here.
    if (about == nullptr)
        DObjectPtr::throwNullPointer(DString::CLASS_NAME);
    Lang::texts->data[Lang::TXT_ABOUT] = replaceAll(VERSION_TOKEN, VERSION_TEXT, about);
    level = 1;
    return Lang::texts;
}

bool GameCanvas::isListedLanguage(const DStringPtr& code)
{
    if (code == nullptr)
        return false;
    for (int i = 0; i < languageCodes->size(); ++i) {
        if (code->equals(ptrCast<DStringPtr>(languageCodes->elementAt(i))))
            return true;
    }
    return false;
}

DStringPtr GameCanvas::firstListedLanguage()
{
    if (languageCodes->size() == 0)
        return FALLBACK_LANGUAGE;
    return ptrCast<DStringPtr>(languageCodes->elementAt(0));
}

DStringArrayPtr GameCanvas::loadStartLanguage()
{
    // The saved language, then each listed one in turn, then "en": a pack that cannot be read
    // must not stop a start that another pack can carry.
    std::vector<DStringPtr> codes;
    if (isListedLanguage(language))
        codes.push_back(language);
    for (int i = 0; i < languageCodes->size(); ++i)
        codes.push_back(ptrCast<DStringPtr>(languageCodes->elementAt(i)));
    codes.push_back(FALLBACK_LANGUAGE);
    std::vector<DStringPtr> tried;
    DStringPtr faults;
    for (const DStringPtr& code : codes) {
        const bool seen = std::any_of(
            tried.begin(), tried.end(), [&](const DStringPtr& earlier) { return earlier->equals(code); });
        if (seen)
            continue;
        tried.push_back(code);
        const DStringPtr fault = loadPack(code);
        if (fault == nullptr) {
            language = code;
            return finishLanguage();
        }
        faults = faults == nullptr ? fault : faults + "; " + packFile(code) + ": " + fault;
    }
    stopStart(packFile(tried.front()), faults + "; no language pack can be read");
}
