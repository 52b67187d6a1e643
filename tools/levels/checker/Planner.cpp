#include "Planner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "WorldSnapshot.h"
#include "game/GameCanvas.h"

namespace {

constexpr double UNIT = 65536.0;
// Balls closer than this touch (their radius is a half).
constexpr double TOUCH = 1.1;
constexpr double BOMB_REACH = 2.0;
constexpr double DYNAMITE_REACH = 0.707;
constexpr double CANDIDATE_STEP = 0.25;
constexpr std::int32_t MATCH_SIZE = 3;
// Values: a popped ball, the extra of a bonus ball, a ball laid beside its own colour; costs: a
// row of height, a pile that comes within reach of the top, a cell of travel and a quarter turn.
constexpr double POP_VALUE = 10;
constexpr double BONUS_VALUE = 40;
constexpr double NEIGHBOUR_VALUE = 8;
constexpr double HEIGHT_COST = 3;
constexpr double NEAR_TOP_COST = 60;
constexpr double NEAR_TOP_ROWS = 2.5;
constexpr double TRAVEL_COST = 0.2;
constexpr double TURN_COST = 2;
// Extra for a chain of a chains goal's size at once, and for a ball of a colour that a
// clear-colours goal still asks for.
constexpr double CHAIN_VALUE = 100;
constexpr double ASKED_COLOUR_VALUE = 20;
// The next piece's best place on what a tried place leaves counts this much.
constexpr double NEXT_WEIGHT = 0.6;
// The places best on their own, at least half a cell apart, that are tried in the game's own
// physics: the piece is let go at rest where it is, at most a row above where it would land
// straight down, and the world is stepped until it lies still.
constexpr std::size_t TRIED_CANDIDATES = 10;
constexpr std::int32_t MOST_TRIAL_STEPS = 200;
constexpr std::int32_t STILL_STEPS = 6;
constexpr double STILL_SPEED = 0.004;
constexpr double DROP_HEIGHT = 1.0;
constexpr double SAME_PLACE = 0.5;

double floorY()
{
    return GameCanvas::worldMaxY / UNIT;
}

double maxX()
{
    return GameCanvas::worldMaxX / UNIT;
}

bool isBonus(std::int32_t type)
{
    return type >= GameCanvas::TYPE_BONUS && type < GameCanvas::TYPE_BONUS + 3;
}

bool isExplosive(std::int32_t type)
{
    return type == GameCanvas::TYPE_BOMB || type == GameCanvas::TYPE_DYNAMITE;
}

double distance(const Ball& a, const Ball& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether the balls touch. A distance is never shorter than either of its sides, so most pairs
// are answered without the distance, and the answers are the distance's.
bool touching(const Ball& a, const Ball& b)
{
    if (std::fabs(a.x - b.x) > TOUCH || std::fabs(a.y - b.y) > TOUCH)
        return false;
    return distance(a, b) <= TOUCH;
}

struct UnionFind {
    explicit UnionFind(std::size_t n)
        : parent(n)
        , size(n, 1)
    {
        std::iota(parent.begin(), parent.end(), 0);
    }
    std::size_t find(std::size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b)
    {
        a = find(a);
        b = find(b);
        if (a == b)
            return;
        parent[b] = a;
        size[a] += size[b];
    }
    std::vector<std::size_t> parent;
    std::vector<std::size_t> size;
};

// The touching same-colour groups of the pile.
UnionFind groupsOf(const std::vector<Ball>& pile)
{
    UnionFind groups(pile.size());
    for (std::size_t i = 0; i < pile.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (pile[i].type == pile[j].type && touching(pile[i], pile[j]))
                groups.join(i, j);
        }
    }
    return groups;
}

bool inBlast(const Ball& victim, const Ball& blast)
{
    if (victim.type == GameCanvas::TYPE_SOLID)
        return false;
    return blast.type == GameCanvas::TYPE_BOMB ? distance(victim, blast) < BOMB_REACH
                                               : std::fabs(victim.y - blast.y) <= DYNAMITE_REACH;
}

// Where a piece whose balls lie at the offsets from its centre comes to rest with its centre at
// column x, falling straight down from the height fromY: the height of its centre.
double landingY(const std::vector<Ball>& offsets, const std::vector<Ball>& pile, double x, double fromY)
{
    double best = floorY();
    for (const Ball& o : offsets) {
        double y = floorY() - o.y;
        for (const Ball& b : pile) {
            const double dx = x + o.x - b.x;
            if (std::fabs(dx) >= 1 || b.y < fromY + o.y)
                continue;
            y = std::min(y, b.y - std::sqrt(1 - dx * dx) - o.y);
        }
        best = std::min(best, y);
    }
    return best;
}

// What landing the balls there does: its value, and which pile and landed balls pop.
struct Landing {
    double value = 0;
    std::vector<bool> pilePops;
    std::vector<bool> landedPops;
};

Landing land(const std::vector<Ball>& landed, const std::vector<Ball>& pile, UnionFind& pileGroups)
{
    const std::size_t n = pile.size();
    UnionFind groups(n + landed.size());
    // Each group of the pile counts once, at its root.
    for (std::size_t i = 0; i < n; ++i)
        groups.size[i] = pileGroups.find(i) == i ? pileGroups.size[i] : 0;
    Landing result;
    result.pilePops.assign(n, false);
    result.landedPops.assign(landed.size(), false);
    std::vector<bool> touchesPile(landed.size(), false);
    std::vector<const Ball*> blasts;
    for (std::size_t k = 0; k < landed.size(); ++k) {
        const Ball& a = landed[k];
        for (std::size_t i = 0; i < n; ++i) {
            const Ball& b = pile[i];
            if (!touching(a, b))
                continue;
            touchesPile[k] = true;
            if (b.type == a.type)
                groups.join(n + k, pileGroups.find(i));
            if (isExplosive(b.type))
                blasts.push_back(&b);
        }
        for (std::size_t j = 0; j < k; ++j) {
            if (landed[j].type == a.type && touching(a, landed[j]))
                groups.join(n + k, n + j);
        }
        if (isExplosive(a.type) && touchesPile[k])
            blasts.push_back(&a);
    }
    for (std::size_t k = 0; k < landed.size(); ++k) {
        if (isExplosive(landed[k].type))
            continue;
        const std::size_t root = groups.find(n + k);
        if (groups.size[root] >= MATCH_SIZE) {
            result.landedPops[k] = true;
            for (std::size_t i = 0; i < n; ++i) {
                if (pile[i].type == landed[k].type && groups.find(pileGroups.find(i)) == root)
                    result.pilePops[i] = true;
            }
        } else if (touchesPile[k] && groups.size[root] > 1) {
            result.value += NEIGHBOUR_VALUE;
        }
    }
    for (const Ball* blast : blasts) {
        for (std::size_t i = 0; i < n; ++i)
            result.pilePops[i] = result.pilePops[i] || &pile[i] == blast || inBlast(pile[i], *blast);
        for (std::size_t k = 0; k < landed.size(); ++k)
            result.landedPops[k] = result.landedPops[k] || &landed[k] == blast || inBlast(landed[k], *blast);
    }
    const auto worth = [](const Ball& b) { return POP_VALUE + (isBonus(b.type) ? BONUS_VALUE : 0); };
    double top = floorY();
    for (std::size_t k = 0; k < landed.size(); ++k) {
        if (result.landedPops[k])
            result.value += worth(landed[k]);
        else
            top = std::min(top, landed[k].y);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (result.pilePops[i])
            result.value += worth(pile[i]);
    }
    result.value -= HEIGHT_COST * (floorY() - top);
    if (top < NEAR_TOP_ROWS)
        result.value -= NEAR_TOP_COST;
    return result;
}

// The balls turned by quarter turns clockwise on the screen.
std::vector<Ball> turned(std::vector<Ball> offsets, std::int32_t turns)
{
    for (std::int32_t k = 0; k < turns; ++k) {
        for (Ball& o : offsets) {
            const double x = o.x;
            o.x = -o.y;
            o.y = x;
        }
    }
    return offsets;
}

struct Placement {
    Plan plan;
    double value = 0;
    std::vector<Ball> landed;
    Landing landing;
};

// Every place where the piece, its balls at the offsets about its centre at (fromX, fromY), can
// land, with what it does there.
std::vector<Placement> placements(const std::vector<Ball>& offsets, double fromX, double fromY,
    const std::vector<Ball>& pile, UnionFind& pileGroups, std::int32_t maxTurns)
{
    std::vector<Placement> all;
    const std::int32_t turns = offsets.size() > 1 ? maxTurns : 0;
    for (std::int32_t k = 0; k <= turns; ++k) {
        const std::vector<Ball> shape = turned(offsets, k);
        double left = 0;
        double right = 0;
        for (const Ball& o : shape) {
            left = std::min(left, o.x);
            right = std::max(right, o.x);
        }
        for (double x = -left; x <= maxX() - right + 1e-9; x += CANDIDATE_STEP) {
            Placement p;
            p.plan = { x, k };
            const double y = landingY(shape, pile, x, fromY);
            p.landed = shape;
            for (Ball& b : p.landed) {
                b.x += x;
                b.y += y;
            }
            p.landing = land(p.landed, pile, pileGroups);
            p.value = p.landing.value - TRAVEL_COST * std::fabs(x - fromX) - TURN_COST * k;
            all.push_back(std::move(p));
        }
    }
    return all;
}

// The next piece's balls about its centre, as it will drop, from the shape in the game data and
// the colours already drawn for it; empty when none comes.
std::vector<Ball> nextPieceOffsets()
{
    std::vector<Ball> offsets;
    if (GameCanvas::nextShape < 0 || !GameCanvas::gameData)
        return offsets;
    const std::int32_t saved = GameCanvas::dataPos;
    GameCanvas::seekShape(GameCanvas::nextShape);
    const std::int32_t columns = GameCanvas::readByte();
    const std::int32_t rows = GameCanvas::readByte();
    const std::int32_t cells = GameCanvas::dataPos + 1;
    GameCanvas::dataPos = saved;
    for (std::int32_t i = 0; i < columns * rows && i < GameCanvas::nextPieceTypes->length; ++i) {
        if (GameCanvas::gameData->data[cells + i] == 0)
            continue;
        Ball b;
        b.x = (i % columns) - (columns - 1) / 2.0;
        b.y = (i / columns) - (rows - 1) / 2.0;
        b.type = GameCanvas::nextPieceTypes->data[i];
        offsets.push_back(b);
    }
    return offsets;
}

// The best value of the next piece on the pile, dropped from the top in the middle.
double bestNext(const std::vector<Ball>& next, const std::vector<Ball>& pile, std::int32_t maxTurns)
{
    UnionFind groups = groupsOf(pile);
    double best = -1e9;
    for (const Placement& p : placements(next, maxX() / 2, -1, pile, groups, maxTurns))
        best = std::max(best, p.value);
    return best;
}

} // namespace

