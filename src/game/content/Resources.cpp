/*
 * Turns sections of the settings file into Res records, keeps them in numbered slots and reports
 * the size of their frames. A name goes through getResource, which loads it on first use by way of
 * loadResourceOrStop, loadResource and buildResource; preloadResources enters at
 * loadResourceOrStop. They share resourceIndex, from name to slot, the slots in resources, and
 * resourceCount, the next slot to fill. A picture that cannot be read leaves a null image and the
 * load goes on, while a failed map or a font without a picture ends in stopStart.
 */
#include <algorithm>
#include <limits>

#include "game/GameCanvas.h"
#include "game/content/MapValues.h"
#include "host/HostShared.h"
#include "host/HostTestSeams.h"
#include "host/HostTexture.h"
#include "io/DDataInputStream.h"
#include "io/DIOException.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;
using qcl::io::DDataInputStream;
using qcl::io::DDataInputStreamPtr;
using qcl::util::DVectorPtr;

namespace {

const char* const RESOURCE_FOLDER = "/res/";
// The first bytes of a map file; bytes past its end read as 0xFF.
DbyteArrayPtr readMap(const DStringPtr& path)
{
    DDataInputStreamPtr in(new DDataInputStream(GameCanvas::ownClass->getResourceAsStream(path)));
    // Always the full MAP_BYTES, however short the file: MapValues treats a shorter array as no
    // map at all.
    DbyteArrayPtr map(new DbyteArray(MapValues::MAP_BYTES));
    try {
        for (int i = 0; i < MapValues::MAP_BYTES; ++i)
            map->data[i] = static_cast<std::int8_t>(in->readByte());
    } catch (const DExceptionPtr&) {
        in->close();
        throw;
    }
    in->close();
    return map;
}

// The images a, a+1, .., b of a frame-number pattern ("*", or "**" for two digits at least).
ImageArrayPtr loadNumberedImages(const DStringPtr& path, int first, int last)
{
    // The longer pattern is tested first, because a path with "**" also contains "*". With "**"
    // frame 7 becomes "07" and frame 12 stays "12".
    const DStringPtr pattern = path->indexOf(DStringPtr("**")) >= 0 ? "**" : "*";
    const bool twoDigits = pattern->length() == 2;
    // A range from the settings is capped at what the texture table can hold.
    const std::int64_t wanted = static_cast<std::int64_t>(last) - first + 1;
    // Numbers 3 to 5 give 3 images and a range that runs backwards gives none. The count never
    // exceeds the range, so first + i below cannot pass last or overflow.
    const int count = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, TEXTURE_REGISTRY_SIZE));
    ImageArrayPtr images(new ImageArray(count));
    for (int i = 0; i < count; ++i) {
        const int number = first + i;
        DStringPtr digits = DString::valueOf(number);
        if (twoDigits && number < 10)
            digits = "0" + digits;
        // A picture that fails to load leaves null at its place, so the later frames keep their
        // positions.
        images->data[i] = GameCanvas::loadImage(GameCanvas::replaceAll(pattern, digits, path));
    }
    return images;
}

} // namespace

// Returns the slot of a name, loading it on first use. When the slots are used up the result is -1
// and the name is not recorded, so the next call tries again.
int GameCanvas::getResource(const DStringPtr& name)
{
    const DObjectPtr held = resourceIndex->get(name);
    if (held != nullptr)
        return ptrCast<DIntegerPtr>(held)->intValue();
    return loadResourceOrStop(name);
}

// Builds the resource in the next slot and returns that slot, or -1 when none is left. Loading a
// name again takes a new slot and points the name there; the earlier record stays where it was.
int GameCanvas::loadResource(const DStringPtr& name)
{
    const int index = resourceCount;
    if (index < 0 || index >= RES_SLOTS)
        return -1;
    // A load that fails leaves the name as it was before, not pointing at the next slot.
    const DObjectPtr earlier = resourceIndex->put(name, DObjectPtr(new DInteger(index)));
    try {
        buildResource(name, index);
    } catch (const DExceptionPtr&) {
        if (earlier == nullptr)
            resourceIndex->remove(name);
        else
            resourceIndex->put(name, earlier);
        throw;
    }
    // The slot counts as taken only once the build has succeeded. After a failure the next load
    // uses the same index and replaces whatever the build had stored there.
    ++resourceCount;
    return index;
}

