#ifndef PELLUMO_GAME_GAMECANVAS_H
#define PELLUMO_GAME_GAMECANVAS_H

#include <cstdint>

#include "game/content/Lang.h"
#include "game/content/ResArray.h"
#include "game/core/GameMIDlet.h"
#include "game/physics/Constraint.h"
#include "game/physics/Particle.h"
#include "game/shell/SoundSlots.h"
#include "game/ui/Menu.h"
#include "io/DDataInputStream.h"
#include "io/DDataOutputStream.h"
#include "lang/DArrays.h"
#include "lang/DClass.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "lang/DThrowable.h"
#include "microedition/lcdui/Canvas.h"
#include "microedition/lcdui/Command.h"
#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"
#include "util/DVector.h"

// The game's canvas. Every operation of the game reads and writes the static fields below; the
// one object holds nothing but its Canvas part. The header lists the constants, then the state,
// then the members, each in the same groups by concern; the members' code lives in the folder
// named beside each group.
class GameCanvas : public javax::microedition::lcdui::Canvas {
public:
    static constexpr const char* CLASS_NAME = "GameCanvas";

    // ===== Constants =====

    // --- Start-up, states and options (core/)
    // The settings file as a start-up fault names it.
    static constexpr const char* SETTINGS_FILE = "res/settings.ini";
    // The game data as a start-up fault names it.
    static constexpr const char* GAME_DATA_FILE = "res/game.dat";
    static constexpr std::int32_t OPT_FULLSCREEN = 16;
    static constexpr std::int32_t OPT_STARS = 32;
    static constexpr std::int32_t OPT_SPECIAL_FX = 64;
    // Framed boxes of the resource "frame" are drawn translucent.
    static constexpr std::int32_t OPT_PANEL_FRAMES = 128;
    static constexpr std::int32_t OPT_SOUND = 256;
    static constexpr std::int32_t OPT_MUSIC = 512;
    static constexpr std::int32_t OPT_POINTER = 8192;
    // The pointer may drag a ball of any body, not only the falling one.
    static constexpr std::int32_t OPT_DRAG_ANY = 16384;
    static constexpr std::int32_t OPT_ROTATE_SPRITES = 32768;
    static constexpr std::int32_t FEATURE_DEBUG_CONSTRAINTS = 0x10000;
    static constexpr std::int32_t FEATURE_ANIMATED_ITEMS = 0x40000;
    static constexpr std::int32_t FEATURE_MATCHING = 0x400000;
    // Bits 1024 and 4096 are set and saved though nothing tests them; stored records carry them.
    static constexpr std::int32_t DEFAULT_OPTIONS = OPT_STARS | OPT_SPECIAL_FX | 1024 | 4096 | OPT_MUSIC
        | OPT_SOUND | OPT_ROTATE_SPRITES | OPT_PANEL_FRAMES;
    // Of these only the animated items and matching are tested.
    static constexpr std::int32_t DEFAULT_FEATURES
        = 0x20000 | 0x80000 | FEATURE_ANIMATED_ITEMS | 0x10000000 | FEATURE_MATCHING | 0x800000;
    // The game clock counts milliseconds.
    static constexpr std::int32_t MILLIS_PER_SECOND = 1000;

