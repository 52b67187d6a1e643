/*
 * Defines the static state that the canvas's methods share. The scalars come from one table that
 * is expanded twice, once into definitions and once into the assignments of restoreInitialState,
 * so the load-time value and the restored value of a field cannot drift apart. The object fields
 * follow as plain definitions and are outside the table: restoring the scalars neither clears nor
 * rebuilds them. The constructor then works on top of this state, replacing some of the values
 * with settings and filling some of the object fields.
 */
#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;
using namespace qcl::util;

// Every shared scalar of the game with its value at program load, by concern. The build pass
// of the static initializer assigns them again (restoreInitialState), so a process that builds
// the statics more than once starts each time from the same state.
#define GAME_SCALARS(FIELD)                                                                                  \
    /* Start-up, states and options */                                                                       \
    FIELD(std::int32_t, runOnStart, 0)                                                                       \
    FIELD(std::int32_t, options, DEFAULT_OPTIONS)                                                            \
    FIELD(std::int32_t, defaultOptions, DEFAULT_OPTIONS)                                                     \
    FIELD(std::int32_t, features, DEFAULT_FEATURES)                                                          \
    FIELD(std::int32_t, defaultFeatures, DEFAULT_FEATURES)                                                   \
    /* Resources, fonts, backgrounds */                                                                      \
    FIELD(std::int32_t, resourceCount, 0)                                                                    \
    FIELD(std::int32_t, currentFont, 0)                                                                      \
    FIELD(std::int32_t, fontWidth, 0)                                                                        \
    FIELD(std::int32_t, fontHeight, 0)                                                                       \
    FIELD(std::int32_t, fontBaseline, 0)                                                                     \
    FIELD(std::int32_t, fontGlyphCount, 0)                                                                   \
    FIELD(std::int32_t, fontOffset, 0)                                                                       \
    FIELD(std::int32_t, font4Index, -1)                                                                      \
    FIELD(std::int32_t, backgroundIndex, -1)                                                                 \
    FIELD(std::int32_t, previousBackgroundIndex, -1)                                                         \
    FIELD(std::int64_t, backgroundFadeEnd, 0)                                                                \
    FIELD(std::int32_t, backgroundY, 0)                                                                      \
    FIELD(std::int32_t, bumpEndTime, 0)                                                                      \
    FIELD(std::int32_t, bumpStrength, 0)                                                                     \
    /* Saved record and high scores */                                                                       \
    FIELD(std::int32_t, prefsMarker, -1)                                                                     \
    FIELD(std::int32_t, level, -1)                                                                           \
    FIELD(std::int32_t, highestLevel, 0)                                                                     \
    FIELD(std::int32_t, highestLevelFirst, 0)                                                                \
    FIELD(std::int32_t, highestLevelSecond, 0)                                                               \
    FIELD(std::int32_t, continueAvailable, 0)                                                                \
    FIELD(std::int32_t, savedUnused, 0)                                                                      \
    FIELD(std::int32_t, score, 0)                                                                            \
    FIELD(std::int32_t, scoreList, 0)                                                                        \
    FIELD(std::int32_t, scoreValue, 0)                                                                       \
    FIELD(std::int32_t, scoreRank, 0)                                                                        \
    FIELD(std::int32_t, goalType, 0)                                                                         \
    FIELD(std::int32_t, levelStartScore, 0)                                                                  \
    FIELD(std::int32_t, levelStartResult, 0)                                                                 \
    FIELD(std::int64_t, levelStartTime, 0)                                                                   \
    FIELD(bool, unlockFlagA, false)                                                                          \
    FIELD(bool, unlockFlagB, false)                                                                          \
    FIELD(bool, prefsUnreadable, false)                                                                      \
    /* Physics */                                                                                            \
    FIELD(std::int64_t, pileTop, 0)                                                                          \
    FIELD(std::int64_t, lastImpactSoundTime, 0)                                                              \
    FIELD(std::int32_t, rotationFrames, 0)                                                                   \
    FIELD(std::int32_t, worldScale, 0)                                                                       \
    FIELD(std::int32_t, particleCount, 0)                                                                    \
    FIELD(std::int32_t, nextParticleId, 0)                                                                   \
    FIELD(std::int64_t, worldMaxX, 0)                                                                        \
    FIELD(std::int64_t, worldMaxY, 0)                                                                        \
    FIELD(std::int32_t, linkRange, 1)                                                                        \
    FIELD(bool, pieceEntered, false)                                                                         \
    FIELD(float, physicsClock, 0.0f)                                                                         \
    FIELD(float, physicsAccumulator, 0.0f)                                                                   \
    FIELD(bool, dragSnapped, false)                                                                          \
    FIELD(std::int64_t, lastImpactTime, 0)                                                                   \
    /* Levels, pieces, goals and runs */                                                                     \
    FIELD(std::int32_t, selectedLevel, 1)                                                                    \
    FIELD(std::int32_t, bonusMode, -1)                                                                       \
    FIELD(std::int32_t, gameMode, -1)                                                                        \
    FIELD(bool, secondMode, false)                                                                           \
    FIELD(std::int32_t, goalScore, 50)                                                                       \
    FIELD(std::int32_t, targetScore, 0)                                                                      \
    FIELD(std::int32_t, ballsRemoved, 0)                                                                     \
    FIELD(std::int32_t, nextShape, -1)                                                                       \
    FIELD(std::int32_t, currentGroup, 0)                                                                     \
    FIELD(std::int32_t, dropCount, 0)                                                                        \
    FIELD(std::int32_t, pendingPops, 0)                                                                      \
    FIELD(std::int32_t, dataPos, 0)                                                                          \
    FIELD(std::int32_t, paletteSize, 8)                                                                      \
    FIELD(std::int32_t, popDuration, 1000)                                                                   \
    FIELD(bool, spawning, true)                                                                              \
    FIELD(bool, showSelectedLevel, true)                                                                     \
    FIELD(bool, levelComplete, false)                                                                        \
    FIELD(std::int64_t, playClockStarted, 0)                                                                 \
    FIELD(std::int32_t, levelCols, 8)                                                                        \
    FIELD(std::int32_t, chainTarget, 0)                                                                      \
    FIELD(std::int32_t, chainsRequired, 0)                                                                   \
    FIELD(std::int32_t, timeLimit, -1)                                                                       \
    FIELD(std::int32_t, dropInterval, DEFAULT_DROP_INTERVAL)                                                 \
    FIELD(std::int32_t, bombCount, 0)                                                                        \
    FIELD(std::int32_t, dynamiteCount, 0)                                                                    \
    FIELD(bool, firstPieceDue, false)                                                                        \
    FIELD(std::int64_t, lastDropTime, -1)                                                                    \
    FIELD(std::int64_t, restStart, 0)                                                                        \
    FIELD(std::int32_t, extraBallCounter, 7324)                                                              \
    FIELD(std::int32_t, chainCount, 0)                                                                       \
    FIELD(std::int64_t, lastRemovalTime, 0)                                                                  \
    FIELD(std::int32_t, chainTotal, 0)                                                                       \
    FIELD(std::int32_t, chainGoalCount, 0)                                                                   \
    FIELD(std::int32_t, removalSoundCounter, 0)                                                              \
    FIELD(std::int64_t, shakeEndTime, 0)                                                                     \
    /* States, keys, pointer, commands, sound */                                                             \
    FIELD(std::int32_t, state, STATE_SPLASH)                                                                 \
    FIELD(std::int32_t, previousState, -1)                                                                   \
    FIELD(std::int32_t, returnState, STATE_MENU)                                                             \
    FIELD(bool, loaded, false)                                                                               \
    FIELD(std::int32_t, splashIndex, 0)                                                                      \
    FIELD(std::int32_t, splashCount, 0)                                                                      \
    FIELD(bool, paused, false)                                                                               \
    FIELD(bool, levelFrozen, false)                                                                          \
    FIELD(bool, runInProgress, false)                                                                        \
    FIELD(std::int32_t, pageCount, 0)                                                                        \
    FIELD(std::int32_t, pageIndex, 0)                                                                        \
    FIELD(std::int64_t, now, 0)                                                                              \
    FIELD(std::int64_t, gameTime, 0)                                                                         \
    FIELD(std::int32_t, framesPerSecond, 50)                                                                 \
    FIELD(std::int32_t, keyState, 0)                                                                         \
    FIELD(std::int32_t, keysPressed, 0)                                                                      \
    FIELD(std::int32_t, pointerKeys, 0)                                                                      \
    FIELD(std::int32_t, pointerDown, 0)                                                                      \
    FIELD(std::int32_t, pointerX, 0)                                                                         \
    FIELD(std::int32_t, pointerY, 0)                                                                         \
    FIELD(std::int32_t, dragAnchorX, 0)                                                                      \
    FIELD(std::int32_t, dragAnchorY, 0)                                                                      \
    FIELD(std::int32_t, actionSelect, 0)                                                                     \
    FIELD(std::int32_t, actionBack, 0)                                                                       \
    FIELD(std::int32_t, keyFire, 0)                                                                          \
    FIELD(std::int32_t, joyX, 0)                                                                             \
    FIELD(std::int32_t, joyY, 0)                                                                             \
    FIELD(std::int32_t, keyCount, 0)                                                                         \
    FIELD(std::int32_t, draggedParticle, -1)                                                                 \
    FIELD(bool, dragging, false)                                                                             \
    FIELD(bool, levelsUnlocked, false)                                                                       \
    FIELD(bool, swapSoftkeys, false)                                                                         \
    FIELD(bool, useCommands, false)                                                                          \
    FIELD(std::int32_t, leftSoftkeyIndicator, 8)                                                             \
    FIELD(std::int32_t, rightSoftkeyIndicator, 9)                                                            \
    FIELD(bool, hasSound, true)                                                                              \
    FIELD(bool, muted, false)                                                                                \
    FIELD(bool, musicPending, false)                                                                         \
    FIELD(std::int32_t, sfxVolume, 128)                                                                      \
    FIELD(std::int32_t, musicVolume, 128)                                                                    \
    FIELD(std::int32_t, appliedMusicVolume, -1)                                                              \
    FIELD(std::int32_t, appliedSfxVolume, -1)                                                                \
    FIELD(std::int64_t, musicPendingSince, 0)                                                                \
    FIELD(std::int32_t, musicTrack, 0)                                                                       \
    FIELD(std::int32_t, loadedMusicTrack, -1)                                                                \
    FIELD(bool, pauseRequested, false)                                                                       \
    FIELD(std::int32_t, frameCount, 0)                                                                       \
    FIELD(std::int64_t, fpsSecondStart, 0)                                                                   \
    FIELD(std::int32_t, pendingState, -1)                                                                    \
    FIELD(std::int32_t, previousKeys, 0)                                                                     \
    FIELD(std::int32_t, actionStar, 0)                                                                       \
    FIELD(std::int32_t, actionPound, 0)                                                                      \
    FIELD(bool, actionsDue, false)                                                                           \
    FIELD(std::int64_t, repeatDelay, 0)                                                                      \
    FIELD(std::int64_t, repeatTime, 0)                                                                       \
    FIELD(bool, keyRepeats, true)                                                                            \
    FIELD(bool, keyPressArmed, false)                                                                        \
    FIELD(std::int32_t, armedAction, ARMED_NONE)                                                             \
    FIELD(std::int32_t, pointerTarget, -1)                                                                   \
    FIELD(std::int32_t, pressTarget, -1)                                                                     \
    FIELD(std::int32_t, hoverItem, -1)                                                                       \
    FIELD(std::int32_t, pressedItem, -1)                                                                     \
    FIELD(bool, pointerOverPressed, false)                                                                   \
    FIELD(bool, leftSoftkeyDown, false)                                                                      \
    FIELD(bool, rightSoftkeyDown, false)                                                                     \
    FIELD(std::int32_t, leftSoftkeyText, -1)                                                                 \
    FIELD(std::int32_t, rightSoftkeyText, -1)                                                                \
    FIELD(std::int64_t, splashEnd, -1)                                                                       \
    FIELD(bool, goalSoundPlayed, false)                                                                      \
    FIELD(bool, fieldQuiet, true)                                                                            \
    FIELD(std::int64_t, goalReachedTime, -1)                                                                 \
    FIELD(std::int64_t, playClockBase, -1)                                                                   \
    FIELD(std::int64_t, timeOutsidePlay, 0)                                                                  \
    FIELD(std::int64_t, leftPlayAt, 0)                                                                       \
    FIELD(bool, wasOutsidePlay, true)                                                                        \
    FIELD(std::int32_t, keyboardCursor, 0)                                                                   \
    FIELD(std::int32_t, keyboardLayout, 0)                                                                   \
    /* Layout, painting, HUD, menus, dialogs */                                                              \
    FIELD(std::int32_t, canvasWidth, 0)                                                                      \
    FIELD(std::int32_t, canvasHeight, 0)                                                                     \
    FIELD(std::int32_t, screenWidth, 0)                                                                      \
    FIELD(std::int32_t, screenHeight, 0)                                                                     \
    FIELD(std::int32_t, viewX, 0)                                                                            \
    FIELD(std::int32_t, viewY, 0)                                                                            \
    FIELD(std::int32_t, viewWidth, 0)                                                                        \
    FIELD(std::int32_t, viewHeight, 0)                                                                       \
    FIELD(std::int32_t, baseHeight, 0)                                                                       \
    FIELD(std::int32_t, cellSize, 0)                                                                         \
    FIELD(std::int32_t, gridCols, 6)                                                                         \
    FIELD(std::int32_t, fieldCols, 8)                                                                        \
    FIELD(std::int32_t, fieldRows, 6)                                                                        \
    FIELD(std::int32_t, startFieldCols, -1)                                                                  \
    FIELD(std::int32_t, fieldX, 0)                                                                           \
    FIELD(std::int32_t, fieldY, 0)                                                                           \
    FIELD(std::int32_t, fieldWidth, 0)                                                                       \
    FIELD(std::int32_t, fieldHeight, 0)                                                                      \
    FIELD(std::int32_t, shakeX, 0)                                                                           \
    FIELD(std::int32_t, shakeY, 0)                                                                           \
    FIELD(bool, compactLayout, false)                                                                        \
    FIELD(bool, compactText, false)                                                                          \
    FIELD(std::int32_t, buttonWidth, 0)                                                                      \
    FIELD(std::int32_t, dialogButtonWidth, 0)                                                                \
    FIELD(std::int32_t, dialogButtonHeight, 0)                                                               \
    FIELD(std::int32_t, buttonTint, 0xFFFFDD)                                                                \
    FIELD(bool, fpsVisible, false)                                                                           \
    FIELD(bool, showFocus, false)                                                                            \
    FIELD(std::int32_t, blockRotationFrames, 4)                                                              \
    FIELD(bool, screenSettled, false)                                                                        \
    FIELD(bool, redrawBackground, true)                                                                      \
    FIELD(bool, slidesEnabled, true)                                                                         \
    FIELD(std::int64_t, slideTime, 300)                                                                      \
    FIELD(std::int32_t, slideX, 1000)                                                                        \
    FIELD(std::int32_t, slideY, 1000)                                                                        \
    FIELD(std::int64_t, transitionTime, TRANSITION_TIME)                                                     \
    FIELD(std::int64_t, transitionElapsed, 0)                                                                \
    FIELD(std::int32_t, baseWidth, 0)                                                                        \
    FIELD(std::int32_t, gridRows, 8)                                                                         \
    FIELD(std::int32_t, innerX, 0)                                                                           \
    FIELD(std::int32_t, innerY, 0)                                                                           \
    FIELD(std::int32_t, innerWidth, 0)                                                                       \
    FIELD(std::int32_t, innerHeight, 0)                                                                      \
    FIELD(std::int32_t, gridX, 0)                                                                            \
    FIELD(std::int32_t, gridY, 0)                                                                            \
    FIELD(std::int32_t, gridWidth, 0)                                                                        \
    FIELD(std::int32_t, gridHeight, 0)                                                                       \
    FIELD(std::int32_t, slideStartX, 0)                                                                      \
    FIELD(std::int32_t, slideStartY, 0)                                                                      \
    FIELD(std::int32_t, slideEndX, 0)                                                                        \
    FIELD(std::int32_t, slideEndY, 0)                                                                        \
    FIELD(std::int32_t, previewDropCount, -1)                                                                \
    FIELD(bool, slideRunning, false)                                                                         \
    FIELD(bool, slideOutPending, false)                                                                      \
    FIELD(bool, slideOutDone, false)                                                                         \
    FIELD(bool, slideBackward, false)                                                                        \
    FIELD(std::int64_t, transitionStart, -1)                                                                 \
    FIELD(bool, transitionDone, false)                                                                       \
    FIELD(std::int32_t, targetPage, 0)                                                                       \
    FIELD(std::int32_t, previousPage, 0)                                                                     \
    FIELD(std::int32_t, popupX, -1)                                                                          \
    FIELD(std::int32_t, popupY, 0)                                                                           \
    FIELD(std::int32_t, popupWidth, 0)                                                                       \
    FIELD(std::int32_t, popupHeight, 0)                                                                      \
    FIELD(std::int32_t, popupTextX, 0)                                                                       \
    FIELD(std::int32_t, popupTextY, 0)                                                                       \
    FIELD(std::int32_t, popupTextWidth, 0)                                                                   \
    FIELD(std::int32_t, popupTextHeight, 0)                                                                  \
    FIELD(std::int32_t, slideFromIndex, 0)                                                                   \
    FIELD(std::int32_t, slideToIndex, 0)                                                                     \
    FIELD(std::int32_t, messageContentWidth, -1)                                                             \
    FIELD(std::int32_t, messageContentHeight, 0)                                                             \
    FIELD(std::int32_t, colourMarkerX, -1)                                                                   \
    FIELD(std::int32_t, colourMarkerY, 0)                                                                    \
    FIELD(bool, slideArrived, false)                                                                         \
    FIELD(std::int64_t, slideStartTime, 0)

