/*
 * Keeps a weighted table of shape and item pairs, picks the next piece from it at random, decides
 * when that piece is due and builds it above the field. The picked shape and its cell types wait
 * in nextShape and nextPieceTypes until dropNextBody turns them into particles and picks the
 * following one. Shape data is read through one shared cursor, dataPos, which moves with each size
 * read, so positions must be taken right after readShapeSize. A nextShape of -1 means that there
 * is nothing to drop.
 */
#include "game/GameCanvas.h"
#include "game/level/BodyOrigin.h"
#include "game/level/LevelTexts.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr std::int32_t TRIPLE = 3;
constexpr std::int32_t EFFECT_GAME_OVER = 8;
constexpr std::int32_t TXT_GAME_OVER_TEXT = 37;
// The tilt of a dropped piece, in binary turns.
constexpr std::int64_t DROP_TILT = GameCanvas::PI / 3000;

// Entries are triples of shape, item and weight; the caller keeps i within the table.
DintArrayPtr entryAt(std::int32_t i)
{
    return ptrCast<DintArrayPtr>(GameCanvas::pieceTable->elementAt(i));
}

// The shape's size at the cursor, which is left on its rows byte + 1 (the first cell is at it).
void readShapeSize(std::int32_t shape, std::int32_t* columns, std::int32_t* rows)
{
    GameCanvas::seekShape(shape);
    *columns = GameCanvas::readByte();
    *rows = GameCanvas::readByte();
}

// Moves x by the free width: in a field of 10 columns a 2-wide shape shifts by 4 units for the
// centre and 8 for the right. With neither bit set x stays as given.
std::int64_t anchoredX(std::int64_t x, std::int32_t columns, std::int32_t anchor)
{
    if ((anchor & GameCanvas::ANCHOR_CENTER) != 0)
        x += (GameCanvas::fieldCols * GameCanvas::ONE) / 2 - (columns * GameCanvas::ONE) / 2;
    if ((anchor & GameCanvas::ANCHOR_RIGHT) != 0)
        x += (GameCanvas::fieldCols - columns) * GameCanvas::ONE;
    return x;
}

void tiltGroup(std::int32_t group)
{
    const std::int64_t direction = GameCanvas::random(2) == 0 ? -1 : 1;
    GameCanvas::rotateGroupTo(direction * DROP_TILT, group);
}

} // namespace

void GameCanvas::setPieceWeights(const DintArrayPtr& list)
{
    pieceTable->removeAllElements();
    bombCount = 0;
    // A null, empty or incomplete list leaves the table empty, so no triple is read past its end.
    if (!list || list->length == 0 || list->length % TRIPLE != 0)
        return;
    for (std::int32_t i = 0; i < list->length; i += TRIPLE) {
        const std::int32_t item = list->data[i + 1];
        const std::int32_t weight = list->data[i + 2];
        // For a bomb the weight is a stock to hand out: chooseNextPiece keeps its shape 0 entry at
        // weight 1 while the stock lasts, whatever the number here.
        if (item == ITEM_BOMB)
            bombCount += weight;
        else if (item == ITEM_DYNAMITE)
            dynamiteCount += weight;
        addPieceWeight(list->data[i], item, weight);
    }
}

void GameCanvas::addPieceWeight(std::int32_t shape, std::int32_t item, std::int32_t weight)
{
    // Walking backwards keeps the indexes still to be visited valid after a removal. The pair ends
    // up in the table once at most.
    for (std::int32_t i = pieceTable->size() - 1; i >= 0; --i) {
        const DintArrayPtr entry = entryAt(i);
        if (entry->data[0] == shape && entry->data[1] == item)
            pieceTable->removeElementAt(i);
    }
    // Weight 0 only removes the pair.
    if (weight == 0)
        return;
    DintArrayPtr entry = new DintArray(TRIPLE);
    entry->data[0] = shape;
    entry->data[1] = item;
    entry->data[2] = weight;
    pieceTable->addElement(entry);
}

void GameCanvas::chooseNextPiece()
{
    // Without shape data the earlier choice stays in place.
    if (!gameData)
        return;
    // Both special entries are set anew before the draw, so a used-up stock, or a goal of
    // GOAL_TYPES, takes them out of it.
    addPieceWeight(0, ITEM_BOMB, bombCount != 0 && goalType != GOAL_TYPES ? 1 : 0);
    addPieceWeight(0, ITEM_DYNAMITE, dynamiteCount != 0 && goalType != GOAL_TYPES ? 1 : 0);
    if (pieceTable->size() == 0) {
        nextShape = -1;
        return;
    }
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < pieceTable->size(); ++i)
        total += entryAt(i)->data[2];
    const std::int32_t r = random(total);
    DintArrayPtr chosen = entryAt(pieceTable->size() - 1);
    std::int32_t sum = 0;
    // The draw picks the entry whose weight span holds r. With weights 2, 3 and 5 and r = 4, the
    // spans are 0-1, 2-4 and 5-9, so the second entry wins.
    for (std::int32_t i = 0; i < pieceTable->size(); ++i) {
        const DintArrayPtr entry = entryAt(i);
        if (sum <= r && r < sum + entry->data[2]) {
            chosen = entry;
            break;
        }
        sum += entry->data[2];
    }
    nextShape = chosen->data[0];
    const std::int32_t item = chosen->data[1];
    std::int32_t colours = paletteSize;
    if (item == ITEM_BONUS)
        colours = 3;
    else if (item > 1)
        colours = 1;
    // The stock falls when the piece is chosen, not when it drops, so choosing again without
    // dropping would use up another one.
    if (item == ITEM_BOMB)
        --bombCount;
    if (item == ITEM_DYNAMITE)
        --dynamiteCount;
    std::int32_t columns;
    std::int32_t rows;
    readShapeSize(nextShape, &columns, &rows);
    // One array is reused from piece to piece; its 12 entries limit how many cells a randomly
    // chosen shape may have.
    if (!nextPieceTypes)
        nextPieceTypes = new DintArray(12);
    fillBoard(gameData, dataPos + 1, itemTypeBase(item), colours, nextPieceTypes, columns, rows);
}

