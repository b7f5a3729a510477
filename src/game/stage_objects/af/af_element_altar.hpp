#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXBaseEnemy;
class HXPlayer;
class Object;
class SpriteRenderer;

/// An altar of the forge's elements. A hero who touches it is rolled into its glow, charged, shot up out of
/// sight and, behind a wipe, set down at its target; the altar then lights its beams and marks its door flag.
/// One may lie buried until a foe falls, or carry a creature that mocks the hero before it flees.
class AFElementAltar final : public StageObject<AFElementAltar>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kChargeTicks = 70;
    static constexpr float kLaunchEnd = 180;   ///< Ticks from the touch to the wipe.
    static constexpr float kLaunchSpeed = 16;  ///< Pixels per tick, up.
    static constexpr float kGlowEase = 5;      ///< A fifth of the way to the glow each tick.
    static constexpr float kRiseSpeed = 2;     ///< Pixels per tick of a buried altar rising.
    static constexpr float kRiseShake = 3;
    static constexpr float kClearRadius = 48;  ///< Out of the ground once this circle is clear of it.
    static constexpr float kMockAfter = 20;    ///< Ticks on screen before the creature mocks.
    static constexpr float kMockDone = 0.55f;  ///< Of its raspberry, when the altar charges.
    static constexpr float kMockOver = 0.9f;
    static constexpr float kFleeSpeed = 10;
    static constexpr int kDoorFlags = 10;

    HXObjectState state;
    int doorID = 0;
    HXHitBox hbTouch;
    Ref<SpriteRenderer> chargeGlow;
    Array<Ref<HXBaseObject>> beam;
    float travelDistance = 2000;  ///< Pixels above the altar that a launched hero may rise.
    Ref<Object> targetLocation;
    Ref<HXBaseEnemy> summonOnKO;
    Ref<HXBaseObject> stickyGuy;
    Ref<Animator> stickyGuyAnimator;
    Asset<AudioClip> sfxActivate;
    Asset<AudioClip> sfxMove;  ///< The rumble of a buried altar rising.
    Ref<HXPlayer> targetPlayer;
    float genericTimer = 0;
    bool genericFlag = false;  ///< The creature has begun to mock.
    Ref<AudioSource> audioChannel;
    bool enemyKO = false;
    Ref<Animator> a;

    static void Describe(Description<AFElementAltar>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_WaitForKO();
    void State_Default();
    void State_Transport();
    void State_Transition();
    void State_Transport_Stickyguy();

    /// A hero who comes to an altar that is still rising, or whose creature is still mocking, waits for it.
    WaitHint WaitFor(const HXPlayer& hero) override;

private:
    void Rise();
    void Take(HXPlayer& player);
    void Charge();
    void Launch();
    /// Returns whether the charge is over.
    bool ChargeGlow();
    void WakeBeams();
    void Watch();
};

}  // namespace headlong