void readField(std::int32_t group, std::vector<Ball>* piece, std::vector<Ball>* pile)
{
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        Ball b;
        b.x = p->x / UNIT;
        b.y = p->y / UNIT;
        b.oldX = p->oldX / UNIT;
        b.oldY = p->oldY / UNIT;
        b.type = p->type;
        b.id = p->id;
        b.touched = p->touched;
        if (p->group == group)
            piece->push_back(b);
        else if (p->y > -GameCanvas::HALF && p->popTime == -1)
            pile->push_back(b);
    }
}

namespace {

// A popped ball's worth: a clear-colours goal counts the colours it still asks for.
double popWorth(std::int32_t type)
{
    double worth = POP_VALUE + (isBonus(type) ? BONUS_VALUE : 0);
    if (GameCanvas::goalType != GameCanvas::GOAL_TYPES || type < 0 || type >= GameCanvas::BLOCK_TYPE_COUNT)
        return worth;
    for (std::int32_t i = 0; i < GameCanvas::goalBlockTypes->length; ++i) {
        if (GameCanvas::goalBlockTypes->data[i] == type && GameCanvas::typeCounts->data[type] > 0)
            return worth + ASKED_COLOUR_VALUE;
    }
    return worth / 2;
}

std::int64_t toFixed(double v)
{
    return static_cast<std::int64_t>(std::lround(v * UNIT));
}

// Puts the group's balls at rest at the offsets about (x, y).
void placePiece(std::int32_t group, const std::vector<Ball>& shape, double x, double y)
{
    std::size_t i = 0;
    for (Particle* p = GameCanvas::particles.get(); p != nullptr && i < shape.size(); p = p->next.get()) {
        if (p->group != group)
            continue;
        p->x = p->oldX = toFixed(x + shape[i].x);
        p->y = p->oldY = toFixed(y + shape[i].y);
        ++i;
    }
}

// Steps the world, without the player's input, until the group's balls lie still on something.
void settle(std::int32_t group)
{
    const bool dragging = GameCanvas::dragging;
    GameCanvas::dragging = false;
    for (std::int32_t step = 0, still = 0; step < MOST_TRIAL_STEPS && still < STILL_STEPS; ++step) {
        GameCanvas::physicsStep(GameCanvas::dropCount);
        bool resting = true;
        bool touched = false;
        for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
            if (p->group != group)
                continue;
            touched = touched || p->touched;
            resting = resting && std::fabs((p->x - p->oldX) / UNIT) < STILL_SPEED
                && std::fabs((p->y - p->oldY) / UNIT) < STILL_SPEED;
        }
        still = resting && touched ? still + 1 : 0;
    }
    GameCanvas::dragging = dragging;
}