// Has side effects as well as an answer: input restarts the rest period, and a due piece restarts
// the drop clock, but only while spawning is on.
bool GameCanvas::isNextPieceDue()
{
    const std::int64_t t = gameTime;
    bool due = pushGroup(currentGroup, 0, 0) == 0;
    if (firstPieceDue || t - dropInterval >= lastDropTime)
        due = true;
    if (joyX != 0 || joyY != 0 || keyFire != 0 || pointerDown != 0)
        restStart = t;
    const std::int64_t rested = t - restStart;
    const std::int64_t sinceDrop = t - lastDropTime;
    // The delay must have passed since both the last input and the last drop. A negative span,
    // from a clock that was set back, counts as passed.
    if ((rested >= NEXT_PIECE_DELAY || rested < 0) && (sinceDrop >= NEXT_PIECE_DELAY || sinceDrop < 0))
        due = true;
    if (due && spawning) {
        firstPieceDue = false;
        showSelectedLevel = false;
        lastDropTime = t;
    }
    return due;
}

void GameCanvas::dropNextBody()
{
    // A pile reaching above the field's top ends the game before anything new is built.
    if (pileTop < 0) {
        messageLines = nullptr;
        state = STATE_GAME_OVER;
        messageTitle = languageText(TXT_GAME_OVER_TEXT);
        messageText = languageText(Lang::TXT_GAME_OVER_CAPTION);
        playSoundEffect(EFFECT_GAME_OVER, 0);
        return;
    }
    if (nextShape == -1 || !gameData)
        return;
    if (extraBalls && extraBalls->length > 1) {
        // The count is taken before dropCount rises: with a period of 4, extra balls come at
        // counts 0, 4 and 8.
        std::int32_t n = dropCount % extraBalls->data[2] == 0 ? extraBalls->data[1] : 0;
        if (n > MAX_EXTRA_BALLS)
            n = MAX_EXTRA_BALLS;
        for (std::int32_t i = 0; i < n; ++i) {
            ++extraBallCounter;
            // Odd counter values go right and even ones left, so successive balls alternate sides.
            // Their group numbers count down while those of dropped pieces count up.
            const std::int32_t anchor = (extraBallCounter & 1) != 0 ? ANCHOR_RIGHT : ANCHOR_LEFT;
            const std::int32_t group = spawnShape(
                extraBalls->data[0], paletteSize, 0, -extraBallCounter - EXTRA_GROUP_BASE, 0, false, anchor);
            tiltGroup(group);
        }
    }
    std::int32_t columns;
    std::int32_t rows;
    // spawnShape may have moved the shared cursor, so the size is read again for the waiting
    // piece.
    readShapeSize(nextShape, &columns, &rows);
    const std::int32_t at = dataPos;
    ++dropCount;
    const std::int64_t x = ((fieldCols - columns) * ONE) / 2;
    // For a 2 by 2 shape the cells lie at at + 1 to at + 4, the link length at at + 5 and the
    // links from at + 6. The origin of -rows puts the lowest row just above the field.
    buildBody(gameData, at + 1, gameData, at + 2 + columns * rows, gameData->data[at + 1 + columns * rows],
        bodyOrigin(x), bodyOrigin(-rows * ONE), columns, rows, dropCount, nextPieceTypes, 0, false);
    tiltGroup(dropCount);
    currentGroup = dropCount;
    // Must follow buildBody, because it overwrites nextShape and nextPieceTypes.
    chooseNextPiece();
}

std::int32_t GameCanvas::spawnShape(std::int32_t shape, std::int32_t colours, std::int64_t x,
    std::int32_t group, std::int32_t mirror, bool fixed, std::int32_t anchor)
{
    std::int32_t columns;
    std::int32_t rows;
    readShapeSize(shape, &columns, &rows);
    const std::int32_t at = dataPos;
    // A separate array keeps the types of the waiting piece in nextPieceTypes intact.
    const DintArrayPtr types = new DintArray(columns * rows);
    fillBoard(gameData, at + 1, 0, colours, types, columns, rows);
    x = anchoredX(x, columns, anchor);
    buildBody(gameData, at + 1, gameData, at + 2 + columns * rows, gameData->data[at + 1 + columns * rows],
        bodyOrigin(x), bodyOrigin(-rows * ONE), columns, rows, group, types, mirror, fixed);
    return group;
}
