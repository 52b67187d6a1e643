#include <optional>
#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "game/ShippedGameData.h"
#include "io/DByteArrayInputStream.h"
#include "support/LibraryState.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::io;
using namespace qcl::lang;

namespace {

// The game's statics with the settings read from a text of the test's own, inside the started
// library (keys compare by content).
class SettingSizes : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        started.emplace();
    }
    void TearDown() override
    {
        started.reset();
        GameUnitsTest::TearDown();
    }

    static void useSettings(const std::string& text)
    {
        GameCanvas::settings = new qcl::util::DHashtable(64, 0.75f);
        DbyteArrayPtr bytes(new DbyteArray(static_cast<std::int32_t>(text.size())));
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes->data[i] = static_cast<std::int8_t>(text[i]);
        GameCanvas::loadSettings(new DDataInputStream(new DByteArrayInputStream(bytes)));
    }

    // The fault of the settings text, or "" when there is none.
    static std::string faultOf(const std::string& text)
    {
        useSettings(text);
        const DStringPtr fault = GameCanvas::settingSizeFault();
        return fault == nullptr ? "" : utf8(fault);
    }

    std::optional<LibraryMarkedStarted> started;
};

TEST_F(SettingSizes, TheShippedSettingsAndSizesUpToAScreensSideAreTaken)
{
    EXPECT_EQ(faultOf(readFile(shippedResourceRoot() + "/res/settings.ini")), "");
    EXPECT_EQ(faultOf("; no size at all\n"), "");
    EXPECT_EQ(
        faultOf("canvasWidth=-1\ncanvasHeight=8192\npsize=8192\nbasesize=8192,1\niframe=0x2000,0,0,0\n"
                "popup=-8192,0,0,0\nfx=-2147483648\nindicators=a\n[indicators]\na=0,0,8192,-8192\n[font]\n"
                "fontheight=8192\nbaseline=-8192\n"
                "[frame]\nimage=a.png,32767,0\nimagemap=0,0,32767,32767\ncaption=center,-8192,8192\n"
                "layout=frame,0,8191\nanim=0,8191\nttl=3600000\n[bomb]\nttl=-1\n[alias]\nresource="
                "frame\noffset=-8191\n"
                "[blocks]\nframes=8191\n[panel]\nlayout=left,-8192\n"),
        "");
}