struct Trial {
    double value = 0;
    // The balls that stay, once what the piece set off has popped; the piece's have id 1.
    std::vector<Ball> pile;
};

// What the world holds after a trial: the balls marked since it began are popped and valued,
// the others stay.
Trial readTrial(std::int32_t group, const std::vector<const Particle*>& markedBefore)
{
    Trial trial;
    double top = floorY();
    std::int32_t popped = 0;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (std::find(markedBefore.begin(), markedBefore.end(), p) != markedBefore.end())
            continue;
        if (p->popTime != -1) {
            trial.value += popWorth(p->type);
            ++popped;
            continue;
        }
        Ball b;
        b.x = p->x / UNIT;
        b.y = p->y / UNIT;
        b.type = p->type;
        b.id = p->group == group ? 1 : 0;
        if (p->group == group)
            top = std::min(top, b.y);
        trial.pile.push_back(b);
    }
    for (const Ball& b : trial.pile) {
        const bool beside = b.id == 1
            && std::any_of(trial.pile.begin(), trial.pile.end(),
                [&](const Ball& o) { return o.id == 0 && o.type == b.type && touching(o, b); });
        if (beside)
            trial.value += NEIGHBOUR_VALUE;
    }
    // What pops together is one chain: a chains goal counts those of its size.
    if (GameCanvas::goalType == GameCanvas::GOAL_CHAINS && popped >= GameCanvas::chainTarget)
        trial.value += CHAIN_VALUE;
    trial.value -= HEIGHT_COST * (floorY() - top);
    if (top < NEAR_TOP_ROWS)
        trial.value -= NEAR_TOP_COST;
    return trial;
}

