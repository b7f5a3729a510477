#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class BossWeakpoint;
class HXPlayer;
class ProjectileBasic;
struct BoxPose;
struct HXHitBox;
class Renderer;
struct AnimatorController;

/// The craft that the hero flies through a flying segment. It rides the segment's view and moves inside it,
/// fires bursts of shots forward, and turns each hit on its weak point into a petal of the hero's, who sits
/// hidden inside. Shot down, it falls away and flies back in on one of the hero's lives.
class PlayerShip final : public StageObject<PlayerShip> {
public:
    static constexpr int kPoolSize = 1;
    /// How far it may fly from the middle of the view: its nose and its flame stay inside a view 640 px wide,
    /// with a few pixels to spare for the view moving on after it.
    static constexpr Vec2 kReach{276, 160};
    /// How far it may climb above the middle of the view: the gauges and the clock along its top edge hide
    /// what flies higher.
    static constexpr float kCeiling = 120;
    static constexpr float kHitInvincibility = 30;
    static constexpr float kReturnInvincibility = 120;
    static constexpr float kBurstGap = 0.06f;  ///< Seconds between shots of a burst.
    static constexpr float kBurstRest = 0.25f;
    static constexpr int kBurstShots = 5;
    static constexpr float kRecoilTicks = 20;  ///< How long a crash throws the ship back, the stick unheard.

    HXObjectState state;
    Ref<Object> cameraProxy;
    float moveSpeed = 32;        ///< Pixels per second.
    Ref<HXPlayer> targetPlayer;  ///< The hero inside.
    Ref<BossWeakpoint> weakPoint;
    bool invincible = false;  ///< Flashes slowly, all over.
    /// Ticks into the present phase of its blink. Not a `HitFlash`: it blinks in phases of its own for as
    /// long as its weak point is invincible, however the blow was counted.
    float flashTime = 0.1f;
    bool mat = false;
    Array<Ref<Renderer>> render;
    Array<Ref<Renderer>> flashParts;
    Ref<Object> shootPoint;  ///< Its first child.
    Asset<AnimatorController> projectileAnimator;
    Array<Asset<AudioClip>> sfxShoot;
    Array<Asset<AudioClip>> sfxFireworks;
    Array<Asset<AudioClip>> sfxDie;
    Asset<AudioClip> sfxCrash;
    float shotTimer = 0;  ///< Seconds until it may fire again.
    float shotCount = 0;
    Ref<Animator> anim;
    float explosionTimer = 0;  ///< Ticks.
    Vec2 startPos;             ///< Where it flies in from, in the view.
    bool checkTerrainCollision = true;
    bool cutsceneMode = false;  ///< Holding attack alone does not fire.
    Vec2 recoil;                ///< Pixels per tick, away from the hull it last crashed into.
    float recoilTime = 0;       ///< Ticks left of it.

    static void Describe(Description<PlayerShip>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Intro();
    void State_Moving();
    void State_Death();
    void State_Revive();
    void State_Null() {}

    void Action_Projectile();
    void ProjectileExplode(ProjectileBasic& shot);

    Vec2 Offset() const;

private:
    void HidePlayer();
    void HoldPlayer();
    void ShaderUpdate();
    void SetMaterial(int materialID, const Array<Ref<Renderer>>& parts);
    void HealthUpdate();
    /// Hurts the ship on a hull, and pushes it out of every hull it is in.
    void CrashTest();
    void Recoil(Vec2& offset);
    /// The shortest move that takes the ship's box out of the hull's and leaves it within its reach of the
    /// middle of the view from `offset`: a ship held at the back of the view by a long keel is put over or
    /// under it, not left inside it.
    static Vec2 WayOut(const BoxPose& hull, const HXHitBox& hullBox, const BoxPose& ship,
                       const HXHitBox& shipBox, Vec2 offset);
    /// The hero has lost a petal: at below none, the ship goes down.
    void TakeDamage();
    void Fly(Vec2& offset);
    bool WantsToFire() const;
    void AttractPetals();
    void FlyIn(HXObjectState then);
    void TryRevive();
    void PlaceAt(Vec2 offset);
};

}  // namespace headlong
