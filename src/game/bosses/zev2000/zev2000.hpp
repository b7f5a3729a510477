#pragma once

#include <array>
#include <optional>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/bosses/base/fireball_pool.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class AudioSource;
class Collider;
class ProjectileHoming;
class Warning;
class ZEV2000Dash;

/// A flying war machine between two walls, over a floor section that it can tear up and lift with the heroes
/// on it. It never waits for the hero: a scene or a cutscene sets it going, and may hold back its start by
/// writing a negative `genericTimer`. Its loop: two dashes behind a flying afterimage, a beam swept across
/// the arena and back, a drop from above to one of two depths, then either a row of ground sparks that climb
/// the walls and burst into flame walls at its next dashes, or a lift of the floor under a barrage or three
/// rival holograms. It takes blows only at its weak point, flinches at every eighth of its health, touches
/// nobody, and dies in a long blaze of its own, without breaking apart; its card drops into the arena from
/// above.
class ZEV2000 final : public Boss<ZEV2000> {
public:
    static constexpr BossOptions kBoss{
        .name = "ZEV2000",
        .musicAtActivation = false,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchParts = 8,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .hurtsByTouch = false,
    };
    /// What a fireball does, by slot.
    enum FireballStep : std::uint8_t { ROLLING, CLIMBING, HANGING, BURSTING, FIZZLE };

    float leftBoundary = 0;  ///< Pixels from `start`: negative.
    float rightBoundary = 0;
    Ref<ZEV2000Dash> dashShadow;
    Array<Ref<ZEV2000Dash>> rivalShadow;  ///< The three holograms.
    Ref<Object> laser;
    HXHitBox hbLaser;
    Ref<Object> pfBeastFireball;  ///< Authored hidden.
    HXHitBox hbFireballTemplate;
    Ref<Collider> colliderFloor;     ///< The floor section that it lifts, the arena's ground.
    Array<Ref<Object>> bulletSpawn;  ///< The two top guns.
    Array<Ref<ProjectileHoming>> homingProjectiles;
    Asset<AnimatorController> projectileAnimator;
    Asset<AnimatorController> sparkAnimator;
    Asset<Sprite> debrisSprite;  ///< Of the glass that a dash sprays off a wall.
    Array<Ref<HXBaseObject>> deathBrightness;
    Ref<Object> activateOnDeath;
    Array<Ref<Object>> jets;
    Array<Ref<Object>> shoulderJets;
    bool lowerJetCondition = false;  ///< Keyed by its clips.
    bool upperJetCondition = false;
    float hitStun = 0;  ///< Ticks during which its beam sweeps stand still.
    Asset<AudioClip> sfxDash;
    Asset<AudioClip> sfxFly;
    Asset<AudioClip> sfxLand;
    Asset<AudioClip> sfxHitFloor;
    Asset<AudioClip> sfxGroundSpark;
    Asset<AudioClip> sfxFlameWall;
    Asset<AudioClip> sfxHologram;
    Asset<AudioClip> sfxChargeBeam;
    Asset<AudioClip> sfxWarning;
    Asset<AudioClip> sfxFloorTear;
    Asset<AudioClip> sfxFloorLift;
    Asset<AudioClip> sfxMove;  ///< The jets' loop.
    Asset<AudioClip> sfxStop;

    float centerX = 0;
    float floorStartY = 0;
    int attackPhase = 2;
    int attackCounter = 0;
    float targetX = 0;
    float effectTimer = 0;
    float topProjectilesFiringTimer = 0;
    int currentGun = 0;
    int currentProjectile = 0;
    Ref<AudioSource> jetChannel;
    bool jetsOn = false;
    bool shoulderJetsOn = false;
    FireballPool fireballs;
    Ref<Warning> beamSign;   ///< Along the line that its beam burns or is about to.
    Ref<Warning> sparkSign;  ///< Over the floor ahead of it that its sparks are about to roll along.
    Ref<Warning> dashSign;   ///< Along the band that its dash is about to strike through.
    std::array<Ref<Warning>, 2> lanceSigns;  ///< Along the ways of the two holograms that charge.
    /// The height of the ground the hero last stood on, at which its beam is aimed.
    std::optional<float> heroFooting;

    static void Describe(Description<ZEV2000>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    bool IsKnockedOut() const override { return state == &ZEV2000::State_Death; }

    void State_Default();
    void State_Intro();
    void State_Wait();
    void State_Death();
    void State_DashPt1();
    void State_DashPt2();
    void State_DashPt3();
    void State_Jump();
    void State_BeastLaserPt1();
    void State_BeastLaserPt2();
    void State_Fall();
    void State_LancePt1();
    void State_LancePt2();
    void State_LiftPlatformPt1();
    void State_LiftPlatformPt2();
    void State_LiftPlatformPt3();

    void FireballUpdate();
    void JetsOn(bool set);
    void ShoulderJetsOn(bool set);
    void Jets();
    void JetNoises();
    void CreateWarning();
    // For its clips.
    void PlayMusic();
    void Action_GroundSpark();
    void Action_ProjectileSpray(float x, float y);

    void CollisionCheck_Body();
    void CollisionCheck_Lance(ZEV2000Dash& lance, float knockback, bool stun);
    void CollisionCheck_Laser();

protected:
    void SetUp() override;
    void EnterFight() override {}
    void OnKnockOut() override;

private:
    void CheckClips(const Node& where) const;
    void Zoom();
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }
    float FloorY() const;
    void MoveFloor(float dy);
    void SetFloorY(float y);
    void CarryPlayers(Vec2 before);
    void LiftPlayersOntoTheFloor();
    void LandingSmoke();
    void SetSortingOrder(int order);
    void SignAlong(Ref<Warning>& sign, float from, float to, float y, float height);
    void SignTheBeam();
    void SignTheSparks();
    void SignTheDash();
    void SignTheLance(const ZEV2000Dash& hologram, Ref<Warning>& sign, float ahead);
    float AimHeight() const;
    void LaserOn(bool shown);
    void ShrinkLaser();
    void Hologram(int i, bool shown);
    void Flicker(int i, float t, bool shownHigh);
    void HologramLift(float t);
    void Barrage(float t);
    void RiseOut();
    void DeathFades();
    static void Show(const Ref<HXBaseObject>& glow, bool shown);
    void MoveFireball(int i, Vec2 p);
    void FlameWalls(Vec2 at);
};

}  // namespace headlong
