// Plays every record of a game data file through the game's own play update: with hands off, with
// the checker's best players (keys in the first mode, the pointer in the second, records 3
// onwards), with random keys and random drags, and with the best and the random players starting
// late; for a number of seeds each, hands off on 300 seeds at least. Prints a table a record and
// player, then one a level, and fails when a record breaks the rules of the level set; a record
// that both modes play keeps the stricter bound of its two levels:
// - the best player's median time to meet the goal, a run that did not pass counting as longer
//   than any, is at most 60 s on a mode's first level, 90 s on its second and third, 120 s up to
//   its eighth and 150 s after, the endless one aside;
// - the best player passes a mode's first three levels in 90 % of its runs or more and every
//   other record but the endless one in 60 %;
// - hands off completes at most 1 run of each block of 30 seeds and 2 % of all its runs, and
//   loses none of a mode's first three levels before 15 s;
// - random input passes at most 80 % of its runs from the third level of the first mode on, 50 %
//   from the sixth and 25 % from the tenth, the endless one aside, in both modes;
// - no player loses before 10 s, hands off and a start at 3 s included;
// - no fixed special ball is gone before the player's first move, with hands off none before a
//   player could have brought a piece to it, and none lies in an extra-ball lane;
// - along each mode from its first level no level is passed by the best player markedly more
//   often than the level before it, nor by random input after the introductions: by more runs
//   than two equally hard levels differ in one sample in twenty (6 of 30 runs); random input's
//   ramp is judged on 300 runs a level or more (--random-seeds 300), where its rate's few points
//   from level to level are not lost in the spread of 30 runs;
// - each kind of goal (points, clear colours, chains, hold out) is in each mode's first ten
//   levels, judged when every record is played.
//
//   level_checker [--seeds N] [--random-seeds N] [--hands-off-seeds N] [--first-seed N]
//                 [--limit SECONDS] [--jobs N] [--record N] [--players NAMES] [--runs]
//                 [--settings FILE] DATA
//
// The seeds count up from 1000, or from the first seed given, for another sample of runs; hands
// off plays the sample's seeds and those after them up to its own count.
// --players plays only the players named (idle, greedy, random-keys, aim, random-drags, split by
// commas; a player's late runs come with it), and the rules are judged on what they played.
// --runs lists every run before the tables: its record, player, seed, end, time and points.
//
// Exits 0 when every record keeps the rules, 1 when one breaks them, 2 for a file it cannot use.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessPlay.h"
#include "LevelRules.h"
#include "Players.h"
#include "Results.h"
#include "RunPool.h"
#include "game/GameCanvas.h"

namespace {

// A late player is watched up to the early-loss time only; the endless level, whose goal no run
// meets, for a minute.
constexpr std::int64_t LATE_PLAY_LIMIT = EARLY_LOSS + HeadlessPlay::FRAME;
constexpr std::int64_t ENDLESS_PLAY_LIMIT = 60000;
// A second of the best players, who try every piece's places in the physics, costs about as much
// as this many seconds of the others.
constexpr std::int64_t PLANNING_COST = 8;
// The ranges of the numbers given: a run of a day at the most, and seeds that count up from the
// first without an overflow.
constexpr std::int64_t MOST_SEEDS = 100000;
constexpr std::int64_t LAST_FIRST_SEED = 1000000000000000;
constexpr std::int64_t MOST_JOBS = 1024;
constexpr std::int64_t MOST_RECORDS = 100000;
constexpr std::int64_t LONGEST_LIMIT = 86400;

struct Options {
    std::int32_t seeds = 30;
    std::int32_t randomSeeds = 30;
    std::int32_t handsOffSeeds = HANDS_OFF_SEEDS;
    std::int64_t firstSeed = FIRST_SEED;
    std::int64_t limit = 300000;
    std::int32_t jobs = 0;
    std::int32_t record = -1;
    // The players named by --players, none for all.
    std::vector<std::string> players;
    bool listRuns = false;
    std::string settings;
    std::string data;
};

bool readFile(const std::string& path, std::vector<std::uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The field size from "gridsize" in the settings, or the shipped 8 by 11.
FieldSize readField(const std::string& path)
{
    FieldSize field;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("gridsize=", 0) == 0
            && std::sscanf(line.c_str() + 9, "%d,%d", &field.columns, &field.rows) == 2)
            break;
    }
    return field;
}

