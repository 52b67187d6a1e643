/*
 * Holds the table of the library's units and the two loops that run such a table at start-up and
 * shutdown. The table and its length go first to the build loop and later, unchanged, to the
 * release loop, which walks it backwards. Each row carries one initializer that serves both
 * directions, told apart by its first argument. The loops keep no record of what they have run, so
 * pairing the calls is left to the caller.
 */
#include "lang/DStaticUnits.h"

#include "io/DByteArrayInputStream.h"
#include "io/DByteArrayOutputStream.h"
#include "io/DDataInputStream.h"
#include "io/DDataOutputStream.h"
#include "io/DFile.h"
#include "io/DFileDescriptor.h"
#include "io/DFileInputStream.h"
#include "io/DFileOutputStream.h"
#include "io/DFilterInputStream.h"
#include "io/DFilterOutputStream.h"
#include "io/DIOException.h"
#include "io/DInputStream.h"
#include "io/DOutputStream.h"
#include "io/DPrintStream.h"
#include "io/DRandomAccessFile.h"
#include "lang/DCharacter.h"
#include "lang/DClass.h"
#include "lang/DClassLoader.h"
#include "lang/DDouble.h"
#include "lang/DExceptions.h"
#include "lang/DFloat.h"
#include "lang/DInteger.h"
#include "lang/DInterface.h"
#include "lang/DLong.h"
#include "lang/DNumber.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "lang/DStringBuffer.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"
#include "lang/DThrowable.h"
#include "nio/DFileChannel.h"
#include "nio/DFileLock.h"
#include "time/DCalendar.h"
#include "time/DDate.h"
#include "time/DDateFormat.h"
#include "time/DGregorianCalendar.h"
#include "time/DLocale.h"
#include "time/DSimpleDateFormat.h"
#include "time/DSimpleTimeZone.h"
#include "time/DTimeZone.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"
#include "util/DVector.h"

