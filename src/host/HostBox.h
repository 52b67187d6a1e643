#ifndef PELLUMO_HOST_HOSTBOX_H
#define PELLUMO_HOST_HOSTBOX_H

#include <algorithm>

// A box of pixels: left, top, right, bottom (right and bottom excluded).
struct Box {
    int left, top, right, bottom;
};

inline Box intersect(const Box& a, const Box& b)
{
    return Box { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

inline bool isEmpty(const Box& box)
{
    return box.right <= box.left || box.bottom <= box.top;
}

#endif
