// The shipped res/ read through the game's own readers: the settings file, the resource
// registry with its pictures, maps and fonts, the language packs and the sound slots. Every
// failure names the resource, text or setting at fault.

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "game/ShippedGameData.h"
#include "game/content/ContentWindow.h"
#include "game/content/MapValues.h"
#include "host/HostDrawOrder.h"
#include "host/HostSound.h"
#include "io/DDataInputStream.h"
#include "io/ResourceRoot.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "lang/DSystem.h"
#include "support/TextHelpers.h"
#include "util/DEnumeration.h"

using namespace qcl::lang;
using qcl::util::DEnumerationPtr;

namespace {

using Pack = std::vector<DStringPtr>;

// Map records that drawMapFrame can reach the offsets of, and those of drawMapFrameAlt.
constexpr int MAP_FRAME_RECORDS = 255;
constexpr int MAP_FRAME_ALT_RECORDS = 204;
// Names the game loads on first use after the lists: "keys" and the six skin boxes.
constexpr std::size_t FIRST_USE_NAMES = 7;
// The four texts with placeholders besides the about template, and how many each fills.
const std::pair<int, int> TEMPLATE_PLACEHOLDERS[] = { { 51, 1 }, { 69, 1 }, { 71, 2 }, { 72, 1 } };
// This has to follow the version the game fills into the about text, or the about check fails for
// the packs.
const char* const VERSION = "1.0.1";
// The keys of the three rows of the on-screen keyboard and the characters of player names.
const char* const KEYBOARD_ROWS[] = { "QWERTYUIOPASDFGHJKL^ZXCVBNM< >", "qwertyuiopasdfghjkl^zxcvbnm< >",
    "1234567890-/:;()$&@^#+=.,?!< >" };
const char* const NAME_CHARACTERS = " <1234567890-/:;()$&@#+=.,?!QWERTYUIOPASDFGHJKLZXCVBNM>"
                                    "qwertyuiopasdfghjklzxcvbnm";
// Texts drawn as menu labels: resume, play, options, about, help, exit, the two sliders, back,
// yes, no, high scores, language and the two game modes.
const int MENU_LABEL_TEXTS[] = { 2, 3, 4, 5, 6, 7, 9, 12, 14, 16, 17, 24, 30, 114, 115 };
// Positions in the text table. A text inserted into the packs or moved there shifts them, so they
// and the two lists of numbers above must then be changed together.
constexpr int TXT_ON = 10;
constexpr int TXT_OFF = 11;
constexpr int TXT_SPECIAL_FX = 48;
constexpr int TXT_OK = 42;
constexpr int TXT_SPACE_KEY = 113;
// Effect positions that no cue plays; their files may be missing.
const std::set<int> UNUSED_EFFECTS = { 6, 10, 14 };

std::string describe(const DExceptionPtr& e)
{
    return utf8(e->toString());
}

std::vector<std::string> listed(const char* key)
{
    return utf8List(GameCanvas::getSettingList(key));
}

// Reads the shipped settings file through the game's class, with keys matched by their text as
// in the running library, and the languages it lists.
void readShippedSettings()
{
    // The root comes first, because the settings file is looked up below it. The language list
    // follows last, since it is taken from the settings just read.
    qcl::io::setResourceRoot(shippedResourceRoot());
    GameCanvas::ownClass = GameCanvas::classRecord;
    GameCanvas::readSettingsFile();
    GameCanvas::readLanguageList();
    // Slots are handed out from this count, so the next name loaded gets slot 0, as the slot
    // checks expect.
    GameCanvas::resourceCount = 0;
}

std::vector<std::string> languageCodes()
{
    return utf8List(GameCanvas::languageCodes);
}

// The listed languages and "en", which a first start falls back to.
std::vector<std::string> packCodes()
{
    std::vector<std::string> codes = languageCodes();
    // "en" is added only when the settings do not list it, so its pack is not checked twice.
    if (std::find(codes.begin(), codes.end(), "en") == codes.end())
        codes.push_back("en");
    return codes;
}

std::string packName(const std::string& code)
{
    return "/res/" + code + ".lng";
}

// The texts of the pack as the pack reader leaves them in an emptied table: a text the pack
// does not hold stays null.
Pack readPack(const std::string& code)
{
    // The table is shared by the packs. Without this a text missing from this pack would still
    // show the one of the pack read before it, and the gap would go unseen.
    for (int k = 0; k < Lang::TEXT_COUNT; ++k)
        Lang::texts->data[k] = nullptr;
    // A pack that breaks off is reported but does not end the test: whatever the table then holds
    // is returned, and the caller's checks name the gaps.
    try {
        Lang::load(packName(code).c_str());
    } catch (const DExceptionPtr& e) {
        ADD_FAILURE() << code << ".lng does not read whole: " << describe(e);
    }
    Pack texts;
    // The texts are taken out of the table here, because the next pack read clears it.
    for (int k = 0; k < Lang::TEXT_COUNT; ++k)
        texts.push_back(ptrCast<DStringPtr>(Lang::texts->data[k]));
    return texts;
}

// Holds the packs side by side, which the game's single table cannot do. Afterwards that table
// holds the pack read last.
std::map<std::string, Pack> readPacks()
{
    std::map<std::string, Pack> packs;
    for (const std::string& code : packCodes())
        packs[code] = readPack(code);
    return packs;
}

// The index is not checked: k must lie below TEXT_COUNT, the length readPack gives its result.
std::string textOf(const Pack& texts, int k)
{
    return utf8(texts[static_cast<std::size_t>(k)]);
}

// Every label the menus draw in "font2": the item texts, the level items, the three toggles
// with their on and off suffixes, and the language names.
std::vector<std::string> menuLabels(const Pack& texts)
{
    std::vector<std::string> labels;
    for (int k : MENU_LABEL_TEXTS)
        labels.push_back(textOf(texts, k));
    // Runs one past LEVEL_LIMIT. With a limit of 9 the last label would end in 10, and so be a
    // digit longer than the others.
    for (int n = 1; n <= GameCanvas::LEVEL_LIMIT + 1; ++n)
        labels.push_back(textOf(texts, Lang::TXT_LEVEL) + " " + std::to_string(n));
    // Two of the three toggle names are fixed English words and do not come from the pack. Each
    // toggle gives two labels, such as "Pointer: " with the on text and again with the off text.
    for (const std::string& toggle :
        { textOf(texts, TXT_SPECIAL_FX), std::string("Pointer"), std::string("Fullscreen") }) {
        for (int state : { TXT_ON, TXT_OFF })
            labels.push_back(toggle + ": " + textOf(texts, state));
    }
    // The names come from the settings, so each pack's labels end with the same ones. They still
    // have to be measured and drawn in the menu font.
    for (const std::string& name : utf8List(GameCanvas::languageNames))
        labels.push_back(name);
    return labels;
}

// The slot the name is registered in, -1 for none.
int registered(const std::string& name)
{
    // A question to the index alone: a name that has not been loaded gives -1 and stays unloaded.
    const DObjectPtr held = GameCanvas::resourceIndex->get(DStringPtr(name.c_str()));
    return held == nullptr ? -1 : ptrCast<DIntegerPtr>(held)->intValue();
}

// The registered names by slot.
std::map<int, std::string> slotNames()
{
    // Turns the name index around. A slot that no name leads to is absent from the result, so at()
    // may be used only where the slot is known to have a name.
    std::map<int, std::string> names;
    for (DEnumerationPtr keys = GameCanvas::resourceIndex->keys(); keys->hasMoreElements();) {
        const std::string name = utf8(ptrCast<DStringPtr>(keys->nextElement()));
        names[registered(name)] = name;
    }
    return names;
}

// An absent key and an empty value both come back as an empty string, so callers need just one
// test for "not set".
std::string sectionValue(const std::string& section, const char* key)
{
    const DStringPtr value = GameCanvas::getSectionString(section.c_str(), key);
    return value == nullptr ? std::string() : utf8(value);
}

// Whether the section's layout is of that kind; a two-item layout is a position instead.
bool hasLayout(const std::string& section, int kind)
{
    // Read with the names of the layout kinds, the first word becomes SYMBOL_BASE plus its kind.
    const DintArrayPtr layout
        = GameCanvas::getSectionIntList(section.c_str(), "layout", GameCanvas::LAYOUT_KINDS);
    // Position words count from SYMBOL_BASE as well: "left,10" starts with base + 0, just as a
    // layout of kind 0 would. The length is what tells them apart.
    return layout != nullptr && layout->length != 2 && layout->data[0] == GameCanvas::SYMBOL_BASE + kind;
}

// A frame outside a resource measures 0, so a size above 0 on both axes stands for a frame that is
// there. A strip gives its cell size for frame numbers past its sheet too, so for a strip this
// does not prove the number right.
bool hasFrame(int index, int frame)
{
    return GameCanvas::getResWidth(index, frame) > 0 && GameCanvas::getResHeight(index, frame) > 0;
}

// A picture that failed to load leaves a null entry in an array of the usual length, so the length
// alone is not enough. Only the first picture is looked at.
bool hasPicture(const ResPtr& res)
{
    return res != nullptr && res->images != nullptr && res->images->length > 0
        && res->images->get(0) != nullptr;
}

// The characters of the text that the current font draws nothing for; line and page breaks
// and tabs are layout, not glyphs.
std::string missingGlyphs(const std::string& text)
{
    const DStringPtr s(text.c_str());
    // One array holds two runs of n values. Entry j is -1 when character j has no glyph, and entry
    // n + j must be above 0. In a text of 4 characters, character 1 is judged by entries 1 and 5.
    // The font selected last decides, so callers select theirs first.
    const DshortArrayPtr layout = GameCanvas::layoutGlyphs(s);
    const int n = s->length();
    // A set, so that a character missing in many places is named once.
    std::set<std::string> missing;
    for (int j = 0; j < n; ++j) {
        const wchar c = s->charAt(j);
        if (c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (layout->data[j] == -1 || layout->data[n + j] <= 0)
            missing.insert(utf8(DString::valueOf(c)));
    }
    std::string joined;
    for (const std::string& c : missing)
        joined += "'" + c + "' ";
    return joined;
}

// The settings of the shipped res/ in the game's statics, with keys matched by their text.
class ShippedSettings : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        // The system is started only when it is not running yet, and the flag remembers it, so
        // that TearDown shuts down just what this fixture started.
        startedSystem = !DSystem::initialized;
        if (startedSystem)
            DSystem::initialize(0);
        // Saved before the next line moves the root to the shipped folder; TearDown has no other
        // way back to it.
        savedRoot = qcl::io::resourceRoot();
        readShippedSettings();
    }

