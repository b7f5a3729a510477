#pragma once

#include "engine/base/asset.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/stage_objects/as/as_missile_seat.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXBossHud;

/// A missile that waits out of sight until a boss's health bar slides away, then flies in level and stops
/// beside the deck. A player who steps onto it from the ground rolls up on its back, and it carries the rider
/// along its path, gathering speed, and brakes to a stop at the far end, where it stays as a platform.
class ASMissileRideStraight final : public StageObject<ASMissileRideStraight>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kParkedY = 100;  ///< Above every stage, out of sight.

    HXHitBox hbTouch;
    Vec2 start;  ///< From where it is placed: where its approach stops.
    Vec2 end;    ///< Where its flight stops. Right of `start`, and not below it.
    Ref<Object> jetFlame;
    Ref<HXBossHud> targetBossHud;  ///< Its sliding out calls the missile in.
    Asset<AudioClip> sfxLaunch;    ///< Looped while it flies.

    float launchTimer = 0;  ///< Ticks that a missile without a rider waits before it speeds up.
    Vec2 startOffset;       ///< Where it is placed.
    float b = 0;            ///< Radians of the path.
    MissileSeat seat;
    HXObjectState state = &ASMissileRideStraight::State_Default;

    static void Describe(Description<ASMissileRideStraight>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Approach();
    void State_Fly();
    void State_Rest() {}

    WaitHint WaitFor(const HXPlayer& hero) override;

private:
    void LookForABoarder();
    void Move();
    void Arrive();

    Ref<Collider> boxCollider;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