constexpr const char* PLAYER_KEYS[] = { "idle", "greedy", "random-keys", "aim", "random-drags" };

// A player's name as --players gives it: its name in the tables, with hyphens for spaces.
std::string playerKey(const char* name)
{
    std::string key = name;
    std::replace(key.begin(), key.end(), ' ', '-');
    return key;
}

std::vector<std::string> splitNames(const std::string& names)
{
    std::vector<std::string> parts;
    std::istringstream in(names);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

bool knownPlayers(const std::vector<std::string>& names)
{
    return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& part) {
        return std::find(std::begin(PLAYER_KEYS), std::end(PLAYER_KEYS), part) != std::end(PLAYER_KEYS);
    });
}

// The cores this process may run on: under taskset or a container's share of the machine that is
// fewer than the machine has, and more workers would only take turns on them.
std::int32_t usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// The whole text as a number from low to high.
template <typename Number>
bool readNumber(const char* text, std::int64_t low, std::int64_t high, Number* value)
{
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || n < low || n > high)
        return false;
    *value = static_cast<Number>(n);
    return true;
}

bool parse(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool read = true;
        if (arg == "--seeds" && hasValue)
            read = readNumber(argv[++i], 1, MOST_SEEDS, &options->seeds);
        else if (arg == "--random-seeds" && hasValue)
            read = readNumber(argv[++i], 1, MOST_SEEDS, &options->randomSeeds);
        else if (arg == "--hands-off-seeds" && hasValue)
            read = readNumber(argv[++i], 1, MOST_SEEDS, &options->handsOffSeeds);
        else if (arg == "--first-seed" && hasValue)
            read = readNumber(argv[++i], 0, LAST_FIRST_SEED, &options->firstSeed);
        else if (arg == "--jobs" && hasValue)
            read = readNumber(argv[++i], 0, MOST_JOBS, &options->jobs);
        else if (arg == "--record" && hasValue)
            read = readNumber(argv[++i], 0, MOST_RECORDS, &options->record);
        else if (arg == "--limit" && hasValue) {
            read = readNumber(argv[++i], 1, LONGEST_LIMIT, &options->limit);
            options->limit *= GameCanvas::MILLIS_PER_SECOND;
        } else if (arg == "--players" && hasValue) {
            options->players = splitNames(argv[++i]);
            read = knownPlayers(options->players);
        } else if (arg == "--runs")
            options->listRuns = true;
        else if (arg == "--settings" && hasValue)
            options->settings = argv[++i];
        else if (options->data.empty() && arg.rfind("--", 0) != 0)
            options->data = arg;
        else
            read = false;
        if (!read)
            return false;
    }
    if (options->settings.empty()) {
        const std::size_t slash = options->data.rfind('/');
        options->settings = (slash == std::string::npos ? std::string() : options->data.substr(0, slash + 1))
            + "settings.ini";
    }
    if (options->jobs == 0)
        options->jobs = usableCores();
    return !options->data.empty();
}

std::string goalText(const RecordFacts& f)
{
    std::ostringstream out;
    switch (f.goalType) {
    case GameCanvas::GOAL_BALLS:
    case GameCanvas::GOAL_POINTS:
        out << "points " << f.targetPoints;
        break;
    case GameCanvas::GOAL_TYPES:
        out << "clear colours";
        break;
    case GameCanvas::GOAL_CHAINS:
        out << f.chains << " chains of " << f.chainSize;
        break;
    case GameCanvas::GOAL_TIME:
        out << "hold out " << f.timeLimit / 1000 << " s";
        break;
    default:
        out << "goal " << f.goalType;
        break;
    }
    if (f.goalType != GameCanvas::GOAL_TIME && f.timeLimit != -1)
        out << " in " << f.timeLimit / 1000 << " s";
    out << ", " << f.colours << " colours, drop " << f.dropInterval << " ms";
    return out.str();
}