    void TearDown() override
    {
        // Undone in the opposite order of SetUp, with the base class last.
        qcl::io::setResourceRoot(savedRoot);
        if (startedSystem)
            DSystem::shutdown();
        GameUnitsTest::TearDown();
    }

    std::string savedRoot;
    bool startedSystem = false;
};

// Every preload and postload name registered as the game's loading phases do, and the packs.
class ShippedResourcesWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        // A skip in the base SetUp returns only from there. Without this line the loads below
        // would run without the set-up the base gave up on.
        if (IsSkipped())
            return;
        readShippedSettings();
        // Slots follow the order of loading, so "preload" has to be finished before "postload"
        // begins.
        for (const char* list : { "preload", "postload" }) {
            for (const std::string& name : listed(list))
                load(name);
        }
    }

    // Registers the name as the game does; a load that throws is a failure naming it.
    static void load(const std::string& name)
    {
        try {
            GameCanvas::loadResource(name.c_str());
        } catch (const DExceptionPtr& e) {
            // A load that throws takes no slot, so each later name sits one slot too low and the
            // slot checks fail as well. The first failure is the one to look at.
            ADD_FAILURE() << "[" << name << "] does not load: " << describe(e);
        }
    }

    // Lit pixels of the whole virtual screen in the back buffer.
    static int litPixels()
    {
        const int width = screenSurface->width;
        const int height = screenSurface->height;
        // Four bytes a pixel: red, green, blue and alpha.
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        beginImmediateDraw();
        glReadBuffer(GL_BACK);
        // Rows are read without padding between them, which is what the size of the buffer above
        // counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int lit = 0;
        // One lit colour channel is enough. Alpha is left out, so an opaque black pixel counts as
        // dark.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            lit += rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0 ? 1 : 0;
        return lit;
    }
};

} // namespace