// Turns a table row into a definition: FIELD(std::int32_t, goalScore, 50) becomes std::int32_t
// GameCanvas::goalScore = 50; with the semicolon supplied here, which is why the rows have none. A
// new scalar needs a row in the table and a matching static declaration in the class. Each row but
// the last must end in a backslash, and notes between rows must be block comments, because a line
// comment would swallow the rows joined on after it.
#define DEFINE_SCALAR(type, name, value) type GameCanvas::name = value;
// The whole table expands on this one line, so a compiler error in a row may be reported here. A
// type or value with a comma outside parentheses would be split into extra macro arguments and
// would not compile. Where a row starts at -1 rather than 0, the two are distinct states for the
// code that reads it: appliedMusicVolume and appliedSfxVolume, for example, start at -1 and so
// differ from the volumes, which start at 128.
GAME_SCALARS(DEFINE_SCALAR)
#undef DEFINE_SCALAR

void GameCanvas::restoreInitialState()
{
// The type is accepted but left out of the result, so the goalScore row becomes goalScore = 50;
// here. Writing the type as well would declare a local variable that hides the static field, and
// the field would keep its old value.
#define RESTORE_SCALAR(type, name, value) name = value;
    // The values are literals and named constants, not other fields, so the order of the rows does
    // not affect the result. This puts the softkey indicators back to 8 and 9, undoing a swap made
    // by the constructor. Some values last only until the canvas is built: muted is false here but
    // true once the constructor has run, and canvasWidth stays 0 until the settings are read. Run
    // it before a canvas is made, not during play, since it sends state back to STATE_SPLASH while
    // the object fields keep what they hold.
    GAME_SCALARS(RESTORE_SCALAR)
#undef RESTORE_SCALAR
}

