#pragma once

#include "engine/math/vector.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

/// The moves whose blows have a row of values, as enemies take them.
enum class AttackMove {
    Idle,
    HairWhip,
    Cyclone,
    Dragonboost,
    Divekick,
    Blink,
    VadodPunch,
    VadodWildClaw,
    VadodAttackUp,
    VadodAttackDown,
    VadodRoll,
    DadazGroundAttack,
    DadazAirAttack,
    RerirNeutral,
    RerirForward,
    RerirUp,
    RerirDown,
};

/// Who strikes. A hero's quicker clips leave enemies less invincible; a rival's do not, and it hits harder
/// with the boost and the downward blow, and throws to the right with the cyclone, whichever way it spins.
enum class Striker { Hero, Rival };

/// What a row reads of the one who strikes.
struct AttackMotion {
    Vec2 prevVelocity;  ///< Of the last frame.
    float velocityX = 0;
    HXDirection direction = FACING_LEFT;
    bool onGround = false;
    float clipSpeed = 1;  ///< Of its animator.
};

/// A blow: the striker's own hit stop, its power, the enemy's invincibility after it, its knockback and an
/// `HXAudio` hit sound.
struct AttackValues {
    float hitstun = 0;
    float power = 0;
    float enemyInvTime = 0;
    Vec2 knockback;
    int sfx = 0;
};

AttackValues AttackRow(AttackMove move, Striker striker, const AttackMotion& motion);

}  // namespace headlong
