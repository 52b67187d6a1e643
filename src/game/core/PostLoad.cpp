#include "game/GameCanvas.h"
#include "host/HostTestSeams.h"
#include "io/DDataInputStream.h"
#include "io/DIOException.h"
#include "io/DInputStream.h"

using namespace qcl::lang;
using namespace qcl::io;
using qcl::util::DVectorPtr;

namespace {

constexpr int NEXT_PIECE_COUNT = 12;
// A base layout this low or lower uses the compact text and layout.
constexpr int COMPACT_HEIGHT = 65;
constexpr int MARGIN_COUNT = 4;

// A margin list of the settings as left, top, right, bottom; a missing list is 0s, which lays
// windows out at the rectangle's edge instead of failing every paint.
DintArrayPtr marginList(GameCanvas::SizeKey margins)
{
    const DintArrayPtr read = GameCanvas::readSizes(margins);
    DintArrayPtr list = new DintArray(MARGIN_COUNT);
    for (int i = 0; read != nullptr && i < read->length && i < MARGIN_COUNT; ++i)
        list->data[i] = read->data[i];
    return list;
}

} // namespace

void GameCanvas::applyOptionDefault(const DStringPtr& key, std::int32_t bit)
{
    const std::int32_t value = getSettingInt(key);
    if (value == -1)
        return;
    if (value == 0)
        defaultOptions &= ~bit;
    else
        defaultOptions |= bit;
}

void GameCanvas::postLoad()
{
    // No quit is looked at inside: the step is short, and a quit requested meanwhile ends the
    // program after it, with the record saved.
    stopAtStartStep("loading");
    loadPostloadResources();
    const int buttons = getResource("buttons");
    buttonWidth = getResWidth(buttons, FRAME_BUTTON);
    dialogButtonWidth = getResWidth(buttons, FRAME_OK);
    dialogButtonHeight = getResHeight(buttons, FRAME_OK);
    applyOptionDefault("starsInGame", OPT_STARS);
    applyOptionDefault("specialFX", OPT_SPECIAL_FX);
    // A missing or non-positive pop time keeps the current one: it divides the pop animation.
    const ResPtr blocks = getRes(getResource("blocks"));
    if (blocks != nullptr && blocks->ttl > 0)
        popDuration = blocks->ttl;
    popupMargins = marginList(SIZE_POPUP_MARGINS);
    menuMargins = marginList(SIZE_MENU_MARGINS);
    textMargins = marginList(SIZE_TEXT_MARGINS);
    nextPieceTypes = new DintArray(NEXT_PIECE_COUNT);
    createMenus();
    setUpSound();
    // A first start asks for the language when there is a choice.
    if (prefsMarker != PREFS_MARK && offeredLanguageCount() > 1)
        currentMenu = languageMenu;
    runInProgress = false;
    clearWorld();
    prefsMarker = PREFS_MARK;
    updateMenuCommands();
    readGameData();
    level = 1;
    score = 0;
    loadLevel(1);
    clearWorld();
    startFieldCols = fieldCols;
    setUpSlides();
    graphics = screenGraphics;
    if (baseHeight <= COMPACT_HEIGHT) {
        compactText = true;
        compactLayout = true;
    }
    // Frames per quarter turn divide the turn: a missing count keeps the current.
    const std::int32_t frames = readSize(SIZE_ROTATION_FRAMES, "blocks");
    if (frames > 0)
        blockRotationFrames = frames;
    font4Index = getResource("font4");
    loaded = true;
}

void GameCanvas::loadPostloadResources()
{
    const DVectorPtr names = getSettingList("postload");
    for (int i = 0; i < names->size(); ++i)
        loadResourceOrStop(ptrCast<DStringPtr>(names->elementAt(i)));
}

void GameCanvas::setUpSound()
{
    if (!hasSound) {
        muted = true;
        return;
    }
    if ((options & (OPT_MUSIC | OPT_SOUND)) == 0)
        soundMenu->selectById(CMD_SOUND_OFF);
    muted = false;
    musicPending = true;
}

void GameCanvas::setUpSlides()
{
    slideTime = readSize(SIZE_SLIDE_TIME);
    if (slideTime <= 0) {
        slideTime = 0;
        screenSettled = true;
        slidesEnabled = false;
    } else {
        screenSettled = false;
        slidesEnabled = true;
    }
}
