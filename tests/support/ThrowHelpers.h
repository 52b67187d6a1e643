#ifndef TESTS_SUPPORT_THROWHELPERS_H
#define TESTS_SUPPORT_THROWHELPERS_H

#include <string>

#include "support/TextHelpers.h"

// The stored message ("<null>" for none) of the exception of pointer class P that `action`
// throws, or "<no exception>" when it throws nothing.
template <class P, class Action> std::string thrownMessage(Action action)
{
    try {
        action();
    } catch (P e) {
        return utf8(e->message);
    }
    return "<no exception>";
}

#endif
