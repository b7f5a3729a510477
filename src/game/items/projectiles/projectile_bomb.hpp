#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Sprite;

/// A bomb that sways down under a parachute, which can be cut. It bursts into crystals when it lands or is
/// hit; the table of `Breaker`s says by what.
class ProjectileBomb final : public StageObject<ProjectileBomb> {
public:
    HXObjectState state = &ProjectileBomb::State_Glide;

    float fallSpd = 0;   ///< Pixels per tick; negative to descend.
    float moveSpd = 0;   ///< The way that it faces.
    float swaySpd = 0;   ///< Gained and lost again in each sway.
    float swayTime = 0;  ///< Ticks.
    float rotateRangeStart = 0;
    float rotateRangeEnd = 0;

    HXHitBox hbBomb;
    HXHitBox hbParachute;
    Ref<Collider> boxCollider;  ///< It need not have one.

    Asset<AudioClip> sfxExplode;
    Asset<AudioClip> sfxKO;  ///< The parachute tearing.
    Asset<Sprite> debrisSprites;
    Array<Asset<Sprite>> parachuteDebrisSprites;

    static void Describe(Description<ProjectileBomb>& type);

    void CheckContent(const Node& where) const override;
    void Begin() override;
    void Tick() override { state.Run(*this); }

    void State_Default();
    void State_Glide();
    void State_Fall();

    void Action_Detach();
    void Action_Debris(int sprite);
    void Action_Bomb();

private:
    enum class Phase { Start, FirstHalf, SecondHalf };

    void StartSway();
    void Sway();
    void MoveAndLand();

    /// Returns whether it has burst.
    bool InteractWithObjects();
    void BombHit();

    Ref<Animator> animator;
    Phase phase = Phase::Start;
    bool swayBack = false;
    float swayTimer = 0;
    float xVel = 0;
    float swayAccel = 0;
    float rSpd = 0;
    float rotateSpd = 0;  ///< The peak of `rSpd`.
    float rotateAccel = 0;
};

}  // namespace headlong
