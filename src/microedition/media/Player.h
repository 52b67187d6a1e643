#ifndef MIDP_MEDIA_PLAYER_H
#define MIDP_MEDIA_PLAYER_H

#include <cstdint>

#include "microedition/media/Controllable.h"

namespace javax {
namespace microedition {
namespace media {

// A media player. The game keeps one null reference of this type; sound goes through the host's
// sound slots, so nothing implements it.
class Player : public Controllable {
public:
    static constexpr const char* CLASS_NAME = "Player";

    explicit Player(qcl::lang::DObject* ownerObject) noexcept
        : Controllable(ownerObject)
    {
    }

    qcl::lang::DClass* getClass() override;
    virtual void realize() = 0;
    virtual void prefetch() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void deallocate() = 0;
    virtual void close() = 0;
    virtual std::int64_t setMediaTime(std::int64_t now) = 0;
    virtual std::int64_t getMediaTime() = 0;
    virtual int getState() = 0;
    virtual std::int64_t getDuration() = 0;
    virtual qcl::lang::DStringPtr getContentType() = 0;
    virtual void setLoopCount(int count) = 0;
    virtual void addPlayerListener(const qcl::lang::DObjectPtr& listener) = 0;
    virtual void removePlayerListener(const qcl::lang::DObjectPtr& listener) = 0;

    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};

using PlayerPtr = qcl::lang::DPtr<Player, ControllablePtr>;

} // namespace media
} // namespace microedition
} // namespace javax

#endif