TEST_F(ShippedSettings, EverySettingTheGameReadsUncheckedHoldsAUsableValue)
{
    struct Check {
        std::string what;
        bool ok;
    };
    // Verdicts are gathered here and reported in one loop at the end, so a single run names every
    // setting at fault.
    std::vector<Check> checks;
    // A list that is not set counts as empty and fails its length check, instead of being read
    // through a null pointer.
    auto listLength = [](const char* key) {
        const DintArrayPtr list = GameCanvas::getSettingIntList(key, nullptr);
        return list == nullptr ? 0 : list->length;
    };
    // An item that is not there gives -1, which fails the "above 0" checks just as a bad value
    // does.
    auto listItem = [](const char* key, int i) {
        return GameCanvas::listItem(GameCanvas::getSettingIntList(key, nullptr), i, -1);
    };

    const std::vector<std::string> indicators = listed("indicators");
    checks.push_back({ "indicators: at least 10 names", indicators.size() >= 10 });
    // Only these five places need a rectangle. The highest of them is 9, hence the ten names asked
    // for above.
    for (std::size_t slot : { 0, 1, 4, 8, 9 }) {
        // A list that is too short must not be read past its end; the slot number in the message
        // still says which entry is meant.
        const std::string name = slot < indicators.size() ? indicators[slot] : "";
        const DintArrayPtr rect = GameCanvas::getSectionIntList("indicators", name.c_str(), nullptr);
        checks.push_back(
            { "[indicators] " + name + " (slot " + std::to_string(slot) + "): x,y,w,h with a size",
                rect != nullptr && rect->length >= 4 && rect->data[2] > 0 && rect->data[3] > 0 });
    }
    checks.push_back({ "def_scores: exactly 15 values", listLength("def_scores") == 15 });
    checks.push_back({ "fx: a slide time above 0", GameCanvas::getSettingInt("fx") > 0 });
    checks.push_back({ "[blocks] ttl: above 0", GameCanvas::getSectionInt("blocks", "ttl") > 0 });
    checks.push_back({ "[blocks] frames: at least 1", GameCanvas::getSectionInt("blocks", "frames") >= 1 });
    for (const char* key : { "popup", "menu", "textmargin", "iframe" })
        checks.push_back({ std::string(key) + ": four values", listLength(key) == 4 });
    // The height only has to be listed. Its value is not looked at, whereas the width must be
    // above 0.
    checks.push_back({ "basesize: width above 0 and a height",
        listItem("basesize", 0) > 0 && listLength("basesize") == 2 });
    checks.push_back(
        { "gridsize: columns and rows above 0", listItem("gridsize", 0) > 0 && listItem("gridsize", 1) > 0 });
    checks.push_back({ "fieldpos: two values", listLength("fieldpos") == 2 });
    // Effects fill the slots below MUSIC_SLOT, so one name more would land in the slot of the
    // music.
    checks.push_back({ "sfx: at most one name per effect slot",
        listed("sfx").size() <= static_cast<std::size_t>(MUSIC_SLOT) });
    const std::vector<std::string> splashes = listed("splashes");
    checks.push_back({ "splashes: at least one", !splashes.empty() });
    for (const std::string& splash : splashes)
        checks.push_back(
            { "[" + splash + "] ttl: above 0", GameCanvas::getSectionInt(splash.c_str(), "ttl") > 0 });
    const std::vector<std::string> codes = languageCodes();
    // Codes and display names are two lists in the same order: name i belongs to code i, and the
    // code is what the message shows.
    for (int i = 0; i < GameCanvas::languageNames->size(); ++i)
        checks.push_back({ codes[static_cast<std::size_t>(i)] + ": a display name",
            GameCanvas::languageNames->elementAt(i) != nullptr });

    for (const Check& check : checks)
        EXPECT_TRUE(check.ok) << "settings.ini: " << check.what;
}