// The median play time of the runs that ended so, "-" for none.
std::string medianTime(const std::vector<RunResult>& runs, bool (*ended)(const RunResult&))
{
    std::vector<std::int64_t> times;
    for (const RunResult& r : runs) {
        if (ended(r))
            times.push_back(r.time);
    }
    return times.empty() ? "-" : seconds(median(times));
}

std::string medianPoints(const std::vector<RunResult>& runs)
{
    std::vector<std::int64_t> points;
    for (const RunResult& r : runs)
        points.push_back(r.points);
    return std::to_string(median(points));
}

std::string levelColumns(std::int32_t record)
{
    const std::string second
        = record >= FIRST_SECOND_MODE_RECORD ? std::to_string(record - GameCanvas::LEVEL_LIMIT) : "-";
    return std::to_string(record) + " | " + std::to_string(record + 1) + " | " + second;
}

std::string playerName(const std::string& name, bool late)
{
    return late ? name + " from " + seconds(LATE_FIRST_MOVE) + " s" : name;
}

void printRow(std::int32_t record, const RecordFacts& facts, const PlayerRuns& p)
{
    const std::int32_t n = static_cast<std::int32_t>(p.runs.size());
    std::printf("| %s | %s | %s | %d/%d | %d/%d | %d/%d | %d/%d | %s | %s | %s |\n",
        levelColumns(record).c_str(), goalText(facts).c_str(), playerName(p.name, p.late).c_str(),
        countOf(p.runs, RunResult::End::GoalMet), n, countOf(p.runs, RunResult::End::TimeOver), n,
        countOf(p.runs, RunResult::End::Lost), n, countOf(p.runs, RunResult::End::Open), n,
        medianTime(p.runs, isDone).c_str(), medianTime(p.runs, isLost).c_str(), medianPoints(p.runs).c_str());
}

// The passed runs of the player's first runs, up to that many.
std::string passedCell(const PlayerRuns* p, std::size_t most)
{
    if (p == nullptr)
        return "-";
    const std::size_t runs = std::min(most, p->runs.size());
    const std::vector<RunResult> first(p->runs.begin(), p->runs.begin() + static_cast<std::ptrdiff_t>(runs));
    return std::to_string(countOf(first, isDone)) + "/" + std::to_string(runs);
}

std::string medianCell(const PlayerRuns* p)
{
    if (p == nullptr)
        return "-";
    const std::int64_t time = medianPassTime(p->runs);
    return time == std::numeric_limits<std::int64_t>::max() ? "not met" : seconds(time);
}

// A row a level: the best players' passed runs and median time to meet the goal, random input's
// and hands off's passed runs, hands off's in its sample and on all its seeds.
void printSummary(const std::vector<RecordFacts>& facts, const std::vector<std::vector<PlayerRuns>>& players,
    std::int32_t firstRecord, std::int32_t records, std::int32_t sampleRuns)
{
    std::printf(
        "\nLevels:\n\n| record | first mode | second mode | goal | best, keys | median s | best, pointer "
        "| median s | at most s | random keys | random drags | random at most | hands off "
        "| hands off, all seeds |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    const std::size_t all = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::int32_t record = firstRecord + static_cast<std::int32_t>(i);
        const bool endless = record == records - 1;
        const PlayerRuns* keys = findPlayer(players[i], Role::Best, false);
        const PlayerRuns* pointer = findPlayer(players[i], Role::Best, true);
        const PlayerRuns* handsOff = findPlayer(players[i], Role::HandsOff, false);
        const std::int32_t limit = randomLimit(record, endless);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
            levelColumns(record).c_str(), goalText(facts[i]).c_str(), passedCell(keys, all).c_str(),
            medianCell(keys).c_str(), passedCell(pointer, all).c_str(), medianCell(pointer).c_str(),
            endless ? "-" : seconds(lengthBound(record)).c_str(),
            passedCell(findPlayer(players[i], Role::Random, false), all).c_str(),
            passedCell(findPlayer(players[i], Role::Random, true), all).c_str(),
            limit < 100 ? (std::to_string(limit) + " %").c_str() : "-",
            passedCell(handsOff, static_cast<std::size_t>(sampleRuns)).c_str(),
            passedCell(handsOff, all).c_str());
    }
    std::printf(
        "\nMedian s: the best player's median time to meet the goal, a run that did not pass counting "
        "as longer than any.\n");
}

