#pragma once

#include <cstdint>

#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/bosses/base/fireball_pool.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class AudioSource;
class Warning;

/// The third Beast machine: a heavy fire machine, piloted by Zuvuv, that fights on the floor of an arena
/// closed by two walls. It roars, jumps across, fires a ground volley, jumps back, fires again, and climbs
/// the walls in five wall jumps with an air volley from the highest, over and over. Its fireballs fly until
/// they meet terrain, then gather into a turning ring above the arena, which its next roar bursts into
/// sparks; low on health, each roar widens the ring. Beaten, it breaks apart and its pilot dashes off; it
/// leaves no card where a fight follows it, and leaves its card once the pilot is gone in a hall of its own.
class BeastThree final : public Boss<BeastThree> {
public:
    static constexpr BossOptions kBoss{
        .name = "BeastThree",
        .weakpointTakesFlinch = true,
        .touchRule = PendingHurt::RAISE,
        .fallsWhileDying = true,
        .leavesShade = false,
    };
    /// Beaten, it is removed, or its pilot jumps out of the wreck for the fight that follows: no card.
    static constexpr FoeTraits kFoe{.leavesStarCard = false};
    /// Fought in a hall of its own, nothing follows it: its card ends the fight.
    static constexpr FoeTraits kFoeWithCard{};
    /// What a fireball does, by slot.
    enum FireballStep : std::uint8_t { FLYING, GATHERING, CIRCLING, SPARKS, FIZZLE };

    static constexpr float kWakeLeft = 800;   ///< The hero must come nearer than this from the left,
    static constexpr float kWakeRight = 400;  ///< or this from the right.
    static constexpr float kWideRing = 320;
    static constexpr float kRingSize = 160;
    static constexpr int kPetals = 9;

    Asset<AnimatorController> projectileAnimator;  ///< The flame shots.
    Asset<AnimatorController> flameWallAnimator;
    Asset<AnimatorController> sparkAnimator;
    float leftWallOffset = 0;  ///< Pixels, from where the fight starts: negative.
    float rightWallOffset = 0;
    HXHitBox hbFireballTemplate;  ///< One fireball's, round its centre.
    bool releasePetalsOnDestroy = false;
    Ref<Object> pfBeastFireball;  ///< Authored hidden.
    Ref<Animator> zuvuv;          ///< The pilot, who jumps out of the wreck; may be empty.
    Asset<AudioClip> sfxRoar;
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxLand;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxFlameWall;
    Asset<AudioClip> sfxPlasmaRing;
    Asset<AudioClip> sfxZuvuvDash;

    FireballPool fireballs;
    float fireRingTimer = 0;  ///< Degrees.
    float ringSize = kRingSize;
    float ringOffsetY = -20;        ///< Pixels from `start` up to the ring's lowest point, whatever its size.
    Ref<AudioSource> audioChannel;  ///< The ring's loop.
    bool startReceived = false;
    float jumpGroundLevelY = 0;
    int nextAttack = 0;  ///< Of the cycle, 0 to 5.
    float centerX = 0;
    Vec2 jumpStart;
    Vec2 jumpTarget;
    float movementTimer = 0;  ///< 0 to 1 along a wall jump.
    int jumps = 0;            ///< Wall jumps of this climb.
    int shotsFired = 0;       ///< Of this air volley.
    /// Over the floor where a leap across or a climb will bring it down, from the hub before the leap, or the
    /// end of the climb's volley, until it lands.
    Ref<Warning> landingSign;
    float landingX = 0;  ///< Of the leap across or the climb under way.

    static void Describe(Description<BeastThree>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    const FoeTraits& Traits() const override { return leavesStarCard ? kFoeWithCard : kFoe; }

    void State_Intro();
    void State_Roar();
    void State_GroundShoot();
    void State_Jump();
    void State_JumpToWall();
    void State_Wall();
    void State_WallShoot();
    void State_ZuvuvEscape();

    void FireballUpdate();
    // For its clips.
    void Action_GroundSpark();
    void Action_AirSpark();
    void Action_FlameWall();
    void Action_ReleasePetals(int amount);

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void CheckClips(const Node& where) const;
    void FaceTheMiddle();
    void Fight();
    void ZoomOut();
    bool WindUpEnded() const;
    void Land(float shake);
    void FloorShockwaves();
    void WallShockwaves();
    float OppositeWallX() const;
    /// On its way down from the volley of a climb.
    bool ComesDown() const;
    /// Where a leap across from here comes down: as far as the leap carries it, but leaving a hero room to
    /// stand between its shockwaves' sweep and the far wall.
    float LandingX() const;
    void SignTheLanding(float x);
    void MoveFireball(int i, Vec2 p);
    void Sparks(Vec2 at);
};

}  // namespace headlong
