/*
 * Fills the shared text table from a language pack. initStatics has to build the class record and
 * the table before load runs, since load opens the pack through the one and writes into the other.
 */
#include "game/content/Lang.h"

#include "io/DDataInputStream.h"
#include "io/DIOException.h"
#include "io/DInputStream.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;
using namespace qcl::io;

DClassPtr Lang::classRecord;
DStringArrayPtr Lang::texts;

Lang::Lang() = default;

Lang::~Lang() = default;

DClass* Lang::getClass()
{
    return classRecord.get();
}

DObject* Lang::newInstance()
{
    return new Lang();
}

void Lang::load(const DStringPtr& name)
{
    const DInputStreamPtr stream = classRecord->getResourceAsStream(name);
    if (stream == nullptr)
        throw DIOExceptionPtr(new DIOException(name + ": File not found"));
    DDataInputStreamPtr in(new DDataInputStream(stream));
    DStringPtr joined;
    DStringPtr lengths;
    // A failed read is held back so that the stream still gets closed. The string it left unset
    // then fails in the loop below.
    try {
        joined = in->readUTF();
        lengths = in->readUTF();
    } catch (DExceptionPtr) {
    }
    in->close();
    int offset = 0;
    for (int k = 0; k < TEXT_COUNT; ++k) {
        // The character's code is the length: codes 3 and 5 cut the ranges 0 to 3 and 3 to 8.
        const int length = lengths->charAt(k);
        texts->data[k] = joined->substring(offset, offset + length);
        offset += length;
    }
}

void Lang::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("Lang", "qcl.lang.DObject", newInstance, true);
        texts = new DStringArray(TEXT_COUNT);
    } else {
        texts = nullptr;
        classRecord = nullptr;
    }
}
