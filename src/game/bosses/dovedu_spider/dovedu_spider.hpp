#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class HXCameraHotspot;
class HXWaterSurface;
class RGSpikePillar;
class SpriteRenderer;
class Vadav;
class Warning;

/// A giant spider of scrap that hangs in a flooded pit of the yard, with Dovedu at its controls. It turns to
/// aim at the hero, lunges twice and sweeps a laser, over and over, while the cells at its front feet stand;
/// their health fills its first bar. When the last one bursts it drops to the floor, which sinks with it down
/// to the water, and Dovedu turns up in the tub under it, to be struck while it swings like a pendulum from
/// wall to wall and fires sparks. Once he is knocked out of it, the floor and walls part, its cells are
/// mended, and it patrols along the top turning its laser right round, after each turn letting itself down
/// on its cable until its cells hang within a blow's reach, until its third bar is empty.
class DoveduSpider final : public Boss<DoveduSpider> {
public:
    static constexpr BossOptions kBoss{
        .name = "DoveduSpider",
        .musicAtActivation = false,
        .flinchStep = 50,
        .flinchInvincibility = 120,
        .flinchFlash = std::nullopt,
        .starCardOffset = {0, -512},
        .leavesShade = false,
        .hurtsByTouch = false,
        .blinks = false,
        .flinchesItself = true,
        .levelsAtKnockOut = false,
    };
    // The four moving parts of its pit, in `collapsingTerrain`.
    static constexpr int TERRAIN_LEFT = 0;
    static constexpr int TERRAIN_RIGHT = 1;
    static constexpr int WALL_LEFT = 2;
    static constexpr int WALL_RIGHT = 3;
    static constexpr int kTerrainGroups = 4;
    static constexpr float kBar = 50;               ///< Of health, of each of its three bars.
    static constexpr float kActivationRange = 400;  ///< To either side.
    static constexpr float kActivationRise = 600;   ///< Above it, below which the hero wakes it.
    static constexpr float kAttackReach = 256;      ///< Where its lunge strikes and its laser burns.
    static constexpr float kSinkTicks = 64;         ///< Of the floor, 2 px a tick.
    static constexpr float kPartTicks = 96;         ///< Of the floor and the walls, 2 px a tick each.
    static constexpr float kSwingArm = 208;         ///< From the pendulum's pivot down to the spider.
    static constexpr float kShortestState = 5;      ///< Ticks of each clip that it waits on, at least.
    static constexpr float kBlackoutHold = 300;     ///< Ticks that the pit stays dark after it wakes,
    static constexpr float kBlackoutFade = 60;      ///< and the ticks of its fading.

    HXHitBox hbAttack;          ///< Of its lunge and its lasers; its clips key it. It turns with the spider.
    float maxAngleChange = 40;  ///< Degrees, of one aiming step; 45 from its first tick.
    Array<Ref<Object>> collapsingTerrain{kTerrainGroups};
    Ref<HXCameraHotspot> cameraHotspot;
    Vec2 doveduSpawnOffset{200, -64};  ///< Carried, though nothing reads it.
    Ref<HXWaterSurface> waterSurface;
    Array<Ref<Object>> waterDistortion;  ///< Lowered with the water.
    float endWaterLevel = 0;             ///< Of the water, once it is beaten.
    Ref<Object> blackout;                ///< The dark over the pit before the fight.
    // Carried by its authored record, though the fight reads none of them.
    Ref<Collider> bodyCollider;
    Ref<SpriteRenderer> bodyLight;
    Array<Ref<SpriteRenderer>> kneeLights;
    Array<Ref<SpriteRenderer>> legLights;
    Asset<AudioClip> sfxIntro;
    Asset<AudioClip> sfxLunge;
    Ref<Object> eye;  ///< Its cockpit, with Dovedu at the controls: gone while it lies on the floor.
    /// The cells of its first and third bars. They pass no damage on: the spider reads their health.
    Array<Ref<BossWeakpoint>> childWeakpoints;
    Array<Asset<Sprite>> weakpointSprites{2};  ///< A burst cell and a whole one.
    Ref<Object> pfRepairCell;                  ///< A template; its copies are made but never shown.
    /// Dovedu in his tub, in the second bar. It passes its damage on to the spider.
    Ref<BossWeakpoint> doveduWeakpoint;
    Ref<Vadav> pfDovedu;  ///< A template of Dovedu on the wing, shown once he is knocked out of his tub.
    /// A spike pillar of the stage, switched off at the knock-out.
    Ref<RGSpikePillar> galacticRumbleHackObject;
    Asset<AudioClip> sfxWalk;
    Asset<AudioClip> sfxRetract;
    Asset<AudioClip> sfxShockwave;
    Asset<AudioClip> sfxTeleport;
    Asset<AudioClip> sfxBlock;
    float maxWidth = 132;  ///< Half the band that its pendulum may use; the walls stand at its edges.

