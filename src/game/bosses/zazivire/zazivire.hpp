#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class Camera;
class HXEventSequence;
class HXLighting;
class KnifeMissile;
class Material;
class RotatingCylinder;
class SpriteGhostRT;
class SpriteRenderer;
class Warning;

/// The last foe: a great winged creature over a fixed arena, which moves only by teleporting and gliding.
/// It rises into the arena as the hero arrives, then fights one cycle for ever: two teleport flurries that
/// end in an eye laser, three rings of shots, a volley of knives, and a series of dashes that ends in a
/// charge that kills whoever stays on its line, or, in its second phase, in three holograms of its master.
/// Twice at half health it heals; the second heal begins that phase, and only then can it be beaten. The
/// hero's companions jump in to help once it has healed or dashed once. Beaten, it sinks back and hands the
/// stage to its ending. Its art faces left.
class Zazivire final : public Boss<Zazivire>, public AssistCaller {
public:
    static constexpr BossOptions kBoss{
        .name = "Zazivire",
        .musicAtActivation = false,
        .weakpointTakesFlinch = true,
        .hurtsByTouch = false,
        .slowsOnKnockOut = true,
        .ownDeath = true,
    };
    static constexpr FoeTraits kFoe{
        .statesLeftAlone = 6, .leavesStarCard = false, .endsInAStoryScene = true, .killsOutright = true};
    /// Where it hovers in its arena, under the arena's parent, and where it waits out of sight below.
    static constexpr Vec2 kHome{1075, -369};
    static constexpr Vec2 kHidden{1075, -900};
    static constexpr float kEntranceSpeed = 128;  ///< Pixels per second.

    enum class Assist { Zeriv, Vadod, Dadaz, Rerir, Dizuz };
    /// Its cycle, in order: its dashes end in a rest, then its charge or its holograms, and it comes round
    /// to the first again.
    enum class Attack { TeleportsAndLaser, BulletRings, Knives, Dashes, ChargeOrHolograms };
    /// Which run of an attack that repeats comes next: the teleports run twice, the rings three times.
    enum class Run { First, Second, Third };

    // Its body and look.
    bool isRematch = false;  ///< Its second phase is not remembered for a retry.
    Array<Ref<SpriteRenderer>> headNormal;
    Array<Ref<SpriteRenderer>> headBroken;
    Color shadowCol;
    Asset<Material> shadowMat;  ///< Of its shadow copies, and of the outline of a hero who dodged its charge.
    Array<Asset<AudioClip>> vaIntro;
    Ref<HXBaseObject> focusPoint;  ///< What the camera follows through its entrance.
    Ref<HXEventSequence> middleEvent;
    Ref<HXEventSequence> endingEvent;
    Ref<HXLighting> lighting;
    Ref<HXBaseObject> activateOnDeath;
    float startX = 0;  ///< The hero crossing it starts the fight.
    float minX = 0;    ///< The arena, in the world, with `minY` of the caller.
    float maxX = 0;
    float maxY = 0;
    Ref<Camera> ghostCamera;  ///< Draws it, on layer 4, into the texture of its afterimages.
    Ref<RotatingCylinder> cylinder;
    bool normalBossExplosion = false;
    Asset<AudioClip> sfxTeleport;
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxSpark;
    Asset<AudioClip> sfxHeal;
    Asset<AudioClip> sfxHeal2;
    Asset<AudioClip> sfxRepulse;
    Ref<Object> wingLightningContainer;  ///< Its children are the frames.
    Ref<Object> eyeFront;
    Ref<Object> eyeLightning;
    Ref<Object> bodyFront;
    Ref<SpriteRenderer> darkenBG;
    Ref<Object> circleWarning;
    Ref<Object> players;  ///< A picture of each hero caught by the charge, in hero order.
    Ref<Object> dBWarn;
    Ref<Object> dbWarn2;
    Ref<SpriteRenderer> redFlash;
    Ref<Object> darken;