// Who plays a record, and how.
struct Entry {
    Player* player;
    Role role;
    bool secondMode;
    bool late;
};

// The players of a record, those named by --players alone when it names any.
std::vector<Entry> entriesFor(std::int32_t record, const std::vector<Entry>& firstMode,
    const std::vector<Entry>& secondMode, const std::vector<std::string>& players)
{
    std::vector<Entry> all = firstMode;
    if (record >= FIRST_SECOND_MODE_RECORD)
        all.insert(all.end(), secondMode.begin(), secondMode.end());
    if (players.empty())
        return all;
    std::vector<Entry> entries;
    for (const Entry& e : all) {
        if (std::find(players.begin(), players.end(), playerKey(e.player->name())) != players.end())
            entries.push_back(e);
    }
    return entries;
}

const char* endText(RunResult::End end)
{
    switch (end) {
    case RunResult::End::GoalMet:
        return "goal met";
    case RunResult::End::TimeOver:
        return "time over";
    case RunResult::End::Lost:
        return "lost";
    case RunResult::End::Open:
        break;
    }
    return "open";
}

void printRuns(const std::vector<RunJob>& jobs, const std::vector<RunResult>& results)
{
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RunJob& job = jobs[i];
        const bool late = job.player->firstMove == LATE_FIRST_MOVE;
        std::printf("run | %d | %s | seed %lld | %s | %s s | %d points\n", job.record,
            playerName(job.player->name(), late).c_str(), static_cast<long long>(job.seed),
            endText(results[i].end), seconds(results[i].time).c_str(), results[i].points);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
            "usage: level_checker [--seeds N] [--random-seeds N] [--first-seed N] [--limit SECONDS] "
            "[--jobs N] [--record N] [--players NAMES] [--runs] [--settings FILE] DATA\n");
        return 2;
    }
    std::vector<std::uint8_t> data;
    if (!readFile(options.data, &data)) {
        std::fprintf(stderr, "level_checker: cannot read %s\n", options.data.c_str());
        return 2;
    }
    const FieldSize field = readField(options.settings);
    HeadlessPlay play(data, field);
    const std::string fault = play.dataFault();
    if (!fault.empty()) {
        std::fprintf(stderr, "level_checker: %s: %s\n", options.data.c_str(), fault.c_str());
        return 2;
    }
    const std::int32_t records = play.recordCount();
    const std::int32_t firstRecord = options.record >= 0 ? std::min(options.record, records) : 0;
    const std::int32_t lastRecord = options.record >= 0 ? std::min(options.record + 1, records) : records;
    std::printf("%s: %d records, %d seeds from %lld (%d for random input), play limit %s s\n\n",
        options.data.c_str(), records, options.seeds, static_cast<long long>(options.firstSeed),
        options.randomSeeds, seconds(options.limit).c_str());

    IdlePlayer idle;
    KeyPlayer greedy;
    KeyPlayer lateGreedy;
    RandomKeyPlayer randomKeys;
    RandomKeyPlayer lateRandomKeys;
    AimPlayer aim;
    AimPlayer lateAim;
    RandomDragPlayer randomDrags;
    RandomDragPlayer lateRandomDrags;
    for (Player* late : { static_cast<Player*>(&lateGreedy), static_cast<Player*>(&lateRandomKeys),
             static_cast<Player*>(&lateAim), static_cast<Player*>(&lateRandomDrags) })
        late->firstMove = LATE_FIRST_MOVE;
    const std::vector<Entry> firstMode = { { &idle, Role::HandsOff, false, false },
        { &greedy, Role::Best, false, false }, { &randomKeys, Role::Random, false, false },
        { &lateGreedy, Role::Best, false, true }, { &lateRandomKeys, Role::Random, false, true } };
    const std::vector<Entry> secondMode
        = { { &aim, Role::Best, true, false }, { &randomDrags, Role::Random, true, false },
              { &lateAim, Role::Best, true, true }, { &lateRandomDrags, Role::Random, true, true } };

    std::vector<RunJob> jobs;
    for (std::int32_t record = firstRecord; record < lastRecord; ++record) {
        const std::int64_t limit
            = record == records - 1 ? std::min(options.limit, ENDLESS_PLAY_LIMIT) : options.limit;
        const std::int32_t timeLimit = play.facts(record).timeLimit;
        for (const Entry& e : entriesFor(record, firstMode, secondMode, options.players)) {
            const std::int32_t seeds = e.role == Role::Random ? options.randomSeeds
                : e.role == Role::HandsOff                    ? std::max(options.seeds, options.handsOffSeeds)
                                                              : options.seeds;
            const std::int64_t playLimit = e.late ? LATE_PLAY_LIMIT : limit;
            const std::int64_t length
                = timeLimit == -1 ? playLimit : std::min<std::int64_t>(playLimit, timeLimit);
            const std::int64_t cost = e.role == Role::Best ? length * PLANNING_COST : length;
            for (std::int32_t s = 0; s < seeds; ++s)
                jobs.push_back({ record, e.secondMode, options.firstSeed + s, e.player, playLimit, cost });
        }
    }
    std::vector<RunResult> results;
    try {
        results = playAll(play, jobs, options.jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_checker: %s\n", e.what());
        return 2;
    }

    if (options.listRuns)
        printRuns(jobs, results);
    std::printf("| record | first mode | second mode | goal | player | goal met | time over | lost | open "
                "| median done s | median lost s | median points |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> broken;
    std::vector<RecordFacts> allFacts;
    std::vector<std::vector<PlayerRuns>> allPlayers;
    std::size_t next = 0;
    for (std::int32_t record = firstRecord; record < lastRecord; ++record) {
        const RecordFacts facts = play.facts(record);
        std::vector<PlayerRuns> players;
        for (const Entry& e : entriesFor(record, firstMode, secondMode, options.players)) {
            PlayerRuns p { e.player->name(), e.role, e.secondMode, e.late, {}, options.firstSeed };
            while (next < jobs.size() && jobs[next].record == record && jobs[next].player == e.player)
                p.runs.push_back(results[next++]);
            printRow(record, facts, p);
            players.push_back(std::move(p));
        }
        for (const std::string& line : brokenRules(record, record == records - 1, facts, players))
            broken.push_back(line);
        allFacts.push_back(facts);
        allPlayers.push_back(std::move(players));
    }
    // The best player's ramp rises from a mode's first level, random input's after the
    // introductions.
    for (const bool secondMode : { false, true }) {
        for (const Role role : { Role::Best, Role::Random }) {
            std::vector<RampStep> ramp;
            const std::int32_t first = secondMode ? FIRST_SECOND_MODE_RECORD
                : role == Role::Best              ? 0
                                                  : INTRODUCTION_RECORDS;
            for (std::int32_t record = std::max(first, firstRecord);
                 record < std::min(lastRecord, records - 1); ++record)
                ramp.push_back({ record, &allPlayers[static_cast<std::size_t>(record - firstRecord)] });
            for (const std::string& line : brokenRamp(ramp, secondMode, role))
                broken.push_back(line);
        }
    }
    if (options.record < 0) {
        std::vector<std::int32_t> goalTypes;
        for (const RecordFacts& facts : allFacts)
            goalTypes.push_back(facts.goalType);
        for (const bool secondMode : { false, true }) {
            for (const std::string& line : missingGoals(goalTypes, secondMode))
                broken.push_back(line);
        }
    }
    printSummary(allFacts, allPlayers, firstRecord, records, options.seeds);
    std::printf(
        "\nA level may be passed in at most %d of %d runs more than the level before it by the best player",
        rampTolerance(options.seeds), options.seeds);
    if (options.randomSeeds >= RANDOM_RAMP_RUNS)
        std::printf(", %d of %d by random input.\n", rampTolerance(options.randomSeeds), options.randomSeeds);
    else
        std::printf("; random input's ramp is judged on %d runs a level or more (--random-seeds).\n",
            RANDOM_RAMP_RUNS);
    std::printf("\n");
    for (const std::string& line : broken)
        std::printf("FAIL %s\n", line.c_str());
    if (broken.empty())
        std::printf("every record keeps the rules\n");
    else
        std::printf("%zu broken rules\n", broken.size());
    return broken.empty() ? 0 : 1;
}