// Lets the piece fall from (x, y) at rest in the game's own physics, and values where it comes
// to lie and what it sets off: the popped balls, the height of what stays of the piece, and its
// balls beside their own colour.
Trial tryPlacement(std::int32_t group, const std::vector<Ball>& shape, double x, double y)
{
    placePiece(group, shape, x, y);
    std::vector<const Particle*> marked;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->popTime != -1)
            marked.push_back(p);
    }
    settle(group);
    return readTrial(group, marked);
}

// The best places on their own, and no two of one turn so close that they land alike.
std::vector<const Placement*> placesApart(const std::vector<Placement>& sorted)
{
    std::vector<const Placement*> chosen;
    for (const Placement& p : sorted) {
        if (chosen.size() >= TRIED_CANDIDATES)
            break;
        const bool near = std::any_of(chosen.begin(), chosen.end(), [&](const Placement* c) {
            return c->plan.turns == p.plan.turns && std::fabs(c->plan.x - p.plan.x) < SAME_PLACE;
        });
        if (!near)
            chosen.push_back(&p);
    }
    return chosen;
}

} // namespace

Plan choosePlan(std::int32_t group, std::int32_t maxTurns)
{
    std::vector<Ball> piece;
    std::vector<Ball> pile;
    readField(group, &piece, &pile);
    double cx = 0;
    double cy = 0;
    for (const Ball& b : piece) {
        cx += b.x / static_cast<double>(piece.size());
        cy += b.y / static_cast<double>(piece.size());
    }
    std::vector<Ball> offsets = piece;
    for (Ball& o : offsets) {
        o.x -= cx;
        o.y -= cy;
    }
    UnionFind pileGroups = groupsOf(pile);
    std::vector<Placement> all = placements(offsets, cx, cy, pile, pileGroups, maxTurns);
    if (all.empty())
        return { cx, 0 };
    std::sort(
        all.begin(), all.end(), [](const Placement& a, const Placement& b) { return a.value > b.value; });
    const std::vector<Ball> next = nextPieceOffsets();
    WorldSnapshot snapshot;
    snapshot.save();
    Plan best = all.front().plan;
    double bestValue = -1e18;
    for (const Placement* p : placesApart(all)) {
        double landedY = 0;
        for (const Ball& b : p->landed)
            landedY += b.y / static_cast<double>(p->landed.size());
        const std::vector<Ball> shape = turned(offsets, p->plan.turns);
        const Trial trial = tryPlacement(group, shape, p->plan.x, std::min(cy, landedY - DROP_HEIGHT));
        snapshot.restore();
        double value = trial.value - TRAVEL_COST * std::fabs(p->plan.x - cx) - TURN_COST * p->plan.turns;
        if (!next.empty())
            value += NEXT_WEIGHT * bestNext(next, trial.pile, maxTurns);
        if (value > bestValue) {
            bestValue = value;
            best = p->plan;
        }
    }
    return best;
}