TEST_F(ShippedSettings, EveryPackHoldsAllTextsWithoutPageBreaksOrTrailingPlaceholders)
{
    for (const std::string& code : packCodes()) {
        const Pack texts = readPack(code);
        // The second string holds one length per text, and they add up to the first.
        qcl::io::DDataInputStreamPtr in(
            new qcl::io::DDataInputStream(GameCanvas::ownClass->getResourceAsStream(packName(code).c_str())));
        // The order of the two reads is the order in the file: all texts joined in one string,
        // then their lengths.
        const DStringPtr joined = in->readUTF();
        const DStringPtr lengths = in->readUTF();
        in->close();
        EXPECT_EQ(lengths->length(), Lang::TEXT_COUNT) << code << ".lng: lengths";
        int total = 0;
        // A length is stored as the code of one character. Texts of 3 and 5 characters give the
        // codes 3 and 5, and the joined string must then be 8 long.
        for (int k = 0; k < lengths->length(); ++k)
            total += lengths->charAt(k);
        EXPECT_EQ(total, joined->length()) << code << ".lng: the lengths do not add up to the texts";

        for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
            const DStringPtr& text = texts[static_cast<std::size_t>(k)];
            // A missing text ends the test here, because the lines below read it.
            ASSERT_NE(text, nullptr) << code << " text " << k << " is missing";
            const std::string s = utf8(text);
            EXPECT_EQ(s.find('\r'), std::string::npos) << code << " text " << k << " holds a CR: " << s;
            // The size is tested first, since size() - 2 would wrap around for a text of fewer
            // than two bytes.
            EXPECT_FALSE(s.size() >= 2 && s.compare(s.size() - 2, 2, "%s") == 0)
                << code << " text " << k << " ends in %s, which vanishes: " << s;
        }
        for (const auto& [k, count] : TEMPLATE_PLACEHOLDERS) {
            const std::string s = textOf(texts, k);
            int found = 0;
            // The search goes on two characters after each hit, so "%s%s" counts as 2.
            for (std::size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2))
                ++found;
            EXPECT_EQ(found, count) << code << " text " << k << ": " << s;
        }
        // The level number is added behind this text with a space, as menuLabels does, so a
        // placeholder would stay in the label unfilled.
        EXPECT_EQ(textOf(texts, Lang::TXT_LEVEL).find("%s"), std::string::npos) << code << " text 35";

        // The about text gets the version from its template.
        const std::string about
            = utf8(ptrCast<DStringPtr>(GameCanvas::loadLanguage(code.c_str())->data[Lang::TXT_ABOUT]));
        // readPack leaves the template as the file has it, while loadLanguage returns it filled.
        // The version must therefore be in the text and no placeholder left over.
        EXPECT_NE(about.find(VERSION), std::string::npos) << code << " text 38: " << about;
        EXPECT_EQ(about.find("%s"), std::string::npos) << code << " text 38: " << about;
    }
}

