#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBaseEnemy;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A block of terrain that throws whoever touches its face away from it: up, down, to a side or on a
/// diagonal, with a squash, sparks and a sound. Enemies that may be sprung are thrown too, and the mech.
class Spring final : public StageObject<Spring> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_BOUNCE = 1;
    static constexpr int SPRING_UP = 0;
    static constexpr int SPRING_LEFT = 1;
    static constexpr int SPRING_DOWN = 2;
    static constexpr int SPRING_RIGHT = 3;

    float springStrength = 0;  ///< Pixels per tick.
    bool diagonal = false;     ///< It also throws sideways as fast, the way it faces.
    bool particles = false;
    bool useOffset = false;          ///< Sparks fly from where along its face the thrown one was.
    bool forceBoostBreaker = false;  ///< A side spring turns the dragon boost into a boost breaker.
    Array<Asset<Sprite>> springFrames{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(),
                                      Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Array<int> frameIDs{1, 2, 3, 4, 5, 0, 0};  ///< The order of `springFrames` while it bounces.
    Asset<AudioClip> sfxLauncher;
    Asset<AudioClip> sfxExplode;
    Asset<Sprite> debrisSprites;  ///< Its glass; without it, it cannot be broken.

    Ref<Collider> colliderSpring;
    int state = STATE_IDLE;
    int springType = SPRING_UP;
    float bounceTimer = 0;
    HXHitBox hbSolid;

    static void Describe(Description<Spring>& type);

    void Begin() override;
    void Tick() override;

    /// The sparks, the sound, and for a player the squash that is also its cool-down.
    void Bounce(float offset, bool player);
    void Hit_Up(HXBaseObject& thrown, float ymultiplier);
    void Hit_Down(HXBaseObject& thrown);
    void Hit_Left(HXPlayer& player);
    void Hit_Right(HXPlayer& player);
    void Hit_Left(HXBaseEnemy& enemy);
    void Hit_Right(HXBaseEnemy& enemy);
    void DestroySpring();

    /// Whether the point under the object's feet is inside the spring.
    bool FeetInside(const HXBaseObject& other);
    /// A diagonal spring leaves alone what is behind it and below it.
    bool IsBehindAndBelow(const HXBaseObject& other) const;

private:
    void ShowBounce();
    void LaunchPlayers();
    bool TouchesUpFace(HXBaseObject& other);
    void LaunchUp(HXPlayer& player);
    void LaunchDown(HXPlayer& player);
    void Rearm();
    void LaunchEnemies();
    void HitSide(HXPlayer& player, float sign);

    Ref<SpriteRenderer> springRenderer;
    Array<Ref<HXBaseEnemy>> useableEnemies;
};

}  // namespace headlong
