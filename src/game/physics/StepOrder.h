#ifndef PELLUMO_GAME_PHYSICS_STEPORDER_H
#define PELLUMO_GAME_PHYSICS_STEPORDER_H

#include <vector>

#include "game/GameCanvas.h"

namespace physics {

// The world's lists in arrays, for the passes of one step, none of which adds or removes a
// particle or a constraint: the first pass to walk a list fills its array, and the later passes
// read the array, whose loads need not wait on each other as the steps of a walk do. Outside a
// step every pass walks the lists.
class StepOrder {
public:
    StepOrder();
    ~StepOrder();
    StepOrder(const StepOrder&) = delete;
    StepOrder& operator=(const StepOrder&) = delete;

    template <typename Visit> static void forEachParticle(Visit visit)
    {
        forEach(GameCanvas::particles.get(), particles, visit);
    }
    template <typename Visit> static void forEachConstraint(Visit visit)
    {
        forEach(GameCanvas::constraints.get(), constraints, visit);
    }
    // The step's particles in list order once a pass has walked them, else null.
    static const std::vector<Particle*>* walkedParticles()
    {
        return particles.filled ? &particles.items : nullptr;
    }

private:
    template <typename Item> struct Order {
        std::vector<Item*> items;
        bool filled = false;
        bool filling = false;
    };

    template <typename Item, typename Visit> static void forEach(Item* head, Order<Item>& order, Visit visit)
    {
        if (order.filled) {
            for (Item* item : order.items)
                visit(item);
            return;
        }
        // A walk inside the walk that fills the array leaves it alone.
        const bool fill = held && !order.filling;
        if (fill) {
            order.items.clear();
            order.filling = true;
        }
        for (Item* item = head; item != nullptr; item = item->next.get()) {
            if (fill)
                order.items.push_back(item);
            visit(item);
        }
        if (fill) {
            order.filling = false;
            order.filled = true;
        }
    }

    static bool held;
    static Order<Particle> particles;
    static Order<Constraint> constraints;
};

} // namespace physics

#endif
