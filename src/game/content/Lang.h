#ifndef PELLUMO_GAME_CONTENT_LANG_H
#define PELLUMO_GAME_CONTENT_LANG_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DClass.h"
#include "lang/DObject.h"
#include "lang/DString.h"

// Owns the table of the current language's texts and reads language packs into it.
class Lang : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Lang";

    static constexpr std::int32_t TEXT_COUNT = 116;
    // Items of the main menu, whose texts are also the captions of the windows they open.
    static constexpr std::int32_t TXT_ABOUT_ITEM = 5;
    static constexpr std::int32_t TXT_INFO_ITEM = 6;
    static constexpr std::int32_t TXT_SCORES_ITEM = 24;
    // The exit question, after the warning that the level in progress ends while a run goes on.
    static constexpr std::int32_t TXT_EXIT_QUESTION = 27;
    static constexpr std::int32_t TXT_LEVEL_WILL_END = 102;
    static constexpr std::int32_t TXT_HIGH_SCORE_TEXT = 23;
    static constexpr std::int32_t TXT_LEVEL = 35;
    static constexpr std::int32_t TXT_ABOUT = 38;
    // The on-screen keyboard's first text.
    static constexpr std::int32_t TXT_KEYBOARD = 39;
    static constexpr std::int32_t TXT_HIGH_SCORE_TITLE = 40;
    static constexpr std::int32_t TXT_OK = 42;
    static constexpr std::int32_t TXT_BALLS_CAPTION = 61;
    static constexpr std::int32_t TXT_TIME_CAPTION = 64;
    static constexpr std::int32_t TXT_BALLS_LABEL = 77;
    static constexpr std::int32_t TXT_GAME_OVER_CAPTION = 100;
    static constexpr std::int32_t TXT_TIME_LABEL = 104;
    // The about text with "%s" where the version goes.
    static constexpr std::int32_t TXT_ABOUT_TEMPLATE = 107;
    static constexpr std::int32_t TXT_SPACE_KEY = 113;

    Lang();
    ~Lang() override;

    qcl::lang::DClass* getClass() override;
    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    // Reads the pack resource `name` into the table: two texts as DDataInputStream::readUTF
    // reads them, every text joined, then one character per text whose code is that text's
    // length. A pack that cannot be opened throws; one that ends early or holds too few lengths
    // replaces the texts it has in full, keeps the rest, and throws.
    static void load(const qcl::lang::DStringPtr& name);

    // The one table for the whole run: loading a pack replaces its entries, never the array.
    static qcl::lang::DStringArrayPtr texts;
};
using LangPtr = qcl::lang::DPtr<Lang, qcl::lang::DObjectPtr>;

#endif
