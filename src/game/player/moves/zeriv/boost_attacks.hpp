#pragma once

#include <string>
#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// One of the fireballs that weave round a winged boost, and fly on when it ends.
class BoostFireball final : public StageObject<BoostFireball> {
public:
    static constexpr int kPoolSize = 64;

    Ref<HXPlayer> parentObject;  ///< Empty once it flies on by itself.
    std::string faction;
    float xOffset = 0;
    float zOffset = 0;
    float waveHeight = 50;
    float waveOffset = 0;  ///< Degrees.
    HXHitBox hbTouch;
    float attackPower = 0;
    float attackEnemyInvTime = 1;
    Vec2 attackKnockback;
    bool enemyCollision = false;

    static void Describe(Description<BoostFireball>& type);

    void ObjectCreated() override;
    void Tick() override;
    void LateTick() override;

private:
    void Burst();
    void RideWith(const HXPlayer& parent);

    float yOffset = 0;
    Vec2 orphanedPosition;
    float decay = 0;  ///< Ticks that it has flown alone.
};

/// The blast that breaks a boost off.
class BoostExplosion final : public StageObject<BoostExplosion, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    HXHitBox hbAttack;  ///< Keyed by its clips.
    float firstHitPower = 5;
    float attackPower = 2;
    float attackEnemyInvTime = 5;
    Vec2 attackKnockback;
    std::string faction;
    Ref<HXBaseObject> parentObject;
    bool firstHit = false;  ///< It has landed its first hit.

    static void Describe(Description<BoostExplosion>& type);

    void ObjectCreated() override;
    void Tick() override;
};

}  // namespace headlong