void GameCanvas::buildResource(const DStringPtr& name, int index)
{
    const DVectorPtr image = getSettingList(name + ":image");
    const DStringPtr path
        = image->size() > 0 ? RESOURCE_FOLDER + ptrCast<DStringPtr>(image->elementAt(0)) : DStringPtr("");
    // Items 1 and 2 go to loadImages, which reads them as the first and last frame number of a "*"
    // path, or else as the cell width and height of a strip.
    const DintArrayPtr imageNumbers = readSizes(SIZE_IMAGE, name);
    const int a = listItem(imageNumbers, 1, 0);
    const int b = listItem(imageNumbers, 2, 0);

    ResPtr res(new Res());
    res->offset = 0;
    res->background = getSectionIntList(name, "background", FILL_STYLES);
    // A layout of two items is a position, read with ALIGN_SYMBOLS.
    res->layout = readSizes(SIZE_LAYOUT, name);
    res->imageMap = readSizes(SIZE_IMAGE_MAP, name);
    res->caption = readSizes(SIZE_CAPTION, name);
    res->anim = readSizes(SIZE_ANIM, name);
    res->ttl = readSize(SIZE_TTL, name);

    const DStringPtr target = getSectionString(name, "resource");
    if (target != nullptr) {
        // The target is looked up but not loaded: it must come earlier in the load order, or this
        // record stays an ordinary one.
        const DObjectPtr targetIndex = resourceIndex->get(target);
        if (targetIndex != nullptr) {
            res->isAlias = true;
            // Without an "offset" the alias shows its target's frames as they are.
            res->offset = readSize(SIZE_ALIAS_OFFSET, name, 0);
            res->aliasIndex = ptrCast<DIntegerPtr>(targetIndex)->intValue();
        }
    }

    // The map and the imageMap above must be set before loadImages runs, because it chooses the
    // type by whether they are present.
    const DStringPtr mapName = getSectionString(name, "map");
    if (mapName != nullptr)
        res->map = readMap(RESOURCE_FOLDER + mapName);

    if (res->layout == nullptr) {
        res->layout = new DintArray(2);
        res->layout->data[0] = SYMBOL_BASE + ALIGN_CENTER;
        res->layout->data[1] = SYMBOL_BASE + ALIGN_MIDDLE;
    }

    // Without a path the images stay null. That suits an alias, which is drawn and measured
    // through its target.
    if (path->length() > 0)
        loadImages(res, path, a, b);

    // The record is stored before the font is set up, because requireFontPicture finds it by its
    // slot and would pass over an empty one.
    resources->data[index] = res;

    const DStringPtr charset = getSectionString(name, "charset");
    if (charset != nullptr) {
        res->font = makeFontRecord(index, charset, getSectionString(name, "metrics"),
            getSectionString(name, "convtable"), getSectionString(name, "casetable"),
            readSize(SIZE_FONT_WIDTH, name), readSize(SIZE_FONT_HEIGHT, name), readSize(SIZE_BASELINE, name));
        selectFont(index);
        requireFontPicture(name, index);
    }
}

// Loads the pictures and settles the type. A "*" path comes first, then a cell size, then a map,
// then an imageMap. So a = 16 and b = 24 make a strip of 16 by 24 cells even if the section also
// has a map.
void GameCanvas::loadImages(const ResPtr& res, const DStringPtr& path, int a, int b)
{
    if (path->indexOf(DStringPtr("*")) >= 0) {
        res->type = RES_IMAGE;
        res->images = loadNumberedImages(path, a, b);
        return;
    }
    res->images = new ImageArray(1);
    res->images->data[0] = loadImage(path);
    if (a != 0 || b != 0) {
        res->type = RES_STRIP;
        res->frameWidth = a;
        res->frameHeight = b;
        return;
    }
    res->type = RES_IMAGE;
    if (res->imageMap != nullptr)
        res->type = RES_IMAGEMAP;
    if (res->map != nullptr)
        res->type = RES_MAP;
}

void GameCanvas::preloadResources()
{
    // Without the list, or with a section of it missing (a file cut short), the game would run
    // on in a black window.
    const DStringPtr listed = getSettingString("preload");
    if (listed == nullptr)
        stopStart(SETTINGS_FILE, "there is no \"preload\" list");
    const DVectorPtr names = split(listed, ",");
    // Every name is checked before the first one is loaded, so a missing section is reported
    // before any time goes into pictures.
    for (int i = 0; i < names->size(); ++i) {
        const DStringPtr name = ptrCast<DStringPtr>(names->elementAt(i));
        if (name->length() > 0 && !hasSection(name))
            stopStart(SETTINGS_FILE, "\"preload\" names " + name + ", which has no section [" + name + "]");
    }
    stopAtStartStep("preload");
    // The longest step of the start: a quit requested meanwhile leaves the rest unloaded.
    for (int i = 0; i < names->size() && quitRequested == 0; ++i)
        loadResourceOrStop(ptrCast<DStringPtr>(names->elementAt(i)));
}

