/*
 * Copies the state of the particles, the wall and the canvas, and writes it back on request. save
 * must come before restore, which leaves the snapshot unchanged, so one save serves repeated
 * restores. restore writes through the particle pointers that save kept, so those particles must
 * still exist; it does not touch the list's links or membership.
 */
#include "WorldSnapshot.h"

#include <algorithm>

void WorldSnapshot::save()
{
    particles.clear();
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        Saved s { p, p->x, p->y, p->oldX, p->oldY, p->popTime, p->group, p->body, p->trailIndex, p->touched,
            p->link1, p->link2, {}, {} };
        std::copy(p->trailXData, p->trailXData + Particle::TRAIL_LENGTH, s.trailX);
        std::copy(p->trailYData, p->trailYData + Particle::TRAIL_LENGTH, s.trailY);
        particles.push_back(std::move(s));
    }
    const Particle* wall = GameCanvas::wallParticle.get();
    wallX = wall->x;
    wallY = wall->y;
    wallStartX = wall->startX;
    pileTop = GameCanvas::pileTop;
    pieceEntered = GameCanvas::pieceEntered;
}

void WorldSnapshot::restore() const
{
    for (const Saved& s : particles) {
        Particle* p = s.particle;
        p->x = s.x;
        p->y = s.y;
        p->oldX = s.oldX;
        p->oldY = s.oldY;
        p->popTime = s.popTime;
        p->group = s.group;
        p->body = s.body;
        p->trailIndex = s.trailIndex;
        p->touched = s.touched;
        p->link1 = s.link1;
        p->link2 = s.link2;
        std::copy(s.trailX, s.trailX + Particle::TRAIL_LENGTH, p->trailXData);
        std::copy(s.trailY, s.trailY + Particle::TRAIL_LENGTH, p->trailYData);
    }
    Particle* wall = GameCanvas::wallParticle.get();
    wall->x = wallX;
    wall->y = wallY;
    wall->startX = wallStartX;
    // The first trail entry has no saved copy: it takes the saved wall position, whatever it held
    // at save.
    wall->trailX->data[0] = wallX;
    wall->trailY->data[0] = wallY;
    GameCanvas::pileTop = pileTop;
    GameCanvas::pieceEntered = pieceEntered;
}
