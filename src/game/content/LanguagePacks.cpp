#include "game/GameCanvas.h"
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

// Reads a pack into the table; a missing or damaged pack leaves what it did not replace.
void loadPack(const DStringPtr& code)
{
    try {
        Lang::load(packName(code));
    } catch (DExceptionPtr) {
    }
}

bool aboutTemplateLoaded()
{
    return Lang::texts->data[Lang::TXT_ABOUT_TEMPLATE] != nullptr;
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
    if (!isListedLanguage(language))
        language = firstListedLanguage();
    loadPack(language);
    // A saved language whose pack has gone falls back to the first listed one, then to "en",
    // so that no later start fails on it.
    const DStringPtr fallbacks[] = { firstListedLanguage(), DStringPtr(FALLBACK_LANGUAGE) };
    for (const DStringPtr& code : fallbacks) {
        if (aboutTemplateLoaded())
            break;
        language = code;
        loadPack(language);
    }
    return finishLanguage();
}