// Loads a resource and turns an exception into a stop that names the file at fault. A result of
// -1, for no slot left, is not an exception and passes through to the caller.
std::int32_t GameCanvas::loadResourceOrStop(const DStringPtr& name)
{
    try {
        return loadResource(name);
    } catch (const DExceptionPtr& failure) {
        // The map is the one file that a resource's load reads without falling back.
        const DStringPtr mapName = getSectionString(name, "map");
        // Both tests are needed: a section with a map can also fail for another reason, and that
        // is reported against the settings file.
        if (mapName != nullptr && qcl::io::DIOException::classRecord->isInstance(failure)) {
            const DStringPtr file = "res/" + mapName;
            stopStart(file, readFault(file, failure) + " (the map of [" + name + "])");
        }
        const DStringPtr message = failure->getMessage();
        stopStart(SETTINGS_FILE,
            "[" + name + "] cannot be loaded: " + (message == nullptr ? failure->toString() : message));
    }
}

void GameCanvas::requireFontPicture(const DStringPtr& name, int index)
{
    const ResPtr res = getRes(index);
    if (res == nullptr || res->font == nullptr)
        return;
    // A font that is an alias takes its glyph picture from the target, so the target's picture is
    // the one that must be there.
    const ResPtr source = res->isAlias ? getRes(res->aliasIndex) : res;
    if (source != nullptr && source->images != nullptr && source->images->length > 0
        && source->images->get(0) != nullptr)
        return;
    // Every text drawn in this font would fail on the missing picture.
    const DVectorPtr image = getSettingList(name + ":image");
    // The picture file is blamed only when this section names one itself. For an alias, or a
    // section without an image, the settings are reported instead.
    if (!res->isAlias && image->size() > 0) {
        const DStringPtr file = "res/" + ptrCast<DStringPtr>(image->elementAt(0));
        const DStringPtr fault = contentFault(file);
        if (fault != nullptr)
            stopStart(file, fault + " (the picture of the font [" + name + "])");
        stopStart(file, "the file cannot be read as a picture (the picture of the font [" + name + "])");
    }
    stopStart(SETTINGS_FILE, "the font [" + name + "] has no picture to draw its glyphs from");
}

// Null for an empty slot and for an index out of range, so the -1 of a load that found no slot
// simply yields no record.
ResPtr GameCanvas::getRes(int index)
{
    if (index < 0 || index >= RES_SLOTS)
        return nullptr;
    return resources->get(index);
}

// Turns a failed load into null, so a resource can exist without its picture; the callers have to
// test for it.
ImagePtr GameCanvas::loadImage(const DStringPtr& path)
{
    try {
        return Image::createImage(path);
    } catch (const DExceptionPtr&) {
        return nullptr;
    }
}

int GameCanvas::getResWidth(int index, int frame)
{
    return frameSize(index, frame, false);
}

int GameCanvas::getResHeight(int index, int frame)
{
    return frameSize(index, frame, true);
}

// One side of a frame, or 0 when there is nothing to measure. drawRes subtracts these sizes to
// align a frame, so they have to match the region it draws.
int GameCanvas::frameSize(int index, int frame, bool height)
{
    ResPtr res = getRes(index);
    // Values from SYMBOL_BASE up are symbols and not frame numbers, so they have no size.
    if (res == nullptr || frame == -1 || frame > SYMBOL_BASE - 1)
        return 0;
    // Only one step is followed: from here on the target's own type and pictures count, even if
    // the target is an alias too.
    if (res->isAlias) {
        frame = aliasFrame(frame, res->offset);
        res = getRes(res->aliasIndex);
        if (res == nullptr || frame == -1)
            return 0;
    }
    switch (res->type) {
    case RES_IMAGE: {
        if (frame != 0 || res->images == nullptr || res->images->length == 0)
            return 0;
        const ImagePtr image = res->images->get(0);
        if (image == nullptr)
            return 0;
        return height ? image->getHeight() : image->getWidth();
    }
    case RES_STRIP:
        // The cell size is given for any frame number, including one that lies outside the
        // picture.
        return height ? res->frameHeight : res->frameWidth;
    case RES_IMAGEMAP: {
        const DintArrayPtr& rects = res->imageMap;
        // Each frame is four numbers: x, y, width, height. Ten numbers make two frames, the last
        // two being ignored; frame 1 has its width at item 6 and its height at item 7.
        if (frame < 0 || rects->length / 4 <= frame)
            return 0;
        return rects->data[4 * frame + (height ? 3 : 2)];
    }
    case RES_MAP: {
        const MapValues values(res->map);
        if (!values.hasRecord(frame))
            return 0;
        return values.recordField(frame, height ? MapValues::FIELD_HEIGHT : MapValues::FIELD_WIDTH);
    }
    default:
        return 0;
    }
}

