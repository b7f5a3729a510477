#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A floor plate that a shot of its own faction sets alight. It burns a while, hurting whoever stands in its
/// flames, and cools back down to dark metal; out of view it burns out three times as fast.
class BFBurnTile final : public StageObject<BFBurnTile> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kFireFrames = 5;  ///< The flames' loop; the frames after it cool down.

    HXHitBox hbTouch;
    std::string faction;     ///< Shots of this faction light it.
    float burnLength = 120;  ///< Ticks.
    float damage = 0.5f;     ///< Petals.
    int element = 4;         ///< Of the damage.
    float damageDelay = 0;   ///< Ticks that a hero must stand in the flames for each hurt; 0 hurts at once.
    bool disintegratePlayer = false;  ///< A hero with nothing left is crushed at once.
    Array<Asset<Sprite>> frames;
    float delayTimer = 0;
    float particleTimer = 0;
    float burnTimer = 0;
    float frameTimer = 0;
    int currentFrame = 0;

    static void Describe(Description<BFBurnTile>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    bool IsBurning() const { return burnTimer > 0; }
    void Damage(HXPlayer& player);
    void ParticleUpdate(HXPlayer& player);

private:
    void Ignite();
    void Burn();
    void HurtThoseInIt();

    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