TEST_F(ShippedResourcesWindow, LookedUpNamesAreRegisteredInTheirSlotsAndFamilies)
{
    const std::map<std::string, Pack> packs = readPacks();
    std::vector<std::string> names = listed("preload");
    for (const std::string& name : listed("postload"))
        names.push_back(name);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a name listed twice takes a second slot";
    // Names loaded on first use need room too. In a full table a lookup gives -1 and the name
    // stays unregistered.
    EXPECT_LE(names.size() + FIRST_USE_NAMES, static_cast<std::size_t>(GameCanvas::RES_SLOTS));
    EXPECT_EQ(GameCanvas::resourceCount, static_cast<int>(names.size()));
    // The game reaches some resources by number, such as slot 0, bg1 + k and b1 + type, so a
    // name's place in the lists is part of its meaning.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(registered(names[i]), static_cast<int>(i)) << names[i] << " is not in its list's slot";

    // The explosions draw slot 0 as a map animation.
    ASSERT_FALSE(GameCanvas::getRes(0).isNull());
    EXPECT_EQ(GameCanvas::getRes(0)->type, GameCanvas::RES_MAP) << "slot 0 (" << names[0] << ") is not a map";

    const int rotationFrames = GameCanvas::getSectionInt("blocks", "frames");
    std::vector<int> ballFrames;
    for (int f = 0; f < rotationFrames; ++f)
        ballFrames.push_back(f);
    // The falling-piece glow, every preview cell and the score bar.
    std::vector<int> itemFrames;
    for (int f = 0; f <= 17; ++f)
        itemFrames.push_back(f);
    itemFrames.push_back(33);
    // MAP_FRAMES: a map whose frames are drawn at their offsets in its first animation.
    enum Kind { PICTURE, MAP, MAP_FRAMES, ANIMATION, FONT, FRAMED_BOX, OVERLAY, SECTION };
    // "kind" chooses the checks in the switch below, and "frames" names the frames that must have
    // a size on top of them.
    struct Need {
        std::string name;
        Kind kind;
        std::vector<int> frames;
    };
    // "b1" lists no frames because the loop over the ball types checks them. The three animations
    // list none either: their frame numbers point into the ball maps.
    std::vector<Need> needs = {
        { "bg0", PICTURE, { 0 } },
        { "bg1", PICTURE, { 0 } },
        { "b1", MAP, {} },
        { "items", MAP_FRAMES, itemFrames },
        { "bomb", ANIMATION, {} },
        { "dyn", ANIMATION, {} },
        { "cloner", ANIMATION, {} },
        { "boom", MAP, { 0 } },
        { "anim_p", MAP, { 0 } },
        { "blocks", SECTION, {} },
        // Menu and OK buttons, name field, arrows and knob, keys and their glyphs, page arrows.
        { "buttons", PICTURE, { 0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102 } },
        { "frame", FRAMED_BOX, {} },
        { "font", FONT, {} },
        { "font2", FONT, {} },
        { "font3", FONT, {} },
        { "font4", FONT, {} },
        { "panel", OVERLAY, { 0 } },
        { "hand", PICTURE, { 0 } },
        { "control", MAP_FRAMES, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    };
    for (const std::string& splash : listed("splashes")) {
        needs.push_back({ splash, PICTURE, { 0 } });
        // The splash layout cuts the edges of one plain picture.
        const ResPtr res = GameCanvas::getRes(registered(splash));
        if (res != nullptr && hasLayout(splash, GameCanvas::LAYOUT_SPLASH)) {
            EXPECT_TRUE(
                res->type == GameCanvas::RES_IMAGE && res->images != nullptr && res->images->length == 1)
                << splash << ": a splash layout needs one plain picture";
        }
    }
    // The logo picture is needed only if some text of some pack holds the %logo% tag; without one
    // it may be absent.
    bool logoUsed = false;
    for (const auto& [code, texts] : packs) {
        for (const DStringPtr& text : texts)
            logoUsed = logoUsed || utf8(text).find("%logo%") != std::string::npos;
    }
    if (logoUsed)
        needs.push_back({ "logo", PICTURE, { 0 } });

    for (const Need& need : needs) {
        const int index = registered(need.name);
        // Ends the test at the first name that is not registered, since the checks below go
        // through its resource.
        ASSERT_GE(index, 0) << need.name << " is not registered by the loading phases";
        const ResPtr res = GameCanvas::getRes(index);
        ASSERT_FALSE(res.isNull()) << need.name;
        switch (need.kind) {
        case PICTURE:
            EXPECT_TRUE(hasPicture(res)) << need.name << " has no picture";
            break;
        case MAP:
        case MAP_FRAMES:
            EXPECT_EQ(res->type, GameCanvas::RES_MAP) << need.name << " is not a map";
            EXPECT_FALSE(res->isAlias) << need.name << ": the map painters do not follow aliases";
            // The record limit binds only the maps drawn with frame offsets; a plain MAP passes
            // whatever its count.
            EXPECT_TRUE(need.kind == MAP || MapValues(res->map).recordCount() <= MAP_FRAME_RECORDS)
                << need.name << ": the offsets of its last frames lie past the map";
            break;
        case ANIMATION:
            EXPECT_TRUE(res->anim != nullptr && res->anim->length > 0 && res->ttl > 0)
                << need.name << " needs an anim list and a ttl above 0";
            break;
        case FONT:
            // selectFont puts the sheet, the map and the measures of this font into statics. The
            // checks below read those, so they hold for the font selected last.
            GameCanvas::selectFont(index);
            EXPECT_TRUE(
                res->font != nullptr && GameCanvas::fontImage != nullptr && GameCanvas::fontMap != nullptr)
                << need.name << " is not a font with a sheet and a map";
            EXPECT_GT(GameCanvas::fontHeight, 0) << need.name;
            // The charset and the offset must fit together: with an offset of 10, a charset of 90
            // characters needs at least 100 glyph records.
            EXPECT_LE(GameCanvas::fontCharset->length() + GameCanvas::fontOffset, GameCanvas::fontGlyphCount)
                << need.name << ": the charset is longer than its glyph records";
            EXPECT_LE(GameCanvas::fontGlyphCount, 255) << need.name;
            break;
        case FRAMED_BOX: {
            EXPECT_TRUE(hasPicture(res)) << need.name << " has no picture";
            // The frame layout is optional. Without one a picture is enough and the loop over the
            // parts does not run.
            const bool framed = hasLayout(need.name, GameCanvas::LAYOUT_FRAME);
            // Asserted before the loop, which reads the items 1 to 9 as frame numbers.
            ASSERT_TRUE(!framed || res->layout->length >= 10)
                << need.name << ": a frame layout names nine parts";
            for (int part = 1; framed && part < 10; ++part)
                EXPECT_TRUE(hasFrame(index, res->layout->data[part])) << need.name << " frame part " << part;
            break;
        }
        case OVERLAY:
            EXPECT_TRUE(hasPicture(res)) << need.name << " has no picture";
            EXPECT_TRUE(res->background == nullptr) << need.name << ": a background would cover the field";
            break;
        // Being registered with a resource behind it is enough here; the values of the section are
        // checked with the settings.
        case SECTION:
            break;
        }
        for (int frame : need.frames)
            EXPECT_TRUE(hasFrame(index, frame)) << need.name << " frame " << frame << " is empty";
    }

    // The families: three play backdrops and one ball map per type, in consecutive slots.
    const std::map<int, std::string> slots = slotNames();
    const int bg1 = registered("bg1");
    EXPECT_EQ(GameCanvas::getResWidth(registered("bg0"), 0), 320);
    EXPECT_EQ(GameCanvas::getResHeight(registered("bg0"), 0), 480);
    for (int k = 0; k < 3; ++k) {
        // The neighbours are reached by number alone. Their names are looked up just for the
        // messages, and "nothing" stands for a slot without a name.
        const std::string name = slots.count(bg1 + k) != 0 ? slots.at(bg1 + k) : "nothing";
        EXPECT_TRUE(hasPicture(GameCanvas::getRes(bg1 + k)))
            << "play backdrop bg1+" << k << " (" << name << ")";
        EXPECT_EQ(GameCanvas::getResWidth(bg1 + k, 0), 320) << name;
        EXPECT_EQ(GameCanvas::getResHeight(bg1 + k, 0), 512) << name;
    }
    const int b1 = registered("b1");
    // Type t is drawn from slot b1 + t, so the ball maps have to follow "b1" in the lists without
    // a gap and in the order of the types.
    for (int type = 0; type <= GameCanvas::TYPE_CLONER; ++type) {
        const int index = b1 + type;
        const std::string name = slots.count(index) != 0 ? slots.at(index) : "nothing";
        const ResPtr res = GameCanvas::getRes(index);
        ASSERT_FALSE(res.isNull()) << "ball type " << type << " (" << name << ")";
        EXPECT_EQ(res->type, GameCanvas::RES_MAP) << "ball type " << type << " (" << name << ") is not a map";
        EXPECT_FALSE(res->isAlias) << name;
        EXPECT_LE(MapValues(res->map).recordCount(), MAP_FRAME_ALT_RECORDS) << name;
        for (int frame : ballFrames)
            EXPECT_TRUE(hasFrame(index, frame)) << name << " rotation frame " << frame;
        // Fixed frames are asked for only from eight rotation frames up, and only for the types 0
        // to 5. Type 3 needs frame FIXED_FRAME_BASE + 3 in its own map.
        if (rotationFrames >= 8 && type <= 5) {
            EXPECT_TRUE(hasFrame(index, GameCanvas::FIXED_FRAME_BASE + type)) << name << " fixed frame";
        }
    }
    // Bombs, dynamite and cloners show the frames of their anim lists from their own sprites.
    const std::pair<const char*, int> animated[] = { { "bomb", GameCanvas::TYPE_BOMB },
        { "dyn", GameCanvas::TYPE_DYNAMITE }, { "cloner", GameCanvas::TYPE_CLONER } };
    for (const auto& [name, type] : animated) {
        const ResPtr res = GameCanvas::getRes(registered(name));
        // A missing anim list was already reported in the loop over the needs, so here it only
        // keeps the loop from running.
        for (int i = 0; res->anim != nullptr && i < res->anim->length; ++i)
            EXPECT_TRUE(hasFrame(b1 + type, res->anim->data[i]))
                << name << " shows frame " << res->anim->data[i] << " of " << slots.at(b1 + type);
    }
    // The alias finds its target while it is loaded, so "font" has to stand before "font2" in the
    // lists.
    const ResPtr font2 = GameCanvas::getRes(registered("font2"));
    EXPECT_TRUE(font2->isAlias && font2->aliasIndex == registered("font")) << "font2 is not an alias of font";
}

TEST_F(ShippedResourcesWindow, EveryPictureAndMapOfEverySectionLoads)
{
    // The sections loaded on first use too; alias targets before their aliases.
    std::set<std::string> sections;
    // The keys of the settings table have the form section:key, so "font:image" yields the section
    // "font".
    for (DEnumerationPtr keys = GameCanvas::settings->keys(); keys->hasMoreElements();) {
        const std::string key = utf8(ptrCast<DStringPtr>(keys->nextElement()));
        const std::size_t colon = key.find(':');
        // The whole rest after the colon is compared, so ":imagemap" is not taken for ":image". A
        // section with both keys enters the set once.
        if (colon != std::string::npos && (key.substr(colon) == ":image" || key.substr(colon) == ":map"))
            sections.insert(key.substr(0, colon));
    }
    // The first round loads the sections without a "resource" key and the second those with one.
    // Names already registered are left out, since loading them again would take a second slot.
    for (bool aliases : { false, true }) {
        for (const std::string& name : sections) {
            if (registered(name) < 0 && sectionValue(name, "resource").empty() != aliases)
                load(name);
        }
    }

    const std::string root = shippedResourceRoot() + "/res/";
    for (const auto& [index, name] : slotNames()) {
        const ResPtr res = GameCanvas::getRes(index);
        ASSERT_FALSE(res.isNull()) << name;
        if (!sectionValue(name, "image").empty()) {
            ASSERT_TRUE(res->images != nullptr && res->images->length > 0) << name << " has no pictures";
            // A picture that cannot be read leaves a null entry and throws nothing, so each entry
            // is looked at.
            for (int i = 0; i < res->images->length; ++i)
                EXPECT_TRUE(res->images->get(i) != nullptr)
                    << name << ": picture " << i << " of " << sectionValue(name, "image") << " does not load";
        }
        const std::string map = sectionValue(name, "map");
        if (!map.empty()) {
            EXPECT_TRUE(res->map != nullptr) << name;
            // With an error code a missing file gives a size other than 4096 and not an exception.
            // The size is taken from the disk because the map in memory is 4096 bytes whatever the
            // length of its file.
            std::error_code error;
            EXPECT_EQ(std::filesystem::file_size(root + map, error), 4096u) << name << ": " << map;
        }
        // The box painter reads these items unchecked.
        if (res->background != nullptr) {
            // A solid fill needs its word and one colour, other fills need two:
            // "vgrad,0x000000,0xff0000" has three items.
            const bool solid = res->background->data[0] == GameCanvas::SYMBOL_BASE + GameCanvas::FILL_SOLID;
            EXPECT_GE(res->background->length, solid ? 2 : 3) << name << ": background";
        }
        if (hasLayout(name, GameCanvas::LAYOUT_FRAME)) {
            EXPECT_GE(res->layout->length, 10) << name << ": a frame layout names nine parts";
        }
        // An alias takes its frames from its target, which is checked under its own name.
        if (!hasPicture(res) || res->isAlias)
            continue;
        // Every frame lies inside the sheet it is cut from.
        const int width = res->images->get(0)->getWidth();
        const int height = res->images->get(0)->getHeight();
        // Stays empty for plain pictures and strips, which have no rectangles of their own to
        // check.
        std::vector<MapRect> frames;
        if (res->type == GameCanvas::RES_MAP) {
            const MapValues values(res->map);
            for (int k = 0; values.hasRecord(k); ++k)
                frames.push_back({ values.recordField(k, MapValues::FIELD_X),
                    values.recordField(k, MapValues::FIELD_Y), values.recordField(k, MapValues::FIELD_WIDTH),
                    values.recordField(k, MapValues::FIELD_HEIGHT) });
        } else if (res->type == GameCanvas::RES_IMAGEMAP) {
            // A last group with fewer than four values is no frame and is passed over.
            for (int k = 0; k + 3 < res->imageMap->length; k += 4)
                frames.push_back({ res->imageMap->data[k], res->imageMap->data[k + 1],
                    res->imageMap->data[k + 2], res->imageMap->data[k + 3] });
        }
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const MapRect& r = frames[k];
            // A frame of 0 by 0 shows nothing, so its position does not matter. For the others the
            // far edge may touch the border: in a sheet 64 wide, x 54 with width 10 just fits and
            // x 55 does not.
            EXPECT_TRUE((r.width == 0 && r.height == 0)
                || (r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= width
                    && r.y + r.height <= height))
                << name << " frame " << k << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height
                << ") lies outside its " << width << "x" << height << " picture";
        }
    }

    // The window's backdrop, which the host loads by name.
    for (const char* file : { "background.png", "tile.png", "frame.png", "cursor.png",
             "atomic-circle-smal.png", "atomic-circle-big.png", "icon.png" })
        EXPECT_TRUE(GameCanvas::loadImage(DStringPtr("/res/pc/") + file) != nullptr) << "res/pc/" << file;
}