    // Its attack cycle.
    Attack attackId = Attack::TeleportsAndLaser;
    Run subAttackId = Run::First;
    int teleportCount = 6;
    float teleportDelay = 0.1f;  ///< Seconds.
    float eyeLaserRange = 120;
    Vec2 tpXRange{32, 300};
    Vec2 tpYRange{-64, 200};
    float distanceAbovePlayer = 200;
    Asset<AnimatorController> projectileAnimator;
    int bulletCount = 16;
    float chargeTime = 0.5f;  ///< Seconds, of a ring.
    Asset<AudioClip> sfxBulletRing;
    Asset<AudioClip> sfxSpawnKnives;
    float spawnDelay = 0.5f;
    float kmWindupTime = 0.5f;
    float kmInterval = 0.3f;

    // Its dashes, its charge and its holograms.
    int numCharges = 4;
    float dashWindupTime = 0.5f;
    float dashInterval = 0.2f;
    float dashSpeed = 640;  ///< Pixels per second.
    HXHitBox hbAttack;      ///< Of a dash.
    Asset<AudioClip> sfxDashStart;
    Asset<AudioClip> sfxDash;
    Asset<AudioClip> sfxInstakillWarn;
    Asset<AudioClip> sfxBoostStart;
    Asset<AudioClip> sfxInstakillSuccess;
    Asset<AudioClip> sfxInstakillSuccess2;
    Asset<AudioClip> sfxInstakillMiss;
    Asset<AudioClip> sfxInstakillMiss2;
    Asset<AudioClip> sfxSpawnHologram;
    float buildUpTime = 1;
    float dodgeTime = 0.4f;
    float lethalDistance = 6;  ///< Pixels from the kill line within which a hero is caught.
    Color outlineColor;
    std::uint32_t terrainMask = ~0u;
    int maxHolograms = 3;

    // What it runs on.
    int genericCount = 0;
    float particleTimer = 0;  ///< Seconds.
    float minHealth = 10000;
    Vec2 focusPos;
    bool wlActive = false;
    float wlTimer = 0;
    int wlIndex = 0;
    float wlFrameSpeed = 0.1f;
    bool phase2 = false;
    int healCount = 0;
    float healTime = 1;
    float repulseRange = 320;
    float repulseStrength = 10;
    bool reactToDamage = false;  ///< Blows send it elsewhere, while its holograms are out.
    std::vector<Ref<KnifeMissile>> knives;
    int currentMissile = 0;
    int dashDir = 1;
    Vec2 targetPos;  ///< Where a dash ends, locally; zero until it is set up.
    Vec2 killOrigin;
    Vec2 closestPointOnPlane;
    bool didHitPlayer = false;
    bool zorediSpawnedFirstTime = false;
    bool dizuzSpawned = false;
    std::vector<Assist> assistRoster;
    bool assistActive = false;
    int assistId = 0;