#undef GAME_SCALARS

// Object fields: null at load; the static initializer builds those that start as objects.
GameCanvasPtr GameCanvas::instance;
// Set by the last statement of the constructor, so a non-null value means that construction ran to
// its end. It is a different field from GameMIDlet::canvas, which receives the same object once
// the new expression has returned. Both are counted references, so the canvas lives on until both
// are cleared.
CanvasPtr GameCanvas::canvas;
// The application object, held from the second statement of the constructor onward. GameMIDlet
// keeps the canvas in a static field and this field keeps the application, so each stays alive
// until its field is cleared. When construction fails, GameMIDlet's constructor resets this field,
// but only if it still names the failed object.
GameMIDletPtr GameCanvas::midlet;
// Comes from getClass, which returns classRecord, so the class record has to exist before a canvas
// is constructed. readSettingsFile uses it to open the settings resource.
DClassPtr GameCanvas::ownClass;
// Typed as GameCanvasPtr where canvas is a CanvasPtr, so the game's own members can be reached
// through it without a cast. While it is set, it counts as one more reference to the canvas.
GameCanvasPtr GameCanvas::runner;

DHashtablePtr GameCanvas::settings;
DRandomPtr GameCanvas::rand;

// resourceCount is kept apart from this table and the array below. Both the constructor and
// restoreInitialState set it to 0 without releasing either object, so a non-null pointer here does
// not show that the count is above 0.
DHashtablePtr GameCanvas::resourceIndex;
ResArrayPtr GameCanvas::resources;
// The font measures, such as fontWidth, fontHeight and fontGlyphCount, are scalars in the table
// above. Restoring them to 0 leaves these font objects in place, so the two halves can be out of
// step until a font is set up again.
DStringPtr GameCanvas::fontCharset;
DStringPtr GameCanvas::fontMetrics;
DStringPtr GameCanvas::fontConvTable;
DStringPtr GameCanvas::fontCaseTable;
ImagePtr GameCanvas::fontImage;
DbyteArrayPtr GameCanvas::fontMap;
DStringPtr GameCanvas::language;
// Language codes separated by commas. readLanguageList replaces the text when the "setLanguage"
// setting exists and otherwise splits the text already here, so a default must be in place before
// the canvas is constructed. Empty pieces are dropped from the codes but stay in this text:
// "en,,de" gives the two codes en and de.
DStringPtr GameCanvas::languageList;
// readLanguageList appends to this vector without creating or clearing it, so it has to exist, and
// be empty, before the constructor runs if it is to match the setting. Afterwards it holds at
// least one code, because a list without codes falls back to firstListedLanguage.
DVectorPtr GameCanvas::languageCodes;
// Runs parallel to languageCodes: entry i is the setting whose key is code i. Anything that adds,
// removes or reorders entries in one vector has to do the same in the other. The looked-up text is
// added without a null check.
DVectorPtr GameCanvas::languageNames;
DVectorPtr GameCanvas::refusedLanguages;
LangPtr GameCanvas::lang;
// The text table of the starting language, assigned from loadStartLanguage and indexed by
// constants such as Lang::TXT_KEYBOARD. The constructor fills it after the language list and the
// preferences have been read, so the steps before that cannot take their texts from it.
DStringArrayPtr GameCanvas::texts;

