#pragma once

#include <utility>

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;
class SpriteRenderer;
class Warning;
class Zazivire;

/// The figure of Zoredi that Zazivire casts onto the arena floor, under a cone of light from its eye: it
/// fades in, turns to the hero and winds up, lunges along the floor to where she stood as it turned and
/// strikes there, then fades and tells the boss, which casts the next. The Dizuz assist in its way blocks
/// the lunge. From its wind-up until its strike has gone, the floor is signed under its blade's reach and
/// all the way it will lunge, so that a hero who steps out of the sign is out of its way.
class ZorediHologram final : public StageObject<ZorediHologram> {
public:
    static constexpr int kPoolSize = 2;
    static constexpr float kConeLength = 160;    ///< Pixels of the cone's picture at scale 1.
    static constexpr float kLeastBlend = 0.25f;  ///< Of a figure that `clampBlend` keeps in sight.
    static constexpr float kGhostEvery = 0.05f;  ///< Seconds.
    static constexpr float kWindUp = 1.8f;       ///< Of `timer`: 18 ticks.

    Ref<Zazivire> parentBoss;
    Ref<HXPlayer> targetPlayer;
    Ref<SpriteRenderer> projectorCone;
    float blend = 0;  ///< Keyed by its clips.
    float blend2 = 0;
    bool animateBlend = true;  ///< The look follows `blend`, else `blend2`.
    bool clampBlend = false;
    HXHitBox hbAttack;  ///< Its clips switch it on.
    Asset<AudioClip> sfxAttack1;
    Asset<AudioClip> sfxAttack2;
    float projOffset = 80;  ///< Pixels below the figure, where the cone aims.
    Vec2 startPos;
    float dashSpeed = 15;     ///< Pixels per tick.
    float maxDistance = 640;  ///< Pixels.

    HXObjectState state = &ZorediHologram::State_Idle;
    float lungeTo = 0;  ///< World x at which its lunge ends, taken as it turns to the hero.
    float timer = 0;
    float ghostTimer = 0;

    static void Describe(Description<ZorediHologram>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// For "ZorediAppear", as the figure has come.
    void StartAttack();
    /// For "ZorediAttack" as its strike ends, and for the boss as it is beaten.
    void Die();
    void FaceX(float x);

    void State_Idle() {}
    void State_Dash();
    void State_Dashing();
    void State_Attacking();
    void State_Fading1();
    void State_Fading2();

private:
    void Strengthen();
    void LeaveGhosts();
    void Look();
    void HangCone();
    bool LungeIsOver() const;
    float LungeEnd() const;
    /// Of its blade, in world x, with the figure at `x`.
    std::pair<float, float> Reach(float x) const;
    bool BlockedByDizuz();
    void Strike();
    void SignTheLunge();

    Ref<Animator> animator;
    Ref<SpriteRenderer> sprite;
    Ref<Warning> lungeSign;
};

}  // namespace headlong