    static void Describe(Description<Zazivire>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    void LateTick() override;
    bool IsKnockedOut() const override;

    HXBaseEnemy& Body() override { return *this; }
    HXPlayer& AssistedPlayer() const override { return *targetPlayer; }

    // Called from outside.
    void QuickStart();
    void HologramDespawn();
    void HologramFirstSpawn() {}
    void CheckDamage();

    void State_Idle();
    void State_Intro1();
    void State_Intro2();
    void State_Intro3();
    void State_QuickStart();
    void State_Heal();
    void State_DeathNormal();
    void State_ChooseAttack();
    void State_TeleportSpam();
    void State_AngelLaserDiagonal();
    void State_BulletRing();
    void State_KnifeMissiles();
    void State_Rest();
    void State_Dash1();
    void State_Dash2();
    void State_ChargeDash();
    void State_ChargeDash2();
    void State_ChargeDash3();
    void State_HologramSetup();
    void State_Hologram();
    void State_StopHologram();

    // What its attacks share.
    void FaceX(float x);
    bool MoveTowards(Vec2 to, float speed);
    void TeleportTo(Vec2 to);
    void TeleportRandom();
    void TeleportNearPlayer();
    Ref<SpriteGhostRT> Ghost(Color color, float life, float growth);
    Ref<SpriteGhostRT> Ghost(Color from, Color to, float life, float growth);
    void SetShadowColor(float clearness);
    void SetShadowColor(Color color);
    void WingLightning();
    void SpawnLinePulse(Vec2 at);
    void ResetBodySortingOrder(bool set);
    static Vec2 NearestPointOnLine(Vec2 point, Vec2 direction, Vec2 p);

    bool TryAssist(Assist who) const;
    void AdvanceAssist();

    // For its clips.
    void Action_Projectile(float x, float y, float angleDegrees);
    void Action_SpawnKnifeMissile();
    void Action_SpawnKnifeMissile2();

protected:
    void SetUp() override;
    bool ReadyToFight() const override { return introDone; }
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnKnockOut() override;
    void WhileDying() override;

private:
    void PictureTheAfterimages();
    void RenderCamera(bool mirrored);
    void StepWingLightning();
    void BreakTheHead();
    void SpinTheCylinder();
    void DashContact();
    void LockTheHero(bool locked);
    bool ResumesItsFight() const;
    Vec2 Eye() const;
    Vec2 Local() const;
    void SetLocal(Vec2 at);
    float Seconds() const;
    bool Fights();

    /// Enters a step of a routine: its state, with `genericCount` at `step` and `genericTimer` at `waited`.
    void EnterStep(HXObjectState next, int step = 0, float waited = 0);
    void NextAttack(Attack next);
    void StartTeleports();
    void StartKnives();
    void StartDashes();
    void StartChargeOrHolograms();
    void ChooseHealing();
    void StartPhase2();
    void SetupDeath();
    void ClearShots();
    void StartBulletRing();
    void SignTheRings();
    float SecondsOverTheFloor(Vec2 eye) const;
    void GoToLaserPosition();
    void FireEyeLaser();
    void SignTheLaser(float aim) const;
    float FloorUnderHero() const;
    void SpawnKnife(Vec2 hover);
    void EndVolley();
    void Rest();
    void DimTheHeartWhileKnivesStab() const;
    void EndDash();
    void SetUpDive();
    void SetUpRise();
    float HangBeforeDash() const;
    void DashTrail();
    void SignTheDash(Vec2 along);
    bool PastTheArena(Vec2 along) const;
    void DrawKillLine();
    void EndCharge();
    void CastHologram();
    void BuildRoster();
    void Assist_Zeriv();
    void Assist_Vadod();
    void Assist_Dadaz();
    void Assist_Rerir();
    void Assist_Dizuz();
    void SendAssistsAway();
    void SetPlayerOutline(HXPlayer& player);
    void SetPlayerNormal(HXPlayer& player);

    Array<Ref<SpriteRenderer>> sprites;
    Array<Ref<SpriteRenderer>> allSprites;
    Array<Ref<SpriteRenderer>> shadow;
    Array<Ref<SpriteRenderer>> frontSprites;
    std::vector<int> frontSpriteSortingOrders;
    SpeedRequest instakillSlowdown;
    Ref<Warning> killSign;
    std::vector<Ref<Warning>> ringSigns;  ///< One for each lane of a ring that lands near the hero.
    /// A ring whose shots may still come down through the heights near the hero.
    struct RingInFlight {
        Vec2 eye;        ///< Where it was fired from.
        float left = 0;  ///< Seconds.
    };
    std::vector<RingInFlight> ringsInFlight;
    Ref<Warning> dashSign;
    bool introDone = false;
    /// Afterimages left since the frame was last drawn, and which way it faced as it left each.
    struct AwaitingPicture {
        SpawnRef<SpriteGhostRT> ghost;
        bool facingRight = false;
    };
    std::vector<AwaitingPicture> awaitingPicture;
};

}  // namespace headlong
