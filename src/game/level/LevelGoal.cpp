/*
 * Sets up the goal of a level and, while it is played, decides which level comes next. On a reload
 * updateLevelGoal loads the level first, because setUpGoal words the goal from the type, targets
 * and limits that loadLevel leaves in the static members of GameCanvas. On other calls it takes
 * the next level from levelAfterGoal and refreshes the title and caption. The level number itself
 * is only returned here, so acting on a change is left to the caller.
 */
#include "game/GameCanvas.h"
#include "game/level/LevelTexts.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t TXT_GOAL_COLOURS = 51;
constexpr std::int32_t TXT_GOAL_BALLS = 69;
constexpr std::int32_t TXT_TYPES_CAPTION = 62;
constexpr std::int32_t TXT_GOAL_TYPES = 70;
constexpr std::int32_t TXT_CHAINS_CAPTION = 63;
constexpr std::int32_t TXT_GOAL_CHAINS = 71;
constexpr std::int32_t TXT_GOAL_TIME = 72;
constexpr std::int32_t TXT_PROGRESS_JOIN = 44;
constexpr std::int32_t MUSIC_RESTART_LEVEL = 5;
constexpr std::int32_t MILLIS_PER_SECOND = 1000;

DStringPtr levelCaption(std::int32_t n)
{
    return languageText(Lang::TXT_LEVEL) + " " + DString::valueOf(n);
}

bool isPointsGoal(std::int32_t type)
{
    return type == GameCanvas::GOAL_BALLS || type == GameCanvas::GOAL_POINTS;
}

// "Level n", the colour count and the row of colours, then the last line.
DStringPtr colourText(std::int32_t n, const DStringPtr& last)
{
    const DStringPtr& p = GameCanvas::PARAGRAPH;
    return levelCaption(n) + p
        + GameCanvas::formatInt(languageText(TXT_GOAL_COLOURS), GameCanvas::paletteSize) + p + p + "%colors%"
        + p + p + last;
}

bool goalReached()
{
    switch (GameCanvas::goalType) {
    case GameCanvas::GOAL_BALLS:
    case GameCanvas::GOAL_POINTS:
        // The goal is a running total, not the points of this level: loadLevel adds targetScore to
        // the score already held. Starting at 300 with a target of 200, the goal is met at 500.
        return GameCanvas::score >= GameCanvas::goalScore;
    case GameCanvas::GOAL_TYPES:
        for (std::int32_t i = 0; i < GameCanvas::goalBlockTypes->length; ++i) {
            // A types goal is met once the count of each listed type is down to zero, so a single
            // count above zero settles the answer.
            if (GameCanvas::typeCounts->data[GameCanvas::goalBlockTypes->data[i]] != 0)
                return false;
        }
        return true;
    case GameCanvas::GOAL_CHAINS:
        return GameCanvas::chainGoalCount >= GameCanvas::chainsRequired;
    case GameCanvas::GOAL_TIME:
        return GameCanvas::gameTime >= GameCanvas::timeLimit;
    default:
        return false;
    }
}

void setUpGoal(std::int32_t n)
{
    const DStringPtr& p = GameCanvas::PARAGRAPH;
    DStringPtr goal = "";
    switch (GameCanvas::goalType) {
    case GameCanvas::GOAL_BALLS:
    case GameCanvas::GOAL_POINTS:
        goal = colourText(n, GameCanvas::formatInt(languageText(TXT_GOAL_BALLS), GameCanvas::targetScore));
        break;
    case GameCanvas::GOAL_TYPES:
        // Goals that do not count points clear the sum that loadLevel put here; goalReached does
        // not look at it for them.
        GameCanvas::goalScore = 0;
        goal = languageText(TXT_TYPES_CAPTION) + p + languageText(TXT_GOAL_TYPES);
        break;
    case GameCanvas::GOAL_CHAINS: {
        GameCanvas::goalScore = 0;
        GameCanvas::chainGoalCount = 0;
        DStringArrayPtr values = new DStringArray(2);
        // The order matters to the text's placeholders: the chain target goes in first, the number
        // of chains second.
        values->data[0] = DString::valueOf(GameCanvas::chainTarget);
        values->data[1] = DString::valueOf(GameCanvas::chainsRequired);
        goal = languageText(TXT_CHAINS_CAPTION) + p
            + GameCanvas::format(languageText(TXT_GOAL_CHAINS), values);
        break;
    }
    case GameCanvas::GOAL_TIME: {
        GameCanvas::goalScore = 0;
        // The goal names a span, in seconds; the clock text mm:ss would read as a time of day.
        goal = languageText(Lang::TXT_TIME_CAPTION) + p
            + GameCanvas::formatInt(languageText(TXT_GOAL_TIME), GameCanvas::timeLimit / MILLIS_PER_SECOND);
        GameCanvas::timeLimitText = GameCanvas::formatTime(GameCanvas::timeLimit);
        break;
    }
    default:
        break;
    }
    GameCanvas::messageText = levelCaption(n);
    GameCanvas::messageTitle = goal;
    GameCanvas::goalTitle = goal;
    // With no message lines set, later calls of updateLevelGoal are free to rewrite the goal title
    // with the progress.
    GameCanvas::messageLines = nullptr;
}

} // namespace

std::int32_t GameCanvas::levelAfterGoal()
{
    // A limit of -1 means none. For goals other than time, a limit that has run out also gives the
    // next level, even when the goal is not met.
    if (goalReached() || (goalType != GOAL_TIME && timeLimit != -1 && gameTime >= timeLimit))
        return level + 1;
    return level;
}

std::int32_t GameCanvas::updateLevelGoal(bool reload)
{
    const std::int32_t n = level;
    if (reload) {
        loadLevel(n);
        levelComplete = false;
        if (n == MUSIC_RESTART_LEVEL)
            musicPending = true;
        levelStartScore = score;
        // Level n uses slot n - 1, so the test keeps level 0 and levels from LEVEL_LIMIT up out of
        // the array.
        if (n > 0 && n < LEVEL_LIMIT)
            levelScores->data[n - 1] = score;
        levelStartTime = gameTime;
        setUpGoal(n);
        return n;
    }
    const std::int32_t next = levelAfterGoal();
    // The progress in points means something for points goals only; the others keep their text.
    if (!messageLines && isPointsGoal(goalType)) {
        // goalScore - targetScore is the score the level began with, so this is what was earned
        // since. With a target of 200, a goalScore of 500 and a score of 380, it gives 80.
        const std::int32_t made = score - goalScore + targetScore;
        goalTitle = colourText(n,
            DString::valueOf(made) + " " + languageText(TXT_PROGRESS_JOIN) + " "
                + DString::valueOf(targetScore));
    }
    messageTitle = goalTitle;
    // Once the goal is met the caption already names the next level, while the title still speaks
    // of level n.
    messageText = levelCaption(next);
    return next;
}
