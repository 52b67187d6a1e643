#ifndef PELLUMO_BENCH_PHYSICS_PILESNAPSHOT_H
#define PELLUMO_BENCH_PHYSICS_PILESNAPSHOT_H

#include <vector>

// A field of balls and distance constraints in plain world units (one cell = 1.0, y downward,
// a ball's position the top-left corner of its cell), from which a second engine is built.
struct PileSnapshot {
    struct Ball {
        double x;
        double y;
        double stepX; // motion of the last step, world units
        double stepY;
        int body; // balls of one body do not collide with each other
    };
    struct Joint {
        int a;
        int b;
        double length;
    };
    int columns = 0;
    int rows = 0;
    double stepSeconds = 0;
    double gravityPerStep = 0; // world units per step per step
    double keptVelocity = 1; // share of the velocity a step keeps
    std::vector<Ball> balls;
    std::vector<Joint> joints;
};

#endif
