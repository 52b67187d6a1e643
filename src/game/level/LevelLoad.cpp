/*
 * Reads the record of one level into the static state of GameCanvas, builds the level's objects
 * and then saves the highest level reached in each mode. The record is read front to back through
 * a shared position, so the order of the reads is its layout and must not change.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t GOAL_PAIRS = 4;

} // namespace

std::int32_t GameCanvas::levelRecord(std::int32_t n)
{
    // The second mode's records follow the LEVEL_LIMIT + 1 records of the first. With a limit of
    // 30, its level 1 is record 32.
    return secondMode ? n + LEVEL_LIMIT + 1 : n;
}

void GameCanvas::loadLevel(std::int32_t n)
{
    if (!gameData)
        return;
    const std::int32_t record = levelRecord(n);
    // A missing record ends the run (startLevel); nothing is read past the data.
    if (record < 1 || record > levelRecordCount())
        return;
    seekLevel(record - 1);
    paletteSize = readByte();
    levelCols = readByte();
    goalType = readByte();
    targetScore = readShort() * POINTS_PER_BALL;
    chainTarget = readByte();
    chainsRequired = readByte();
    const std::int32_t limit = readShort();
    // The -1 is kept unscaled because levelAfterGoal tests for exactly that value.
    timeLimit = limit == -1 ? -1 : limit * MILLIS_PER_SECOND;
    dropInterval = readShort();
    fieldCols = gridCols < MAX_FIELD_COLUMNS ? gridCols : MAX_FIELD_COLUMNS;
    const DintArrayPtr pairs = readByteList();
    if (pairs && pairs->length > 3) {
        for (std::int32_t i = 0; i < GOAL_PAIRS; ++i) {
            goalBlockTypes->data[i] = pairs->data[2 * i];
            typeCounts->data[pairs->data[2 * i]] = pairs->data[2 * i + 1];
        }
    }
    levelPieceTable = readByteList();
    extraBalls = readByteList();
    setPieceWeights(levelPieceTable);
    goalScore = targetScore + score;
    if (dropInterval == -1)
        dropInterval = DEFAULT_DROP_INTERVAL;
    // This seeks back to the start of the record, so the reads above must be done by now; the scan
    // below needs the particles it creates.
    loadLevelObjects(record);
    // y grows downwards, so the smallest y is the top of the pile; without particles it stays at
    // worldMaxY.
    pileTop = worldMaxY;
    for (const Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->y < pileTop)
            pileTop = p->y;
    }
    // Replaying a lower level leaves the record of progress as it is.
    if (n >= highestLevel && n > 0 && n <= LEVEL_LIMIT + 1) {
        highestLevel = n;
        if (secondMode)
            highestLevelSecond = n;
        else
            highestLevelFirst = n;
    }
    if (highestLevelFirst < 1)
        highestLevelFirst = 1;
    if (highestLevelSecond < 1)
        highestLevelSecond = 1;
    savePrefs();
}