// Shifts a frame number by an alias's offset; -1 means no frame, which the callers test for. Frame
// 3 with offset 5 gives 8, frame 2 with offset -4 gives -1.
int GameCanvas::aliasFrame(int frame, int offset)
{
    const std::int64_t shifted = static_cast<std::int64_t>(frame) + offset;
    return shifted >= 0 && shifted <= std::numeric_limits<std::int32_t>::max() ? static_cast<int>(shifted)
                                                                               : -1;
}

// Returns x, y and the anchor flags for drawing. A symbol sets a flag and leaves the coordinate
// alone, while a plain number moves it: at (100, 50) the position 12, bottom gives 112, 50 and
// ANCHOR_BOTTOM. Left and top set no flag.
DintArrayPtr GameCanvas::resolvePosition(int x, int y, const DintArrayPtr& position)
{
    DintArrayPtr point(new DintArray(3));
    point->data[0] = x;
    point->data[1] = y;
    // A list from the settings may be shorter than two items: what is missing moves nothing.
    const int horizontal = position->length > 0 ? position->data[0] : SYMBOL_BASE + ALIGN_LEFT;
    const int vertical = position->length > 1 ? position->data[1] : SYMBOL_BASE + ALIGN_TOP;
    if (horizontal == SYMBOL_BASE + ALIGN_CENTER)
        point->data[2] |= ANCHOR_CENTER;
    else if (horizontal == SYMBOL_BASE + ALIGN_RIGHT)
        point->data[2] |= ANCHOR_RIGHT;
    else if (symbolCode(horizontal) == -1)
        point->data[0] = x + horizontal;
    if (vertical == SYMBOL_BASE + ALIGN_MIDDLE)
        point->data[2] |= ANCHOR_MIDDLE;
    else if (vertical == SYMBOL_BASE + ALIGN_BOTTOM)
        point->data[2] |= ANCHOR_BOTTOM;
    else if (symbolCode(vertical) == -1)
        point->data[1] = y + vertical;
    return point;
}

// The code of a symbol, or -1 for a plain number. Negative offsets are plain numbers too, but one
// of SYMBOL_BASE or more would be taken for a symbol.
int GameCanvas::symbolCode(int value)
{
    return value > SYMBOL_BASE - 1 ? value - SYMBOL_BASE : -1;
}

// Packs a font as two arrays, sizes and then tables. Items are known only by position, so a table
// the settings leave out stays as null in its place and the order must not change.
DObjectArrayPtr GameCanvas::makeFontRecord(int, const DStringPtr& charset, const DStringPtr& metrics,
    const DStringPtr& convTable, const DStringPtr& caseTable, int width, int height, int baseline)
{
    DintArrayPtr sizes(new DintArray(3));
    sizes->data[0] = width;
    sizes->data[1] = height;
    sizes->data[2] = baseline;
    DStringArrayPtr tables(new DStringArray(4));
    tables->data[0] = charset;
    tables->data[1] = metrics;
    tables->data[2] = convTable;
    tables->data[3] = caseTable;
    DObjectArrayPtr record(new DObjectArray(2));
    record->data[0] = sizes;
    record->data[1] = tables;
    return record;
}

// Drops the pictures and empties the slot. The name keeps its index and resourceCount does not go
// down, so getResource still returns this slot and getRes then gives null; an alias of it shows
// nothing.
void GameCanvas::releaseRes(int index)
{
    const ResPtr res = getRes(index);
    if (res == nullptr)
        return;
    if (res->images != nullptr) {
        for (int i = 0; i < res->images->length; ++i)
            res->images->data[i] = nullptr;
    }
    resources->data[index] = nullptr;
}

void GameCanvas::emptyHook() { }
