#include "util/DRandom.h"

#include "lang/DClass.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;

DClassPtr DRandom::classRecord;

DRandom::DRandom()
    : DRandom(0)
{
}

DRandom::DRandom(std::int64_t initialSeed)
    : seed(0)
{
    // Not through the virtual table: a subclass is not constructed yet.
    DRandom::setSeed(initialSeed);
}

DClass* DRandom::getClass()
{
    return classRecord.get();
}

void DRandom::setSeed(std::int64_t s)
{
    seed = static_cast<std::int64_t>((static_cast<std::uint64_t>(s) ^ multiplier) & mask);
}

std::int32_t DRandom::nextInt()
{
    return next(32);
}

std::int64_t DRandom::nextLong()
{
    const std::int64_t high = next(32);
    const std::int64_t low = next(32);
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(high) << 32) + static_cast<std::uint64_t>(low));
}

std::int32_t DRandom::next(int bits)
{
    // Unsigned, so the product wraps modulo 2^64 as intended.
    const std::uint64_t state = (static_cast<std::uint64_t>(seed) * multiplier + addend) & mask;
    seed = static_cast<std::int64_t>(state);
    // Arithmetic shift: the state's sign bit fills from the left before the low 32 bits are kept.
    const std::int64_t shifted = seed >> (48 - bits);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(shifted)));
}

void DRandom::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.util.DRandom", "qcl.lang.DObject", nullptr, true);
}

} // namespace util
} // namespace qcl
