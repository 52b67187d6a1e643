/*
 * Keeps a constant table that pairs class names with their initStatics functions and hands it out
 * together with its length. The table holds function pointers only, so no record is built until a
 * caller runs them in turn.
 */
#include "microedition/MidpStaticUnits.h"

#include "microedition/lcdui/Canvas.h"
#include "microedition/lcdui/Command.h"
#include "microedition/lcdui/Display.h"
#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"
#include "microedition/media/Controllable.h"
#include "microedition/media/Player.h"
#include "microedition/midlet/MIDlet.h"
#include "microedition/rms/RecordStore.h"

namespace javax {
namespace microedition {

namespace {

// Kept by package: midlet, lcdui, media, rms.
const qcl::lang::DStaticUnit MIDP_UNITS[] = {
    { "javax.microedition.midlet.MIDlet", midlet::MIDlet::initStatics },
    { "javax.microedition.lcdui.Display", lcdui::Display::initStatics },
    { "javax.microedition.lcdui.Command", lcdui::Command::initStatics },
    { "javax.microedition.lcdui.Canvas", lcdui::Canvas::initStatics },
    { "javax.microedition.lcdui.Graphics", lcdui::Graphics::initStatics },
    { "javax.microedition.lcdui.Image", lcdui::Image::initStatics },
    { "javax.microedition.media.Controllable", media::Controllable::initStatics },
    { "javax.microedition.media.Player", media::Player::initStatics },
    { "javax.microedition.rms.RecordStore", rms::RecordStore::initStatics },
};

} // namespace

// count must not be null. The length comes from the array's size, nine at present, so a new row
// needs no other change here.
const qcl::lang::DStaticUnit* midpStaticUnits(std::size_t* count)
{
    *count = sizeof(MIDP_UNITS) / sizeof(MIDP_UNITS[0]);
    // The table has static storage: the pointer stays valid for the whole run and must not be
    // freed.
    return MIDP_UNITS;
}

} // namespace microedition
} // namespace javax
