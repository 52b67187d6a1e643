/*
 * Keeps a record as one whole file. openRecordStore checks the name, turns it into a path in the
 * user data folder and puts that path in the static currentPath, which addRecord and getRecord
 * read. A store must therefore be opened before either is called, and opening another one
 * redirects the objects handed out earlier. addRecord writes a temporary file and renames it over
 * the old one; closeRecordStore, setRecord and deleteRecordStore do nothing.
 */
#include "microedition/rms/RecordStore.h"

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>

#include "host/HostDataPath.h"
#include "io/DFile.h"
#include "io/DFileInputStream.h"
#include "io/DFileOutputStream.h"
#include "io/DIOException.h"
#include "io/DInputStream.h"
#include "lang/DExceptions.h"

namespace javax {
namespace microedition {
namespace rms {

using namespace qcl::lang;
using qcl::io::DFile;
using qcl::io::DFilePtr;
using qcl::io::DIOException;
using qcl::io::DIOExceptionPtr;

DClassPtr RecordStore::classRecord;
DStringPtr RecordStore::currentPath;

namespace {

[[noreturn]] void throwIOException(const DStringPtr& message)
{
    throw DIOExceptionPtr(new DIOException(message));
}

// A store name names one file inside the data folder.
bool isSafeStoreName(const std::string& name)
{
    // Once slashes are ruled out, "." and ".." are the only names left that mean a folder; "..a"
    // passes as a plain file name.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Flushes the written file to the disc before it replaces the old one.
void syncFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened is skipped without an error, and the save goes on to the
    // rename.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Whether a folder entry is a temporary file of the store: "." name "-" digits ".tmp", as
// addRecord names them.
bool isTemporaryOfStore(const std::string& entry, const std::string& storeName)
{
    const std::string head = "." + storeName + "-";
    const std::string tail = ".tmp";
    // The <= demands at least one character for the number: for the store "save", ".save-.tmp" is
    // refused and ".save-12.tmp" goes on. The size test comes first, so the subtractions after it
    // cannot wrap.
    if (entry.size() <= head.size() + tail.size() || entry.compare(0, head.size(), head) != 0
        || entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string number = entry.substr(head.size(), entry.size() - head.size() - tail.size());
    // Digits only, so that the store "save" leaves ".save-1-5.tmp" alone: its middle part is
    // "1-5", and the file belongs to the store "save-1".
    return number.find_first_not_of("0123456789") == std::string::npos;
}

// A save killed between writing and renaming leaves its temporary file behind; the store's file
// itself is whole, so such leftovers go when the store is opened again.
void removeStaleTemporaries(const std::string& storePath, const std::string& storeName)
{
    // Relies on the path ending in the store name: "/d/save" less four characters gives "/d/", and
    // the slash that stays lets entry names be appended directly.
    const std::string folder = storePath.substr(0, storePath.size() - storeName.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryOfStore(entry->d_name, storeName))
            ::unlink((folder + entry->d_name).c_str());
    }
    ::closedir(dir);
}

} // namespace

DClass* RecordStore::getClass()
{
    return classRecord.get();
}

void RecordStore::closeRecordStore() { }

int RecordStore::addRecord(const DbyteArrayPtr& data, int offset, int count)
{
    qcl::io::checkArrayRange(data, offset, count);
    // One reference for the whole save, so the target stays the same even if currentPath is
    // reassigned.
    const DStringPtr path = currentPath;
    const DFilePtr target(new DFile(path));
    // Written beside the store and renamed into place, so an interrupted save leaves the old
    // record whole.
    const DFilePtr temporary
        = DFile::createTempFile("." + target->name + "-", ".tmp", target->getParentFile());
    try {
        qcl::io::DFileOutputStreamPtr out(new qcl::io::DFileOutputStream(temporary));
        out->write(data, offset, count);
        out->flush();
        out->close();
        const std::string from = temporary->fullPath->toCString();
        // The stream is closed by now: syncFile opens the path afresh and can only force out bytes
        // that have already been handed to the system.
        syncFile(from.c_str());
        const char* to = path->toCString();
        if (std::rename(from.c_str(), to) != 0)
            throwIOException("Can't replace the file " + path);
    } catch (DExceptionPtr) {
        // The bare throw passes on the original exception object, not the copy caught by value, so
        // its derived type survives.
        temporary->deleteFile();
        throw;
    }
    return 0;
}

void RecordStore::setRecord(int, const DbyteArrayPtr&, int, int) { }

DbyteArrayPtr RecordStore::getRecord(int)
{
    const DFilePtr file(new DFile(currentPath));
    qcl::io::DFileInputStreamPtr in(new qcl::io::DFileInputStream(file));
    const std::int64_t length = file->length();
    // Array sizes are int, so a length above 2147483647 would not survive the cast below.
    if (length > std::numeric_limits<std::int32_t>::max()) {
        in->close();
        throwIOException("Record too large: " + currentPath);
    }
    const int size = static_cast<int>(length);
    DbyteArrayPtr bytes(new DbyteArray(size));
    int filled = 0;
    // One read may deliver less than asked: with size 10, reads of 6 and 4 bytes move filled to 6
    // and then 10. An early end leaves the loop and is judged after the close.
    while (filled < size) {
        const int got = in->read(bytes, filled, size - filled);
        if (got <= 0)
            break;
        filled += got;
    }
    in->close();
    // A shortfall means the file ended before its reported length; a partly filled array is not
    // returned.
    if (filled != size)
        throwIOException("Record changed while reading: " + currentPath);
    return bytes;
}

RecordStorePtr RecordStore::openRecordStore(const DStringPtr& name, bool)
{
    const char* text = name->toCString();
    // A null text becomes an empty name, since std::string must not be built from null; the name
    // check then refuses it.
    std::string storeName = text == nullptr ? std::string() : std::string(text);
    // Drops one leading slash only: "/save" opens "save", while "//save" still holds a slash and
    // is refused.
    if (!storeName.empty() && storeName[0] == '/')
        storeName.erase(0, 1);
    if (!isSafeStoreName(storeName))
        throw DIllegalArgumentExceptionPtr(
            new DIllegalArgumentException("Invalid record store name: " + name));
    const std::string path = getUserDataPath(storeName.c_str());
    removeStaleTemporaries(path, storeName);
    // Set after the checks, so a refused name leaves the store opened before still selected.
    currentPath = DString::fromAnsi(path.c_str());
    return RecordStorePtr(new RecordStore());
}

void RecordStore::deleteRecordStore(const DStringPtr&) { }

DObject* RecordStore::newInstance()
{
    return new RecordStore();
}

void RecordStore::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass(
            "javax.microedition.rms.RecordStore", "qcl.lang.DObject", RecordStore::newInstance, true);
    } else {
        currentPath = nullptr;
        classRecord = nullptr;
    }
}

} // namespace rms
} // namespace microedition
} // namespace javax
