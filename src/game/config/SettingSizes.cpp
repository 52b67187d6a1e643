#include "game/GameCanvas.h"

using namespace qcl::lang;
using qcl::util::DEnumerationPtr;
using qcl::util::DVectorPtr;

namespace {

// The largest size or offset in pixels that the settings may give: an 8K screen is 7680 pixels
// wide. Sums of a few such values stay far inside the int range, and no box or fill made of
// them is larger than a screen can show.
constexpr std::int32_t MAX_SIDE = 8192;
// A canvas size that stands for the screen's own.
constexpr std::int32_t SCREEN_SIZE = -1;

const char* const CANVAS_KEYS[] = { "canvasWidth", "canvasHeight" };
// Keys whose every value is a size or an offset in pixels: the cell, the base layout, the
// inner frame's insets, the field's place, the window margins.
const char* const PIXEL_KEYS[] = { "psize", "basesize", "iframe", "fieldpos", "popup", "menu", "textmargin" };
// Keys of a font's section, or of none for every font without its own.
const char* const FONT_KEYS[] = { "fontwidth", "fontheight", "baseline" };
const char* const INDICATORS = "indicators";

bool isCanvasSize(std::int32_t value)
{
    return value == SCREEN_SIZE || (value >= 1 && value <= MAX_SIDE);
}

bool isPixelValue(std::int32_t value)
{
    return value >= -MAX_SIDE && value <= MAX_SIDE;
}

// What is wrong with the values of the key as the game reads them, the key named as shown; null
// when every item is a pixel value or the key is missing.
DStringPtr valuesFault(const DStringPtr& key, const DStringPtr& shown)
{
    const DStringPtr written = GameCanvas::getSettingString(key);
    if (written == nullptr)
        return nullptr;
    const DVectorPtr items = GameCanvas::split(written, ",");
    for (int i = 0; i < items->size(); ++i) {
        const DStringPtr item = ptrCast<DStringPtr>(items->elementAt(i))->trim();
        if (isPixelValue(GameCanvas::parseValue(item)))
            continue;
        const DStringPtr value = items->size() > 1 ? written + ": " + item : item;
        return shown + " " + value + " is outside " + DString::valueOf(-MAX_SIDE) + " to "
            + DString::valueOf(MAX_SIDE) + " pixels";
    }
    return nullptr;
}

DStringPtr canvasFault()
{
    for (const char* key : CANVAS_KEYS) {
        if (!isCanvasSize(GameCanvas::getSettingInt(key))) {
            return key + (" " + GameCanvas::getSettingString(key)) + " is neither "
                + DString::valueOf(SCREEN_SIZE) + " (the screen's size) nor 1 to "
                + DString::valueOf(MAX_SIDE) + " pixels";
        }
    }
    return nullptr;
}

DStringPtr pixelFault()
{
    for (const char* key : PIXEL_KEYS) {
        const DStringPtr fault = valuesFault(key, key);
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

DStringPtr indicatorFault()
{
    const DVectorPtr names = GameCanvas::getSettingList(INDICATORS);
    for (int i = 0; i < names->size(); ++i) {
        const DStringPtr name = ptrCast<DStringPtr>(names->elementAt(i));
        const DStringPtr fault = valuesFault(INDICATORS + (":" + name), "[" + (INDICATORS + ("] " + name)));
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

bool isFontKey(const DStringPtr& name)
{
    for (const char* key : FONT_KEYS) {
        if (name->equals(key))
            return true;
    }
    return false;
}

DStringPtr fontFault()
{
    for (DEnumerationPtr keys = GameCanvas::settings->keys(); keys->hasMoreElements();) {
        const DStringPtr key = ptrCast<DStringPtr>(keys->nextElement());
        const int colon = key->indexOf(':');
        const DStringPtr name = key->substring(colon + 1);
        if (!isFontKey(name))
            continue;
        const DStringPtr shown = colon == -1 ? name : "[" + key->substring(0, colon) + "] " + name;
        const DStringPtr fault = valuesFault(key, shown);
        if (fault != nullptr)
            return fault;
    }
    return nullptr;
}

} // namespace

DStringPtr GameCanvas::settingSizeFault()
{
    const DStringPtr faults[] = { canvasFault(), pixelFault(), indicatorFault(), fontFault() };
    for (const DStringPtr& fault : faults) {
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
