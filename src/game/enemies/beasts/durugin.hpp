#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// A squat stone brute with a fist on each side. It rocks from side to side, punching the fist on the side it
/// faces straight up into the air, where it hurts whoever it hits on the way up. After a few punches it
/// raises both arms and slams the ground: a fan of pebbles flies up and a shockwave runs out to either side.
/// It is drawn frame by frame, with no clips.
class Durugin final : public RegularEnemy<Durugin> {
public:
    static constexpr EnemyOptions kEnemy{.flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .resetsSensors = true,
                                         .death = DeathForm::Own,
                                         .reward = Reward::None};
    /// Its shockwaves run out to some 140 pixels.
    static constexpr EnemyTraits kTraits{.ahead = 120};
    static constexpr int LEFT_FIST = 0;
    static constexpr int RIGHT_FIST = 1;
    static constexpr int kFists = 2;
    static constexpr float kFrameTicks = 4;      ///< Of each frame of its body.
    static constexpr float kFistFrameTicks = 3;  ///< Of each frame of a rising fist.
    static constexpr float kFirstWindUp = 28;    ///< Ticks more of shaking before the first slam of a series.

    float launchVelocity = 0;  ///< Pixels per tick, up.
    float launchGravity = 0;   ///< Added to a fist's speed each tick.
    Ref<Object> baseSprite;    ///< A template, copied once where it stands.
    Array<Ref<SpriteRenderer>> fists{kFists};
    Array<Asset<Sprite>> shootFrames;
    int frameOfLaunch = 0;  ///< The first frame of its punch at which a fist flies.
    int numberOfLaunches = 0;
    Array<Asset<Sprite>> slamFrames;
    int frameOfSlam = 0;  ///< The frame of its slam at which it lands; the one before is its wind-up.
    int numberOfSlams = 0;
    Array<Asset<Sprite>> fistFrames;  ///< As a fist rises; the first is its look at rest.
    Array<float> shootOffsetLeft;     ///< For each frame of the punch, the height of the fist on its left.
    Array<float> shootOffsetRight;
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxSlam;
    Array<Asset<AudioClip>> sfxExplosions;  ///< Of the slam's shots, one at random each.

    float animTimer = -4;  ///< Ticks into the body's frame; as it dies, ticks since.
    int currentAnimFrame = 0;
    float animTimer2 = 0;  ///< Ticks into the rising fists' frame.
    int currentFistFrame = 0;
    int genericCounter = 0;  ///< Punches so far, then slams so far.
    Vec2 start;
    Array<float> fistHeight;  ///< Above its place at rest; at or below 0 it rests.
    Array<float> fistVelocity;
    Array<Vec2> fistOffset;   ///< Its place at rest, from the body.
    Array<HXHitBox> hbTouch;  ///< Of each fist, as the body's art is turned.
    bool slammed = false;     ///< The slam under way has landed.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Durugin>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Slam();
    void State_Frozen();

    /// Places and moves both fists, and lets a rising one hurt.
    void FistUpdate();
    void CollisionCheck(int fist);
    void Action_ReleaseCrystals();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    bool InView() const;
    bool BothFistsFlying() const;
    bool BothFistsResting() const;
    void AdvanceLaunchFrames();
    void Launch();
    void WindUpShake();
    void AdvanceSlamFrames();
    void Slam();
    void ShowFists(bool shown);
    Vec2 Along(Vec2 offset) const;

    HXObjectState runningState;  ///< The state that began this tick.
};

}  // namespace headlong
