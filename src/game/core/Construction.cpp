/*
 * Builds the game canvas from its settings file, the saved preferences and the starting language,
 * and leaves it on the splash state with its effects loaded. The results go into static fields
 * shared by the whole game, so the order of the steps matters: the settings are read before
 * anything is derived from them, the language list before the texts, and the sound switch before
 * the effects. A settings file that cannot be opened or holds nothing ends in stopStart.
 */
#include <string>

#include "game/GameCanvas.h"
#include "host/HostShared.h"
#include "host/HostSound.h"
#include "io/DDataInputStream.h"
#include "io/DInputStream.h"

using namespace qcl::lang;
using namespace qcl::io;
using qcl::util::DVector;
using qcl::util::DVectorPtr;

namespace {

constexpr int RECT_VALUES = 4;
// Host slots 0 to 30 hold effects; slot 31 is the music.
constexpr int EFFECT_SLOTS = MUSIC_SLOT;

} // namespace

GameCanvas::GameCanvas(const GameMIDletPtr& application)
{
    setFullScreenMode(true);
    // If a later step throws, GameMIDlet's constructor clears this field again.
    midlet = application;
    // readSettingsFile opens the file through this class record, so it is set first.
    ownClass = getClass();
    readSettingsFile();
    checkSettingSizes();
    makeIndicators();
    resourceCount = 0;
    canvasWidth = readSize(SIZE_CANVAS_WIDTH);
    canvasHeight = readSize(SIZE_CANVAS_HEIGHT);
    buttonTint = getSettingInt("btncolor");
    splashCount = getSettingList("splashes")->size();
    resetScores();
    readLanguageList();
    loaded = false;
    splashIndex = 0;
    bufferImage = nullptr;
    nextShape = -1;
    // Keeps a name that is already there and gives loadPrefs a non-null one to start from.
    if (playerName == nullptr)
        playerName = "";
    loadPrefs();
    // With no mode requested, the full-screen option is not looked at here.
    if (displayModeRequest != 0) {
        showFocus = true;
        if ((options & OPT_FULLSCREEN) != 0)
            displayModeRequest = DISPLAY_FULLSCREEN;
    }
    ownCursorWanted = (options & OPT_POINTER) != 0 ? 1 : 0;
    state = STATE_SPLASH;
    texts = loadStartLanguage();
    keyboardText = ptrCast<DStringPtr>(texts->data[Lang::TXT_KEYBOARD]);
    hasSound = getSettingBool("hasSound", true);
    fpsVisible = getSettingBool("showFPS", false);
    swapSoftkeys = getSettingBool("swapSoftkeys", false);
    // Swaps the current values: 8 and 9 become 9 and 8. A further canvas relies on
    // restoreInitialState having put them back first.
    if (swapSoftkeys) {
        const std::int32_t left = leftSoftkeyIndicator;
        leftSoftkeyIndicator = rightSoftkeyIndicator;
        rightSoftkeyIndicator = left;
    }
    muted = true;
    loadEffects();
    // Taken last: a constructor that throws frees the object, and no field may keep it.
    canvas = this;
}

void GameCanvas::readSettingsFile()
{
    DInputStreamPtr stream;
    try {
        stream = ownClass->getResourceAsStream("/res/settings.ini");
    } catch (const DExceptionPtr& failure) {
        stopStart(SETTINGS_FILE, readFault(SETTINGS_FILE, failure));
    }
    DDataInputStreamPtr in(new DDataInputStream(stream));
    // The result is kept so that the stream is closed before an empty file stops the start.
    const bool any = loadSettings(in);
    in->close();
    if (!any)
        stopStart(SETTINGS_FILE, "the file is empty");
}

// Builds parallel arrays: index i in each belongs to the i-th name of the "indicators" setting.
void GameCanvas::makeIndicators()
{
    const DVectorPtr names = getSettingList("indicators");
    const int count = names->size();
    indicatorRects = new DObjectArray(count);
    indicatorLabels = new DStringArray(count);
    indicatorValues = new DintArray(count);
    indicatorOldValues = new DintArray(count);
    indicatorNewValues = new DintArray(count);
    indicatorStyles = new DintArray(count);
    indicatorChangeTimes = new DlongArray(count);
    for (int i = 0; i < count; ++i) {
        const DintArrayPtr list
            = readSizes(SIZE_INDICATOR, "indicators", ptrCast<DStringPtr>(names->elementAt(i)));
        DintArrayPtr rect(new DintArray(RECT_VALUES));
        // A list of five gives its first four values; a list of three gives none, and the
        // rectangle stays as it was made.
        if (list != nullptr && list->length >= RECT_VALUES) {
            for (int k = 0; k < RECT_VALUES; ++k)
                rect->data[k] = list->data[k];
        }
        indicatorRects->data[i] = rect;
        indicatorLabels->data[i] = DStringPtr("");
        indicatorValues->data[i] = -1;
        indicatorOldValues->data[i] = -1;
        indicatorNewValues->data[i] = -1;
        indicatorStyles->data[i] = -1;
        indicatorChangeTimes->data[i] = 0;
    }
}

void GameCanvas::readLanguageList()
{
    const DStringPtr listed = getSettingString("setLanguage");
    // Without the setting, the list already in languageList is used.
    if (listed != nullptr)
        languageList = listed;
    const DVectorPtr pieces = split(languageList, ",");
    // An empty code names no pack; a list without a code reads as the fallback language's alone.
    DVectorPtr codes(new DVector());
    for (int i = 0; i < pieces->size(); ++i) {
        if (ptrCast<DStringPtr>(pieces->elementAt(i))->length() > 0)
            codes->addElement(pieces->elementAt(i));
    }
    if (codes->size() == 0)
        codes->addElement(firstListedLanguage());
    // Code and name are added together, so both vectors keep the same index for a language.
    for (int i = 0; i < codes->size(); ++i) {
        const DStringPtr code = ptrCast<DStringPtr>(codes->elementAt(i));
        languageCodes->addElement(code);
        languageNames->addElement(getSettingString(code));
    }
}

// The position in the "sfx" list is the slot number, so reordering the setting renumbers the
// effects. With 40 names, slots 0 to 30 are filled.
void GameCanvas::loadEffects()
{
    const DVectorPtr names = getSettingList("sfx");
    // Names past the last effect slot have no place and are not loaded.
    const int count = names->size() < EFFECT_SLOTS ? names->size() : EFFECT_SLOTS;
    for (int i = 0; i < count && hasSound; ++i) {
        const DStringPtr path = "res/sfx/" + ptrCast<DStringPtr>(names->elementAt(i)) + ".wav";
        // This string owns the characters that c_str points to during the call.
        const std::string name = path->toCString();
        loadSoundSlot(name.c_str(), i);
    }
}
