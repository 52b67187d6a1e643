#include "Players.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Planner.h"
#include "game/GameCanvas.h"

// Where a piece is and how it moves, per physics step.
struct Motion {
    double x = 0, y = 0, oldX = 0, oldY = 0, vx = 0, vy = 0;
    bool landed = false;
};

namespace {

constexpr double UNIT = 65536.0;
constexpr double QUARTER_TURN = M_PI / 2;
constexpr double TURN_TOLERANCE = 0.05;
// Held up while it turns: pushed up whenever it falls faster than this, in cells a step.
constexpr double HOVER_SPEED = 0.005;
constexpr double DAMPING_PER_STEP = 0.01;
// Close enough to the target column; slower than this in cells a step has landed. A piece is let
// go slower than the release speed sideways.
constexpr double AIM_TOLERANCE = 0.15;
constexpr double REST_SPEED = 0.004;
constexpr double RELEASE_SPEED = 0.002;
// The push moves a piece by this much a step, every step.
constexpr double PUSH_ACCELERATION = 163.0 / UNIT;
// A piece that has not been let go where it should by then is let go as it is.
constexpr std::int64_t STEER_LIMIT = 4000;

// Where the piece is and how it moves a step.
Motion motionOf(const std::vector<Ball>& piece)
{
    Motion m;
    const double n = static_cast<double>(piece.size());
    for (const Ball& b : piece) {
        m.x += b.x / n;
        m.y += b.y / n;
        m.oldX += b.oldX / n;
        m.oldY += b.oldY / n;
        m.landed = m.landed || b.touched || b.y >= GameCanvas::worldMaxY / UNIT - REST_SPEED;
    }
    m.vx = m.x - m.oldX;
    m.vy = m.y - m.oldY;
    return m;
}

// The angle in [-below, 2 pi - below).
double wrapAngle(double a, double below)
{
    a = std::fmod(a + below, 2 * M_PI);
    return (a < 0 ? a + 2 * M_PI : a) - below;
}

} // namespace

void SteeringPlayer::reset(std::int64_t)
{
    plannedGroup = 0;
    plannedBalls = 0;
    letGo = false;
}

void SteeringPlayer::steer(std::int64_t t, Input* input)
{
    *input = Input();
    if (t < firstMove)
        return;
    const std::int32_t group = GameCanvas::currentGroup;
    std::vector<Ball> piece;
    std::vector<Ball> pile;
    readField(group, &piece, &pile);
    if (piece.empty())
        return;
    const std::int32_t balls = static_cast<std::int32_t>(piece.size());
    const Motion motion = motionOf(piece);
    if (group != plannedGroup) {
        plannedGroup = group;
        plannedAt = t;
        letGo = false;
        plan(group, piece, motion);
    } else if (balls != plannedBalls) {
        // Part of it popped: in the air it is planned again; on the pile it is left alone.
        if (motion.landed)
            letGo = true;
        else
            plan(group, piece, motion);
    }
    plannedBalls = balls;
    if (letGo || t - plannedAt > STEER_LIMIT) {
        letGo = true;
        return;
    }
    const bool turning = turnLeft(piece, motion) > TURN_TOLERANCE;
    const double error = target - motion.x;
    // Let go, it coasts on until the damping has taken its speed; from there it falls as the
    // planner tried it.
    const double coast = motion.vx / DAMPING_PER_STEP;
    if (!turning && std::fabs(error - coast) <= AIM_TOLERANCE / 2 && std::fabs(motion.vx) < RELEASE_SPEED) {
        letGo = true;
        return;
    }
    input->fire = turning ? 1 : 0;
    // Pushed against its motion once it would stop past the target.
    const double stopping = motion.vx * std::fabs(motion.vx) / (2 * PUSH_ACCELERATION);
    const double ahead = error - stopping;
    input->dx = ahead > AIM_TOLERANCE / 2 ? 1 : (ahead < -AIM_TOLERANCE / 2 ? -1 : 0);
    // Held up in the field while it turns.
    if (turning && GameCanvas::pieceEntered && motion.vy > -HOVER_SPEED)
        input->dy = -1;
}

void SteeringPlayer::plan(std::int32_t group, const std::vector<Ball>& piece, const Motion& motion)
{
    const Plan chosen = choosePlan(group, maxTurns());
    target = chosen.x;
    turnTarget = chosen.turns * QUARTER_TURN;
    referenceBall = piece.front().id;
    referenceAngle = std::atan2(piece.front().y - motion.y, piece.front().x - motion.x);
}

double SteeringPlayer::turnLeft(const std::vector<Ball>& piece, const Motion& motion) const
{
    for (const Ball& b : piece) {
        if (b.id != referenceBall)
            continue;
        const double now = std::atan2(b.y - motion.y, b.x - motion.x);
        const double before = std::atan2(b.oldY - motion.oldY, b.oldX - motion.oldX);
        const double done = wrapAngle(now - referenceAngle, QUARTER_TURN / 2);
        // A turn goes on after the key is let go, slowing by the damping at every step.
        const double coast = wrapAngle(now - before, M_PI) / DAMPING_PER_STEP;
        return turnTarget - done - std::max(0.0, coast);
    }
    return 0;
}

void KeyPlayer::act(std::int64_t t)
{
    Input input;
    steer(t, &input);
    GameCanvas::joyX = input.dx;
    GameCanvas::joyY = input.dy;
    GameCanvas::keyFire = input.fire;
}

void AimPlayer::reset(std::int64_t seed)
{
    SteeringPlayer::reset(seed);
    pressed = false;
}

void AimPlayer::act(std::int64_t t)
{
    Input input;
    steer(t, &input);
    const std::int32_t dx = input.dx;
    const std::int32_t dy = input.dy;
    // As the press and drag of the pointer on the field set the game's input: the push goes
    // from the point pressed toward the pointer.
    const std::int32_t anchorX = GameCanvas::fieldX + GameCanvas::fieldWidth / 2;
    const std::int32_t anchorY = GameCanvas::fieldY + GameCanvas::fieldHeight / 2;
    if (dx == 0 && dy == 0) {
        if (pressed) {
            GameCanvas::pointerDown = 0;
            GameCanvas::dragging = false;
            pressed = false;
        }
        return;
    }
    if (!pressed) {
        GameCanvas::pointerDown = 1;
        GameCanvas::dragAnchorX = anchorX;
        GameCanvas::dragAnchorY = anchorY;
        GameCanvas::dragging = true;
        GameCanvas::draggedParticle = -1;
        pressed = true;
    }
    GameCanvas::pointerX = anchorX + dx * GameCanvas::cellSize;
    GameCanvas::pointerY = anchorY + dy * GameCanvas::cellSize;
}
