#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Sprite;

/// A wrecked car that is hurled when a player comes near. It tumbles through the air, smashing what breaks,
/// hangs for a moment at each smash, and bursts apart where it lands.
class ThrownPoliceCar final : public StageObject<ThrownPoliceCar> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Vec2 LaunchVector;             ///< The way it is thrown.
    float speed = 0;               ///< Of the throw, along `LaunchVector`.
    float proximityTrigger = 256;  ///< Pixels.
    float angularMomentum = 15;    ///< Degrees per tick of its picture's spin.
    HXHitBox hbBreak;              ///< On the spinning picture.
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Asset<AudioClip> sfxLaunch;
    Array<Asset<AudioClip>> sfxBreakTerrain;  ///< Played in turn.

    HXObjectState state = &ThrownPoliceCar::State_Waiting;
    Ref<HXBaseObject> child;
    float hitstun = 0;  ///< Ticks that it hangs after a smash.
    int currentSound = 0;

    static void Describe(Description<ThrownPoliceCar>& type);

    void Begin() override;
    void Tick() override { state.Run(*this); }
    void ResetStaticVars() override { classID = -1; }

    void State_Waiting();
    void State_Launched();
    void Action_Debris(int sprite);

private:
    void SmashThrough();
};

}  // namespace headlong
