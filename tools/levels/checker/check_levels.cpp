// Plays every record of a game data file through the game's own play update, with hands off,
// with a greedy player on the first mode's keys and with an aim player on the second mode's
// pointer, for a number of seeds; prints a table a record and fails when a record breaks the
// rules of the level set:
// - no record but the first two is completed with hands off;
// - the greedy player completes every record but the endless one, the aim player every one it
//   plays (records 3 onwards, the second mode's);
// - neither loses within 10 s;
// - no fixed special ball is gone before the player's first move, and none lies in an
//   extra-ball lane.
//
//   level_checker [--seeds N] [--limit SECONDS] [--settings FILE] DATA
//
// Exits 0 when every record keeps the rules, 1 when one breaks them, 2 for a file it cannot use.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "Players.h"
#include "game/GameCanvas.h"

namespace {

constexpr std::int64_t FIRST_SEED = 1000;
constexpr std::int64_t EARLY_LOSS = 10000;
constexpr std::int32_t FIRST_SECOND_MODE_RECORD = GameCanvas::LEVEL_LIMIT + 1;
constexpr std::int32_t RECORDS_ALLOWED_IDLE = 2;

struct Options {
    std::int32_t seeds = 10;
    std::int64_t limit = 300000;
    std::string settings;
    std::string data;
};

struct PlayerRuns {
    const char* name;
    bool handsOff;
    std::vector<RunResult> runs;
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

bool parse(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seeds" && hasValue)
            options->seeds = std::atoi(argv[++i]);
        else if (arg == "--limit" && hasValue)
            options->limit = std::atoll(argv[++i]) * 1000;
        else if (arg == "--settings" && hasValue)
            options->settings = argv[++i];
        else if (options->data.empty() && arg.rfind("--", 0) != 0)
            options->data = arg;
        else
            return false;
    }
    if (options->settings.empty()) {
        const std::size_t slash = options->data.rfind('/');
        options->settings = (slash == std::string::npos ? std::string() : options->data.substr(0, slash + 1))
            + "settings.ini";
    }
    return !options->data.empty() && options->seeds > 0 && options->limit > 0;
}

std::string seconds(std::int64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 1000.0);
    return text;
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

std::int32_t countOf(const std::vector<RunResult>& runs, RunResult::End end)
{
    return static_cast<std::int32_t>(
        std::count_if(runs.begin(), runs.end(), [end](const RunResult& r) { return r.end == end; }));
}

std::int64_t median(std::vector<std::int64_t> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool isDone(const RunResult& r)
{
    return r.end == RunResult::End::GoalMet || r.end == RunResult::End::TimeOver;
}

bool isLost(const RunResult& r)
{
    return r.end == RunResult::End::Lost;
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

std::string seedText(std::size_t run)
{
    return " (seed " + std::to_string(FIRST_SEED + static_cast<std::int64_t>(run)) + ")";
}

void printRow(std::int32_t record, const RecordFacts& facts, const PlayerRuns& p)
{
    const std::int32_t n = static_cast<std::int32_t>(p.runs.size());
    const std::string second
        = record >= FIRST_SECOND_MODE_RECORD ? std::to_string(record - GameCanvas::LEVEL_LIMIT) : "-";
    std::printf("| %d | %d | %s | %s | %s | %d/%d | %d/%d | %d/%d | %d/%d | %s | %s | %s |\n", record,
        record + 1, second.c_str(), goalText(facts).c_str(), p.name, countOf(p.runs, RunResult::End::GoalMet),
        n, countOf(p.runs, RunResult::End::TimeOver), n, countOf(p.runs, RunResult::End::Lost), n,
        countOf(p.runs, RunResult::End::Open), n, medianTime(p.runs, isDone).c_str(),
        medianTime(p.runs, isLost).c_str(), medianPoints(p.runs).c_str());
}

// The rules one record breaks, one line each.
std::vector<std::string> brokenRules(
    std::int32_t record, bool endless, const RecordFacts& facts, const std::vector<PlayerRuns>& players)
{
    std::vector<std::string> broken;
    const auto say = [&](const std::string& text) {
        broken.push_back("record " + std::to_string(record) + ": " + text);
    };
    for (const PlayerRuns& p : players) {
        const std::string who = std::string(" by the ") + p.name + " player";
        const auto done = std::count_if(p.runs.begin(), p.runs.end(), isDone);
        if (p.handsOff && record >= RECORDS_ALLOWED_IDLE && done > 0)
            say("completed with hands off in " + std::to_string(done) + " of " + std::to_string(p.runs.size())
                + " runs");
        if (!p.handsOff && !endless && countOf(p.runs, RunResult::End::GoalMet) == 0)
            say("its goal is never met" + who);
        for (std::size_t s = 0; s < p.runs.size(); ++s) {
            const RunResult& r = p.runs[s];
            if (!p.handsOff && isLost(r) && r.time < EARLY_LOSS) {
                say("lost at " + seconds(r.time) + " s" + who + seedText(s));
                break;
            }
        }
        for (std::size_t s = 0; s < p.runs.size(); ++s) {
            const RunResult& r = p.runs[s];
            // Hands off, the first move is when a person would have made it.
            const std::int64_t firstMove = r.firstMove == -1 ? Player::FIRST_MOVE : r.firstMove;
            if (r.specialGone != -1 && r.specialGone < firstMove) {
                say("a fixed special is gone at " + seconds(r.specialGone) + " s, before the first move" + who
                    + seedText(s));
                break;
            }
        }
    }
    for (const auto& cell : facts.fixedSpecials) {
        if (cell.first < facts.extraColumns || cell.first >= facts.fieldColumns - facts.extraColumns)
            say("a fixed special lies in an extra-ball lane (column " + std::to_string(cell.first) + ")");
    }
    return broken;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: level_checker [--seeds N] [--limit SECONDS] [--settings FILE] DATA\n");
        return 2;
    }
    std::vector<std::uint8_t> data;
    if (!readFile(options.data, &data)) {
        std::fprintf(stderr, "level_checker: cannot read %s\n", options.data.c_str());
        return 2;
    }
    const FieldSize field = readField(options.settings);
    HeadlessPlay play(data, field, options.limit);
    const std::string fault = play.dataFault();
    if (!fault.empty()) {
        std::fprintf(stderr, "level_checker: %s: %s\n", options.data.c_str(), fault.c_str());
        return 2;
    }
    const std::int32_t records = play.recordCount();
    std::printf("%s: %d records, %d seeds from %lld, play limit %s s\n\n", options.data.c_str(), records,
        options.seeds, static_cast<long long>(FIRST_SEED), seconds(options.limit).c_str());
    std::printf("| record | first mode | second mode | goal | player | goal met | time over | lost | open "
                "| median done s | median lost s | median points |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> broken;
    IdlePlayer idle;
    KeyPlayer greedy;
    AimPlayer aim;
    for (std::int32_t record = 0; record < records; ++record) {
        const RecordFacts facts = play.facts(record);
        std::vector<PlayerRuns> players;
        const auto runAll = [&](Player& player, bool secondMode) {
            PlayerRuns p { player.name(), &player == &idle, {} };
            for (std::int32_t s = 0; s < options.seeds; ++s)
                p.runs.push_back(play.run(record, secondMode, FIRST_SEED + s, player));
            printRow(record, facts, p);
            std::fflush(stdout);
            players.push_back(std::move(p));
        };
        runAll(idle, false);
        runAll(greedy, false);
        if (record >= FIRST_SECOND_MODE_RECORD)
            runAll(aim, true);
        const bool endless = record == records - 1;
        for (const std::string& line : brokenRules(record, endless, facts, players))
            broken.push_back(line);
    }
    std::printf("\n");
    for (const std::string& line : broken)
        std::printf("FAIL %s\n", line.c_str());
    if (broken.empty())
        std::printf("every record keeps the rules\n");
    else
        std::printf("%zu broken rules\n", broken.size());
    return broken.empty() ? 0 : 1;
}
