/*
 * Checks how exceptions behave when they are thrown as smart pointers. A catch clause then matches
 * on the class of the pointer, while names and bases come from the class record of the object, and
 * the two hierarchies need not agree. The raise template throws one pair of pointer and exception,
 * and firstHandler reports which handler took it. The other tests cover messages, reference counts
 * and the records themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

enum Handler { BY_OWN_TYPE, BY_EXCEPTION, BY_IO, BY_INDEX, BY_ILLEGAL_ARGUMENT, BY_THROWABLE, MISSED };

// Which of a chain of handlers, tried from the narrowest, catches what `raise` throws.
template <class Raise> Handler firstHandler(Raise raise)
{
    // The try blocks are nested so that the innermost handler is asked first and each outer one
    // sees only what the inner ones let pass. With DExceptionPtr innermost, the narrower handlers
    // would never be reached.
    try {
        try {
            try {
                try {
                    raise();
                } catch (DIllegalArgumentExceptionPtr) {
                    return BY_ILLEGAL_ARGUMENT;
                }
            } catch (DIOExceptionPtr) {
                return BY_IO;
            }
        } catch (DIndexOutOfBoundsExceptionPtr) {
            return BY_INDEX;
        }
    } catch (DExceptionPtr) {
        return BY_EXCEPTION;
    }
    // Reached only when raise returns normally; a thrown type that matches none of the handlers
    // leaves the function.
    return MISSED;
}

// The two parameters are separate because the pointer type decides which handler matches, while
// the object decides the name that is printed.
template <class Ptr, class Exception> void raise()
{
    throw Ptr(new Exception());
}

} // namespace

TEST(DThrowable, HandlersCatchAsThePointerTreeSays)
{
    struct Case {
        const char* name;
        // Each instance of the template is an ordinary function, so the table can hold them all
        // under one pointer type.
        void (*raise)();
        Handler expected;
    };
    // Derived pointers land with their base: the end-of-file and file-not-found cases in the IO
    // handler, the array and string index cases in the index handler. Types without a handler of
    // their own fall through to DExceptionPtr.
    const Case cases[] = {
        { "DException", raise<DExceptionPtr, DException>, BY_EXCEPTION },
        { "DIOException", raise<DIOExceptionPtr, DIOException>, BY_IO },
        { "DEOFException", raise<DEOFExceptionPtr, DEOFException>, BY_IO },
        { "DFileNotFoundException", raise<DFileNotFoundExceptionPtr, DFileNotFoundException>, BY_IO },
        { "DNullPointerException", raise<DNullPointerExceptionPtr, DNullPointerException>, BY_EXCEPTION },
        { "DIllegalArgumentException", raise<DIllegalArgumentExceptionPtr, DIllegalArgumentException>,
            BY_ILLEGAL_ARGUMENT },
        // The quirk: the record says illegal argument, the pointer tree says plain exception.
        { "DNumberFormatException", raise<DNumberFormatExceptionPtr, DNumberFormatException>, BY_EXCEPTION },
        { "DIndexOutOfBoundsException", raise<DIndexOutOfBoundsExceptionPtr, DIndexOutOfBoundsException>,
            BY_INDEX },
        { "DArrayIndexOutOfBoundsException",
            raise<DArrayIndexOutOfBoundsExceptionPtr, DArrayIndexOutOfBoundsException>, BY_INDEX },
        { "DStringIndexOutOfBoundsException",
            raise<DStringIndexOutOfBoundsExceptionPtr, DStringIndexOutOfBoundsException>, BY_INDEX },
        { "DCloneNotSupportedException", raise<DCloneNotSupportedExceptionPtr, DCloneNotSupportedException>,
            BY_EXCEPTION },
        { "DClassNotFoundException", raise<DClassNotFoundExceptionPtr, DClassNotFoundException>,
            BY_EXCEPTION },
        { "DIllegalMonitorStateException",
            raise<DIllegalMonitorStateExceptionPtr, DIllegalMonitorStateException>, BY_EXCEPTION },
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstHandler(c.raise), c.expected) << c.name;
}

TEST(DThrowable, OwnPointerTypeAndThrowableCatchEverything)
{
    // The inner parentheses are needed because the comma between the template arguments would
    // otherwise split the macro's arguments.
    EXPECT_THROW((raise<DNumberFormatExceptionPtr, DNumberFormatException>()), DNumberFormatExceptionPtr);
    // The same exception is caught at two levels further up, so the pointer tree reaches through
    // DThrowablePtr to DObjectPtr.
    EXPECT_THROW((raise<DEOFExceptionPtr, DEOFException>()), DThrowablePtr);
    EXPECT_THROW((raise<DEOFExceptionPtr, DEOFException>()), DObjectPtr);
}

TEST(DThrowable, ToStringNamesTheMostDerivedRecord)
{
    struct Case {
        // The pointer type is the general one on purpose: the text must still name the class of
        // the object, not that of the pointer.
        DExceptionPtr exception;
        const char* text;
    };
    // The separator stays when there is no message, so such a text ends in a colon and a space.
    const Case cases[] = {
        { new DFileNotFoundException("File: res/x not found."),
            "qcl.io.DFileNotFoundException: File: res/x not found." },
        { new DEOFException(), "qcl.io.DEOFException: " },
        { new DNumberFormatException(), "qcl.lang.DNumberFormatException: " },
        { new DArrayIndexOutOfBoundsException(), "qcl.lang.DArrayIndexOutOfBoundsException: " },
        { new DIllegalMonitorStateException("m"), "qcl.lang.DIllegalMonitorStateException: m" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(c.exception->toString()), c.text);
}

TEST(DThrowable, MissingMessageReadsEmpty)
{
    DExceptionPtr exception(new DException());
    DStringPtr message = exception->getMessage();
    // Fatal, because the next line dereferences the message.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->length(), 0);
    // The field stays null; the empty string is supplied by getMessage, so code that reads the
    // field directly must expect null.
    EXPECT_EQ(exception->message, nullptr);
}

TEST(DThrowable, FactoryMakesAnExceptionWithoutMessage)
{
    // The factory returns a bare pointer, which DObjectPtr takes over. The text then shows that
    // the exact class was made, although only the base type is known here.
    DObjectPtr made(DException::classRecord->factory());
    EXPECT_EQ(utf8(made->toString()), "qcl.lang.DException: ");
}

TEST(DThrowable, ForInputStringQuotesTheText)
{
    EXPECT_EQ(utf8(DNumberFormatException::forInputString("12x")->getMessage()), "For input string: \"12x\"");
    // A null text is shown as the word null inside the quotes, so it reads the same as an input of
    // "null".
    EXPECT_EQ(
        utf8(DNumberFormatException::forInputString(nullptr)->getMessage()), "For input string: \"null\"");
}

TEST(DThrowable, CaughtExceptionLivesWhileHeld)
{
    DExceptionPtr kept;
    DStringPtr message("kept message");
    try {
        // Thrown as the IO pointer and caught as its base by value, so the handler's copy refers
        // to the same object.
        throw DIOExceptionPtr(new DIOException(message));
    } catch (DExceptionPtr e) {
        kept = e;
    }
    // Counted after the handler has ended, when its copy and the thrown pointer are gone and only
    // kept remains.
    EXPECT_EQ(kept->refCount, 1);
    // One reference is the local variable, the other belongs to the exception.
    EXPECT_EQ(message->refCount, 2);
    // Dropping the last reference destroys the exception, which gives back its hold on the
    // message: the count goes from 2 to 1.
    kept = nullptr;
    EXPECT_EQ(message->refCount, 1);
}

TEST(DThrowable, RecordsCarryTheirDottedNamesAndBases)
{
    struct Case {
        DClass* record;
        const char* name;
        const char* base;
    };
    // By its record the number format exception derives from the illegal argument one, although a
    // handler for that pointer type does not catch it. Code that asks the record can thus get a
    // different answer than a catch clause.
    const Case cases[] = {
        { DThrowable::classRecord.get(), "qcl.lang.DThrowable", "qcl.lang.DObject" },
        { DNumberFormatException::classRecord.get(), "qcl.lang.DNumberFormatException",
            "qcl.lang.DIllegalArgumentException" },
        { DEOFException::classRecord.get(), "qcl.io.DEOFException", "qcl.io.DIOException" },
        { DStringIndexOutOfBoundsException::classRecord.get(), "qcl.lang.DStringIndexOutOfBoundsException",
            "qcl.lang.DIndexOutOfBoundsException" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(c.record->name), c.name);
        EXPECT_EQ(utf8(c.record->baseName), c.base);
        EXPECT_TRUE(c.record->isClass);
    }
}