TEST_F(ShippedResourcesWindow, TheExplosionAndTheImpactFlashEndOnAnEmptyStep)
{
    const int particles = registered("anim_p");
    const struct {
        const char* what;
        int index;
        int animation;
    } cases[] = { { "slot 0", 0, 0 }, { "anim_p sequence 2", particles, 2 } };

    // Slot 0 holds one animation: the end of the map's last one is the end of the explosion.
    const ResPtr slot0 = GameCanvas::getRes(0);
    // Value 0 holds the record count and the records follow it, so the number of animations stands
    // RECORD_SIZE times the count plus one values into the map.
    const MapValues values(slot0->map);
    EXPECT_EQ(values.at(MapValues::RECORD_SIZE * values.recordCount() + 1), 1) << "animations of slot 0";

    // The time is passed in and not waited for. Samples lie 50 ms apart, so the end is found to
    // within one step, and a step of the animation shorter than that can fall between two samples.
    constexpr std::int64_t STEP = 50;
    constexpr std::int64_t LONGEST = 20000;
    constexpr int X = 400;
    constexpr int Y = 300;
    for (const auto& c : cases) {
        bool drawn = false;
        std::int64_t end = -1;
        // Stops at the first -2, after at most 401 samples. "end" stays -1 if none comes, which
        // the assertion below reports.
        for (std::int64_t t = 0; t <= LONGEST && end < 0; t += STEP) {
            // Cleared before each sample, so that the pixels counted belong to this drawing alone.
            clearBackBuffer();
            const int result = GameCanvas::drawMapAnimation(g, c.index, c.animation, -1, -1, t, X, Y, false);
            // Only the first frame shown must light pixels. Later steps may be empty, and the last
            // one has to be.
            if (result >= 0 && !drawn) {
                drawn = true;
                EXPECT_GT(litPixels(), 0) << c.what << " at " << t << " ms";
            }
            if (result == -2)
                end = t;
        }
        EXPECT_TRUE(drawn) << c.what << " never shows a frame";
        ASSERT_GE(end, 0) << c.what << " never ends";
        // Shown longer than it lasts, it leaves nothing behind.
        for (std::int64_t t : { end, end + 1000 }) {
            clearBackBuffer();
            // Past its end the animation must go on answering -2, both at once and a second later.
            EXPECT_EQ(GameCanvas::drawMapAnimation(g, c.index, c.animation, -1, -1, t, X, Y, false), -2)
                << c.what;
            EXPECT_EQ(litPixels(), 0)
                << c.what << " still draws at " << t << " ms: its last step is not empty";
        }
    }
}

