/*
 * Checks the Player interface through its class record and through a null pointer. The lookup by
 * name has to give the same record object as Player::classRecord, and the chain of bases is then
 * followed up to DInterface. The fixture builds the MIDP statics before each test, so the records
 * exist when they are asked for.
 */
#include <gtest/gtest.h>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "microedition/MidpTestUnits.h"
#include "microedition/media/Player.h"
#include "support/TextHelpers.h"

using namespace javax::microedition;
using namespace qcl::lang;

namespace {

class MediaInterfaces : public MidpUnitsTest { };

TEST_F(MediaInterfaces, PlayerIsAnInterfaceBasedOnControllable)
{
    DSystem::initialize(0);
    DClassPtr player = DClass::forName("javax.microedition.media.Player");
    EXPECT_EQ(player.get(), media::Player::classRecord.get());
    EXPECT_FALSE(player->isClass);
    DClassPtr base = player->getSuperclass();
    EXPECT_EQ(utf8(base->getName()), "javax.microedition.media.Controllable");
    EXPECT_FALSE(base->isClass);
    EXPECT_EQ(utf8(base->getSuperclass()->getName()), "qcl.lang.DInterface");
    EXPECT_TRUE(player->derivesFrom(DInterface::classRecord.get()));
}

TEST_F(MediaInterfaces, ANullPlayerIsKeptAndGuarded)
{
    // The game keeps the cast of a null object: a null player pointer.
    media::PlayerPtr player
        = ptrCast<media::PlayerPtr>(DInterface::cast(nullptr, media::Player::classRecord.get()));
    // Neither cast throws on null; the failure comes only when a method is called through the
    // pointer.
    EXPECT_TRUE(player.isNull());
    try {
        player->start();
        FAIL() << "no guard";
    } catch (DNullPointerExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "null Player pointer");
    }
}

} // namespace
