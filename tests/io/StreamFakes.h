#ifndef TESTS_IO_STREAMFAKES_H
#define TESTS_IO_STREAMFAKES_H

#include <cstdint>
#include <string>
#include <vector>

#include "io/DInputStream.h"
#include "io/DOutputStream.h"
#include "lang/DExceptions.h"
#include "support/NullGuards.h"

// Delivers a fixed list of values from read() (bytes 0 to 255, then -1 for ever) and counts the
// calls that reach it. The array reads are the base class's defaults, optionally capped to a
// number of bytes per call so that callers must ask again.
class ScriptedInput : public qcl::io::DInputStream {
public:
    explicit ScriptedInput(std::vector<int> bytes)
        : script(std::move(bytes))
    {
    }

    int read() override
    {
        ++singleReads;
        return position < script.size() ? script[position++] : -1;
    }
    int read(const qcl::lang::DbyteArrayPtr& b) override
    {
        ++oneArgumentReads;
        return DInputStream::read(b);
    }
    int read(const qcl::lang::DbyteArrayPtr& b, int off, int len) override
    {
        ++arrayReads;
        return DInputStream::read(
            b, off, maxPerArrayRead > 0 && len > maxPerArrayRead ? maxPerArrayRead : len);
    }
    void close() override { ++closes; }
    void reset() override { ++resets; }

    std::vector<int> script;
    std::size_t position = 0;
    int maxPerArrayRead = 0;
    int singleReads = 0;
    int oneArgumentReads = 0;
    int arrayReads = 0;
    int closes = 0;
    int resets = 0;
};
using ScriptedInputPtr = qcl::lang::DPtr<ScriptedInput, qcl::io::DInputStreamPtr>;

// Records every value handed to write(int) as given, and counts the other calls.
class RecordingOutput : public qcl::io::DOutputStream {
public:
    void write(int b) override { values.push_back(b); }
    void write(const qcl::lang::DbyteArrayPtr& b) override
    {
        ++oneArgumentWrites;
        DOutputStream::write(b);
    }
    void write(const qcl::lang::DbyteArrayPtr& b, int off, int len) override
    {
        ++arrayWrites;
        DOutputStream::write(b, off, len);
    }
    void flush() override { ++flushes; }
    void close() override { ++closes; }

    // The low 8 bits of each value written, in order.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> result;
        for (int v : values)
            result.push_back(static_cast<std::uint8_t>(v & 0xFF));
        return result;
    }

    std::vector<int> values;
    int oneArgumentWrites = 0;
    int arrayWrites = 0;
    int flushes = 0;
    int closes = 0;
};
using RecordingOutputPtr = qcl::lang::DPtr<RecordingOutput, qcl::io::DOutputStreamPtr>;

// A byte array holding the given bytes.
inline qcl::lang::DbyteArrayPtr byteArray(const std::vector<std::uint8_t>& bytes)
{
    qcl::lang::DbyteArrayPtr array(new qcl::lang::DbyteArray(static_cast<std::int32_t>(bytes.size())));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        array->data[i] = static_cast<std::int8_t>(bytes[i]);
    return array;
}

// The elements of a byte array as unsigned bytes.
inline std::vector<std::uint8_t> bytesOf(const qcl::lang::DbyteArrayPtr& array)
{
    std::vector<std::uint8_t> result;
    for (int i = 0; i < array->length; ++i)
        result.push_back(static_cast<std::uint8_t>(array->data[i]));
    return result;
}

#endif
