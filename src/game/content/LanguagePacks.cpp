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

// A listed code and what is wrong with its pack, null when it reads.
struct PackCheck {
    DStringPtr code;
    DStringPtr fault;
};

// Reads every listed pack once, so that the language lists can leave out the ones that do not
// read: those go into refusedLanguages.
std::vector<PackCheck> checkListedPacks()
{
    std::vector<PackCheck> checks;
    for (int i = 0; i < GameCanvas::languageCodes->size(); ++i) {
        const DStringPtr code = ptrCast<DStringPtr>(GameCanvas::languageCodes->elementAt(i));
        checks.push_back({ code, loadPack(code) });
        if (checks.back().fault != nullptr)
            GameCanvas::refusedLanguages->addElement(code);
    }
    return checks;
}

// What is wrong with the code's pack: as checked when it is listed, else read now.
DStringPtr packFault(const std::vector<PackCheck>& checks, const DStringPtr& code)
{
    for (const PackCheck& check : checks) {
        if (check.code->equals(code))
            return check.fault;
    }
    return loadPack(code);
}

// The codes a start tries in turn, each once: the saved language when the settings list it,
// then each listed one, then "en". A pack that cannot be read must not stop a start that
// another pack can carry.
std::vector<DStringPtr> startLanguages()
{
    std::vector<DStringPtr> wanted;
    if (GameCanvas::isListedLanguage(GameCanvas::language))
        wanted.push_back(GameCanvas::language);
    for (int i = 0; i < GameCanvas::languageCodes->size(); ++i)
        wanted.push_back(ptrCast<DStringPtr>(GameCanvas::languageCodes->elementAt(i)));
    wanted.push_back(FALLBACK_LANGUAGE);
    std::vector<DStringPtr> codes;
    for (const DStringPtr& code : wanted) {
        const bool seen = std::any_of(
            codes.begin(), codes.end(), [&](const DStringPtr& earlier) { return earlier->equals(code); });
        if (!seen)
            codes.push_back(code);
    }
    return codes;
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

bool GameCanvas::isOfferedLanguage(std::int32_t k)
{
    return !refusedLanguages->contains(languageCodes->elementAt(k));
}

std::int32_t GameCanvas::offeredLanguageCount()
{
    std::int32_t count = 0;
    for (std::int32_t k = 0; k < languageCodes->size(); ++k) {
        if (isOfferedLanguage(k))
            ++count;
    }
    return count;
}

DStringArrayPtr GameCanvas::loadStartLanguage()
{
    const std::vector<PackCheck> checks = checkListedPacks();
    const std::vector<DStringPtr> codes = startLanguages();
    const DStringPtr wanted = codes.front();
    DStringPtr faults;
    for (const DStringPtr& code : codes) {
        const DStringPtr fault = packFault(checks, code);
        if (fault == nullptr) {
            if (!code->equals(wanted))
                tellFault(packFile(wanted), faults + "; " + packFile(code) + " is used instead");
            // The language stays the one wanted, so that the record keeps it for a repaired pack.
            language = wanted;
            loadPack(code);
            return finishLanguage();
        }
        faults = faults == nullptr ? fault : faults + "; " + packFile(code) + ": " + fault;
    }
    stopStart(packFile(wanted), faults + "; no language pack can be read");
}