TEST_F(ShippedResourcesWindow, EveryCharacterHasAGlyphInTheFontThatDrawsIt)
{
    const std::map<std::string, Pack> packs = readPacks();
    struct Use {
        std::string font;
        std::string what;
        std::string text;
    };
    // "PLAYER_" is added for its underscore, which is not among the characters a player can type.
    std::vector<Use> uses = {
        { "font", "player names", std::string(NAME_CHARACTERS) + "PLAYER_" },
        { "font2", "player names", NAME_CHARACTERS },
        { "font3", "chain texts", "C0123456789+" },
        { "font4", "HUD digits", "0123456789+" },
    };
    for (const char* row : KEYBOARD_ROWS)
        uses.push_back({ "font2", "keyboard row", row });
    for (const auto& [code, texts] : packs) {
        // Texts are checked in "font" one by one, and those that also serve as menu labels once
        // more in "font2", whose charset need not be the same.
        for (int k = 0; k < Lang::TEXT_COUNT; ++k)
            uses.push_back({ "font", code + " text " + std::to_string(k), textOf(texts, k) });
        for (const std::string& label : menuLabels(texts))
            uses.push_back({ "font2", code + " menu label", label });
        // These two are not among the menu labels but are drawn in "font2" as well.
        for (int k : { TXT_OK, TXT_SPACE_KEY })
            uses.push_back({ "font2", code + " text " + std::to_string(k), textOf(texts, k) });
    }
    for (const Use& use : uses) {
        // missingGlyphs judges by the font selected last, so each use selects its own first.
        GameCanvas::selectFont(registered(use.font));
        // Compared with an empty text and not just tested, so that a failure prints the missing
        // characters.
        EXPECT_EQ(missingGlyphs(use.text), "")
            << use.font << " lacks glyphs for " << use.what << ": " << use.text;
    }
}

