/*
 * Turns text into bytes and hands them straight to the wrapped stream. A printed line reaches that
 * stream as three separate writes: the text, CR and LF. A failure between them leaves the line
 * unfinished.
 */
#include "io/DPrintStream.h"

namespace qcl {
namespace io {

using lang::DbyteArray;
using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DPrintStream::classRecord;

void DPrintStream::print(const DStringPtr& s)
{
    const int count = s->length();
    DbyteArrayPtr bytes(new DbyteArray(count));
    const lang::wchar* chars = s->getChars();
    // U+0041 becomes 0x41, but U+20AC keeps only 0xAC.
    for (int i = 0; i < count; ++i)
        bytes->data[i] = static_cast<std::int8_t>(chars[i] & 0xFF);
    out->write(bytes);
}

void DPrintStream::println()
{
    out->write(13);
    out->write(10);
}

void DPrintStream::println(const DStringPtr& s)
{
    print(s);
    println();
}

DClass* DPrintStream::getClass()
{
    return classRecord.get();
}

void DPrintStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DPrintStream", "qcl.io.DFilterOutputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
