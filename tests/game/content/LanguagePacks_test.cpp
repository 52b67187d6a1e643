/*
 * Builds language packs as bytes, has GameCanvas::loadLanguage read them from the test's resource
 * folder, and compares the shared table Lang::texts with the texts that went in. The table
 * outlives a load, so loading a second pack shows which texts it replaced and which it left. The
 * entry at TXT_ABOUT is checked apart from the others, because it ends up as the template with the
 * version filled in, not as the pack's own text.
 */
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/content/PackBytes.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

std::u16string text16(const DObjectPtr& entry)
{
    // A null entry becomes a visible marker, so a comparison fails with a readable message instead
    // of reading through null.
    if (entry == nullptr)
        return u"<null>";
    const DStringPtr s = ptrCast<DStringPtr>(entry);
    return std::u16string(reinterpret_cast<const char16_t*>(s->getChars()), s->length());
}

std::u16string textAt(int k)
{
    return text16(Lang::texts->data[k]);
}

// 116 texts "<prefix><k>", with the about template at 107.
std::vector<std::u16string> numberedTexts(const std::u16string& prefix)
{
    std::vector<std::u16string> texts;
    for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
        std::u16string number;
        for (char c : std::to_string(k))
            number += static_cast<char16_t>(c);
        texts.push_back(prefix + number);
    }
    texts[Lang::TXT_ABOUT_TEMPLATE] = prefix + u"About %s, version %s.";
    return texts;
}

class LanguagePacks : public GameUnitsTest {
protected:
    void writePack(const std::string& code, const std::string& bytes)
    {
        folders.writeResource(code + ".lng", bytes);
    }

    GameFolders folders;
};

} // namespace

TEST_F(LanguagePacks, APackRoundTripsEveryTextWithTheVersionInTheAboutText)
{
    std::vector<std::u16string> texts = numberedTexts(u"");
    texts[0] = u"abc";
    texts[1] = u"";
    texts[2] = u"Zur\u00FCck";
    texts[3] = u"\u20AC 5, \u00E9t\u00E9";
    // Lengths are characters of the pack too and vary in size: 200 takes two bytes, 3000 takes
    // three, and the 0 of an empty text is written as C0 80.
    texts[4] = std::u16string(200, u'x');
    texts[5] = std::u16string(3000, u'\u00E4');
    texts[6] = u"";
    writePack("de", packbytes::pack(texts));

    const DStringArrayPtr table = GameCanvas::loadLanguage("de");

    EXPECT_EQ(table, Lang::texts);
    for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
        if (k != Lang::TXT_ABOUT) {
            EXPECT_EQ(textAt(k), texts[k]) << "text " << k;
        }
    }
    EXPECT_EQ(textAt(Lang::TXT_ABOUT), u"About 1.0.1, version 1.0.1.");
    EXPECT_EQ(textAt(Lang::TXT_ABOUT_TEMPLATE), u"About %s, version %s.");
    EXPECT_EQ(GameCanvas::level, 1);
}

// A later pack replaces only what it holds whole; the texts of the pack before stay.
TEST_F(LanguagePacks, AShortOrDamagedPackKeepsTheTextsItDoesNotReplace)
{
    const std::vector<std::u16string> english = numberedTexts(u"en");
    const std::vector<std::u16string> german = numberedTexts(u"de");
    const std::string germanPack = packbytes::pack(german);
    std::u16string fiftyLengths;
    std::u16string fiftyTexts;
    for (int k = 0; k < 50; ++k) {
        fiftyTexts += german[k];
        fiftyLengths += static_cast<char16_t>(german[k].size());
    }
    std::u16string shortJoined;
    std::u16string allJoined;
    std::u16string allLengths;
    for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
        allJoined += german[k];
        allLengths += static_cast<char16_t>(german[k].size());
    }
    for (int k = 0; k < 20; ++k)
        shortJoined += german[k];

    struct Case {
        const char* what;
        std::string bytes;
        int replaced; // texts 0 to replaced - 1 are German, the rest English
    };
    // Both strings must be complete before any text is replaced. The German lengths take one byte
    // each, so dropping 10 bytes leaves 106 of the 116 that the second string announces. The
    // 40-byte cut still holds de0 to de11 whole after its count, yet replaces none of them.
    const Case cases[] = {
        { "no such pack", "", -1 },
        { "fifty lengths", packbytes::utfString(fiftyTexts) + packbytes::utfString(fiftyLengths), 50 },
        { "texts too short for the lengths",
            packbytes::utfString(shortJoined) + packbytes::utfString(allLengths), 20 },
        { "cut inside the lengths", germanPack.substr(0, germanPack.size() - 10), 0 },
        { "cut inside the texts", germanPack.substr(0, 40), 0 },
        { "more text than the lengths take",
            packbytes::utfString(allJoined + u"EXTRA") + packbytes::utfString(allLengths), Lang::TEXT_COUNT },
        { "whole, with bytes after it", germanPack + "trailing", Lang::TEXT_COUNT },
    };
    writePack("en", packbytes::pack(english));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the whole English table back, or German texts left by the case before would pass
        // for replaced ones.
        GameCanvas::loadLanguage("en");
        if (c.replaced >= 0)
            writePack("de", c.bytes);
        else
            std::remove((folders.root / "res/de.lng").c_str());

        const DStringArrayPtr table = GameCanvas::loadLanguage("de");

        EXPECT_EQ(table, Lang::texts);
        for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
            if (k != Lang::TXT_ABOUT) {
                EXPECT_EQ(textAt(k), k < c.replaced ? german[k] : english[k]) << "text " << k;
            }
        }
        // The about text follows its template: with 50 texts replaced, the template at 107 is
        // still English, so the result begins with "en".
        const std::u16string about = c.replaced > Lang::TXT_ABOUT_TEMPLATE ? u"de" : u"en";
        EXPECT_EQ(textAt(Lang::TXT_ABOUT), about + u"About 1.0.1, version 1.0.1.");
    }
}

// A missing pack alone is no failure, as the first case above shows once English is loaded. Here
// no earlier load has supplied the about template.
TEST_F(LanguagePacks, WithoutAnyPackTheVersionTextFails)
{
    EXPECT_THROW(GameCanvas::loadLanguage("en"), DNullPointerExceptionPtr);
}