TEST_F(ShippedResourcesWindow, EveryMenuLabelFitsTheButtonInFont2)
{
    const std::map<std::string, Pack> packs = readPacks();
    const int buttonWidth = GameCanvas::getResWidth(registered("buttons"), 0);
    // A picture that failed to load would measure 0, and then each label would fail for the wrong
    // reason.
    ASSERT_GT(buttonWidth, 0);
    // One selection serves all labels, since nothing in the loops below selects another font.
    GameCanvas::selectFont(registered("font2"));
    for (const auto& [code, texts] : packs) {
        for (const std::string& label : menuLabels(texts)) {
            const int width = GameCanvas::stringWidth(label.c_str());
            // A label exactly as wide as the button still passes.
            EXPECT_LE(width, buttonWidth) << code << " menu label \"" << label << "\" is " << width
                                          << " px in font2, the button " << buttonWidth;
        }
    }
}

namespace {

// The shipped settings with the sound slots on SDL's dummy audio driver.
class ShippedSounds : public ShippedSettings {
protected:
    void SetUp() override
    {
        // SDL reads this when audio is started, so it has to be set before any sound opens. The
        // dummy driver needs no sound card, and files are decoded as usual.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Closes what an earlier test may have left open, so that loadEffects starts from empty
        // slots.
        closeSoundSlots();
        ShippedSettings::SetUp();
    }

    void TearDown() override
    {
        // The slots are closed while SDL is still running; SDL_Quit comes after them.
        closeSoundSlots();
        SDL_Quit();
        ShippedSettings::TearDown();
    }
};

} // namespace

TEST_F(ShippedSounds, EveryEffectAndTheMusicDecode)
{
    // The shipped setting decides, with sound on when the key is absent. With it off nothing would
    // be loaded, so the test ends at once and says why.
    GameCanvas::hasSound = GameCanvas::getSettingBool("hasSound", true);
    ASSERT_TRUE(GameCanvas::hasSound) << "settings.ini turns the sound off";
    GameCanvas::loadEffects();
    // SDL_mixer decodes into the format of the open device, so without one the checks below would
    // blame the files.
    ASSERT_EQ(audioOpen, 1);

    const std::vector<std::string> effects = listed("sfx");
    ASSERT_FALSE(effects.empty());
    // A slot number is the place of the name in the "sfx" list.
    for (std::size_t slot = 0; slot < effects.size(); ++slot) {
        const std::string file = "res/sfx/" + effects[slot] + ".ogg";
        // An effect that no cue plays is passed over only when its file is absent. If the file is
        // there, it must decode like the others.
        if (UNUSED_EFFECTS.count(static_cast<int>(slot)) != 0
            && !std::filesystem::exists(shippedResourceRoot() + "/" + file))
            continue;
        const Mix_Chunk* chunk = soundChunks[slot];
        EXPECT_TRUE(chunk != nullptr && chunk->alen > 0)
            << "effect " << slot << " (" << file << ") does not decode";
    }

    // The music slot opens the track; decoded whole, it has a length.
    GameCanvas::musicTrack = 1;
    GameCanvas::loadedMusicTrack = -1;
    GameCanvas::playMusic();
    // The global ::musicTrack is the opened music itself, while GameCanvas::musicTrack is just the
    // number of the track.
    EXPECT_NE(::musicTrack, nullptr) << "res/music/1.ogg does not open";
    // Opening a track does not decode it to its end. Loaded as a chunk it is decoded whole, so
    // damage further in shows too. The 1 tells SDL_mixer to close the file.
    Mix_Chunk* whole
        = Mix_LoadWAV_RW(SDL_RWFromFile((shippedResourceRoot() + "/res/music/1.ogg").c_str(), "rb"), 1);
    ASSERT_NE(whole, nullptr) << "res/music/1.ogg does not decode: " << Mix_GetError();
    EXPECT_GT(whole->alen, 0u);
    // This chunk is in none of the sound slots, so closing those in TearDown would not free it.
    Mix_FreeChunk(whole);
}
