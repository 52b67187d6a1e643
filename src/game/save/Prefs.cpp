#include "game/GameCanvas.h"
#include "io/DByteArrayInputStream.h"
#include "io/DByteArrayOutputStream.h"
#include "io/DDataInputStream.h"
#include "io/DDataOutputStream.h"
#include "io/DFile.h"
#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "lang/DExceptions.h"
#include "microedition/rms/RecordStore.h"

using namespace qcl::lang;
using namespace qcl::io;
using javax::microedition::rms::RecordStore;
using javax::microedition::rms::RecordStorePtr;

namespace {

const char* const PREFS_STORE = "PREFS";
// Room the record's bytes start with; a record is a few hundred bytes.
constexpr int PREFS_INITIAL_SIZE = 2048;
constexpr int INT_BYTES = 4;
constexpr int LONG_BYTES = 8;
constexpr int FLAG_BYTES = 1;
constexpr std::int32_t OPTIONS_MASK = 0xFFFF;
constexpr std::int32_t FEATURES_MASK = static_cast<std::int32_t>(0xFFFF0000u);
constexpr std::int32_t VOLUME_MAX = 255;

// Reads the fields of a saved record in order. A number that the record no longer holds whole
// leaves its field as it was, and so does a field that savePrefs cannot have written (a flag
// byte other than 0 or 1, a volume outside 0 to 255); either marks the record for rewriting.
// A text past the end throws, as the data stream does.
class PrefsReader {
public:
    explicit PrefsReader(const DbyteArrayPtr& record)
        : bytes(new DByteArrayInputStream(record))
        , in(new DDataInputStream(bytes))
    {
    }

    void readInt(std::int32_t& field)
    {
        if (holds(INT_BYTES))
            field = in->readInt();
    }

    void readLong(std::int64_t& field)
    {
        if (holds(LONG_BYTES))
            field = in->readLong();
    }

    void readFlag(bool& field)
    {
        if (!holds(FLAG_BYTES))
            return;
        const int value = in->readUnsignedByte();
        if (value == 0 || value == 1)
            field = value == 1;
        else
            faulty = true;
    }

    void readVolume(std::int32_t& field)
    {
        std::int32_t value = field;
        readInt(value);
        if (value >= 0 && value <= VOLUME_MAX)
            field = value;
        else
            faulty = true;
    }

    DStringPtr readText() { return in->readUTF(); }

    void close() { in->close(); }

    // Some field was missing or could not be taken.
    bool faulty = false;

private:
    bool holds(int count)
    {
        if (bytes->count - bytes->position >= count)
            return true;
        faulty = true;
        return false;
    }

    DByteArrayInputStreamPtr bytes;
    DDataInputStreamPtr in;
};

const char* const NOTHING_SAVED = "nothing is saved in this run";

// Tells the player on stderr why the saved record cannot be read and stops every save of this
// run.
void keepUnreadablePrefs(const DExceptionPtr& failure)
{
    GameCanvas::prefsUnreadable = true;
    const DStringPtr path = RecordStore::currentPath;
    const DStringPtr fault = GameCanvas::entryFault(path);
    const DStringPtr reason = fault != nullptr ? fault : GameCanvas::failureText(path, failure);
    GameCanvas::tellFault(
        path, "the saved game cannot be read (" + reason + "); it is left as it is, and " + NOTHING_SAVED);
}

// Without a folder for the record (a file in the way of the data folder, or no right to make
// it), tells the player why and stops every save of this run: true then.
bool refuseMissingDataFolder()
{
    const DStringPtr folder = DFilePtr(new DFile(RecordStore::currentPath))->getParent();
    if (folder == nullptr || DFilePtr(new DFile(folder))->isDirectory())
        return false;
    // Made at the start when it could be: it may be made now, or the attempt says why not.
    const std::string fault = makeFolders(systemPath(folder));
    if (fault.empty())
        return false;
    GameCanvas::prefsUnreadable = true;
    GameCanvas::tellFault(folder,
        "the data folder cannot be made (" + DStringPtr(DString::fromAnsi(fault.c_str())) + "); "
            + NOTHING_SAVED);
    return true;
}

} // namespace

