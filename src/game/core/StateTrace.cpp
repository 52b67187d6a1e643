// With PELLUMO_TRACE set, the game writes one line to stderr every tick: the tick's number and
// time, the state, whether the screen is still, the menu and its selected item, the score, the
// keys the tick read, the play field's rectangle and the name being entered. Tests that drive the
// real program wait on these lines, counting what the game has done in its own ticks and time.

#include <cstdio>
#include <string>

#include "game/GameCanvas.h"
#include "host/HostTestSeams.h"

using namespace qcl::lang;

namespace {

// Only this file keeps the trace's own state: it is no part of the game's.
std::int64_t ticksTraced = 0;
bool keysTraced = false;

const char* stateName(std::int32_t state)
{
    switch (state) {
    case GameCanvas::STATE_SPLASH:
        return "splash";
    case GameCanvas::STATE_LOADING:
        return "loading";
    case GameCanvas::STATE_MENU:
        return "menu";
    case GameCanvas::STATE_PLAY:
        return "play";
    case GameCanvas::STATE_PAUSED:
        return "paused";
    case GameCanvas::STATE_EXIT:
        return "exit";
    case GameCanvas::STATE_TEXT:
        return "text";
    case GameCanvas::STATE_LEVEL_INTRO:
        return "level-intro";
    case GameCanvas::STATE_GAME_OVER:
        return "game-over";
    case GameCanvas::STATE_NAME_ENTRY:
        return "name-entry";
    case GameCanvas::STATE_SCORES:
        return "scores";
    case GameCanvas::STATE_LEVEL_INFO:
        return "level-info";
    case GameCanvas::STATE_SLIDE_IN:
        return "slide-in";
    case GameCanvas::STATE_SLIDE_OUT:
        return "slide-out";
    case GameCanvas::STATE_GAME_END:
        return "game-end";
    default:
        return "other";
    }
}

std::string utf8(DStringPtr text)
{
    const char* characters = text == nullptr ? nullptr : text->toCString();
    return characters != nullptr ? characters : "";
}

std::string selectedItem(const MenuPtr& menu)
{
    const MenuPtr item = menu != nullptr ? menu->getSelectedItem() : MenuPtr();
    if (item == nullptr)
        return "";
    std::string text = " item=\"" + utf8(item->label) + "\"";
    if (item->flags == Menu::MENU_FLAG_SLIDER)
        text += " value=" + std::to_string(item->sliderValue);
    if (item->isToggle())
        text += (item->flags & Menu::MENU_FLAG_CHECKED) != 0 ? " on=1" : " on=0";
    return text;
}

// Every second pixel of the screen: the points the centres are taken over.
constexpr std::int32_t CENTRE_STEP = 2;

std::int32_t firstCentrePoint(std::int32_t from)
{
    return from <= 0 ? 0 : (from + CENTRE_STEP - 1) / CENTRE_STEP * CENTRE_STEP;
}

// The mean of the screen's points of even coordinates that the hit test gives the element; false
// when it gives it none. Only the points of the element's own box can be its.
bool pointerCentre(
    const GameCanvas::KeyboardBox* boxes, std::int32_t element, std::int64_t* x, std::int64_t* y)
{
    const GameCanvas::KeyboardBox& box = boxes[element];
    std::int64_t sumX = 0, sumY = 0, hits = 0;
    for (std::int32_t py = firstCentrePoint(box.y); py <= box.y + box.height && py < GameCanvas::screenHeight;
         py += CENTRE_STEP) {
        for (std::int32_t px = firstCentrePoint(box.x);
             px <= box.x + box.width && px < GameCanvas::screenWidth; px += CENTRE_STEP) {
            if (GameCanvas::keyboardElementAt(boxes, px, py) != element)
                continue;
            sumX += px;
            sumY += py;
            ++hits;
        }
    }
    if (hits == 0)
        return false;
    *x = sumX / hits;
    *y = sumY / hits;
    return true;
}

} // namespace

void GameCanvas::traceState()
{
    if (!stateTraceWanted())
        return;
    const bool still = screenStill();
    std::string line = "frame=" + std::to_string(++ticksTraced) + " time=" + std::to_string(now)
        + " state=" + stateName(state) + " still=" + (still ? "1" : "0");
    if (state == STATE_MENU && currentMenu != nullptr && currentMenu->current != nullptr)
        line += " menu=\"" + utf8(menuCaption(shownMenu())) + "\"" + selectedItem(currentMenu);
    line += " level=" + std::to_string(level) + " score=" + std::to_string(score);
    // The keys this tick read: a driver holds a key until the game has seen it.
    if (previousKeys != 0)
        line += " keys=" + std::to_string(previousKeys);
    if (state == STATE_PLAY)
        line += " field=" + std::to_string(fieldX) + "," + std::to_string(fieldY) + ","
            + std::to_string(fieldWidth) + "," + std::to_string(fieldHeight);
    if (state == STATE_NAME_ENTRY)
        line += " name=\"" + utf8(playerName) + "\"";
    std::fprintf(stderr, "trace %s\n", line.c_str());
    if (state == STATE_NAME_ENTRY && still && !keysTraced)
        traceKeyboard();
    keysTraced = state == STATE_NAME_ENTRY && (keysTraced || still);
}

bool GameCanvas::screenStill()
{
    // Between the frame that ends a menu's or a window's slide-out and the tick that asks for its
    // slide-in, no flag of a slide is set.
    const bool slideInDue = slideOutDone && (state == STATE_MENU || isPopupState(state));
    return !slideRunning && !slideOutPending && !redrawBackground && !slideInDue;
}

// The centre of every on-screen key and of the OK button, as the pointer finds them.
void GameCanvas::traceKeyboard()
{
    KeyboardBox boxes[KEYBOARD_BOXES];
    layoutKeyboard(boxes);
    std::string line = "keys";
    for (std::int32_t element = 0; element < KEYBOARD_BOXES; ++element) {
        std::int64_t x = 0, y = 0;
        if (!pointerCentre(boxes, element, &x, &y))
            continue;
        const wchar c = element == ID_OK ? u'>' : keyboardText->charAt(element - 1);
        line += " " + (c == u' ' ? std::string("space") : utf8(DString::valueOf(c))) + "=" + std::to_string(x)
            + "," + std::to_string(y);
    }
    std::fprintf(stderr, "trace %s\n", line.c_str());
}