    // --- Settings and utilities (config/)
    static qcl::lang::DStringPtr NEWLINE;
    static qcl::lang::DStringPtr CR;
    static qcl::lang::DStringPtr TAB;
    static qcl::lang::DStringPtr PARAGRAPH;
    // Symbol tables of the settings lists: an item equal to entry i reads as SYMBOL_BASE + i.
    static constexpr std::int32_t SYMBOL_BASE = 8192;
    static qcl::lang::DStringArrayPtr FILL_STYLES;
    static qcl::lang::DStringArrayPtr LAYOUT_KINDS;
    static qcl::lang::DStringArrayPtr ALIGN_SYMBOLS;

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)
    static constexpr std::int32_t RES_IMAGE = 0;
    static constexpr std::int32_t RES_STRIP = 1;
    static constexpr std::int32_t RES_IMAGEMAP = 2;
    static constexpr std::int32_t RES_MAP = 3;
    static constexpr std::int32_t RES_SLOTS = 64;
    // Box fill and layout codes: indices in FILL_STYLES and LAYOUT_KINDS.
    static constexpr std::int32_t FILL_SOLID = 0;
    static constexpr std::int32_t FILL_HGRAD = 1;
    static constexpr std::int32_t FILL_VGRAD = 2;
    static constexpr std::int32_t LAYOUT_FRAME = 1;
    static constexpr std::int32_t LAYOUT_TILE = 2;
    static constexpr std::int32_t LAYOUT_SPLASH = 3;
    // The game's own anchor bits, not MIDP's. Left and top move nothing.
    static constexpr std::int32_t ANCHOR_LEFT = 2;
    static constexpr std::int32_t ANCHOR_RIGHT = 4;
    static constexpr std::int32_t ANCHOR_CENTER = 8;
    static constexpr std::int32_t ANCHOR_TOP = 16;
    static constexpr std::int32_t ANCHOR_BOTTOM = 32;
    static constexpr std::int32_t ANCHOR_MIDDLE = 64;
    // Words of a position list: indices in ALIGN_SYMBOLS.
    static constexpr std::int32_t ALIGN_LEFT = 0;
    static constexpr std::int32_t ALIGN_CENTER = 1;
    static constexpr std::int32_t ALIGN_RIGHT = 2;
    static constexpr std::int32_t ALIGN_TOP = 3;
    static constexpr std::int32_t ALIGN_MIDDLE = 4;
    static constexpr std::int32_t ALIGN_BOTTOM = 5;
    // The alpha of a picture drawn without fading.
    static constexpr std::int32_t OPAQUE = 255;
    static constexpr std::int32_t WHITE = 0xFFFFFF;

    // --- Saved record and high scores (save/)
    // The first field of a saved record once the first start is complete.
    static constexpr std::int32_t PREFS_MARK = 0x01020305;
    static constexpr std::int32_t SCORE_ROWS = 5;
    static constexpr std::int32_t SCORE_LISTS = 3;
    // The list a run's result is compared with: points.
    static constexpr std::int32_t POINTS_LIST = 0;

    // --- Physics (physics/)
    // 16.16 fixed point.
    static constexpr std::int32_t FP_SHIFT = 16;
    static constexpr std::int64_t ONE = std::int64_t(1) << FP_SHIFT;
    static constexpr std::int64_t HALF = ONE >> 1;
    static constexpr std::int64_t PI = ONE * 31415 / 10000;
    static constexpr std::int64_t DT = ONE / 20;
    static constexpr std::int64_t DAMPING = ONE / 100;
    static constexpr std::int64_t GRAVITY_X = 0;
    static constexpr std::int64_t GRAVITY_Y = ONE;
    static constexpr float PHYSICS_STEP = 0.008333334f;
    // The group of the sparks a level object strikes from a ball.
    static constexpr std::int32_t SPARK_GROUP = 1;

    // --- Game data, levels, pieces, goals and runs (level/)
    // The game data through the shared cursor.
    static std::int32_t readByte();
    static std::int32_t readShort();
    static std::int32_t readInt();
    // A list at the cursor, or null for a count of 0.
    static qcl::lang::DintArrayPtr readByteList();
    static qcl::lang::DintArrayPtr readShortList();
    static qcl::lang::DintArrayPtr readMixedList();
    // Skips n records, then the length word of the next: the cursor is on that record's body.
    static void skipRecords(std::int32_t n);
    static void seekShape(std::int32_t n);
    static void seekLevel(std::int32_t n);
    // Level records before the first missing one (length 0 or past the data).
    static std::int32_t levelRecordCount();
    // Null when the data keeps every rule the game and its levels rely on in a field of the given
    // size, else what is wrong and where.
    static qcl::lang::DStringPtr checkGameData(
        const qcl::lang::DbyteArrayPtr& data, std::int32_t columns, std::int32_t rows);
    // Null unless a file of length bytes (below GAME_DATA_SIZE) ends before what its level table
    // needs, the offset of the table included; then that it is cut short, with its length.
    static qcl::lang::DStringPtr gameDataCutShort(const qcl::lang::DbyteArrayPtr& data, std::int32_t length);
    // Reads "/res/game.dat" into gameData; stops the program with a message when it breaks a rule,
    // or when "gridsize" gives no grid for its levels.
    static void readGameData();
    // The fewest rows in which the data's levels keep the rules with MAX_FIELD_COLUMNS columns; 0
    // when no field of up to FIELD_HEIGHT rows fits them.
    static std::int32_t levelRows(const qcl::lang::DbyteArrayPtr& data);
    // What is wrong with "gridsize" when it gives no columns and rows above 0 or a grid wider or
    // taller than the field at the cell size, and what the data's levels need; null otherwise.
    static qcl::lang::DStringPtr gridSizeFault(const qcl::lang::DbyteArrayPtr& data);
    // What is wrong with a grid of columns and rows above 0 that the field does not show in cells
    // of cellSize, naming "psize" where the levels' grid (needed rows; 0 for unknown) does not fit
    // its cells, and "gridsize" where the grid does not fit the largest cell that holds the
    // levels' grid; null when the grid fits.
    static qcl::lang::DStringPtr oversizeFault(std::int32_t columns, std::int32_t rows, std::int32_t needed);
    // When the levels break a rule (levelFault) in the field "gridsize" gives but fit the field
    // of MAX_FIELD_COLUMNS columns and some rows: what the settings give and what the levels need.
    // Null when they fit no such field.
    static qcl::lang::DStringPtr gridMisfit(
        const qcl::lang::DbyteArrayPtr& data, const qcl::lang::DStringPtr& levelFault);

    // Ball types of a shape's cells.
    static std::int32_t itemTypeBase(std::int32_t item);
    static std::int32_t cellAt(const qcl::lang::DintArrayPtr& grid, std::int32_t x, std::int32_t y,
        std::int32_t width, std::int32_t height);
    static std::int32_t randomTypeAvoiding(
        std::int32_t n, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    static void fillBoard(const qcl::lang::DbyteArrayPtr& data, std::int32_t offset, std::int32_t base,
        std::int32_t colours, const qcl::lang::DintArrayPtr& grid, std::int32_t columns, std::int32_t rows);

    // Levels and their objects.
    // The record number (from 1) of level n in the current game mode.
    static std::int32_t levelRecord(std::int32_t n);
    static void loadLevel(std::int32_t n);
    static void loadLevelObjects(std::int32_t record);
    static void updateAnimators(std::int64_t t, const qcl::util::DVectorPtr& list);
    static std::int64_t interpolateKeyframe(const qcl::lang::DintArrayPtr& keys, std::int32_t n,
        std::int64_t t, std::int64_t period, std::int32_t stride, std::int32_t offset);
    static void setGroupActive(std::int32_t group, bool flag);

    // Pieces.
    static void setPieceWeights(const qcl::lang::DintArrayPtr& list);
    static void addPieceWeight(std::int32_t shape, std::int32_t item, std::int32_t weight);
    static void chooseNextPiece();
    static bool isNextPieceDue();
    static void dropNextBody();
    static std::int32_t spawnShape(std::int32_t shape, std::int32_t colours, std::int64_t x,
        std::int32_t group, std::int32_t mirror, bool fixed, std::int32_t anchor);

    // The play update, goals and runs.
    static void updatePlay();
    static std::int32_t updateLevelGoal(bool reload);
    // The level that follows once the goal is met or the time limit is over, the level itself
    // before; it changes nothing.
    static std::int32_t levelAfterGoal();
    static void startLevel(std::int32_t n);
    static void newRun(std::int32_t n);
    static qcl::lang::DStringPtr getScoreListText();
    static constexpr std::int32_t BLOCK_TYPE_COUNT = 14;
    static constexpr std::int32_t TYPE_BONUS = 9;
    static constexpr std::int32_t TYPE_SOLID = 12;
    static constexpr std::int32_t TYPE_BOMB = 14;
    static constexpr std::int32_t TYPE_DYNAMITE = 15;
    static constexpr std::int32_t TYPE_CLONER = 16;
    static constexpr std::int32_t ITEM_BONUS = 1;
    static constexpr std::int32_t ITEM_DYNAMITE = 2;
    static constexpr std::int32_t ITEM_BOMB = 3;
    static constexpr std::int32_t ITEM_CLONER = 5;
    static constexpr std::int32_t GOAL_BALLS = 0;
    static constexpr std::int32_t GOAL_TIME = 3;
    static constexpr std::int32_t POINTS_PER_BALL = 10;
    // Levels in a set: the level menu lists 1 to LEVEL_LIMIT + 1.
    static constexpr std::int32_t LEVEL_LIMIT = 2;
    static constexpr std::int32_t NEXT_PIECE_DELAY = 2500;
    static constexpr std::int32_t ITEM_SOLID = 7;
    static constexpr std::int32_t GOAL_TYPES = 1;
    static constexpr std::int32_t GOAL_CHAINS = 2;
    static constexpr std::int32_t GOAL_POINTS = 4;
    // "/res/game.dat" is read into an array of this size: a shorter file leaves zeros after it,
    // a longer one is cut.
    static constexpr std::int32_t GAME_DATA_SIZE = 7000;
    // The field's columns at the most: a level load takes the smaller of this and the grid's.
    static constexpr std::int32_t MAX_FIELD_COLUMNS = 8;
    static constexpr std::int32_t DEFAULT_DROP_INTERVAL = 5000;
    // Pops closer together than this form one chain.
    static constexpr std::int64_t CHAIN_GAP = 750;
    // Extra balls wait above the field with groups of -(counter) - EXTRA_GROUP_BASE.
    static constexpr std::int32_t EXTRA_GROUP_BASE = 16384;
    // The most extra balls a level's piece list brings.
    static constexpr std::int32_t MAX_EXTRA_BALLS = 2;
    // An object record's mirror: its rows, its columns or both flipped.
    static constexpr std::int32_t MIRROR_ROWS = 1;
    static constexpr std::int32_t MIRROR_COLUMNS = 2;
    static constexpr std::int32_t MIRROR_BOTH = 3;
    // The first generator entry of an object record: its body fills the bottom rows, or it is a
    // hint.
    static constexpr std::int32_t GENERATOR_FILL_ROWS = 0;
    static constexpr std::int32_t GENERATOR_HINT = 1;

    // --- States, keys, pointer, commands, sound, floating texts (shell/)
    static constexpr std::int32_t STATE_SPLASH = -1;
    static constexpr std::int32_t STATE_LOADING = 0;
    static constexpr std::int32_t STATE_MENU = 1;
    static constexpr std::int32_t STATE_PLAY = 2;
    static constexpr std::int32_t STATE_PAUSED = 3;
    static constexpr std::int32_t STATE_EXIT = 4;
    static constexpr std::int32_t STATE_TEXT = 6;
    static constexpr std::int32_t STATE_LEVEL_INTRO = 7;
    static constexpr std::int32_t STATE_GAME_OVER = 8;
    static constexpr std::int32_t STATE_NAME_ENTRY = 9;
    static constexpr std::int32_t STATE_SCORES = 10;
    static constexpr std::int32_t STATE_LEVEL_INFO = 12;
    static constexpr std::int32_t STATE_SLIDE_IN = 14;
    static constexpr std::int32_t STATE_SLIDE_OUT = 15;
    static constexpr std::int32_t STATE_GAME_END = 16;
    // Name entry: the longest name, and what a physical key may type ("<" deletes).
    static constexpr std::int32_t MAX_NAME_LENGTH = 9;
    static constexpr const char* NAME_CHARACTERS
        = " <1234567890-/:;()$&@#+=.,?!QWERTYUIOPASDFGHJKLZXCVBNM>qwertyuiopasdfghjklzxcvbnm";
    // The last element of the name entry's key focus (0 is the OK button).
    static constexpr std::int32_t LAST_KEYBOARD_KEY = 29;
    // Bits of keyState: the first five are 1 << the MIDP game action.
    static constexpr std::int32_t KEY_UP = 2;
    static constexpr std::int32_t KEY_LEFT = 4;
    static constexpr std::int32_t KEY_RIGHT = 32;
    static constexpr std::int32_t KEY_DOWN = 64;
    static constexpr std::int32_t KEY_FIRE = 256;
    static constexpr std::int32_t KEY_SOFT_LEFT = 8192;
    static constexpr std::int32_t KEY_SOFT_RIGHT = 16384;
    static constexpr std::int32_t KEY_STAR = 32768;
    static constexpr std::int32_t KEY_POUND = 65536;
    static constexpr std::int32_t KEY_REPEAT_DELAY = 350;
    static constexpr std::int32_t KEY_REPEAT_INTERVAL = 100;
    // Menu item and command ids.
    static constexpr std::int32_t MENU_MAIN = 100;
    static constexpr std::int32_t CMD_RESUME = 101;
    static constexpr std::int32_t CMD_PLAY = 102;
    static constexpr std::int32_t CMD_OPTIONS = 103;
    static constexpr std::int32_t CMD_ABOUT = 104;
    static constexpr std::int32_t CMD_INFO = 105;
    static constexpr std::int32_t CMD_EXIT_YES = 106;
    static constexpr std::int32_t CMD_SFX_VOLUME = 108;
    static constexpr std::int32_t CMD_BACK = 111;
    static constexpr std::int32_t CMD_MUSIC_VOLUME = 114;
    static constexpr std::int32_t CMD_RESET_PROGRESS = 115;
    static constexpr std::int32_t CMD_SCORES = 123;
    static constexpr std::int32_t CMD_LANGUAGE = 125;
    static constexpr std::int32_t CMD_NEW_GAME = 136;
    static constexpr std::int32_t CMD_NEW_GAME_YES = 137;
    static constexpr std::int32_t CMD_NEW_GAME_NO = 138;
    static constexpr std::int32_t CMD_EXIT = 139;
    static constexpr std::int32_t CMD_LEVEL_YES = 140;
    static constexpr std::int32_t CMD_LEVEL_NO = 141;
    static constexpr std::int32_t CMD_SOUND_ON = 200;
    static constexpr std::int32_t CMD_SOUND_OFF = 201;
    static constexpr std::int32_t CMD_POINTER = 203;
    // Item 400 + k chooses language k.
    static constexpr std::int32_t CMD_LANGUAGE_BASE = 400;
    // Item 500 + n chooses level n; CMD_LEVEL_END is the first id after them.
    static constexpr std::int32_t CMD_LEVEL_BASE = 500;
    static constexpr std::int32_t CMD_LEVEL_END = 650;
    static constexpr std::int32_t CMD_FULLSCREEN = 700;
    // Item 800 + k chooses game mode k - 1.
    static constexpr std::int32_t CMD_MODE_BASE = 800;
    // Floating-text kinds, drawn with "font4" and "font3".
    static constexpr std::int32_t TEXT_FONT4 = 1;
    static constexpr std::int32_t TEXT_FONT3 = 16;
    static constexpr std::int32_t NAME_MAX_LENGTH = 9;
    // Sound: the music's slot, the effect slots that follow the effects slider, the wait before
    // pending music starts.
    static constexpr std::int32_t MUSIC_SOUND_SLOT = 31;
    static constexpr std::int32_t VOLUME_EFFECT_SLOTS = 18;
    static constexpr std::int32_t LOOP_FOREVER = -1;
    static constexpr std::int64_t MUSIC_DELAY = 300;
    // Fire held alone fires again only after this long.
    static constexpr std::int64_t FIRE_REPEAT_DELAY = 10000;
    // What an armed key press fires when the key mask changes again.
    static constexpr std::int32_t ARMED_NONE = 0;
    static constexpr std::int32_t ARMED_FIRE = 1;
    static constexpr std::int32_t ARMED_LEFT = 4;
    static constexpr std::int32_t ARMED_RIGHT = 5;
    // What lies under the pointer.
    static constexpr std::int32_t TARGET_NONE = -2;
    static constexpr std::int32_t TARGET_PLAY_FIELD = -1;
    static constexpr std::int32_t TARGET_MENU_ITEM = 1;
    static constexpr std::int32_t TARGET_SOFT_LEFT = 2;
    static constexpr std::int32_t TARGET_SOFT_RIGHT = 3;
    static constexpr std::int32_t TARGET_KEYBOARD = 9;
    static constexpr std::int32_t TARGET_DIALOG = 10;
    static constexpr std::int32_t TARGET_RESET = 12;
    // Effect numbers of the shell's cues.
    static constexpr std::int32_t SOUND_PRESS = 0;
    static constexpr std::int32_t SOUND_GOAL = 7;
    static constexpr std::int32_t SOUND_RELEASE = 11;
    // A splash without a "ttl" of its own shows this long.
    static constexpr std::int64_t SPLASH_TIME = 2000;
    // The play clock stays at 0 for this long after play is entered.
    static constexpr std::int64_t PLAY_CLOCK_DELAY = 150;
    // Play time after the goal is reached from which debris no longer holds the level: a level
    // object that keeps striking a ball keeps throwing sparks.
    static constexpr std::int64_t SETTLE_TIME_LIMIT = 3000;

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)
    // The renderer draws into the screen's Graphics directly.
    static constexpr std::int32_t DRAW_DIRECT = 1;
    static constexpr std::int64_t SHAKE_TIME = 300;
    // Base length of the level slides.
    static constexpr std::int64_t TRANSITION_TIME = 500;
    // First sprite frame of the resting look of fixed plain balls.
    static constexpr std::int32_t FIXED_FRAME_BASE = 113;
    // Life of an impact animation, ms.
    static constexpr std::int64_t IMPACT_ANIM_TIME = 3000;
    // HUD slots.
    static constexpr std::int32_t SCORE_INDICATOR = 0;
    static constexpr std::int32_t LEVEL_INDICATOR = 1;
    static constexpr std::int32_t PREVIEW_INDICATOR = 4;
    // Indicator text kind: the value zero-padded to the digits asked for.
    static constexpr std::int32_t FORMAT_NUMBER = 2;
    // "items" frame - 1 of a preview cell, by ball type 0 to 7.
    static constexpr std::int32_t PREVIEW_FRAMES[8] = { 0, 5, 2, 1, 7, 3, 4, 6 };
    // The play field's size in pixels, wherever the layout placed it: the background painter
    // sets it.
    static constexpr std::int32_t FIELD_WIDTH = 320;
    static constexpr std::int32_t FIELD_HEIGHT = 480;
    // Popup margin lists.
    static constexpr std::int32_t MARGIN_LEFT = 0;
    static constexpr std::int32_t MARGIN_TOP = 1;
    static constexpr std::int32_t MARGIN_RIGHT = 2;
    static constexpr std::int32_t MARGIN_BOTTOM = 3;
    // Window controls: the OK button and the page arrows.
    static constexpr std::int32_t ID_OK = 0;
    static constexpr std::int32_t PAGE_PREVIOUS = 1001;
    static constexpr std::int32_t PAGE_NEXT = 1002;
    // Frames of the resource "buttons": the menu's button, the OK button, the page arrow, each
    // followed by its pressed look.
    static constexpr std::int32_t FRAME_BUTTON = 0;
    static constexpr std::int32_t FRAME_BUTTON_PRESSED = 1;
    static constexpr std::int32_t FRAME_OK = 2;
    static constexpr std::int32_t FRAME_OK_PRESSED = 3;
    static constexpr std::int32_t FRAME_ARROW = 7;
    static constexpr std::int32_t FRAME_ARROW_PRESSED = 8;
    // Key rows of the on-screen keyboard's three layouts; the final ">" is never a key.
    static constexpr const char* KEYBOARD_UPPER = "QWERTYUIOPASDFGHJKL^ZXCVBNM< >";
    static constexpr const char* KEYBOARD_LOWER = "qwertyuiopasdfghjkl^zxcvbnm< >";
    static constexpr const char* KEYBOARD_SYMBOLS = "1234567890-/:;()$&@^#+=.,?!< >";
    static constexpr std::int32_t KEYBOARD_LAYOUTS = 3;

    // ===== State =====

    // --- Start-up, states and options (core/)
    // The canvas every host entry point forwards to.
    static GameCanvasPtr instance;
    static javax::microedition::lcdui::CanvasPtr canvas;
    static GameMIDletPtr midlet;
    // The canvas's class record; resources are opened through it.
    static qcl::lang::DClassPtr ownClass;
    // The canvas whose own loop may go on.
    static GameCanvasPtr runner;
    // When set, the start function runs the canvas's own loop instead of returning.
    static std::int32_t runOnStart;
    // Player options (low 16 bits of the saved options word) and feature flags (high 16 bits).
    static std::int32_t options;
    static std::int32_t defaultOptions;
    static std::int32_t features;
    static std::int32_t defaultFeatures;

    // --- Settings and utilities (config/)
    // Every key of the settings file ("section:key" inside a section) to its text value.
    static qcl::util::DHashtablePtr settings;
    // The one random generator.
    static qcl::util::DRandomPtr rand;

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)
    static qcl::util::DHashtablePtr resourceIndex;
    static ResArrayPtr resources;
    static std::int32_t resourceCount;
    // The current bitmap font.
    static std::int32_t currentFont;
    static std::int32_t fontWidth;
    static std::int32_t fontHeight;
    static std::int32_t fontBaseline;
    static qcl::lang::DStringPtr fontCharset;
    static qcl::lang::DStringPtr fontMetrics;
    static qcl::lang::DStringPtr fontConvTable;
    static qcl::lang::DStringPtr fontCaseTable;
    static javax::microedition::lcdui::ImagePtr fontImage;
    static qcl::lang::DbyteArrayPtr fontMap;
    static std::int32_t fontGlyphCount;
    static std::int32_t fontOffset;
    static std::int32_t font4Index;
    // Backdrops: the wanted one, the one shown before the running cross-fade, its end (0 none).
    static std::int32_t backgroundIndex;
    static std::int32_t previousBackgroundIndex;
    static std::int64_t backgroundFadeEnd;
    static std::int32_t backgroundY;
    // Play time at which the backdrop's bounce ends; -1 asks for a new one.
    static std::int32_t bumpEndTime;
    static std::int32_t bumpStrength;
    // Languages: the current code, the offered codes and their names, the current texts.
    static qcl::lang::DStringPtr language;
    static qcl::lang::DStringPtr languageList;
    static qcl::util::DVectorPtr languageCodes;
    static qcl::util::DVectorPtr languageNames;
    // The listed codes whose packs could not be read at the start: no language list offers them.
    static qcl::util::DVectorPtr refusedLanguages;
    static LangPtr lang;
    static qcl::lang::DStringArrayPtr texts;

    // --- Saved record and high scores (save/)
    static std::int32_t prefsMarker;
    static qcl::lang::DStringPtr playerName;
    static std::int32_t level;
    static std::int32_t highestLevel;
    static std::int32_t highestLevelFirst;
    static std::int32_t highestLevelSecond;
    static std::int32_t continueAvailable;
    static std::int32_t savedUnused;
    static std::int32_t score;
    static std::int32_t goalType;
    static std::int32_t levelStartScore;
    static std::int32_t levelStartResult;
    static std::int64_t levelStartTime;
    static bool unlockFlagA;
    static bool unlockFlagB;
    // The saved record is there but could not be read: nothing is saved over it in this run.
    static bool prefsUnreadable;
    // LEVEL_LIMIT + 1 entries, one per level of the menu; the saved record keeps the first
    // LEVEL_LIMIT.
    static qcl::lang::DintArrayPtr levelScores;
    // SCORE_LISTS lists of SCORE_ROWS rows: list m is entries 5m to 5m + 4.
    static qcl::lang::DintArrayPtr scores;
    static qcl::lang::DStringArrayPtr scoreNames;
    // The result being entered: its list, its value and the index where it enters (-1 none).
    static std::int32_t scoreList;
    static std::int32_t scoreValue;
    static std::int32_t scoreRank;

    // --- Physics (physics/)
    // Heads of the world's particle and constraint lists, newest first.
    static ParticlePtr particles;
    static ConstraintPtr constraints;
    // Stands for the wall in wall impacts; never in the world.
    static ParticlePtr wallParticle;
    // Smallest y of the balls that have entered the field; below 0 the pile is over the top line.
    static std::int64_t pileTop;
    static std::int64_t lastImpactSoundTime;
    static std::int32_t rotationFrames;
    static std::int32_t worldScale;
    // Particles added minus removed, and the next particle id (never reset).
    static std::int32_t particleCount;
    static std::int32_t nextParticleId;
    // Largest position a particle may take: the right wall and the floor, 16.16.
    static std::int64_t worldMaxX;
    static std::int64_t worldMaxY;
    // Constraints up to this many units link same-type neighbours; it scales the blasts.
    static std::int32_t linkRange;
    // The falling body lies wholly in the field; cleared whenever a particle is added.
    static bool pieceEntered;
    // Play clock at the last call of the fixed-step loop and the time not yet simulated, seconds.
    static float physicsClock;
    static float physicsAccumulator;
    // The held particle has come within one unit of the pointer since it was chosen.
    static bool dragSnapped;
    // Time of the last impact; cleared when a level transition starts.
    static std::int64_t lastImpactTime;

    // --- Game data, levels, pieces, goals and runs (level/)
    static std::int32_t selectedLevel;
    static std::int32_t bonusMode;
    static std::int32_t gameMode;
    static bool secondMode;
    static std::int32_t goalScore;
    static std::int32_t targetScore;
    static std::int32_t ballsRemoved;
    static std::int32_t nextShape;
    static std::int32_t currentGroup;
    static std::int32_t dropCount;
    static std::int32_t pendingPops;
    static std::int32_t dataPos;
    static std::int32_t paletteSize;
    static std::int32_t popDuration;
    static bool spawning;
    static bool showSelectedLevel;
    static bool levelComplete;
    static std::int64_t playClockStarted;
    static qcl::lang::DbyteArrayPtr gameData;
    static qcl::lang::DintArrayPtr typeCounts;
    static qcl::lang::DintArrayPtr goalBlockTypes;
    static qcl::lang::DintArrayPtr nextPieceTypes;
    static qcl::lang::DintArrayPtr levelPieceTable;
    static qcl::lang::DintArrayPtr extraBalls;
    static qcl::util::DVectorPtr pieceTable;
    static qcl::util::DVectorPtr animators;
    static qcl::util::DVectorPtr popped;
    // The level record's fields: design columns, chain goal, time limit (ms, -1 none), drop interval.
    static std::int32_t levelCols;
    static std::int32_t chainTarget;
    static std::int32_t chainsRequired;
    static std::int32_t timeLimit;
    static std::int32_t dropInterval;
    // Bombs and dynamite the level still hands out.
    static std::int32_t bombCount;
    static std::int32_t dynamiteCount;
    // Drop timing on the play clock.
    static bool firstPieceDue;
    static std::int64_t lastDropTime;
    static std::int64_t restStart;
    static std::int32_t extraBallCounter;
    // Chains: balls of the running chain, size of the last one, chains that met the goal's size.
    static std::int32_t chainCount;
    static std::int64_t lastRemovalTime;
    static std::int32_t chainTotal;
    static std::int32_t chainGoalCount;
    static std::int32_t removalSoundCounter;
    static std::int64_t shakeEndTime;

    // --- States, keys, pointer, commands, sound, floating texts (shell/)
    static std::int32_t state;
    static std::int32_t previousState;
    static std::int32_t returnState;
    // The second loading phase is done.
    static bool loaded;
    static std::int32_t splashIndex;
    static std::int32_t splashCount;
    static bool paused;
    static bool levelFrozen;
    static bool runInProgress;
    static std::int32_t pageCount;
    static std::int32_t pageIndex;
    // Time of the current frame and the level's play clock, in ms.
    static std::int64_t now;
    static std::int64_t gameTime;
    static std::int32_t framesPerSecond;
    // Keys and pointer.
    static std::int32_t keyState;
    // Bits pressed since the keys were last read, so that a key let go before then still acts.
    static std::int32_t keysPressed;
    static std::int32_t pointerKeys;
    static std::int32_t pointerDown;
    static std::int32_t pointerX;
    static std::int32_t pointerY;
    static std::int32_t dragAnchorX;
    static std::int32_t dragAnchorY;
    static std::int32_t actionSelect;
    static std::int32_t actionBack;
    static std::int32_t keyFire;
    static std::int32_t joyX;
    static std::int32_t joyY;
    static std::int32_t keyCount;
    static std::int32_t draggedParticle;
    static bool dragging;
    static bool levelsUnlocked;
    static qcl::lang::DintArrayPtr keyHistory;
    static qcl::lang::DintArrayPtr keyPattern;
    static qcl::lang::DintArrayPtr keyPattern2;
    // The key mask (without pointer keys) of the previous tick, and the star and pound actions.
    static std::int32_t previousKeys;
    static std::int32_t actionStar;
    static std::int32_t actionPound;
    // This tick's actions are to be acted on: the first tick of a press and each repeat.
    static bool actionsDue;
    // Wait until the next repeat (0 idle, then 350, then 100) and the time of the last firing.
    static std::int64_t repeatDelay;
    static std::int64_t repeatTime;
    // The deciding key may repeat (false for fire).
    static bool keyRepeats;
    // A key press has armed a menu or window target; armedAction fires when it ends.
    static bool keyPressArmed;
    static std::int32_t armedAction;
    // Pointer targets: of the latest press or drag (-1 after a release) and of the press.
    static std::int32_t pointerTarget;
    static std::int32_t pressTarget;
    // Sub-items: found by the latest hit test, and under the pointer when it went down.
    static std::int32_t hoverItem;
    static std::int32_t pressedItem;
    // The pointer is still on what it pressed.
    static bool pointerOverPressed;
    static bool leftSoftkeyDown;
    static bool rightSoftkeyDown;
    // Text index of each soft key's caption; -1 hides the key.
    static std::int32_t leftSoftkeyText;
    static std::int32_t rightSoftkeyText;
    // State changes held back while a slide is due, splashes and level completion.
    static std::int32_t pendingState;
    static std::int64_t splashEnd;
    static bool goalSoundPlayed;
    static bool fieldQuiet;
    // Play clock when the goal of the level was reached; -1 while it is open.
    static std::int64_t goalReachedTime;
    static bool pauseRequested;
    // The play clock: its base, and the time spent outside play.
    static std::int64_t playClockBase;
    static std::int64_t timeOutsidePlay;
    static std::int64_t leftPlayAt;
    static bool wasOutsidePlay;
    // The on-screen key focused by the direction keys in the name entry.
    static std::int32_t keyboardCursor;
    // The on-screen keyboard's layout: 0 upper case, 1 lower case, 2 digits and symbols.
    static std::int32_t keyboardLayout;
    // Soft keys and commands.
    static bool swapSoftkeys;
    static bool useCommands;
    static std::int32_t leftSoftkeyIndicator;
    static std::int32_t rightSoftkeyIndicator;
    static javax::microedition::lcdui::CommandPtr softLeftCommand;
    static javax::microedition::lcdui::CommandPtr softRightCommand;
    // Sound: the "hasSound" setting says whether effects and music exist at all.
    static bool hasSound;
    static bool muted;
    static bool musicPending;
    static std::int32_t sfxVolume;
    static std::int32_t musicVolume;
    // The volumes last given to the slots; -1 before the first.
    static std::int32_t appliedMusicVolume;
    static std::int32_t appliedSfxVolume;
    // When the pending music start was first seen; 0 while none waits.
    static std::int64_t musicPendingSince;
    // The track to play (1 once music has started) and the one in the music slot (-1 none).
    static std::int32_t musicTrack;
    static std::int32_t loadedMusicTrack;
    static SoundSlots soundSlots;
    // The pause screen is to be entered on the next state step.
    // The state decided while a slide was due; applied when the slide-out is done.
    // Ticks counted in the current second, and that second's start (0 before the first).
    static std::int32_t frameCount;
    static std::int64_t fpsSecondStart;
    static qcl::util::DVectorPtr floatingTexts;
    static qcl::lang::DStringPtr keyboardText;

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)
    static std::int32_t canvasWidth;
    static std::int32_t canvasHeight;
    static std::int32_t screenWidth;
    static std::int32_t screenHeight;
    static std::int32_t viewX;
    static std::int32_t viewY;
    static std::int32_t viewWidth;
    static std::int32_t viewHeight;
    static std::int32_t baseHeight;
    static std::int32_t cellSize;
    static std::int32_t gridCols;
    static std::int32_t fieldCols;
    static std::int32_t fieldRows;
    static std::int32_t startFieldCols;
    static std::int32_t fieldX;
    static std::int32_t fieldY;
    static std::int32_t fieldWidth;
    static std::int32_t fieldHeight;
    static std::int32_t shakeX;
    static std::int32_t shakeY;
    static bool compactLayout;
    static bool compactText;
    static qcl::lang::DintArrayPtr textMargins;
    static qcl::lang::DintArrayPtr menuMargins;
    static qcl::lang::DintArrayPtr popupMargins;
    static std::int32_t buttonWidth;
    static std::int32_t dialogButtonWidth;
    static std::int32_t dialogButtonHeight;
    // RGB of key and button captions.
    static std::int32_t buttonTint;
    static bool fpsVisible;
    static bool showFocus;
    // Drawing targets and off-screen images.
    static javax::microedition::lcdui::GraphicsPtr graphics;
    static javax::microedition::lcdui::GraphicsPtr screenGraphics;
    static javax::microedition::lcdui::GraphicsPtr bufferGraphics;
    static javax::microedition::lcdui::ImagePtr bufferImage;
    static javax::microedition::lcdui::ImagePtr backImage;
    static std::int32_t blockRotationFrames;
    // No screen slide is running or due.
    static bool screenSettled;
    // The backdrop must be repainted on the next frame.
    static bool redrawBackground;
    static bool slidesEnabled;
    static std::int64_t slideTime;
    static std::int32_t slideX;
    static std::int32_t slideY;
    static std::int64_t transitionTime;
    static std::int64_t transitionElapsed;
    // Layout: base size of the HUD rectangles, grid rows, inner frame, grid box, slide ends.
    static std::int32_t baseWidth;
    static std::int32_t gridRows;
    static std::int32_t innerX;
    static std::int32_t innerY;
    static std::int32_t innerWidth;
    static std::int32_t innerHeight;
    static std::int32_t gridX;
    static std::int32_t gridY;
    static std::int32_t gridWidth;
    static std::int32_t gridHeight;
    static std::int32_t slideStartX;
    static std::int32_t slideStartY;
    static std::int32_t slideEndX;
    static std::int32_t slideEndY;
    // The drop count for which the next-shape preview was last drawn.
    static std::int32_t previewDropCount;
    // Slides: the offsets are moving; the screen must slide out first; the slide-out ended; the
    // slide runs the other way.
    static bool slideRunning;
    static bool slideOutPending;
    static bool slideOutDone;
    static bool slideBackward;
    static std::int64_t transitionStart;
    static bool transitionDone;
    // Page turns of the message dialog.
    static std::int32_t targetPage;
    static std::int32_t previousPage;
    // The popup's content rectangle.
    static std::int32_t popupTextX;
    static std::int32_t popupTextY;
    static std::int32_t popupTextWidth;
    static std::int32_t popupTextHeight;
    // The selected rows of the menu nodes a slide goes from and to.
    static std::int32_t slideFromIndex;
    static std::int32_t slideToIndex;
    // Heads-up indicators, one entry per name of the "indicators" setting; each rect is {x, y, w, h}.
    static qcl::lang::DObjectArrayPtr indicatorRects;
    static qcl::lang::DStringArrayPtr indicatorLabels;
    static qcl::lang::DintArrayPtr indicatorValues;
    static qcl::lang::DintArrayPtr indicatorOldValues;
    static qcl::lang::DintArrayPtr indicatorNewValues;
    static qcl::lang::DintArrayPtr indicatorStyles;
    static qcl::lang::DlongArrayPtr indicatorChangeTimes;
    // The goal indicator's code per goal type.
    static qcl::lang::DStringArrayPtr indicatorCodes;
    // Menus.
    static MenuPtr currentMenu;
    static MenuPtr mainMenu;
    static MenuPtr levelMenu;
    static MenuPtr soundMenu;
    static MenuPtr languageMenu;
    static MenuPtr exitConfirmMenu;
    static MenuPtr newGameConfirmMenu;
    static MenuPtr levelConfirmMenu;
    static MenuPtr confirmReturnMenu;
    static MenuPtr slideFromMenu;
    static MenuPtr slideToMenu;
    // Messages and dialogs.
    static qcl::lang::DStringPtr messageTitle;
    static qcl::lang::DStringPtr messageText;
    static qcl::util::DVectorPtr messageLines;
    static qcl::lang::DStringPtr goalTitle;
    static qcl::lang::DStringPtr goalText;
    static qcl::lang::DStringPtr pausedTitle;
    static qcl::lang::DStringPtr pausedText;
    static qcl::lang::DStringPtr timeLimitText;
    // Effects and stars.
    static qcl::util::DVectorPtr debris;
    static qcl::util::DVectorPtr removalEffects;
    static qcl::util::DVectorPtr impactAnims;
    static qcl::lang::DintArrayPtr starX;
    static qcl::lang::DintArrayPtr starY;
    static qcl::lang::DintArrayPtr starPhase;
    static qcl::lang::DintArrayPtr starType;
    // Popups: the box and its content rectangle (popupX -1: the box is to be laid out again).
    static std::int32_t popupX;
    static std::int32_t popupY;
    static std::int32_t popupWidth;
    static std::int32_t popupHeight;
    // Message pages: the current page's content size (width -1 for a one-page message), the
    // place of its "%colors%" line (x -1: none).
    static std::int32_t messageContentWidth;
    static std::int32_t messageContentHeight;
    static std::int32_t colourMarkerX;
    static std::int32_t colourMarkerY;
    // Screen slides: the slide reached its end on a redraw frame; when it started.
    static bool slideArrived;
    static std::int64_t slideStartTime;

    // ===== Members =====

    // --- Start-up, construction and the tick (core/)
    // Reads the settings, the saved record, the language pack and the sound effects; leaves the
    // game in the splash state.
    explicit GameCanvas(const GameMIDletPtr& application);
    ~GameCanvas() override;
    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
    // Puts every scalar of the state back to its value at program load.
    static void restoreInitialState();
    // "file: fault" alone on a line of stderr.
    static void tellFault(const qcl::lang::DStringPtr& file, const qcl::lang::DStringPtr& fault);
    // Ends a start that cannot go on: tellFault, then exit status 1.
    [[noreturn]] static void stopStart(const qcl::lang::DStringPtr& file, const qcl::lang::DStringPtr& fault);
    // What stopStart says of the content file (a path below the game's folder, "res/...") that
    // failed to open or read: missing, contentFault, or the failure's own text with the game's
    // folder and the system's error number left out of it.
    static qcl::lang::DStringPtr readFault(
        const qcl::lang::DStringPtr& file, const qcl::lang::DExceptionPtr& failure);
    // Why the file at the full path cannot be opened for reading, in the words of
    // qcl::io::openFault (missing, a folder, a file where a folder of its path should be, a loop
    // of links, a pipe or a device, no permission); null when it opens.
    static qcl::lang::DStringPtr entryFault(const qcl::lang::DStringPtr& path);
    // entryFault of the content file, each path in it as the game's folder sees it.
    static qcl::lang::DStringPtr contentFault(const qcl::lang::DStringPtr& file);
    // The failure's message without the "Can't open file: path. " that an open puts before it,
    // the ": path" that ends it, or the system's error number.
    static qcl::lang::DStringPtr failureText(
        const qcl::lang::DStringPtr& path, const qcl::lang::DExceptionPtr& failure);
    // Construction steps.
    static void readSettingsFile();
    // Stops the start when a number of the settings that readSizes judges breaks its rule: every
    // such key of the file is read once, as the game reads it.
    static void checkSettingSizes();
    static void makeIndicators();
    static void readLanguageList();
    static void loadEffects();
    // The second loading phase, run once from the loading state; sets `loaded` when done.
    static void postLoad();
    // Sets or clears bit in defaultOptions from the setting key: -1 (missing) leaves it, 0
    // clears it, anything else sets it.
    static void applyOptionDefault(const qcl::lang::DStringPtr& key, std::int32_t bit);
    static void loadPostloadResources();
    static void setUpSound();
    static void setUpSlides();
    // One tick at the host's game clock: state step, keys, clock, volumes, pending music,
    // frame rate, then the exit with saving. Catches nothing.
    static void tick(std::int64_t now);
    static void countFrame(std::int64_t now);
    // Life cycle: pausing stops the music and keeps the window's texts; resuming asks for the
    // pause screen.
    static void pause();
    static void resume();
    void showNotify() override;
    void hideNotify() override;
    // The canvas's own loop, for a start with runOnStart; ends with the game.
    virtual void run();
    // Released first at exit: a game closed from the window saves its record, as the exit
    // state does.
    static void saveOnClose(int init, int priority);
    // With PELLUMO_TRACE set: a line on stderr whenever the state, the menu, the score or the
    // name changes, and the on-screen keys' centres once the name entry is still.
    static void traceState();
    static void traceKeyboard();
    // Nothing slides and no slide waits to begin: the screen takes the keys of the next tick.
    static bool screenStill();

    // --- Settings and utilities (config/)
    // Reads the settings file's lines into settings; false when it had no line at all.
    static bool loadSettings(const qcl::io::DDataInputStreamPtr& input);
    // Whether some key of the settings lies in the section.
    static bool hasSection(const qcl::lang::DStringPtr& section);
    // The non-empty UTF-8 lines of the stream, at most max of them (0: no limit). The end of the
    // stream or a read error ends the reading with the lines so far.
    static qcl::util::DVectorPtr readLines(const qcl::io::DDataInputStreamPtr& input, std::int32_t max);
    // The stored text; a key "section:key" that is not stored falls back to the key alone.
    static qcl::lang::DStringPtr getSetting(const qcl::lang::DStringPtr& key);
    static qcl::lang::DStringPtr getSettingString(const qcl::lang::DStringPtr& key);
    // A null section reads as the text "null", which in effect looks up the key alone.
    static qcl::lang::DStringPtr getSectionString(
        const qcl::lang::DStringPtr& section, const qcl::lang::DStringPtr& key);
    // The value's items between commas, untrimmed; empty for a missing key.
    static qcl::util::DVectorPtr getSettingList(const qcl::lang::DStringPtr& key);
    // -1 for a missing or empty value.
    static std::int32_t getSettingInt(const qcl::lang::DStringPtr& key);
    static std::int32_t getSectionInt(const qcl::lang::DStringPtr& section, const qcl::lang::DStringPtr& key);
    // The default when the value reads as -1, else whether it is not 0 ("true" reads as 0).
    static bool getSettingBool(const qcl::lang::DStringPtr& key, bool fallback);
    // One entry per comma item: SYMBOL_BASE + i for an item equal to symbols entry i, else its
    // integer value. Null when there is no item.
    static qcl::lang::DintArrayPtr getSettingIntList(
        const qcl::lang::DStringPtr& key, const qcl::lang::DStringArrayPtr& symbols);
    // A null section means the key alone.
    static qcl::lang::DintArrayPtr getSectionIntList(const qcl::lang::DStringPtr& section,
        const qcl::lang::DStringPtr& key, const qcl::lang::DStringArrayPtr& symbols);
    // The first item's symbol index; -1 for a missing key.
    static std::int32_t getSettingSymbol(
        const qcl::lang::DStringPtr& key, const qcl::lang::DStringArrayPtr& symbols);
    static std::int32_t getSectionSymbol(const qcl::lang::DStringPtr& section,
        const qcl::lang::DStringPtr& key, const qcl::lang::DStringArrayPtr& symbols);
    // The integer of a settings text: a ";" remark is cut, "0x" reads the rest in hexadecimal
    // (whatever stands before it), else decimal. -1 for null.
    static std::int32_t parseValue(const qcl::lang::DStringPtr& text);
    // Adds up the digits below the radix from the last character to the first, skipping every
    // other character, and negates when a "-" stands anywhere. -1 for null or empty text.
    static std::int32_t parseInt(const qcl::lang::DStringPtr& text, std::int32_t radix);
    // Entry index of a settings list, or fallback when the list is null or too short.
    static std::int32_t listItem(
        const qcl::lang::DintArrayPtr& list, std::int32_t index, std::int32_t fallback);
    // A settings value used as a size or divisor: fallback unless the value is above 0.
    static std::int32_t positiveOr(std::int32_t value, std::int32_t fallback);
    // The value, or the nearest end of the 32-bit range: for sums of sizes from the settings.
    static std::int32_t clampToInt(std::int64_t value);
    // Settings of numbers in a range: sizes and offsets in pixels, frame numbers, times.
    enum SizeKey {
        SIZE_CANVAS_WIDTH,
        SIZE_CANVAS_HEIGHT,
        SIZE_CELL,
        SIZE_GRID,
        SIZE_BASE,
        SIZE_INNER_FRAME,
        SIZE_FIELD_POSITION,
        SIZE_POPUP_MARGINS,
        SIZE_MENU_MARGINS,
        SIZE_TEXT_MARGINS,
        SIZE_SLIDE_TIME,
        SIZE_INDICATOR,
        SIZE_IMAGE,
        SIZE_IMAGE_MAP,
        SIZE_LAYOUT,
        SIZE_CAPTION,
        SIZE_ANIM,
        SIZE_TTL,
        SIZE_ALIAS_OFFSET,
        SIZE_FONT_WIDTH,
        SIZE_FONT_HEIGHT,
        SIZE_BASELINE,
        SIZE_ROTATION_FRAMES,
        SIZE_KEY_COUNT
    };
    // The values of a size setting, one entry an item (a symbol as SYMBOL_BASE + its index, a
    // leading name as 0), read as getSettingIntList and getSettingInt read them; the key is the
    // size's own in the section (null: outside the sections), or key when given. Null when the
    // key is missing. A value that breaks the size's rule stops the start naming the file and key.
    static qcl::lang::DintArrayPtr readSizes(SizeKey size, const qcl::lang::DStringPtr& section = nullptr,
        const qcl::lang::DStringPtr& key = nullptr);
    // The one number of a size setting, missing when the key is.
    static std::int32_t readSize(
        SizeKey size, const qcl::lang::DStringPtr& section = nullptr, std::int32_t missing = -1);
    // The key of a size setting as the file writes it; null for SIZE_INDICATOR, whose keys are
    // the names of the "indicators" list.
    static const char* sizeKeyText(SizeKey size);
    // What readSizes stops on for the stored key ("section:key" falling back to the key alone);
    // null when every value keeps the rule or the key is missing.
    static qcl::lang::DStringPtr sizeFault(SizeKey size, const qcl::lang::DStringPtr& key);
    // The first sizeFault of the keys of the file that the game reads as sizes; null for none.
    static qcl::lang::DStringPtr settingSizeFault();
    // Whether parseValue reads at least one digit of the text (an empty text, "abc" and "0x"
    // read none).
    static bool holdsNumber(const qcl::lang::DStringPtr& text);
    // The pieces of text between separators; a trailing empty piece is dropped. A null text or
    // separator gives no piece.
    static qcl::util::DVectorPtr split(
        const qcl::lang::DStringPtr& text, const qcl::lang::DStringPtr& separator);
    // The pieces of text split at "|".
    static qcl::lang::DStringArrayPtr splitBar(const qcl::lang::DStringPtr& text);
    // Every token in text replaced; a token at the very end is dropped rather than replaced.
    static qcl::lang::DStringPtr replaceAll(const qcl::lang::DStringPtr& token,
        const qcl::lang::DStringPtr& replacement, const qcl::lang::DStringPtr& text);
    // Whether text contains any of the words separated by " ".
    static bool containsAnyWord(const qcl::lang::DStringPtr& words, const qcl::lang::DStringPtr& text);
    // 0 to |n| - 1 from the shared generator (one step), or 0 without a step when n is 0.
    static std::int32_t random(std::int32_t n);
    // The template with its "%s" placeholders filled by the arguments in order. Placeholders
    // beyond the arguments and one at the very end vanish; a null argument reads "null".
    static qcl::lang::DStringPtr format(
        const qcl::lang::DStringPtr& pattern, const qcl::lang::DStringArrayPtr& arguments);
    static qcl::lang::DStringPtr formatInt(const qcl::lang::DStringPtr& pattern, std::int32_t value);
    static qcl::lang::DStringPtr formatString(
        const qcl::lang::DStringPtr& pattern, const qcl::lang::DStringPtr& text);
    // The decimal value with one leading "0" for each power of ten from 10 up to 10^(width-1)
    // that the value is below: 7 and 3 give "007", -5 and 3 "00-5".
    static qcl::lang::DStringPtr zeroPad(std::int32_t value, std::int32_t width);
    // "mm:ss", the minutes taken modulo 100.
    static qcl::lang::DStringPtr formatTime(std::int64_t milliseconds);

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)
    // Resource registry: slots by name, loading on first use or by the "preload" list. A load on
    // first use that fails stops the program as loadResourceOrStop does.
    static std::int32_t getResource(const qcl::lang::DStringPtr& name);
    // Builds and registers the named resource from its section; -1 when every slot is taken.
    static std::int32_t loadResource(const qcl::lang::DStringPtr& name);
    // Loads the "preload" list; stops the start when the list or a section it names is missing,
    // or when one of them cannot be loaded.
    static void preloadResources();
    // loadResource, for a load at start or on first use: one that cannot be loaded stops the
    // program, naming its map file when that could not be read, else its section.
    static std::int32_t loadResourceOrStop(const qcl::lang::DStringPtr& name);
    // Stops the start when the font just built has no picture to draw its glyphs from.
    static void requireFontPicture(const qcl::lang::DStringPtr& name, std::int32_t index);
    // The frame of an alias's target: frame + offset, or -1 when that is no frame number.
    static int aliasFrame(int frame, int offset);
    // The record in a slot; null outside the slots or for an empty one.
    static ResPtr getRes(std::int32_t index);
    // The picture at path, or null when it cannot be loaded.
    static javax::microedition::lcdui::ImagePtr loadImage(const qcl::lang::DStringPtr& path);
    static std::int32_t getResWidth(std::int32_t index, std::int32_t frame);
    static std::int32_t getResHeight(std::int32_t index, std::int32_t frame);
    // {x, y, anchor bits} of a two-item position list against the point (x, y).
    static qcl::lang::DintArrayPtr resolvePosition(
        std::int32_t x, std::int32_t y, const qcl::lang::DintArrayPtr& position);
    // The symbol's index for a symbol item of a list, -1 for a plain number.
    static std::int32_t symbolCode(std::int32_t value);
    static qcl::lang::DObjectArrayPtr makeFontRecord(std::int32_t index, const qcl::lang::DStringPtr& charset,
        const qcl::lang::DStringPtr& metrics, const qcl::lang::DStringPtr& convTable,
        const qcl::lang::DStringPtr& caseTable, std::int32_t width, std::int32_t height,
        std::int32_t baseline);
    // Drops the slot's images and record; the name stays registered.
    static void releaseRes(std::int32_t index);
    static void emptyHook();
    // Drawing one frame of a resource, placed in the box (x, y, w, h) by the anchor bits.
    static void drawRes(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
        std::int32_t anchor);
    static void drawResAnchored(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y, std::int32_t anchor);
    static void drawResAt(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y);
    // The frame repeated unscaled from (x, y) over the box of w by h, in one draw; nothing outside
    // the clip.
    static void drawResTiled(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    static void drawStripFrame(const javax::microedition::lcdui::GraphicsPtr& g,
        const javax::microedition::lcdui::ImagePtr& image, std::int32_t frame, std::int32_t x, std::int32_t y,
        std::int32_t frameWidth, std::int32_t frameHeight);
    static void blitRegion(const javax::microedition::lcdui::GraphicsPtr& g,
        const javax::microedition::lcdui::ImagePtr& image, std::int32_t x, std::int32_t y,
        std::int32_t sourceX, std::int32_t sourceY, std::int32_t width, std::int32_t height);
    // A map frame at the offset that the map's first animation gives it (two layouts of it).
    static void drawMapFrame(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y);
    static void drawMapFrameAlt(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t unused, std::int32_t frame, std::int32_t x, std::int32_t y);
    static void drawImageAt(const javax::microedition::lcdui::GraphicsPtr& g,
        const javax::microedition::lcdui::ImagePtr& image, std::int32_t unused, std::int32_t x,
        std::int32_t y);
    // Animations: the "anim" list over "ttl", and the sequences of a map file.
    static std::int32_t getAnimFrame(std::int32_t index, std::int64_t time, bool loop);
    static std::int32_t getAnimLength(std::int32_t index);
    static std::int32_t drawAnim(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int64_t time, std::int32_t x, std::int32_t y, bool loop);
    // The last frame drawn, -1 for none, -2 once the animation has run out.
    static std::int32_t drawMapAnimation(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t animation, std::int32_t step, std::int32_t filter, std::int64_t time, std::int32_t x,
        std::int32_t y, bool unused);
    // Bitmap fonts: the current font's metrics, measuring and drawing.
    static std::int32_t selectFont(std::int32_t index);
    static std::int32_t getFontHeight();
    static std::int32_t charWidth(qcl::lang::wchar c);
    static std::int32_t stringWidth(const qcl::lang::DStringPtr& text);
    // Glyph indices (-1 for none), advances and the total width of a text.
    static qcl::lang::DshortArrayPtr layoutGlyphs(const qcl::lang::DStringPtr& text);
    static void drawText(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t w, std::int32_t h, const qcl::lang::DStringPtr& text, std::int32_t anchor);
    static void drawTextAt(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        const qcl::lang::DStringPtr& text, std::int32_t anchor);
    static qcl::lang::DStringPtr applyCaseTable(const qcl::lang::DStringPtr& text);
    static qcl::lang::DStringPtr passText(const qcl::lang::DStringPtr& text);
    // Draws the rising and fading texts of the list; removes those that have run out.
    static void drawFloatingTexts(const javax::microedition::lcdui::GraphicsPtr& g,
        const qcl::util::DVectorPtr& list, std::int64_t now);
    // Framed boxes: background, layout and caption of a resource over a rectangle.
    static void drawBox(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index, std::int32_t x,
        std::int32_t y, std::int32_t w, std::int32_t h, const qcl::lang::DStringPtr& text);
    static void drawNinePatch(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const qcl::lang::DintArrayPtr& frames,
        std::int32_t fill);
    static void fillTiled(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        std::int32_t frame, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    static void drawGradient(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t w, std::int32_t h, std::int32_t from, std::int32_t to, std::int32_t style);
    // Text blocks: lines, markers, word wrap and pages in the current font.
    static qcl::lang::DintArrayPtr drawTextBlock(const javax::microedition::lcdui::GraphicsPtr& g,
        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const qcl::lang::DStringPtr& text,
        std::int32_t blockHeight, std::int32_t anchor);
    static std::int32_t maxLineWidth(const qcl::lang::DStringPtr& text);
    static std::int32_t textBlockHeight(const qcl::lang::DStringPtr& text);
    // Wraps the text to the width and pages it to the height; text becomes the wrapped text
    // without page breaks.
    static qcl::lang::DStringPtr wrapText(
        qcl::lang::DStringPtr& text, std::int32_t width, std::int32_t height, bool fullPage);
    // Steps of the operations above.
    static void buildResource(const qcl::lang::DStringPtr& name, std::int32_t index);
    static void loadImages(
        const ResPtr& res, const qcl::lang::DStringPtr& path, std::int32_t a, std::int32_t b);
    static std::int32_t frameSize(std::int32_t index, std::int32_t frame, bool height);
    static std::int32_t glyphAdvance(std::int32_t glyph);
    static void fillSplash(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t index,
        const ResPtr& res, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    static qcl::lang::DStringPtr wrapWords(const qcl::lang::DStringPtr& text, std::int32_t width);

    // Language packs: loads "/res/" + code + ".lng" into the text table (a missing or damaged
    // pack keeps the texts it does not replace), puts the version into the about text, sets the
    // level to 1 and returns the table.
    static qcl::lang::DStringArrayPtr loadLanguage(const qcl::lang::DStringPtr& code);
    // The start's language: the saved code when the settings list it, else the first listed
    // code, else "en". A code whose pack cannot be read falls back the same way, said on
    // stderr, and stays the language saved; every listed pack is tried for refusedLanguages.
    static qcl::lang::DStringArrayPtr loadStartLanguage();
    // Whether the language lists offer listed language k: its pack was read at the start.
    static bool isOfferedLanguage(std::int32_t k);
    static std::int32_t offeredLanguageCount();
    // The version into the about text, level 1; the table.
    static qcl::lang::DStringArrayPtr finishLanguage();
    static bool isListedLanguage(const qcl::lang::DStringPtr& code);
    // The first code of languageCodes, or "en" when none is listed.
    static qcl::lang::DStringPtr firstListedLanguage();

    // Backgrounds: true for the states that show the play backdrop.
    static bool isPlayScreen(std::int32_t screen);
    // Paints the backdrop of the current screen, with the play backdrop's slide and bounce and
    // the cross-fade from the previous backdrop; sets the field rectangle and the world's size.
    static void paintBackground(const javax::microedition::lcdui::GraphicsPtr& g);
    static std::int32_t playBackdropY();
    static void updateBackgroundFade();
    static void drawBackdrop(
        const javax::microedition::lcdui::GraphicsPtr& g, int index, int menuBackdrop, int alpha);

    // --- Saved record and high scores (save/)
    // Writes the record "PREFS" from the current fields; a failure stores nothing and is
    // swallowed.
    static void savePrefs();
    // Reads the record "PREFS" into the fields. A missing, short or damaged record keeps the
    // current value of whatever it does not hold whole and is rewritten; the score goes back to
    // the level's start score.
    static void loadPrefs();
    // Progress, options and language back to their defaults, the main menu current; the
    // record is not written.
    static void resetProgress();
    // Default high scores from "def_scores", every name "PLAYER", level scores and the run's
    // ball count cleared.
    static void resetScores();
    // Compares the run's score with the points list; true when it enters (scoreRank set).
    static bool checkHighScore();
    // Puts scoreValue and playerName at scoreRank, the rows below moving down one; nothing
    // when scoreRank is -1.
    static void insertScore();
    static void writePrefsFields(const qcl::io::DDataOutputStreamPtr& out);
    // False when a field was missing or not one that savePrefs writes.
    static bool readPrefsRecord(const qcl::lang::DbyteArrayPtr& record);

    // --- Physics (physics/)
    // Integer square root, close to the nearest integer; 0 for n <= 0.
    static std::int64_t isqrt(std::int64_t n);
    // Direction of (x, y) in 16.16 radians, -PI to PI, by a two-term polynomial.
    static std::int64_t atan2(std::int64_t y, std::int64_t x);
    // {sine, cosine} in 16.16 of an angle in binary turns (65536 a turn; the low 16 bits count).
    static qcl::lang::DlongArrayPtr angleToVector(std::int64_t angle);

    // The world: its extent, its two lists and the bodies in it.
    static void setWorld(
        std::int32_t columns, std::int32_t rows, std::int32_t range, std::int32_t scale, std::int32_t frames);
    // The same, as the backdrop painter calls it with the number of ball types (not kept).
    static void setWorld(std::int32_t columns, std::int32_t rows, std::int32_t range, std::int32_t scale,
        std::int32_t typeCount, std::int32_t frames);
    // A particle at rest at the head of the list, with a random sprite angle.
    static ParticlePtr addParticle(
        std::int64_t x, std::int64_t y, std::int32_t type, std::int32_t group, bool fixed);
    static ConstraintPtr addConstraint(const ParticlePtr& a, const ParticlePtr& b, const ParticlePtr& c);
    static ConstraintPtr addConstraint(const ParticlePtr& a, const ParticlePtr& b);
    // Unlinks the constraint (it keeps its own links) and counts it off its particles.
    static void removeConstraint(const ConstraintPtr& constraint);
    // Unlinks the particle and removes every constraint that names it.
    static void removeParticle(const ParticlePtr& particle);
    static void clearWorld();
    static std::int32_t countParticles();
    // Adds the particles of a shape's occupied cells and its link triples; returns the group.
    static std::int32_t buildBody(const qcl::lang::DbyteArrayPtr& cells, std::int32_t cellOffset,
        const qcl::lang::DbyteArrayPtr& links, std::int32_t linkOffset, std::int32_t linkLength,
        std::int32_t originX, std::int32_t originY, std::int32_t columns, std::int32_t rows,
        std::int32_t group, const qcl::lang::DintArrayPtr& types, std::int32_t mirror, bool fixed);
    // {mean x, mean y} of the group, from the start positions with useStart.
    static qcl::lang::DlongArrayPtr groupCentroid(std::int32_t group, bool useStart);
    // A particle outside the world holding the motion of the group's newest particle.
    static ParticlePtr groupVelocity(std::int32_t group);
    static void moveGroup(std::int32_t group, std::int64_t dx, std::int64_t dy);
    // Puts the group at (x, y) plus its start layout and marks it driven.
    static void placeGroup(std::int64_t x, std::int64_t y, std::int32_t group);
    // Lays the group out at rest, its start layout turned by the angle (binary turns).
    static void rotateGroupTo(std::int64_t angle, std::int32_t group);
    // {screenX, screenY, type} of the group's particles, or of every timed particle with popping.
    static qcl::util::DVectorPtr collectParticleMarks(std::int32_t group, bool popping);

    // Integration, relaxation and steering.
    static void integrateParticles();
    static void relaxConstraints();
    static std::int32_t pushGroup(std::int32_t group, std::int32_t jx, std::int32_t jy);
    static void pushGroupToPointer(std::int32_t group);
    static std::int32_t rotateGroupStep(std::int32_t group, std::int32_t trigger);
    static void pullToPointer(std::int32_t group, std::int32_t pointerX, std::int32_t pointerY,
        std::int32_t originX, std::int32_t originY);

    // Collisions, field bounds and impacts.
    static void collideBalls();
    static void constrainToField(std::int32_t fallingGroup);
    static void collisionEffects(const ParticlePtr& p, const ParticlePtr& q, std::int64_t midX,
        std::int64_t midY, const qcl::util::DVectorPtr& anims, std::int64_t now);

    // Same-type matching and pop timers.
    static void linkSameColour();
    // {timers started, timers set}.
    static qcl::lang::DintArrayPtr armPopTimers(std::int64_t now, std::int32_t delay);
    // Removes the balls whose timers ran out; one pop entry (screen position in 16.16) each.
    static qcl::util::DVectorPtr popDueParticles(std::int64_t now);

    // The fixed steps of 1/120 s and one step of the world.
    static void updatePhysics(std::int64_t now);
    static void physicsStep(std::int32_t fallingGroup);

    // Screen positions and sprite frames.
    static void projectParticle(std::int32_t originX, std::int32_t originY, const ParticlePtr& p);
    static void projectParticles(std::int32_t originX, std::int32_t originY);
    static void updateSpriteAngles();

    // --- Game data, levels, pieces, goals and runs (level/)
    // Hint states from this on show key caps (frame state - KEY_HINT_BASE of "keys"); below it
    // they are frames of "hand".
    static constexpr std::int32_t KEY_HINT_BASE = 16;
    // The frame a hint's state picks in the mode being played: a key cap in the keys mode, the hand
    // in the pointer mode; -1 for a state of the other mode's kind or off.
    static std::int32_t hintFrame(std::int32_t state);
    // Draws the level's animated hints.
    static void paintHandHints(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t originX,
        std::int32_t originY, const qcl::util::DVectorPtr& animators);

    // The play update, goals and runs.

    // --- States, keys, pointer, commands, sound, floating texts (shell/)
    // Plays an effect slot when sound is on and not muted.
    static void playSoundEffect(std::int32_t effect, std::int32_t loops);
    // Loads the music track into its slot and starts it looping.
    static void playMusic();
    static void stopMusic();
    // Tick step: the two volume sliders of the current tree, given to the slots on a change.
    static void applyVolumes();
    // Tick step: a pending music start, once a menu or window has lasted MUSIC_DELAY.
    static void startPendingMusic();
    // The state machine's step, acting on the previous tick's actions.
    static void updateState();
    // The held keys and pointer releases become this tick's actions.
    static void processKeys();
    // The window states: 3, 6, 7, 8, 9, 10, 11 and 12.
    static bool isPopupState(std::int32_t screen);
    // Appends {[start, duration], payload} to the list.
    static void addTimedEntry(const qcl::util::DVectorPtr& list, std::int64_t start, std::int64_t duration,
        const qcl::lang::DObjectPtr& payload);
    // A floating text: the payload is {int[5] {kind, x, y, anchor, rise}, text}.
    static void addFloatingText(std::int32_t kind, const qcl::util::DVectorPtr& list, std::int64_t start,
        std::int64_t duration, std::int32_t x, std::int32_t y, const qcl::lang::DStringPtr& text,
        std::int32_t anchor, std::int32_t rise);
    static bool floatingTextsEmpty();

    // The state machine: one step a tick, before the keys are read.
    // The window states, and 11, which no state takes.
    static void applyDisplayMode();
    static void enterPause();
    static void updateSplash();
    static void startSplash();
    static void updateLoading();
    static void updatePlayState();
    static void updatePaused();
    static void updateWindow();
    static bool turnPage();
    static void updateSlideOut();
    static void updateSlideIn();
    static void updateGameOver();
    static void updateGameEnd();
    static void finishStep(std::int32_t entered);
    static void holdBackStateChange(std::int32_t entered);
    static void trackTimeOutsidePlay();
    // A confirm this tick: fire or select, when the actions are due.
    static bool confirmed();

    // Keys.
    void keyPressed(std::int32_t keyCode) override;
    void keyReleased(std::int32_t keyCode) override;
    virtual void commandAction(
        const javax::microedition::lcdui::CommandPtr& command, const qcl::lang::DObjectPtr& displayable);
    // The game-action bit of a key code, 0 for none (a failing lookup counts as none).
    static std::int32_t gameActionBit(std::int32_t keyCode);
    // The bit of the keypad characters '2', '8', '4', '6', '5', '*' and '#', 0 for others.
    static std::int32_t keypadBit(std::int32_t keyCode);
    // The held keys; the soft-key bits are cleared as they are read.
    static std::int32_t readKeys();
    static void clearKeys();
    static void updateKeyRepeat(std::int32_t all);
    static void updateActions(std::int32_t all);
    static void recordKeyHistory(std::int32_t all);
    static void updateArmedPress(std::int32_t keys, std::int32_t deciding);
    // The five directions of the hidden level unlock, written into keyPattern.
    static void fillKeyPattern();
    // Whether the newest entries of the ring of 16 equal the pattern, the newest last.
    static bool matchKeySequence(
        const qcl::lang::DintArrayPtr& history, std::int32_t count, const qcl::lang::DintArrayPtr& pattern);

    // Pointer.
    void pointerPressed(std::int32_t x, std::int32_t y) override;
    void pointerDragged(std::int32_t x, std::int32_t y) override;
    void pointerReleased(std::int32_t x, std::int32_t y) override;
    // The target code under the point; sets hoverItem (and the menu's hovered row).
    static std::int32_t hitTest(std::int32_t x, std::int32_t y);
    // Whether the point lies in HUD indicator n; false for a slot without a rectangle.
    static bool hitIndicator(std::int32_t n, std::int32_t x, std::int32_t y);
    static void firePointerTarget(std::int32_t target);
    static void fireMenuItem();
    static void fireKeyboardKey();

    // The menu step and its commands.
    static void updateMenu();
    static void navigateMenu();
    static void runMenuCommand(std::int32_t id);
    static void showText(std::int32_t caption, const qcl::lang::DStringPtr& body, std::int32_t screen);
    static void chooseLevel(std::int32_t n);
    static void chooseLanguage(std::int32_t k);
    static void chooseGameMode(std::int32_t k);
    static void runOtherItem(std::int32_t id);
    // The options word from the menu's toggles; saved when it changed or a slider moved.
    static void collectOptions(std::int32_t id);
    // The host draws the game's pointer image while the pointer option is on.
    static void applyPointerOption();
    static void setUpMenuSlide(const MenuPtr& shownBefore);
    // The node of the current tree that is on screen.
    static MenuPtr shownMenu();
    // Language text n; null outside the table.
    static qcl::lang::DStringPtr text(std::int32_t n);

    // Name entry: the step, typing by key code and by keyboard key.
    static void updateNameEntry();
    static void typeNameKey(std::int32_t keyCode);
    static void typeKeyboardKey(std::int32_t key);
    // Applies one character to the name: "<" deletes, "^" changes the layout, others append.
    static void applyNameCharacter(qcl::lang::wchar c);
    static void confirmNameEntry();
    static void leaveNameEntry();

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)
    // Layout: the view centred in the screen, the inner frame, the grid box and the play field.
    static void computeLayout(std::int32_t width, std::int32_t height);
    // {x, y} of the screen slide after elapsed of duration ms.
    static qcl::lang::DintArrayPtr slideOffset(std::int64_t elapsed, std::int64_t duration);
    // Whether (px, py) lies in the box at (x, y) of w x h, its edges included.
    static bool pointInBox(
        std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    // The play field: every ball, item and level object of the world, then the impact animations.
    static void paintField(const javax::microedition::lcdui::GraphicsPtr& g);
    // Returns the number of particles in the world list.
    static std::int32_t paintParticles(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t originX,
        std::int32_t originY, std::int64_t now, std::int32_t dropCount);

    // Throws debris pieces out of a popped ball or an impact spark (group 1).
    static void spawnDebris(const ParticlePtr& p);
    // One Verlet step of every debris piece.
    static void updateDebris();
    // Debris and the bomb and dynamite explosions of the balls just popped; the play update
    // calls it once per update, so every pop entry spawns its effects once.
    static void spawnPopEffects(const qcl::util::DVectorPtr& pops);
    // Starts the life of new debris and drops the debris whose life has passed, painted or not;
    // the play update calls it with the frame time.
    static void expireDebris(std::int64_t time);
    // Paints the debris at time now; the rectangle, rate and spawn list change nothing.
    static void paintDebris(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t width, std::int32_t height, std::int32_t rate, std::int64_t now,
        const qcl::util::DVectorPtr& spawnFrom, const qcl::util::DVectorPtr& debrisList);
    // Ages, drops and (with the special effects on) paints the impact animations; returns 0.
    static std::int32_t paintPopAnimations(const javax::microedition::lcdui::GraphicsPtr& g,
        std::int32_t originX, std::int32_t originY, const qcl::util::DVectorPtr& list, std::int64_t now);
    // Paints the bomb and dynamite explosions and drops those that have ended.
    static void drawRemovalEffects(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t fieldX,
        std::int32_t fieldY, std::int32_t fieldWidth, std::int32_t fieldHeight, bool full,
        std::int32_t cellSize, std::int64_t now, const qcl::util::DVectorPtr& effects,
        const qcl::util::DVectorPtr& popped);

    // HUD: score with its bar, level, next-shape preview.
    static void drawHud(const javax::microedition::lcdui::GraphicsPtr& g, bool full);
    static void drawIndicator(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t slot,
        std::int32_t value, const qcl::lang::DStringPtr& label, std::int32_t kind, bool force,
        std::int32_t buttonResource, std::int32_t buttonFrame, std::int32_t digits);
    static void drawPreview(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t width, std::int32_t height, bool force);
    static void drawShape(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t shape,
        std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool force);

    // The whole play screen in layers: background, field, hints, "panel", HUD.
    static void drawPanel(const javax::microedition::lcdui::GraphicsPtr& g, bool full);
    // Clips to the view, as the play screen's layers leave it.
    static void clipToView(const javax::microedition::lcdui::GraphicsPtr& g);
    // The six boxes around the grid box; the bars are shortened and the sides widened by inset.
    static void drawSkinFrame(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t inset);
    static void drawFrameBars(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t inset);

    // The menus of the game from the current language's texts.
    static void createMenus();
    // The caption of a shown menu: its label, but the level list, which both game modes share,
    // carries the label of the mode it was opened for.
    static qcl::lang::DStringPtr menuCaption(const MenuPtr& shown);
    // Start and end offset of the next screen slide.
    static void setSlideTargetA(std::int32_t x, std::int32_t y);
    static void setSlideTargetB(std::int32_t x, std::int32_t y);

    // Places a popup in the screen rectangle by the margins; -1 sizes fill the rectangle.
    static void layoutPopup(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
        std::int32_t contentHeight, std::int32_t contentWidth, const qcl::lang::DintArrayPtr& margins);
    // The menu window: a layout pass sizes the box to the shown submenu, a drawing pass draws it
    // at offset (x, y).
    static void drawMenuWindow(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x,
        std::int32_t y, bool flagA, bool flagB, bool draw, bool layoutPass);
    // Enables or hides the resume, language and level items by the progress of the game.
    static void updateMenuCommands();

    // The message dialog: a layout pass paginates and sizes, a drawing pass draws at (x, y).
    static void drawMessageDialog(
        const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y, bool layoutPass);
    static qcl::lang::DStringPtr getListCaption(std::int32_t page, std::int32_t goalType);
    static qcl::util::DVectorPtr paginateMessage(const qcl::lang::DStringPtr& text);
    static void layoutMessageBox(
        const javax::microedition::lcdui::GraphicsPtr& g, const qcl::lang::DStringPtr& pageText);
    // Draws (with draw) the OK button, the page arrows and the colour row; returns the id of the
    // button at rest under (px, py): ID_OK, PAGE_PREVIOUS, PAGE_NEXT or -1.
    static std::int32_t drawDialogButtonRow(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x,
        std::int32_t y, std::int32_t pages, bool draw, std::int32_t px, std::int32_t py);
    // The on-screen keyboard at offset (x, y); returns the key under (px, py), ID_OK or -1.
    static std::int32_t drawKeyboard(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x,
        std::int32_t y, bool drawTitle, bool drawName, bool drawKeys, std::int32_t px, std::int32_t py);
    // Where an on-screen key or the OK button lies at rest, its edges included.
    struct KeyboardBox {
        std::int32_t x, y, width, height;
    };
    // Index ID_OK is the OK button, 1 to LAST_KEYBOARD_KEY the keys.
    static constexpr std::int32_t KEYBOARD_BOXES = LAST_KEYBOARD_KEY + 1;
    // The boxes of drawKeyboard for the current layout and the font selected; sets keyboardText
    // to the layout's row.
    static void layoutKeyboard(KeyboardBox* boxes);
    // The element whose box holds (px, py): the OK button before any key, of two keys that share
    // an edge the later one; -1 for none.
    static std::int32_t keyboardElementAt(const KeyboardBox* boxes, std::int32_t px, std::int32_t py);

    // One whole frame of the current state.
    static void render(const javax::microedition::lcdui::GraphicsPtr& g);
    // The first paint sets the layout and the drawing surfaces up; every paint renders.
    void paint(const javax::microedition::lcdui::GraphicsPtr& g) override;
    // Steps of render: the screen slide, the level-transition clock, the transition states.
    static void stepSlide();
    static void stepTransitionClock();
    static void drawTransition(const javax::microedition::lcdui::GraphicsPtr& g);
};
using GameCanvasPtr = qcl::lang::DPtr<GameCanvas, javax::microedition::lcdui::CanvasPtr>;

#endif