// The first value beyond its rule is named with its key as the file writes them, the value
// judged as the game reads it: a key of one number reads its whole text, commas and all.
TEST_F(SettingSizes, ASizeNoScreenHoldsIsNamedWithItsKey)
{
    const std::string canvasRange = " is neither -1 (the screen's size) nor 1 to 8192 pixels";
    const std::string pixelRange = " is outside -8192 to 8192 pixels";
    const std::string cellRange = " is outside 1 to 8192 pixels";
    struct Case {
        const char* settings;
        std::string fault;
    };
    const Case cases[] = {
        { "canvasWidth=100000000\n", "canvasWidth 100000000" + canvasRange },
        { "canvasWidth=320\ncanvasHeight=0\n", "canvasHeight 0" + canvasRange },
        { "canvasHeight=-2\n", "canvasHeight -2" + canvasRange },
        { "canvasWidth=8193\n", "canvasWidth 8193" + canvasRange },
        { "canvasWidth=\n", "canvasWidth has no value" },
        { "canvasWidth=abc\n", "canvasWidth abc is not a number" },
        { "psize=8193\n", "psize 8193" + cellRange },
        { "psize=-8192\n", "psize -8192" + cellRange },
        { "psize=abc\n", "psize abc is not a number" },
        { "psize=0x\n", "psize 0x is not a number" },
        { "psize=4,0,0,0,0\n", "psize 4,0,0,0,0 is read as 40000, outside 1 to 8192 pixels" },
        { "psize=0x1,FFFFFFF\n", "psize 0x1,FFFFFFF is read as 536870911, outside 1 to 8192 pixels" },
        { "basesize=2147483647,480\n", "basesize 2147483647,480: 2147483647" + pixelRange },
        { "basesize=320\n", "basesize 320 gives 1 value; it takes 2" },
        { "iframe=0,0,0,-8193\n", "iframe 0,0,0,-8193: -8193" + pixelRange },
        { "iframe=0,,0,0\n", "iframe 0,,0,0: a value is empty" },
        { "fieldpos=0x7FFFFFFF,0\n",
            "fieldpos 0x7FFFFFFF,0: 0x7FFFFFFF is read as 2147483647, outside -8192 to 8192 pixels" },
        { "popup=12,60,12,100000\n", "popup 12,60,12,100000: 100000" + pixelRange },
        { "menu=12,40,12,40\ntextmargin=12,34,12,9999\n", "textmargin 12,34,12,9999: 9999" + pixelRange },
        { "menu=12,40,12,40,1\n", "menu 12,40,12,40,1 gives 5 values; it takes 4" },
        { "fx=2147483647\n", "fx 2147483647 is above 3600000 milliseconds" },
        { "gridsize=8,11,5\n", "gridsize 8,11,5 gives 3 values; it takes 2" },
        { "indicators=score,level\n[indicators]\nscore=4,445,100,28\nlevel=110,445,100000,28\n",
            "[indicators] level 110,445,100000,28: 100000" + pixelRange },
        // An indicator without its own list reads the key of that name outside the sections.
        { "indicators=score\nscore=1,2,3,-100000\n", "score 1,2,3,-100000: -100000" + pixelRange },
        { "[font]\nfontheight=2000000000\n", "[font] fontheight 2000000000" + pixelRange },
        { "[font]\nfontheight=2,0,0,0,0,0,0,0,0,0\n",
            "[font] fontheight 2,0,0,0,0,0,0,0,0,0 is read as 2000000000, outside -8192 to 8192 pixels" },
        { "[font4]\nfontwidth=8\nbaseline=99999\n", "[font4] baseline 99999" + pixelRange },
        // Outside a section it is the size of every font without its own.
        { "fontwidth=-9000\n[font]\nfontwidth=8\n", "fontwidth -9000" + pixelRange },
        // The numbers of a resource's section.
        { "[frame]\ncaption=center,10,2147483647\n",
            "[frame] caption center,10,2147483647: 2147483647" + pixelRange },
        { "[frame]\ncaption=2147483647,10\n", "[frame] caption 2147483647,10: 2147483647" + pixelRange },
        { "[frame]\ncaption=centre,10\n", "[frame] caption centre,10: centre is not a number" },
        { "[frame]\ncaption=center\n", "[frame] caption center gives 1 value; it takes 2 or 3" },
        { "[panel]\nlayout=2147483647,top\n", "[panel] layout 2147483647,top: 2147483647" + pixelRange },
        // A pair is a position: the words of a layout kind are none of its.
        { "[panel]\nlayout=frame,0\n", "[panel] layout frame,0: frame is not a number" },
        { "[hand]\nimage=ui/hand.png,32,2147483647\n",
            "[hand] image ui/hand.png,32,2147483647: 2147483647 is outside 0 to 32767 pixels" },
        { "[cut]\nimagemap=0,0,2147483647,4\n",
            "[cut] imagemap 0,0,2147483647,4: 2147483647 is outside 0 to 32767 pixels" },
        { "[bomb]\nanim=0,1,2147483647\n",
            "[bomb] anim 0,1,2147483647: 2147483647 is outside 0 to 8191 (frame numbers)" },
        { "[bomb]\nttl=2147483647\n", "[bomb] ttl 2147483647 is above 3600000 milliseconds" },
        { "[font2]\nresource=font\noffset=2147483647\n",
            "[font2] offset 2147483647 is outside -8191 to 8191 frames" },
        { "[blocks]\nframes=2147483647\n", "[blocks] frames 2147483647 is outside 1 to 8191 frames" },
        { "[blocks]\nframes=0\n", "[blocks] frames 0 is outside 1 to 8191 frames" },
        // Outside the sections a key of a resource stands for every section without its own.
        { "ttl=3600001\n[bomb]\nttl=400\n", "ttl 3600001 is above 3600000 milliseconds" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf(c.settings), c.fault) << c.settings;
}

// The game's own reads judge what they read by the same rule, with one line naming the file: a
// key it reads later than the start (a resource on first use, the layout) is held to it too.
TEST_F(SettingSizes, TheGamesOwnReadsStopOnWhatTheCheckRefuses)
{
    struct Case {
        const char* settings;
        void (*read)();
        const char* line;
    };
    const Case cases[] = {
        { "psize=4,0,0,0,0\n", [] { GameCanvas::computeLayout(320, 480); },
            "res/settings\\.ini: psize 4,0,0,0,0 is read as 40000, outside 1 to 8192 pixels\n" },
        { "[font]\ncharset=AB\nfontheight=2,0,0,0,0,0,0,0,0,0\n", [] { GameCanvas::loadResource("font"); },
            "res/settings\\.ini: \\[font\\] fontheight 2,0,0,0,0,0,0,0,0,0 is read as 2000000000, outside "
            "-8192 "
            "to 8192 pixels\n" },
        { "[frame]\ncaption=center,10,2147483647\n", [] { GameCanvas::loadResource("frame"); },
            "res/settings\\.ini: \\[frame\\] caption center,10,2147483647: 2147483647 is outside -8192 to "
            "8192 "
            "pixels\n" },
    };
    for (const Case& c : cases) {
        useSettings(c.settings);
        EXPECT_EXIT(c.read(), testing::ExitedWithCode(1), std::string("^") + c.line + "$") << c.settings;
    }
}

// What the rule takes is read as the game always read it.
TEST_F(SettingSizes, TheGameReadsATakenValueAsBefore)
{
    useSettings("psize=4,0\niframe=1.5,0x10,-3,0 ; insets\n[frame]\ncaption=center,top,8\n");
    ASSERT_EQ(GameCanvas::settingSizeFault(), nullptr);
    EXPECT_EQ(GameCanvas::readSize(GameCanvas::SIZE_CELL), 40);
    const DintArrayPtr insets = GameCanvas::readSizes(GameCanvas::SIZE_INNER_FRAME);
    ASSERT_NE(insets, nullptr);
    EXPECT_EQ(
        std::vector<int>(insets->data, insets->data + insets->length), (std::vector<int> { 15, 16, -3, 0 }));
    const DintArrayPtr caption = GameCanvas::readSizes(GameCanvas::SIZE_CAPTION, "frame");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(std::vector<int>(caption->data, caption->data + caption->length),
        (std::vector<int> { GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_CENTER,
            GameCanvas::SYMBOL_BASE + GameCanvas::ALIGN_TOP, 8 }));
    EXPECT_EQ(GameCanvas::readSize(GameCanvas::SIZE_TTL, "frame"), -1) << "a missing key";
}

// Each size key reads the setting of its own name, with the rule of that setting: the rules are
// not found by the keys' order.
TEST_F(SettingSizes, EachSizeKeyReadsTheSettingOfItsName)
{
    using G = GameCanvas;
    struct Case {
        G::SizeKey size;
        const char* key;
        // The setting's values and the last of them as read; the keys of a resource are in [r].
        const char* value;
        int last;
        bool inResource;
    };
    const Case cases[] = {
        { G::SIZE_CANVAS_WIDTH, "canvasWidth", "101", 101, false },
        { G::SIZE_CANVAS_HEIGHT, "canvasHeight", "102", 102, false },
        { G::SIZE_CELL, "psize", "40", 40, false },
        { G::SIZE_GRID, "gridsize", "8,11", 11, false },
        { G::SIZE_BASE, "basesize", "320,480", 480, false },
        { G::SIZE_INNER_FRAME, "iframe", "1,2,3,4", 4, false },
        { G::SIZE_FIELD_POSITION, "fieldpos", "5,6", 6, false },
        { G::SIZE_POPUP_MARGINS, "popup", "1,2,3,7", 7, false },
        { G::SIZE_MENU_MARGINS, "menu", "1,2,3,8", 8, false },
        { G::SIZE_TEXT_MARGINS, "textmargin", "1,2,3,9", 9, false },
        { G::SIZE_SLIDE_TIME, "fx", "300", 300, false },
        { G::SIZE_IMAGE, "image", "a.png,4,5", 5, true },
        { G::SIZE_IMAGE_MAP, "imagemap", "0,0,4,6", 6, true },
        { G::SIZE_LAYOUT, "layout", "frame,1,2", 2, true },
        { G::SIZE_CAPTION, "caption", "center,10,12", 12, true },
        { G::SIZE_ANIM, "anim", "0,13", 13, true },
        { G::SIZE_TTL, "ttl", "14", 14, true },
        { G::SIZE_ALIAS_OFFSET, "offset", "-15", -15, true },
        { G::SIZE_FONT_WIDTH, "fontwidth", "16", 16, true },
        { G::SIZE_FONT_HEIGHT, "fontheight", "17", 17, true },
        { G::SIZE_BASELINE, "baseline", "18", 18, true },
        { G::SIZE_ROTATION_FRAMES, "frames", "19", 19, true },
    };
    for (const Case& c : cases) {
        useSettings(std::string(c.inResource ? "[r]\n" : "") + c.key + "=" + c.value + "\n");
        const DintArrayPtr values = G::readSizes(c.size, c.inResource ? DStringPtr("r") : nullptr);
        EXPECT_NE(values, nullptr) << c.key;
        if (values != nullptr) {
            EXPECT_EQ(values->data[values->length - 1], c.last) << c.key;
        }
    }
}

} // namespace
