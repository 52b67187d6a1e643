/*
 * Runs the operations in order and reports a missing exception or a wrong message as a non-fatal
 * failure with the operation's index, so the later ones still run.
 */
#ifndef TESTS_SUPPORT_NULLGUARDS_H
#define TESTS_SUPPORT_NULLGUARDS_H

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "lang/DExceptions.h"
#include "support/TextHelpers.h"

// Expects each operation to fail in a null guard with the given message.
inline void expectNullGuards(std::initializer_list<std::function<void()>> operations, const char* message)
{
    int index = 0;
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "operation " << index << " did not throw";
        } catch (qcl::lang::DNullPointerExceptionPtr e) {
            // Exceptions of other types leave the loop.
            EXPECT_EQ(utf8(e->getMessage()), message) << "operation " << index;
        }
        ++index;
    }
}

#endif
