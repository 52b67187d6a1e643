#ifndef QCL_UTIL_DRANDOM_H
#define QCL_UTIL_DRANDOM_H

#include <cstdint>

#include "lang/DObject.h"

namespace qcl {
namespace util {

// Linear congruential generator over all 64 bits of its state. The multiplier is 0xDEECE66D
// (not 0x5DEECE66D) and the state is not cut to 48 bits, so its sequences are its own and do not
// match the familiar 48-bit generator; a seed fully determines them.
class DRandom : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DRandom";
    static constexpr std::uint64_t multiplier = 0xDEECE66Du;
    static constexpr std::uint64_t addend = 0xBu;
    static constexpr std::uint64_t mask = ~std::uint64_t(0);

    // The seed 0.
    DRandom();
    explicit DRandom(std::int64_t initialSeed);

    lang::DClass* getClass() override;

    // state = (s XOR multiplier) AND mask.
    virtual void setSeed(std::int64_t s);
    // next(32).
    virtual std::int32_t nextInt();
    // next(32) shifted up by 32 plus a second next(32) sign-extended, wrapping.
    virtual std::int64_t nextLong();

    // Advances the state and returns its bits 16 to 47 for 32 bits (1 to 32).
    std::int32_t next(int bits);

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    std::int64_t seed;
};

using DRandomPtr = lang::DPtr<DRandom, lang::DObjectPtr>;

} // namespace util
} // namespace qcl

#endif
