#ifndef PELLUMO_BENCH_PHYSICS_OURPILE_H
#define PELLUMO_BENCH_PHYSICS_OURPILE_H

#include <cstdint>
#include <vector>

#include "PileSnapshot.h"

// A copy of our physics world that can be put back, and described for another engine.
class OurPile {
public:
    // Copies the world as it is now.
    static OurPile take();

    // Replaces the world with the copy.
    void restore() const;

    // The balls and constraints in plain world units.
    PileSnapshot describe() const;

    std::size_t ballCount() const { return balls.size(); }
    std::size_t constraintCount() const { return joints.size(); }
    // Bodies by their number; a ball whose body broke counts as one of its own.
    std::size_t bodyCount() const;
    // The highest ball's top, in cells below the top line.
    double top() const { return static_cast<double>(pileTop) / 65536.0; }

private:
    struct Ball {
        std::int64_t x, y, oldX, oldY, startX, startY, popTime, angle;
        std::int32_t type, group, body, id, bondsRemoved, trailIndex;
        bool fixed, touched;
        std::vector<std::int64_t> trailX, trailY;
    };
    struct Joint {
        int a, b, c;
        std::int64_t restLength, restSq, restSqRaw, baseAngle;
    };

    std::vector<Ball> balls;
    std::vector<Joint> joints;
    bool pieceEntered = false;
    std::int64_t pileTop = 0;
    std::int32_t fallingGroup = 0;
};

#endif
