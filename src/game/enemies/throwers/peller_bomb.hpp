#pragma once

#include <string>

#include "game/items/effects/hx_explode_type.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;

/// A little round bomb that bounces off floors and walls until its fuse runs out, or bursts on a hero who
/// does not guard. A hero's shield sends it back as the hero's own, and then it bursts on enemies too. Peller
/// drops them, and eggs that burst scatter them.
class PellerBomb final : public StageObject<PellerBomb, HXBase360> {
public:
    static constexpr int kPoolSize = 64;

    HXObjectState state = &PellerBomb::State_Default;
    std::string faction;
    float explodeTimer = -1;  ///< Ticks to go; -1 or less has no fuse. It counts up once it has gone off.
    HXExplodeType explodeType = HXExplodeType::EXPLOSION;
    float gravityStrength = 0;   ///< Added to the vertical speed each tick, so negative pulls down.
    bool ignoreTerrain = false;  ///< It bounces, rather than going off at a touch of the terrain.
    HXHitBox hbTouch;
    Ref<HXBaseObject> parentObject;  ///< Who threw it, or whose shield sent it back: never hurt by it.
    bool collision = false;          ///< It has struck an enemy, and goes off.
    float soundRange = 0;            ///< Pixels beyond the view in which it is heard.
    Asset<AudioClip> sfxBounce;
    Array<Asset<AudioClip>> sfxExplode;  ///< One at random, each time.

    static void Describe(Description<PellerBomb>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_Explode();

    void CreateExplosion();

private:
    void Bounce();
    void CountDown();
    bool BurstOnPlayers();
    void MeetShields();
    void GoOff();
    Asset<AudioClip> BurstSound() const;

    Ref<Animator> animator;
    bool playSounds = false;
    NearSound bounceSound;
};

}  // namespace headlong