    Vec2 collapsingTerrainStart;
    Array<Ref<Collider>> terrainLeftSolids;
    Array<Ref<Collider>> terrainRightSolids;
    Array<Ref<Collider>> wallLeftSolids;
    Array<Ref<Collider>> wallRightSolids;
    Array<Ref<Object>> repairCells;
    Ref<Vadav> targetDovedu;
    Ref<SpriteRenderer> blackoutRenderer;
    bool blackoutFadeStart = false;
    float blackoutFadeTimer = 0;
    float blackoutFadeStartDuration = kBlackoutHold;
    float blackoutFadeDuration = kBlackoutFade;
    float targetAngle = 0;  ///< Degrees that it turns toward.
    int nextAttack = 0;     ///< First bar: lunge, lunge, laser. Spark volley: the next cell to fire.
    Array<bool> weakpointKO;
    bool weakpointsExposed = false;  ///< While set, its health follows its cells'.
    bool resetWeakpoints = false;    ///< A request to mend the burst cells.
    int laserDirection = 1;          ///< Of the first bar's sweep.
    int webDirection = 1;            ///< Of the third bar's turning laser.
    bool hasFlashed = false;         ///< The flinch that closes this bar has been given.
    Vec2 swingStart;                 ///< The pendulum's pivot; in the third bar, where its patrol heads.
    float swingOffset = 0;           ///< Degrees of the pendulum's phase.
    float swingIntensity = 0;        ///< Degrees of its swing.
    bool swingImpact = false;        ///< This touch of a wall has been answered.

    static void Describe(Description<DoveduSpider>& type);
    void CheckContent(const Node& where) const override;

    void OnActivation() override;
    void Tick() override;

    void State_Intro();
    // The first bar.
    void State_Walk();
    void State_Lunge();
    void State_Laser();
    void State_LaserReturn();
    // Down into the second.
    void State_Fall();
    void State_LowerTerrain();
    // The second bar.
    void State_SwingStart();
    void State_Swing();
    void State_SwingProjectile();
    // Down into the third.
    void State_SwingFall();
    void State_MoveWalls();
    // The third bar.
    void State_WebStart();
    void State_Web();
    void State_WebLaser();
    void State_WebLaserReturn();
    /// Lets itself down until its cells hang at the floor's height, waits, and climbs back.
    void State_WebRest();

    /// Moves one of the pit's parts, `collapsingTerrain[id]`, and whoever stands on it.
    void MoveTerrain(int id, Vec2 amount);
    /// Where its lunge strikes and its laser burns: `kAttackReach` ahead of it.
    Vec2 AttackPoint() const;

    // For its clips.
    void SetTargetAngle();
    void Action_Shockwave();

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void AfterFlinch() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void FadeBlackout();
    /// Its health follows the cells' while they are exposed; the last to burst closes the bar.
    void CountWeakpoints();
    void FlinchAtTheBarsEnd();
    void TurnToward(float target);
    float AimError() const;
    void LocalDamageCheck();
    bool DoveduKnockedOut();
    void DropDovedu();
    /// Falls toward the floor, faster and faster; true on the tick that it lands.
    bool FallToTheFloor();
    void Swing();
    /// The share of this tick's step that is left before `ticks`, on the tick that the timer reaches them.
    float TrimmedStep(float ticks) const;
    void Teleport(Vec2 at);
    /// Its third bar's laser burns as soon as it winds up, so a sign marks the beam's first line first.
    void ShowBeamSign();
    void HoldBeamSignUnderIt();
    /// A sign over where `box`, one of its attack box's shapes, lies as it now faces.
    AttackWarning SignAlongItsAim(const HXHitBox& box) const;
    void LowerTheWater();

    const Array<Ref<Collider>>& SolidsOf(int id) const;

    OwnedObjects owned;
    SpawnRef<Warning> beamSign;
    Ref<Warning> lungeSign;
};

}  // namespace headlong
