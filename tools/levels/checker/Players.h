#ifndef PELLUMO_TOOLS_LEVELS_PLAYERS_H
#define PELLUMO_TOOLS_LEVELS_PLAYERS_H

#include <cstdint>
#include <vector>

#include "Planner.h"

struct Motion;

// Someone at the controls: sets the game's input for every frame from the field as it stands.
class Player {
public:
    // A person looks at a new level before the first move; no player moves earlier.
    static constexpr std::int64_t FIRST_MOVE = 1000;

    virtual ~Player() = default;
    virtual const char* name() const = 0;
    // Called before every run, with the run's seed.
    virtual void reset(std::int64_t) { }
    // The input for the frame at play time t.
    virtual void act(std::int64_t t) = 0;

    // The play time of the first move.
    std::int64_t firstMove = FIRST_MOVE;
};

// Hands off: no input at all.
class IdlePlayer : public Player {
public:
    const char* name() const override { return "idle"; }
    void act(std::int64_t) override { }
};

// Steers every piece above the place the planner chose, turned as it chose, and lets it fall
// from there; a piece let go brings the next one sooner.
class SteeringPlayer : public Player {
public:
    void reset(std::int64_t seed) override;

protected:
    // The input of one frame: pushes of -1, 0 or 1, and fire, which turns the piece.
    struct Input {
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        std::int32_t fire = 0;
    };
    void steer(std::int64_t t, Input* input);
    // How many quarter turns the player's controls let it try.
    virtual std::int32_t maxTurns() const = 0;

private:
    void plan(std::int32_t group, const std::vector<Ball>& piece, const Motion& motion);
    // The turn still to be made once the piece's own turning has run out.
    double turnLeft(const std::vector<Ball>& piece, const Motion& motion) const;

    std::int32_t plannedGroup = 0;
    std::int32_t plannedBalls = 0;
    double target = 0;
    double turnTarget = 0;
    std::int32_t referenceBall = 0;
    double referenceAngle = 0;
    std::int64_t plannedAt = 0;
    bool letGo = false;
};

// The first mode's controls: the arrow keys push the piece and Enter turns it.
class KeyPlayer : public SteeringPlayer {
public:
    const char* name() const override { return "greedy"; }
    void act(std::int64_t t) override;

protected:
    std::int32_t maxTurns() const override { return 3; }
};

// The second mode's controls: press in the field and drag away from that point to push.
class AimPlayer : public SteeringPlayer {
public:
    const char* name() const override { return "aim"; }
    void reset(std::int64_t seed) override;
    void act(std::int64_t t) override;

protected:
    std::int32_t maxTurns() const override { return 0; }

private:
    bool pressed = false;
};

// The numbers of a player that does not look: the same seed gives the same numbers.
class RandomNumbers {
public:
    void seed(std::int64_t seed);
    // A number from 0 to n - 1.
    std::int32_t below(std::int32_t n);

private:
    std::uint64_t state = 0;
};

// Presses a random set of the first mode's keys (none, Left, Right, Left+Down, Right+Down, Enter,
// Enter+Left, Enter+Right, Down, Up) for 0.1 to 0.8 s at a time, whatever the field shows.
class RandomKeyPlayer : public Player {
public:
    const char* name() const override { return "random keys"; }
    void reset(std::int64_t seed) override;
    void act(std::int64_t t) override;

private:
    RandomNumbers numbers;
    std::int64_t holdUntil = 0;
    std::int32_t keys = 0;
};

// Presses the field at a random point and drags in a random direction for 0.1 to 0.8 s at a
// time, now and then lifting the pointer for as long instead; the second mode's controls.
class RandomDragPlayer : public Player {
public:
    const char* name() const override { return "random drags"; }
    void reset(std::int64_t seed) override;
    void act(std::int64_t t) override;

private:
    void release();

    RandomNumbers numbers;
    std::int64_t holdUntil = 0;
    bool pressed = false;
};

#endif
