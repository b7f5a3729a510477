#pragma once

#include "game/items/effects/hx_explode_type.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class SpriteRenderer;

/// A spiked iron ball. Swung on its Macer's chain it hurts whoever it passes in front of; thrown, it bounces
/// along the ground and off walls until its fuse runs out. Blows glance off it, and it smashes breakable
/// blocks. A hero's shield sends it back the other way, as the hero's own.
class MacerBall final : public StageObject<MacerBall, HXBaseEnemy> {
public:
    static constexpr int kPoolSize = 64;
    static constexpr float kExplodingTicks = 3;

    float explodeTimer =
        -1;  ///< Ticks to go; -1 or less bounces for ever. It counts up once it has gone off.
    HXExplodeType explodeType = HXExplodeType::EXPLOSION;
    float attackPower = 1;           ///< Petals, while it is swung.
    float gravityStrength = 0;       ///< Added to the vertical speed each tick, so negative pulls down.
    bool reboundOnHit = false;       ///< It turns back off a hero who does not guard.
    Ref<HXBaseObject> parentObject;  ///< Its Macer while it is swung; the hero whose shield sent it back.
    bool shieldCollision = false;    ///< A shield has sent it back since it last bounced.
    bool playSounds = false;
    bool collisionX = false;  ///< It is against the wall that it has bounced off.
    float soundRange = 0;     ///< Pixels beyond the view in which it is heard.
    Asset<AudioClip> sfxBounce;
    Asset<AudioClip> sfxBlock;

    static void Describe(Description<MacerBall>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_Bouncing();
    void State_Explode();

    void CreateExplosion();
    Ref<SpriteRenderer> Sprite() const;

private:
    void Bounce();
    void HurtPlayers();
    void MeetShields();

    NearSound bounceSound;
};

}  // namespace headlong
