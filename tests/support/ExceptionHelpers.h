#ifndef TESTS_SUPPORT_EXCEPTIONHELPERS_H
#define TESTS_SUPPORT_EXCEPTIONHELPERS_H

#include <string>

#include "support/TextHelpers.h"

// The message of the ExceptionPtr that body throws ("<null>" when it has none), or
// "<nothing thrown>". Other exceptions pass through and fail the test.
template <class ExceptionPtr, class Body> std::string thrownMessage(Body body)
{
    try {
        body();
    } catch (const ExceptionPtr& thrown) {
        return utf8(thrown->message);
    }
    return "<nothing thrown>";
}

#endif
