#include <limits>

#include "game/GameCanvas.h"

using namespace qcl::lang;
using qcl::util::DEnumerationPtr;
using qcl::util::DVectorPtr;

namespace {

// The largest size or offset in pixels that the settings may give: an 8K screen is 7680 pixels
// wide. Sums of a few such values stay far inside the int range, and no box or fill made of
// them is larger than a screen can show.
constexpr std::int32_t MAX_SIDE = 8192;
// The largest frame side of a picture (a map record holds no more).
constexpr std::int32_t MAX_FRAME_SIDE = 32767;
// Frame numbers above it are symbols of a layout list.
constexpr std::int32_t MAX_FRAME = GameCanvas::SYMBOL_BASE - 1;
// An hour: the longest animation, splash or slide time.
constexpr std::int32_t MAX_TIME = 3600000;
// A canvas size that stands for the screen's own.
constexpr std::int32_t SCREEN_SIZE = -1;
const char* const INDICATORS = "indicators";

struct Range {
    std::int32_t lowest;
    std::int32_t highest;
    const char* unit;
    // SCREEN_SIZE is taken too.
    bool screenSize;
};

constexpr Range PIXELS = { -MAX_SIDE, MAX_SIDE, "pixels", false };
constexpr Range CANVAS = { 1, MAX_SIDE, "pixels", true };
constexpr Range CELL = { 1, MAX_SIDE, "pixels", false };
constexpr Range FRAME_SIDES = { 0, MAX_FRAME_SIDE, "pixels", false };
constexpr Range FRAMES = { 0, MAX_FRAME, "(frame numbers)", false };
constexpr Range FRAME_SHIFT = { -MAX_FRAME, MAX_FRAME, "frames", false };
constexpr Range ROTATION_FRAMES = { 1, MAX_FRAME, "frames", false };
// A time of 0 or less has a meaning of its own: no slides, no frame of an animation, the
// default pop time.
constexpr Range TIME = { std::numeric_limits<std::int32_t>::min(), MAX_TIME, "milliseconds", false };
// The grid's columns and rows are judged against the field and the levels (gridSizeFault).
constexpr Range GRID
    = { std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "", false };

// Where the game reads a key: outside the sections, in every resource's section (falling back
// to the key outside them), or under each name of the "indicators" list.
enum class Scope { TOP, RESOURCE, INDICATOR };

// How the game reads a size setting and what it takes.
struct SizeRule {
    GameCanvas::SizeKey size;
    const char* key;
    Scope scope;
    Range range;
    // A key read as one number, commas and all (getSettingInt), or a list of so many items.
    bool oneNumber;
    std::int32_t fewestItems;
    // 0: any number of items.
    std::int32_t mostItems;
    // Leading items that name a file, not a number.
    std::int32_t names;
    // Words taken besides numbers; a list of exactly two items takes pairSymbols instead.
    const DStringArrayPtr* symbols;
    const DStringArrayPtr* pairSymbols;
};

constexpr SizeRule numberRule(GameCanvas::SizeKey size, const char* key, Scope scope, const Range& range)
{
    return { size, key, scope, range, true, 1, 1, 0, nullptr, nullptr };
}

constexpr SizeRule listRule(GameCanvas::SizeKey size, const char* key, Scope scope, const Range& range,
    std::int32_t fewest, std::int32_t most, const DStringArrayPtr* symbols = nullptr,
    const DStringArrayPtr* pairSymbols = nullptr, std::int32_t names = 0)
{
    return { size, key, scope, range, false, fewest, most, names, symbols, pairSymbols };
}

using GC = GameCanvas;

// In the order of GameCanvas::SizeKey, which rulesInKeyOrder holds.
constexpr SizeRule RULES[] = {
    numberRule(GC::SIZE_CANVAS_WIDTH, "canvasWidth", Scope::TOP, CANVAS),
    numberRule(GC::SIZE_CANVAS_HEIGHT, "canvasHeight", Scope::TOP, CANVAS),
    numberRule(GC::SIZE_CELL, "psize", Scope::TOP, CELL),
    listRule(GC::SIZE_GRID, "gridsize", Scope::TOP, GRID, 2, 2),
    listRule(GC::SIZE_BASE, "basesize", Scope::TOP, PIXELS, 2, 2),
    listRule(GC::SIZE_INNER_FRAME, "iframe", Scope::TOP, PIXELS, 4, 4),
    listRule(GC::SIZE_FIELD_POSITION, "fieldpos", Scope::TOP, PIXELS, 2, 2),
    listRule(GC::SIZE_POPUP_MARGINS, "popup", Scope::TOP, PIXELS, 4, 4),
    listRule(GC::SIZE_MENU_MARGINS, "menu", Scope::TOP, PIXELS, 4, 4),
    listRule(GC::SIZE_TEXT_MARGINS, "textmargin", Scope::TOP, PIXELS, 4, 4),
    numberRule(GC::SIZE_SLIDE_TIME, "fx", Scope::TOP, TIME),
    // A list of fewer than 4 values leaves the indicator's rectangle empty, one of more gives its
    // first 4.
    listRule(GC::SIZE_INDICATOR, nullptr, Scope::INDICATOR, PIXELS, 1, 0),
    listRule(GC::SIZE_IMAGE, "image", Scope::RESOURCE, FRAME_SIDES, 1, 3, nullptr, nullptr, 1),
    listRule(GC::SIZE_IMAGE_MAP, "imagemap", Scope::RESOURCE, FRAME_SIDES, 1, 0),
    listRule(GC::SIZE_LAYOUT, "layout", Scope::RESOURCE, PIXELS, 1, 0, &GameCanvas::LAYOUT_KINDS,
        &GameCanvas::ALIGN_SYMBOLS),
    listRule(GC::SIZE_CAPTION, "caption", Scope::RESOURCE, PIXELS, 2, 3, &GameCanvas::ALIGN_SYMBOLS),
    listRule(GC::SIZE_ANIM, "anim", Scope::RESOURCE, FRAMES, 1, 0),
    numberRule(GC::SIZE_TTL, "ttl", Scope::RESOURCE, TIME),
    numberRule(GC::SIZE_ALIAS_OFFSET, "offset", Scope::RESOURCE, FRAME_SHIFT),
    numberRule(GC::SIZE_FONT_WIDTH, "fontwidth", Scope::RESOURCE, PIXELS),
    numberRule(GC::SIZE_FONT_HEIGHT, "fontheight", Scope::RESOURCE, PIXELS),
    numberRule(GC::SIZE_BASELINE, "baseline", Scope::RESOURCE, PIXELS),
    numberRule(GC::SIZE_ROTATION_FRAMES, "frames", Scope::RESOURCE, ROTATION_FRAMES),
};
static_assert(sizeof(RULES) / sizeof(RULES[0]) == GameCanvas::SIZE_KEY_COUNT, "a rule for every size key");

constexpr bool rulesInKeyOrder()
{
    for (int size = 0; size < GameCanvas::SIZE_KEY_COUNT; ++size) {
        if (RULES[size].size != size)
            return false;
    }
    return true;
}
static_assert(rulesInKeyOrder(), "the rule of a size key is found at its value");

const SizeRule& ruleOf(GameCanvas::SizeKey size)
{
    return RULES[size];
}

DStringPtr number(std::int64_t value)
{
    return DString::valueOf(value);
}

// The key as the file writes it: "[section] key", or the key alone where the value comes from
// outside the sections.
DStringPtr shownKey(const DStringPtr& key)
{
    const int colon = key->indexOf(':');
    if (colon == -1 || GameCanvas::settings->get(key) == nullptr)
        return key->substring(colon + 1);
    return "[" + key->substring(0, colon) + "] " + key->substring(colon + 1);
}

DStringPtr rangeFault(const Range& range)
{
    if (range.lowest == std::numeric_limits<std::int32_t>::min())
        return "above " + number(range.highest) + " " + range.unit;
    const DStringPtr span = number(range.lowest) + " to " + number(range.highest) + " " + range.unit;
    if (range.screenSize)
        return "neither " + number(SCREEN_SIZE) + " (the screen's size) nor " + span;
    return "outside " + span;
}

bool inRange(const Range& range, std::int32_t value)
{
    return (range.screenSize && value == SCREEN_SIZE) || (value >= range.lowest && value <= range.highest);
}

DStringPtr itemCountFault(const SizeRule& rule, std::int32_t items)
{
    DStringPtr takes = number(rule.fewestItems);
    if (rule.mostItems == 0)
        takes = "at least " + takes;
    else if (rule.mostItems == rule.fewestItems + 1)
        takes = takes + " or " + number(rule.mostItems);
    else if (rule.mostItems != rule.fewestItems)
        takes = takes + " to " + number(rule.mostItems);
    return "gives " + number(items) + (items == 1 ? " value" : " values") + "; it takes " + takes;
}

// The entry of one item, trimmed; fault is set when the item breaks the rule (said of the item
// as shown).
std::int32_t readItem(const SizeRule& rule, const DStringPtr& item, const DStringArrayPtr* symbols,
    const DStringPtr& shown, DStringPtr& fault)
{
    for (int s = 0; symbols != nullptr && *symbols != nullptr && s < (*symbols)->length; ++s) {
        if (item->equals(ptrCast<DStringPtr>((*symbols)->data[s])))
            return GameCanvas::SYMBOL_BASE + s;
    }
    if (!GameCanvas::holdsNumber(item)) {
        fault = shown + " is not a number";
        return -1;
    }
    const std::int32_t value = GameCanvas::parseValue(item);
    if (!inRange(rule.range, value)) {
        const DStringPtr read = number(value);
        fault = shown + " is " + (read->equals(item) ? DStringPtr("") : "read as " + read + ", ")
            + rangeFault(rule.range);
    }
    return value;
}

// The values of the stored key under the rule; fault is set on the first that breaks it.
DintArrayPtr judgeSizes(const SizeRule& rule, const DStringPtr& key, DStringPtr& fault)
{
    const DStringPtr written = GameCanvas::getSettingString(key);
    if (written == nullptr)
        return nullptr;
    const DStringPtr shown = shownKey(key);
    if (written->length() == 0) {
        fault = shown + " has no value";
        return nullptr;
    }
    if (rule.oneNumber) {
        DintArrayPtr values(new DintArray(1));
        values->data[0] = readItem(rule, written, nullptr, shown + " " + written, fault);
        return values;
    }
    const DVectorPtr items = GameCanvas::split(written, ",");
    const std::int32_t count = items->size();
    if (count < rule.fewestItems || (rule.mostItems != 0 && count > rule.mostItems)) {
        fault = shown + " " + written + " " + itemCountFault(rule, count);
        return nullptr;
    }
    const DStringArrayPtr* symbols
        = count == 2 && rule.pairSymbols != nullptr ? rule.pairSymbols : rule.symbols;
    DintArrayPtr values(new DintArray(count));
    for (int i = rule.names; i < count && fault == nullptr; ++i) {
        const DStringPtr item = ptrCast<DStringPtr>(items->elementAt(i))->trim();
        if (item->length() == 0)
            fault = shown + " " + written + ": a value is empty";
        else
            values->data[i] = readItem(rule, item, symbols, shown + " " + written + ": " + item, fault);
    }
    return values;
}

DStringPtr storedKey(const SizeRule& rule, const DStringPtr& section, const DStringPtr& key)
{
    const DStringPtr name = key != nullptr ? key : DStringPtr(rule.key);
    return section == nullptr ? name : section + ":" + name;
}

// The first fault of the rule's keys in the file.
DStringPtr ruleFault(GameCanvas::SizeKey size)
{
    const SizeRule& rule = ruleOf(size);
    if (rule.scope == Scope::TOP)
        return GameCanvas::sizeFault(size, rule.key);
    if (rule.scope == Scope::INDICATOR) {
        const DVectorPtr names = GameCanvas::getSettingList(INDICATORS);
        for (int i = 0; i < names->size(); ++i) {
            const DStringPtr fault
                = GameCanvas::sizeFault(size, INDICATORS + (":" + ptrCast<DStringPtr>(names->elementAt(i))));
            if (fault != nullptr)
                return fault;
        }
        return nullptr;
    }
    // Every section's key and the one outside the sections, which stands for a section without
    // its own.
    for (DEnumerationPtr keys = GameCanvas::settings->keys(); keys->hasMoreElements();) {
        const DStringPtr key = ptrCast<DStringPtr>(keys->nextElement());
        const int colon = key->indexOf(':');
        if (!key->substring(colon + 1)->equals(rule.key) || key->startsWith(INDICATORS + DStringPtr(":")))
            continue;
        const DStringPtr fault = GameCanvas::sizeFault(size, key);
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

} // namespace

const char* GameCanvas::sizeKeyText(SizeKey size)
{
    return ruleOf(size).key;
}

DStringPtr GameCanvas::sizeFault(SizeKey size, const DStringPtr& key)
{
    DStringPtr fault;
    judgeSizes(ruleOf(size), key, fault);
    return fault;
}

DintArrayPtr GameCanvas::readSizes(SizeKey size, const DStringPtr& section, const DStringPtr& key)
{
    const DStringPtr stored = storedKey(ruleOf(size), section, key);
    DStringPtr fault;
    const DintArrayPtr values = judgeSizes(ruleOf(size), stored, fault);
    if (fault != nullptr)
        stopStart(SETTINGS_FILE, fault);
    return values;
}

std::int32_t GameCanvas::readSize(SizeKey size, const DStringPtr& section, std::int32_t missing)
{
    const DintArrayPtr values = readSizes(size, section);
    return values == nullptr ? missing : values->data[0];
}

DStringPtr GameCanvas::settingSizeFault()
{
    for (int size = 0; size < SIZE_KEY_COUNT; ++size) {
        const DStringPtr fault = ruleFault(static_cast<SizeKey>(size));
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

void GameCanvas::checkSettingSizes()
{
    const DStringPtr fault = settingSizeFault();
    if (fault != nullptr)
        stopStart(SETTINGS_FILE, fault);
}
