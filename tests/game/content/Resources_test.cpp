/*
 * Writes small pictures, maps and settings texts into a test resource folder, has GameCanvas
 * register their sections, and checks the slots, kinds, frame sizes and lists that come out. The
 * usual path is files first, then useSettings with the whole settings text, then a lookup or load
 * by name, then getRes and the measuring calls on the slot. The slot table, the name index and the
 * resource count are static, so an expected slot number follows from the order in which a test
 * first asks for its names. The position test at the end needs no files and calls the resolver
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"
#include "host/HostShared.h"
#include "io/DIOException.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

const Rgba RED_PIXEL = { 255, 0, 0, 255 };

using ResourceRegistryWindow = ContentWindowTest;

// Asks the name index only, while resource() loads a name it does not find. -1 means the index
// does not hold the name, so a failed load can be told from a slot.
int registered(const char* name)
{
    const DObjectPtr held = GameCanvas::resourceIndex->get(DStringPtr(name));
    return held == nullptr ? -1 : ptrCast<DIntegerPtr>(held)->intValue();
}

TEST_F(ResourceRegistryWindow, PreloadTakesSlotsInListOrderAndLaterNamesLoadOnFirstUse)
{
    files.writeSolidImage("a.png", 4, 3, RED_PIXEL);
    // "three" stays out of the preload list, so only a lookup can load it.
    ResourceFiles::useSettings("preload=one,two,one\n[one]\nimage=a.png\n[two]\nimage=a.png,2,3\n[three]\n"
                               "image=a.png\n");
    // The first "one" takes slot 0, "two" slot 1 and the second "one" slot 2, so the count reaches
    // 3 with two names.
    GameCanvas::preloadResources();
    // A name listed twice is loaded again and then maps to its newer slot.
    EXPECT_EQ(GameCanvas::resourceCount, 3);
    EXPECT_EQ(resource("one"), 2);
    EXPECT_EQ(resource("two"), 1);
    // The first "one" still fills slot 0 although its name now leads to slot 2.
    EXPECT_FALSE(GameCanvas::getRes(0).isNull());
    EXPECT_EQ(GameCanvas::getRes(1)->type, GameCanvas::RES_STRIP);

    // The second call must find slot 3 again. A repeated load would take slot 4 and raise the
    // count to 5.
    EXPECT_EQ(resource("three"), 3);
    EXPECT_EQ(resource("three"), 3);
    EXPECT_EQ(GameCanvas::resourceCount, 4);
    EXPECT_EQ(GameCanvas::getResWidth(3, 0), 4);
    EXPECT_EQ(GameCanvas::getResHeight(3, 0), 3);

    // A name without a section is still registered, as an image without pictures.
    EXPECT_EQ(resource("nowhere"), 4);
    const ResPtr none = GameCanvas::getRes(4);
    EXPECT_EQ(none->type, GameCanvas::RES_IMAGE);
    EXPECT_TRUE(none->images.isNull());
    // The layout of a section that names none: codes 1 and 4, which resolvePosition turns into the
    // centre and middle anchors.
    EXPECT_EQ(none->layout->data[0], GameCanvas::SYMBOL_BASE + 1);
    EXPECT_EQ(none->layout->data[1], GameCanvas::SYMBOL_BASE + 4);
    // Without pictures it measures and draws nothing, so a bad settings file stops no paint.
    EXPECT_EQ(GameCanvas::getResWidth(4, 0), 0);

    // Releasing a slot empties it; the name and the count stay.
    const ImageArrayPtr images = GameCanvas::getRes(3)->images;
    // The array taken above outlives the slot, so its entry 0 shows that a release drops the
    // pictures themselves and not just the slot's hold on them.
    GameCanvas::releaseRes(3);
    EXPECT_TRUE(GameCanvas::getRes(3).isNull());
    EXPECT_TRUE(images->get(0).isNull());
    EXPECT_EQ(registered("three"), 3);
    EXPECT_EQ(GameCanvas::resourceCount, 5);

    // A negative index, one far above the slots in use and the next one to be filled each read as
    // null.
    EXPECT_TRUE(GameCanvas::getRes(-1).isNull());
    EXPECT_TRUE(GameCanvas::getRes(64).isNull());
    EXPECT_TRUE(GameCanvas::getRes(5).isNull());
}

// A quit (a signal during the start) leaves the rest of the list unloaded: the program ends.
TEST_F(ResourceRegistryWindow, AQuitRequestedBeforeThePreloadLeavesItsListUnloaded)
{
    files.writeSolidImage("a.png", 4, 3, RED_PIXEL);
    ResourceFiles::useSettings("preload=one,two\n[one]\nimage=a.png\n[two]\nimage=a.png\n");
    // The flag outlives the test, so it is put back before the checks; left at 1 it would also
    // stop the preload of later tests.
    const int savedQuit = quitRequested;
    quitRequested = 1;
    GameCanvas::preloadResources();
    quitRequested = savedQuit;
    EXPECT_EQ(GameCanvas::resourceCount, 0);
    EXPECT_EQ(registered("one"), -1);
}

TEST_F(ResourceRegistryWindow, TheSixtyFifthNameFindsNoSlotAndIsNotRegistered)
{
    // Names without a section take slots too, so the table can be filled without a single picture
    // file.
    ResourceFiles::useSettings("");
    // "r0" gets slot 0, "r1" slot 1 and so on. The first wrong slot ends the test, because the
    // checks below need a full table.
    for (int i = 0; i < GameCanvas::RES_SLOTS; ++i)
        ASSERT_EQ(resource(("r" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(resource("last"), -1);
    EXPECT_EQ(registered("last"), -1);
    EXPECT_EQ(GameCanvas::resourceCount, GameCanvas::RES_SLOTS);
}

TEST_F(ResourceRegistryWindow, TheKeysOfASectionChooseItsKind)
{
    // The sheet, the strip cells, the cut and the map record all differ in size, so a section
    // taken for the wrong kind shows in its measurements.
    files.writeSolidImage("tiles.png", 64, 32, RED_PIXEL);
    files.writeMap("tiles.map", mapValues({ { 0, 0, 8, 8 } }, {}));
    // The mixed sections show which key wins: a map beats an imagemap, and a cell size after the
    // picture name beats a map.
    ResourceFiles::useSettings(
        "[image]\nimage=tiles.png\n"
        "[strip]\nimage=tiles.png,32,32\n"
        "[column]\nimage=tiles.png,32\n"
        "[cut]\nimage=tiles.png\nimagemap=0,0,10,20,10,0,5,6\n"
        "[mapped]\nimage=tiles.png\nimagemap=0,0,10,20\nmap=tiles.map\n"
        "[strip-with-map]\nimage=tiles.png,16,16\nmap=tiles.map\n"
        "[placed]\nimage=tiles.png\nlayout=left,10\n"
        "[framed]\nimage=tiles.png\nlayout=frame,1,2,3,4,5,6,7,8,9\n"
        "[timed]\nanim=3,1,2\nttl=600\nbackground=vgrad,0x000000,0xff0000\ncaption=center,"
        "bottom,4\n");
    struct Case {
        const char* name;
        int type;
        int width;
        int height;
    };
    // A strip given only a cell width measures 0 high, not the 32 of its sheet. "mapped" measures
    // the 8x8 of its map record and not the 10x20 of its imagemap.
    const Case cases[] = {
        { "image", GameCanvas::RES_IMAGE, 64, 32 },
        { "strip", GameCanvas::RES_STRIP, 32, 32 },
        { "column", GameCanvas::RES_STRIP, 32, 0 },
        { "cut", GameCanvas::RES_IMAGEMAP, 10, 20 },
        { "mapped", GameCanvas::RES_MAP, 8, 8 },
        { "strip-with-map", GameCanvas::RES_STRIP, 16, 16 },
    };
    for (const Case& c : cases) {
        const int index = resource(c.name);
        EXPECT_EQ(GameCanvas::getRes(index)->type, c.type) << c.name;
        EXPECT_EQ(GameCanvas::getResWidth(index, 0), c.width) << c.name;
        EXPECT_EQ(GameCanvas::getResHeight(index, 0), c.height) << c.name;
    }
    // Words in a list are stored as SYMBOL_BASE plus a code, which keeps them apart from plain
    // numbers: "left,10" becomes base + 0 and 10.
    const int base = GameCanvas::SYMBOL_BASE;
    const DintArrayPtr placed = GameCanvas::getRes(resource("placed"))->layout;
    ASSERT_EQ(placed->length, 2);
    EXPECT_EQ(placed->data[0], base + 0);
    EXPECT_EQ(placed->data[1], 10);
    const DintArrayPtr framed = GameCanvas::getRes(resource("framed"))->layout;
    ASSERT_EQ(framed->length, 10);
    EXPECT_EQ(framed->data[0], base + GameCanvas::LAYOUT_FRAME);
    EXPECT_EQ(framed->data[9], 9);

    // This section has no picture; its lists and its ttl are read all the same.
    const ResPtr timed = GameCanvas::getRes(resource("timed"));
    EXPECT_EQ(timed->ttl, 600);
    ASSERT_EQ(timed->anim->length, 3);
    EXPECT_EQ(timed->anim->data[0], 3);
    EXPECT_EQ(timed->background->data[0], base + GameCanvas::FILL_VGRAD);
    EXPECT_EQ(timed->background->data[2], 0xFF0000);
    EXPECT_EQ(timed->caption->data[0], base + 1);
    EXPECT_EQ(timed->caption->data[1], base + 5);
    EXPECT_EQ(timed->caption->data[2], 4);
}

TEST_F(ResourceRegistryWindow, AFrameNumberPatternLoadsOneImageANumber)
{
    // Picture number i is i pixels wide, so a width tells which file landed in which place of the
    // array.
    for (int i = 1; i <= 3; ++i)
        files.writeSolidImage("walk" + std::to_string(i) + ".png", i, 1, RED_PIXEL);
    // Two stars ask for two digits, so 8 and 9 need the names run08.png and run09.png, while 10
    // and 11 fill both places.
    for (int i = 8; i <= 11; ++i)
        files.writeSolidImage((i < 10 ? "run0" : "run") + std::to_string(i) + ".png", i, 2, RED_PIXEL);
    ResourceFiles::useSettings(
        "[walk]\nimage=walk*.png,1,3\n[run]\nimage=run**.png,8,11\n[back]\nimage=walk*.png,3,"
        "1\n[huge]\nimage=none*.png,0,32767\n");
    const ResPtr walk = GameCanvas::getRes(resource("walk"));
    ASSERT_EQ(walk->images->length, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(walk->images->get(i)->getWidth(), i + 1);
    const ResPtr run = GameCanvas::getRes(resource("run"));
    ASSERT_EQ(run->images->length, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run->images->get(i)->getWidth(), i + 8);
    // Without a star the two numbers would be a cell size and make a strip. Here they are the
    // first and last number, and the kind stays a plain image.
    EXPECT_EQ(run->type, GameCanvas::RES_IMAGE);
    // The range 3 to 1 runs backwards and gives an empty array, not a null one.
    EXPECT_EQ(GameCanvas::getRes(resource("back"))->images->length, 0);
    EXPECT_EQ(GameCanvas::getResWidth(resource("back"), 0), 0);
    // No more names than the texture table holds.
    EXPECT_EQ(GameCanvas::getRes(resource("huge"))->images->length, 256);
}

TEST_F(ResourceRegistryWindow, ImageAndMapNamesStayInsideTheResourceFolder)
{
    files.writeSolidImage("inside.png", 5, 5, RED_PIXEL);
    // Pictures and a map beside res/, and at an absolute path.
    files.writeSolidImage("../outside.png", 5, 5, RED_PIXEL);
    files.writeMap("../outside.map", mapValues({ { 0, 0, 3, 3 } }, {}));
    // The full path of a file that exists, so a null picture cannot be put down to a missing file.
    const std::string absolute = files.root + "/res/inside.png";
    ResourceFiles::useSettings(
        "[up]\nimage=../outside.png\n[deep]\nimage=sub/../../outside.png\n[absolute]\nimage=" + absolute
        + "\n[map]\nimage=inside.png\nmap=../outside.map\n");
    // Both outside files exist too. "sub/../../" goes one folder down and two up, so it ends at
    // the same place as "../".
    EXPECT_TRUE(GameCanvas::getRes(resource("up"))->images->get(0).isNull());
    EXPECT_TRUE(GameCanvas::getRes(resource("deep"))->images->get(0).isNull());
    // "/res/" before an absolute name keeps it below res/, where there is no such file.
    EXPECT_TRUE(GameCanvas::getRes(resource("absolute"))->images->get(0).isNull());
    // A map name that leads outside counts as a missing file. It throws, where a picture leaves a
    // null entry in its array.
    EXPECT_THROW(GameCanvas::loadResource(DStringPtr("map")), qcl::io::DFileNotFoundExceptionPtr);
}

TEST_F(ResourceRegistryWindow, AMapFileIsReadAsItsFirst4096BytesOfLittleEndianValues)
{
    // 50 values make 100 bytes, which leaves most of the buffer to show how a short file is filled
    // up.
    std::vector<int> values(50);
    for (int i = 0; i < 50; ++i)
        values[static_cast<std::size_t>(i)] = i * 1000 - 20000;
    // Value 0 is the record count of a map, so it gets a small number and the comparison below
    // starts at value 1.
    values[0] = 1;
    files.writeMap("short.map", values);
    // 3000 values make 6000 bytes, more than the 4096 that are kept.
    std::vector<int> longValues(3000, 7);
    files.writeMap("long.map", longValues);
    ResourceFiles::useSettings("[short]\nmap=short.map\n[long]\nmap=long.map\n");
    const DbyteArrayPtr map = GameCanvas::getRes(resource("short"))->map;
    ASSERT_EQ(map->length, 4096);
    // Masking with 0xFF removes the sign of the single bytes before they are joined, and the
    // 16-bit cast brings back the sign of the whole. For i = 1 the bytes C8 and B5 join to B5C8,
    // which is -19000.
    for (int i = 1; i < 50; ++i) {
        const int value
            = static_cast<std::int16_t>((map->data[2 * i] & 0xFF) | ((map->data[2 * i + 1] & 0xFF) << 8));
        EXPECT_EQ(value, i * 1000 - 20000);
    }
    for (int i = 100; i < 4096; ++i)
        ASSERT_EQ(map->data[i], -1) << i;
    // Byte 4095 is the high half of a value 7. A 0 there comes from the file; filling would have
    // left -1.
    EXPECT_EQ(GameCanvas::getRes(resource("long"))->map->data[4095], 0);
    // Without a picture the section stays an image, whatever its map.
    EXPECT_EQ(GameCanvas::getRes(resource("short"))->type, GameCanvas::RES_IMAGE);
}

TEST_F(ResourceRegistryWindow, AMissingMapFailsTheLoadAndLeavesTheNameAsItWas)
{
    files.writeSolidImage("a.png", 4, 4, RED_PIXEL);
    ResourceFiles::useSettings("[broken]\nimage=a.png\nmap=missing.map\n[fine]\nimage=a.png\n");
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well.
    try {
        GameCanvas::loadResource(DStringPtr("broken"));
        FAIL() << "no exception";
    } catch (const qcl::io::DFileNotFoundExceptionPtr& e) {
        EXPECT_STREQ(e->getMessage()->toCString(), "File: res/missing.map not found.");
    }
    // A failed load takes neither a name nor a slot, so "fine" still gets slot 0.
    EXPECT_EQ(registered("broken"), -1);
    EXPECT_EQ(GameCanvas::resourceCount, 0);
    EXPECT_EQ(resource("fine"), 0);
    EXPECT_EQ(registered("broken"), -1);

    // A name loaded once keeps its slot when loading it again fails.
    files.writeMap("missing.map", mapValues({ { 0, 0, 2, 2 } }, {}));
    EXPECT_EQ(GameCanvas::loadResource(DStringPtr("broken")), 1);
    std::remove((files.root + "/res/missing.map").c_str());
    // The file is gone again, so this load must read the disk anew and fail, without touching slot
    // 1 or the count.
    EXPECT_THROW(GameCanvas::loadResource(DStringPtr("broken")), qcl::io::DFileNotFoundExceptionPtr);
    EXPECT_EQ(registered("broken"), 1);
    EXPECT_EQ(GameCanvas::resourceCount, 2);
}

TEST_F(ResourceRegistryWindow, AnAliasMeasuresItsTargetsFramesShiftedByItsOffset)
{
    files.writeSolidImage("sheet.png", 64, 64, RED_PIXEL);
    // Frame k of the sheet measures k + 1 on both sides, so a size tells which frame was reached.
    ResourceFiles::useSettings("[sheet]\nimage=sheet.png\nimagemap=0,0,1,1,0,0,2,2,0,0,3,3,0,0,4,4,0,0,5,5\n"
                               "[shifted]\nresource=sheet\noffset=3\n"
                               "[same]\nresource=sheet\n"
                               "[early]\nresource=later\n[later]\nimage=sheet.png\n");
    // The order matters: an alias looks for its target's slot while it is loaded itself, so
    // "sheet" has to come first.
    const int sheet = resource("sheet");
    const int shifted = resource("shifted");
    const int same = resource("same");
    EXPECT_TRUE(GameCanvas::getRes(shifted)->isAlias);
    EXPECT_EQ(GameCanvas::getRes(shifted)->aliasIndex, sheet);
    // With offset 3, frame 0 reads the target's frame 3 (4 wide) and frame 1 its frame 4 (5 high).
    // Frame 2 would be frame 5, past the five listed, and measures 0.
    EXPECT_EQ(GameCanvas::getResWidth(shifted, 0), 4);
    EXPECT_EQ(GameCanvas::getResHeight(shifted, 1), 5);
    EXPECT_EQ(GameCanvas::getResWidth(shifted, 2), 0);
    // Without "offset" an alias shows its target's frames unshifted.
    EXPECT_EQ(GameCanvas::getRes(same)->offset, 0);
    EXPECT_EQ(GameCanvas::getResWidth(same, 0), 1);
    EXPECT_EQ(GameCanvas::getResWidth(same, 4), 5);
    // A target not registered yet leaves an ordinary resource.
    EXPECT_FALSE(GameCanvas::getRes(resource("early"))->isAlias);
}

TEST_F(ResourceRegistryWindow, FramesOutsideAResourceMeasureZero)
{
    files.writeSolidImage("sheet.png", 40, 30, RED_PIXEL);
    std::vector<int> truncated = mapValues({ { 0, 0, 6, 7 } }, {});
    truncated[0] = 3000; // more records than the map can hold
    files.writeMap("many.map", truncated);
    files.writeMap("one.map", mapValues({ { 0, 0, 6, 7 } }, {}));
    ResourceFiles::useSettings("[single]\nimage=sheet.png\n[cut]\nimage=sheet.png\nimagemap=0,0,9,8,1,1\n"
                               "[one]\nimage=sheet.png\nmap=one.map\n[many]\nimage=sheet.png\nmap=many.map\n"
                               "[strip]\nimage=sheet.png,10,10\n");
    const int single = resource("single");
    const int cut = resource("cut");
    const int one = resource("one");
    const int many = resource("many");
    struct Case {
        int index;
        int frame;
        int width;
    };
    // A strip is the exception among the kinds: its cells share one size, so frame 77 measures 10
    // although the 40x30 sheet holds 12 cells. The last two rows ask for slots that hold nothing.
    const Case cases[] = {
        { single, 0, 40 },
        { single, 1, 0 },
        { single, -1, 0 },
        { single, GameCanvas::SYMBOL_BASE + 4, 0 },
        { cut, 0, 9 },
        { cut, 1, 0 }, // only two of its four values listed
        { cut, -2, 0 },
        { one, 0, 6 },
        { one, 1, 0 },
        { one, -3, 0 },
        { many, 0, 6 },
        { many, 500, 0 }, // listed, but past the end of the map
        { resource("strip"), 77, 10 },
        { -1, 0, 0 },
        { 40, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCanvas::getResWidth(c.index, c.frame), c.width) << c.index << " frame " << c.frame;
    EXPECT_EQ(GameCanvas::getResHeight(one, 0), 7);
}

TEST(ResourcePositions, APositionListResolvesToAPointAndAnchorBits)
{
    const int base = GameCanvas::SYMBOL_BASE;
    struct Case {
        std::vector<int> list;
        int x, y, anchor;
    };
    // From the point 10,20 a number moves its axis, so 5,-3 gives 15,17. A word leaves the point
    // alone and sets an anchor bit, or none for codes 0 and 3.
    const Case cases[] = {
        { { base + 1, base + 4 }, 10, 20, GameCanvas::ANCHOR_CENTER | GameCanvas::ANCHOR_MIDDLE },
        { { base + 2, base + 5 }, 10, 20, GameCanvas::ANCHOR_RIGHT | GameCanvas::ANCHOR_BOTTOM },
        { { base + 0, base + 3 }, 10, 20, 0 }, { { 5, -3 }, 15, 17, 0 },
        { { base + 4, base + 1 }, 10, 20, 0 }, // words on the wrong axis move nothing
        { { 7 }, 17, 20, 0 }, // a list too short for the second axis
    };
    for (const Case& c : cases) {
        DintArrayPtr list(new DintArray(static_cast<int>(c.list.size())));
        for (std::size_t i = 0; i < c.list.size(); ++i)
            list->data[i] = c.list[i];
        const DintArrayPtr p = GameCanvas::resolvePosition(10, 20, list);
        EXPECT_EQ(p->data[0], c.x);
        EXPECT_EQ(p->data[1], c.y);
        EXPECT_EQ(p->data[2], c.anchor);
    }
    // A value below SYMBOL_BASE is a plain number and not a word, which the code -1 says.
    EXPECT_EQ(GameCanvas::symbolCode(base + 3), 3);
    EXPECT_EQ(GameCanvas::symbolCode(base - 1), -1);
}

} // namespace