// The constructor replaces null with an empty text but keeps a name that is already set. Because
// the field is static and outside the scalar table, a name can carry over from one canvas to the
// next.
DStringPtr GameCanvas::playerName;
// The constructor calls resetScores before loadPrefs. In the opposite order, the reset would run
// after the saved record had been loaded.
DintArrayPtr GameCanvas::levelScores;
DintArrayPtr GameCanvas::scores;
DStringArrayPtr GameCanvas::scoreNames;

// One pointer, not an array, so it reaches a single particle directly and others have to be
// reached through that object. particleCount is a separate scalar and goes back to 0 without this
// pointer being cleared.
ParticlePtr GameCanvas::particles;
// Also a pointer to a single object, with no count of its own among the scalars.
ConstraintPtr GameCanvas::constraints;
ParticlePtr GameCanvas::wallParticle;

// dataPos is a separate scalar: restoring it to 0 neither replaces nor clears this array.
DbyteArrayPtr GameCanvas::gameData;
DintArrayPtr GameCanvas::typeCounts;
DintArrayPtr GameCanvas::goalBlockTypes;
// The constructor sets nextShape to -1 but does not touch this array, so its contents alone do not
// show that a next piece has been chosen.
DintArrayPtr GameCanvas::nextPieceTypes;
DintArrayPtr GameCanvas::levelPieceTable;
DintArrayPtr GameCanvas::extraBalls;
// A DVector holds its elements as general objects, so reading one takes a ptrCast to the real
// type, as readLanguageList does with its codes. The compiler does not check that the cast matches
// what was added.
DVectorPtr GameCanvas::pieceTable;
DVectorPtr GameCanvas::animators;
DVectorPtr GameCanvas::popped;