namespace qcl {
namespace lang {

namespace {

// Start-up order of the library. Records name their bases by name only, so the order matters
// only for readability; it is kept as: root classes first, then the rest by package.
const DStaticUnit LIBRARY_UNITS[] = {
    { "qcl.lang.DObject", DObject::initStatics },
    { "qcl.lang.DClass", DClass::initStatics },
    { "qcl.lang.DClassLoader", DClassLoader::initStatics },
    { "qcl.lang.DInterface", DInterface::initStatics },
    { "qcl.lang.DString", DString::initStatics },
    { "qcl.lang.DStringBuffer", DStringBuffer::initStatics },
    { "qcl.lang.DSystem", DSystem::initStatics },
    { "qcl.lang.DThread", DThread::initStatics },
    { "qcl.lang.DCharacter", DCharacter::initStatics },
    { "qcl.lang.DNumber", DNumber::initStatics },
    { "qcl.lang.DInteger", DInteger::initStatics },
    { "qcl.lang.DLong", DLong::initStatics },
    { "qcl.lang.DFloat", DFloat::initStatics },
    { "qcl.lang.DDouble", DDouble::initStatics },
    { "qcl.lang.DThrowable", DThrowable::initStatics },
    { "qcl.lang.DException", DException::initStatics },
    { "qcl.lang.DNullPointerException", DNullPointerException::initStatics },
    { "qcl.lang.DIllegalArgumentException", DIllegalArgumentException::initStatics },
    { "qcl.lang.DNumberFormatException", DNumberFormatException::initStatics },
    { "qcl.lang.DIndexOutOfBoundsException", DIndexOutOfBoundsException::initStatics },
    { "qcl.lang.DArrayIndexOutOfBoundsException", DArrayIndexOutOfBoundsException::initStatics },
    { "qcl.lang.DStringIndexOutOfBoundsException", DStringIndexOutOfBoundsException::initStatics },
    { "qcl.lang.DCloneNotSupportedException", DCloneNotSupportedException::initStatics },
    { "qcl.lang.DClassNotFoundException", DClassNotFoundException::initStatics },
    { "qcl.lang.DIllegalMonitorStateException", DIllegalMonitorStateException::initStatics },
    { "qcl.io.DIOException", qcl::io::DIOException::initStatics },
    { "qcl.io.DEOFException", qcl::io::DEOFException::initStatics },
    { "qcl.io.DFileNotFoundException", qcl::io::DFileNotFoundException::initStatics },
    { "qcl.util.DHashtable", qcl::util::DHashtable::initStatics },
    { "qcl.util.DEnumeration", qcl::util::DEnumeration::initStatics },
    { "qcl.util.DRandom", qcl::util::DRandom::initStatics },
    { "qcl.io.DInputStream", qcl::io::DInputStream::initStatics },
    { "qcl.io.DOutputStream", qcl::io::DOutputStream::initStatics },
    { "qcl.io.DFilterInputStream", qcl::io::DFilterInputStream::initStatics },
    { "qcl.io.DFilterOutputStream", qcl::io::DFilterOutputStream::initStatics },
    { "qcl.util.DVector", qcl::util::DVector::initStatics },
    { "qcl.io.DFile", qcl::io::DFile::initStatics },
    { "qcl.io.DRandomAccessFile", qcl::io::DRandomAccessFile::initStatics },
    { "qcl.nio.channels.DFileChannel", qcl::nio::channels::DFileChannel::initStatics },
    { "qcl.nio.DFileLock", qcl::nio::channels::DFileLock::initStatics },
    { "qcl.io.DFileDescriptor", qcl::io::DFileDescriptor::initStatics },
    { "qcl.io.DFileInputStream", qcl::io::DFileInputStream::initStatics },
    { "qcl.io.DFileOutputStream", qcl::io::DFileOutputStream::initStatics },
    { "qcl.io.DPrintStream", qcl::io::DPrintStream::initStatics },
    { "qcl.io.DDataInputStream", qcl::io::DDataInputStream::initStatics },
    { "qcl.io.DDataOutputStream", qcl::io::DDataOutputStream::initStatics },
    { "qcl.io.DByteArrayInputStream", qcl::io::DByteArrayInputStream::initStatics },
    { "qcl.io.DByteArrayOutputStream", qcl::io::DByteArrayOutputStream::initStatics },
    { "qcl.util.DLocale", qcl::util::DLocale::initStatics },
    { "qcl.util.DTimeZone", qcl::util::DTimeZone::initStatics },
    { "qcl.util.DSimpleTimeZone", qcl::util::DSimpleTimeZone::initStatics },
    { "qcl.util.DCalendar", qcl::util::DCalendar::initStatics },
    { "qcl.util.DGregorianCalendar", qcl::util::DGregorianCalendar::initStatics },
    { "qcl.util.DDate", qcl::util::DDate::initStatics },
    { "qcl.text.DDateFormat", qcl::text::DDateFormat::initStatics },
    { "qcl.text.DSimpleDateFormat", qcl::text::DSimpleDateFormat::initStatics },
};

} // namespace

// The result points at a constant array that lives as long as the program, so the caller must not
// free it and may keep it from the build to the release. The count is written without a test, so
// its pointer must not be null.
const DStaticUnit* libraryStaticUnits(std::size_t* count)
{
    *count = sizeof(LIBRARY_UNITS) / sizeof(LIBRARY_UNITS[0]);
    // The array turns into a pointer to its first row here and loses its length, which is why the
    // count goes out separately. It comes from the array's own size, so a new row needs no second
    // edit.
    return LIBRARY_UNITS;
}

// An initializer that throws ends the loop: the units before it stay built and those after it are
// not reached. With a count of zero the table is not read.
void buildStaticUnits(const DStaticUnit* units, std::size_t count)
{
    // Runs in rising order, so an initializer can count on the rows above its own being built, but
    // not on those below.
    for (std::size_t i = 0; i < count; ++i)
        units[i].initStatics(STATICS_BUILD, STATICS_PRIORITY);
}

// Needs the same table and count as the build, because the unit built last is found by the count.
// A smaller count would leave the units past it unreleased.
void releaseStaticUnits(const DStaticUnit* units, std::size_t count)
{
    // The index is unsigned, so a condition of i >= 0 would never turn false. Instead i runs one
    // ahead of its row: a count of 3 takes 3, 2 and 1 and releases rows 2, 1 and 0, and a count of
    // 0 skips the body.
    for (std::size_t i = count; i > 0; --i)
        units[i - 1].initStatics(STATICS_RELEASE, STATICS_PRIORITY);
}

} // namespace lang
} // namespace qcl