void GameCanvas::savePrefs()
{
    if (prefsUnreadable)
        return;
    try {
        RecordStore::deleteRecordStore(PREFS_STORE);
    } catch (DExceptionPtr) {
    }
    try {
        RecordStorePtr store = RecordStore::openRecordStore(PREFS_STORE, true);
        DByteArrayOutputStreamPtr bytes(new DByteArrayOutputStream(PREFS_INITIAL_SIZE));
        DDataOutputStreamPtr out(new DDataOutputStream(bytes));
        writePrefsFields(out);
        out->close();
        DbyteArrayPtr record = bytes->toByteArray();
        store->addRecord(record, 0, record->length);
        store->closeRecordStore();
    } catch (DExceptionPtr) {
    }
}

void GameCanvas::writePrefsFields(const DDataOutputStreamPtr& out)
{
    out->writeInt(prefsMarker);
    out->writeUTF(language);
    out->writeUTF(playerName);
    out->writeInt(features | options);
    out->writeInt(score);
    out->writeInt(goalType);
    out->writeInt(levelStartScore);
    out->writeInt(levelStartResult);
    out->writeLong(levelStartTime);
    out->writeInt(level);
    out->writeInt(highestLevel);
    out->writeInt(continueAvailable);
    out->writeInt(savedUnused);
    out->writeBoolean(unlockFlagA);
    out->writeBoolean(unlockFlagB);
    for (int i = 0; i < LEVEL_LIMIT; ++i)
        out->writeInt(levelScores->data[i]);
    for (int i = 0; i < scores->length; ++i)
        out->writeInt(scores->data[i]);
    for (int i = 0; i < scoreNames->length; ++i)
        out->writeUTF(ptrCast<DStringPtr>(scoreNames->data[i]));
    out->writeInt(musicVolume);
    out->writeInt(sfxVolume);
    out->writeInt(highestLevelFirst);
    out->writeInt(highestLevelSecond);
}

void GameCanvas::loadPrefs()
{
    RecordStorePtr store;
    try {
        store = RecordStore::openRecordStore(PREFS_STORE, false);
    } catch (DExceptionPtr) {
        savePrefs();
    }
    if (store != nullptr) {
        DbyteArrayPtr record;
        try {
            record = store->getRecord(1);
        } catch (const DFileNotFoundExceptionPtr&) {
            // Never saved: the first start.
            store->closeRecordStore();
            if (!refuseMissingDataFolder())
                savePrefs();
        } catch (const DExceptionPtr& failure) {
            // The player's progress is still in there: it must not be replaced by the defaults.
            store->closeRecordStore();
            if (!refuseMissingDataFolder())
                keepUnreadablePrefs(failure);
        }
        if (record != nullptr) {
            try {
                const bool whole = readPrefsRecord(record);
                store->closeRecordStore();
                if (!whole)
                    savePrefs();
            } catch (DExceptionPtr) {
                store->closeRecordStore();
                savePrefs();
            }
        }
    }
    // The score of an interrupted level goes back to its start.
    score = levelStartScore;
}

bool GameCanvas::readPrefsRecord(const DbyteArrayPtr& record)
{
    PrefsReader reader(record);
    reader.readInt(prefsMarker);
    const DStringPtr code = reader.readText();
    if (isListedLanguage(code))
        language = code;
    else
        reader.faulty = true;
    playerName = reader.readText();
    std::int32_t word = features | options;
    reader.readInt(word);
    options = word & OPTIONS_MASK;
    features = word & FEATURES_MASK;
    reader.readInt(score);
    reader.readInt(goalType);
    reader.readInt(levelStartScore);
    reader.readInt(levelStartResult);
    reader.readLong(levelStartTime);
    reader.readInt(level);
    reader.readInt(highestLevel);
    reader.readInt(continueAvailable);
    reader.readInt(savedUnused);
    reader.readFlag(unlockFlagA);
    reader.readFlag(unlockFlagB);
    for (int i = 0; i < LEVEL_LIMIT; ++i)
        reader.readInt(levelScores->data[i]);
    for (int i = 0; i < scores->length; ++i)
        reader.readInt(scores->data[i]);
    for (int i = 0; i < scoreNames->length; ++i)
        scoreNames->data[i] = reader.readText();
    reader.readVolume(musicVolume);
    reader.readVolume(sfxVolume);
    reader.readInt(highestLevelFirst);
    reader.readInt(highestLevelSecond);
    reader.close();
    return !reader.faulty;
}