DintArrayPtr GameCanvas::keyHistory;
DintArrayPtr GameCanvas::keyPattern;
DintArrayPtr GameCanvas::keyPattern2;
// The swapSoftkeys setting makes the constructor exchange the two softkey indicator numbers. It
// does not exchange these two commands there.
CommandPtr GameCanvas::softLeftCommand;
CommandPtr GameCanvas::softRightCommand;
DVectorPtr GameCanvas::floatingTexts;
// A reference to the TXT_KEYBOARD entry, taken once when the canvas is built. Assigning another
// table to texts does not change it, so code that switches the language has to fetch this entry
// again.
DStringPtr GameCanvas::keyboardText;

DintArrayPtr GameCanvas::textMargins;
DintArrayPtr GameCanvas::menuMargins;
DintArrayPtr GameCanvas::popupMargins;
GraphicsPtr GameCanvas::graphics;
GraphicsPtr GameCanvas::screenGraphics;
GraphicsPtr GameCanvas::bufferGraphics;
// Cleared by the constructor, so a new canvas does not start with the image of an earlier one.
// Code that runs before an image is made has to expect null here.
ImagePtr GameCanvas::bufferImage;
ImagePtr GameCanvas::backImage;
// Made by makeIndicators with one entry for each name in the "indicators" setting. Each entry is a
// separate integer array of four values, so changing one indicator's rectangle leaves the others
// alone. Since this is an object array, an entry has to be cast to DintArrayPtr before its values
// can be read.
DObjectArrayPtr GameCanvas::indicatorRects;
// makeIndicators starts each label as an empty text, so a label can be read before it is first set
// without a null check.
DStringArrayPtr GameCanvas::indicatorLabels;
// The current, old and new values all start at -1, so a fresh indicator has three equal values and
// shows no difference between them. Like the other arrays made in makeIndicators, they have the
// length of the names list, and an index must stay below it: with 10 names, the last valid index
// is 9.
DintArrayPtr GameCanvas::indicatorValues;
DintArrayPtr GameCanvas::indicatorOldValues;
DintArrayPtr GameCanvas::indicatorNewValues;
// Starts at -1 for each indicator, which keeps a style that has not been set apart from style 0.
DintArrayPtr GameCanvas::indicatorStyles;
// Holds 64-bit values, as the scalar now does, so a time can be stored without being cut to 32
// bits. The entries start at 0.
DlongArrayPtr GameCanvas::indicatorChangeTimes;
// Not among the arrays that makeIndicators creates, so neither its presence nor its length follows
// from that method.
DStringArrayPtr GameCanvas::indicatorCodes;
// The menu fields are counted references. Assigning one of the menus below to this field makes
// both name the same object, so a change made through one is seen through the other, and clearing
// this field does not free a menu that another field still holds.
MenuPtr GameCanvas::currentMenu;
MenuPtr GameCanvas::mainMenu;
MenuPtr GameCanvas::levelMenu;
MenuPtr GameCanvas::soundMenu;
MenuPtr GameCanvas::languageMenu;
MenuPtr GameCanvas::exitConfirmMenu;
MenuPtr GameCanvas::newGameConfirmMenu;
MenuPtr GameCanvas::levelConfirmMenu;
MenuPtr GameCanvas::confirmReturnMenu;
// While this field and the next are set, they keep their menus alive even after currentMenu has
// moved to another one. Clearing them drops those references.
MenuPtr GameCanvas::slideFromMenu;
MenuPtr GameCanvas::slideToMenu;
DStringPtr GameCanvas::messageTitle;
DStringPtr GameCanvas::messageText;
// A vector of general objects, so its length comes from size() and its elements need a cast when
// they are read. messageContentWidth, which starts at -1, is stored apart from it and does not
// change when this vector is replaced.
DVectorPtr GameCanvas::messageLines;
DStringPtr GameCanvas::goalTitle;
DStringPtr GameCanvas::goalText;
DStringPtr GameCanvas::pausedTitle;
DStringPtr GameCanvas::pausedText;
DStringPtr GameCanvas::timeLimitText;
DVectorPtr GameCanvas::debris;
DVectorPtr GameCanvas::removalEffects;
DVectorPtr GameCanvas::impactAnims;
// The four star arrays are separate objects, and nothing in their types ties their lengths
// together. Code that walks them with one shared index needs them all to be at least as long as
// that index can reach.
DintArrayPtr GameCanvas::starX;
DintArrayPtr GameCanvas::starY;
DintArrayPtr GameCanvas::starPhase;
DintArrayPtr GameCanvas::starType;
