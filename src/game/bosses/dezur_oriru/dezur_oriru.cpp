#include "game/bosses/dezur_oriru/dezur_oriru.hpp"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/titan_armor/missile_rain.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/bf/bf_pushable_platform.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kWaitingInvincibility = 5;
constexpr float kFirstWait = -60;
constexpr float kMeleeAfter = 10;  ///< Ticks of `genericTimer`, once the wait after an attack is over.
constexpr float kWalkSpeed = 5;
constexpr float kWalkFrom = 1;  ///< Below this much speed its way, a walk picks up to `kWalkSpeed`.
constexpr float kBlockLeaveRange = 500;
// Struck on its open core from the mech, it guards once its core has shut: this many ticks, as long as a
// flinch smarts, backing away from the hero at up to `kBackOffSpeed` pixels a tick, its arms raised again
// each time the guard is this far down. Shots on its shut core clink off and do not hold it there.
constexpr float kGuardTicks = 60;
constexpr float kBackOffSpeed = 4;
constexpr float kGuardRaisedAgainAt = 0.4f;
constexpr float kBlockAttackTimer = 0.5f;  ///< Of a tick, while it guards.
constexpr float kWallTicks = 30;
constexpr float kMeleeReach = 400;   ///< From the hero, where a melee attack brings it.
constexpr float kRangedReach = 800;  ///< From the hero, where a ranged attack draws it back to.
constexpr float kMeleePull = 0.03f;
constexpr float kFaceBeyond = 80;
constexpr float kFriction = 0.05f;
constexpr float kGravity = 0.5f;
constexpr float kFlinchInvincibility = 60;
constexpr float kHeadKnockback = 8;
constexpr float kClearLineTicks = 240;
constexpr float kPilotImmunity = 65;
constexpr float kPilotWait = 60;
// Its wind-ups on foot: a melee one from 30 ticks at full health to 10, a ranged one from 30 to 5.
constexpr float kMeleeWindUp = 20, kMeleeWindUpLeast = 10;
constexpr float kRangedWindUp = 25, kRangedWindUpLeast = 5;
constexpr float kWaitAfterAttack = -41;
constexpr float kWaitAfterCannon = -140;
constexpr float kAttackTimerAfterCannon = -30;
constexpr float kMechWait = -1;
// Fought from the mech, its fist is wound up while the blow's sign stands, and after the blow it stands
// bent over it a while, its core open: the opening that its blows leave.
constexpr float kMechWindUp = 60;
constexpr float kMechWinded = 180;
constexpr float kWindedStagger = 8;  ///< Pixels a tick that its own blow sends it back, away from the mech.
constexpr float kPunchEndsAfter = 5;
constexpr float kTerrainPunchRadius = 30;
constexpr float kPlatformKnock = 12;  ///< Pixels per tick that its fist gives a platform.
constexpr float kTerrainPunchStun = 10;
constexpr float kTerrainPunchShake = 12;
constexpr float kHitStunResumes = 3;
constexpr Vec2 kFireHandWarning{64, 200};
constexpr float kFireHandWarningTicks = 120;
// Where each blow of its fist lands, in its own unscaled pixels; the blow's sign stands there from the
// wind-up until the fist stops hurting, or at most this many ticks of its clip.
struct BlowSign {
    Vec2 at;
    Vec2 size;
};
constexpr BlowSign kPunchSign{.at = {155, -95}, .size = {96, 72}};
constexpr BlowSign kUppercutSign{.at = {132, 30}, .size = {96, 300}};
constexpr float kBlowSignLongest = 90;
constexpr float kHeadBlastsFrom = 30;
constexpr float kHeadBlowsAt = 120;
constexpr float kHeadBlastScatter = 100;
constexpr float kBigBlastSpacing = 8;
constexpr float kHeadRecoverAt = 12;
constexpr float kHeadRecovered = 42;
constexpr float kHeadFlashTicks = 4;
constexpr float kHeadShake = 10;
constexpr Vec2 kTouchKnockback{15, 4};
constexpr float kTouchDamage = 1;
constexpr float kMechShove = 30;
constexpr float kMechPush = 0.25f;
constexpr float kMechDashPush = 20;
constexpr float kDialogueRange = 99999;
constexpr float kDialogueStart = -35;
constexpr float kDialogueSlowTicks = 105;
constexpr Vec2 kOnFootCard{480, -40};
constexpr float kCardShortOfMaxX = 200;
constexpr float kPlatformLift = 12;
// The blow of its armour on another side's foe.
constexpr float kArmourDamage = 10;
constexpr float kArmourInvincibility = 10;
constexpr float kArmourKnockback = 15;
constexpr float kArmourSpin = 1.5f;
constexpr float kArmourLeastSpin = 8;
constexpr int kArmourHitSfx = 6;

DamageResult DamageCheck_DezurOriru(HXBaseEnemy& enemy, DezurOriru& titan) {
    if (enemy.faction == titan.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(titan, titan.hbBlock);
    if (!contact) return NO_DAMAGE;
    const float facing = titan.direction == FACING_RIGHT ? 1.0f : -1.0f;
    return enemy.TakeHit(contact, {.from = titan.position,
                                   .damage = kArmourDamage,
                                   .invincibility = kArmourInvincibility,
                                   .knockback = {facing * kArmourKnockback, 0},
                                   .spin = -Max(Abs(kArmourSpin * titan.velocity.x), kArmourLeastSpin),
                                   .hitSfx = kArmourHitSfx});
}

const FillsDamageSlot<DezurOriru> check(DamageSlot::DezurOriru, DamageCheck_DezurOriru);

template <class T>
Asset<AudioClip> AnyOf(const Array<Asset<T>>& clips) {
    if (clips.empty()) return {};
    return clips[Random::Int(0, clips.Count())];
}

}  // namespace

DESCRIBE_CLASS(DezurOriru, BossBase) {
    FIELDS(playerIsSmall, punchSpeed, rangedAttackDelay, maxX, cardMinX, laserSpawnLocation,
           missileSpawnLocation, terrainPunchLocation, pilot, projectileAnimator, projectilePilot, dropship,
           targetDialogZone, hbAttack);
    FIELDS(sfxStep, sfxShootStart, sfxShoot, sfxBulletHit, sfxPunchStart, sfxPunch, sfxMissileRain,
           sfxTargetBlip, sfxHitTerrain, sfxHeadExplode, sfxPilotCharge, sfxPilotShoot, sfxPilotRapidShoot,
           sfxPilotBulletHit, vaAttack, vaHardAttack, vaHit, vaClear, bulletsToFire, bulletSpacing);
    EVENTS(Action_PunchStart, Action_Punch, Action_Missile, Action_MissileRain, Action_Step, FireMissiles,
           Action_ShootSparks, Action_ShootLaser, Action_PlayVoiceArray, Action_PlayVoice, Action_Debris);
}

void DezurOriru::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) where.Report("it is hurt only through `childWeakpoint`");
    if (parts.Count() < 2) where.Report("`parts` 0 and 1 are its head, which is blown off: it needs both");
    if (missileSpawnLocation.Count() < 2)
        where.Report("its missiles leave from two launchers in turn: `missileSpawnLocation` needs two");
    if (laserSpawnLocation.empty()) where.Report("its sparks and laser leave from `laserSpawnLocation`");
    if (!pilot) where.Report("it needs its `pilot`, who fights on once its head is gone");
    const std::pair<const char*, const Array<Asset<AudioClip>>*> voices[] = {
        {"vaAttack", &vaAttack}, {"vaHardAttack", &vaHardAttack}, {"vaHit", &vaHit}, {"vaClear", &vaClear}};
    for (const auto& [name, clips] : voices) {
        if (clips->empty()) where.Report(fmt::format("`{}` needs at least one line", name));
    }
    if (!playerIsSmall && !dropship) where.Report("fought from the mech, it leaves a `dropship` as it falls");
    if (playerIsSmall && !object->Get<MissileRain>())
        where.Report("on foot its \"Cannon\" calls the barrage: it needs a `MissileRain` beside it");
    CheckClipIndices(where);
}

// A clip's event that fires from a muzzle it lacks is reported where it is written; "Block" must end by a
// transition of its own, since the guard only ever plays it.
void DezurOriru::CheckClipIndices(const Node& where) const {
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return;
    const AnimatorController& controller = *clips->Controller();
    // Its fist hurts only where its blows key `hbBlock` on, and its barrage starts only from its clips.
    const auto property = std::ranges::find(controller.properties, "hbBlock");
    const int fist = property == controller.properties.end()
                         ? -1
                         : static_cast<int>(property - controller.properties.begin());
    bool keysTheFist = false, fires = false, rains = false;
    for (const AnimatorState& clip : controller.states) {
        keysTheFist = keysTheFist || (fist >= 0 && clip.Keys(fist));
        for (const ClipEvent& event : clip.events) {
            fires = fires || event.method == "FireMissiles";
            rains = rains || event.method == "Action_MissileRain";
        }
    }
    if (!keysTheFist) where.Report("none of its clips keys `hbBlock`, its fist, on for a blow");
    if (!fires || !rains)
        where.Report(
            "a clip of its \"Cannon\" must call `FireMissiles` and `Action_MissileRain`: the barrage's "
            "start");
    for (const AnimatorState& clip : controller.states) {
        if (clip.name == "Block" && clip.transitions.empty())
            where.Report("its clip \"Block\" must leave by a transition of its own: the guard never ends it");
        for (const ClipEvent& event : clip.events) {
            const bool indexed = event.method == "Action_ShootSparks" || event.method == "Action_ShootLaser";
            if (!indexed || !event.source || event.source->Items().size() < 3) continue;
            const Node& argument = event.source->Items()[2];
            const int index = ToInt(std::strtof(std::string(argument.AsText()).c_str(), nullptr));
            if (!laserSpawnLocation.HasIndex(index))
                argument.Report(fmt::format("`{}` in \"{}\" names {} of {} in `laserSpawnLocation`",
                                            event.method, clip.name, index, laserSpawnLocation.Count()));
        }
    }
}

void DezurOriru::SetUp() {
    flinch.step = Fight().flinchStep;
    flinch.From(health);
    flinch.invincibility = kFlinchInvincibility;
    colliders = object->GetAllInChildren<Collider>(Inactive::Include);
    missileRain = object->Get<MissileRain>();
    audioChannel = AudioCheck::CreateSource("DezurOriruAudioSource", object);
    audioChannel->volume = Settings::volumeSfx;
    voiceChannel = AudioCheck::CreateSource("VoiceAudioSource", object);
    voiceChannel->volume = Settings::volumeVoices;
    if (pilot) pilot->object->SetActive(false);
}

Ref<HXBaseEnemy> DezurOriru::LockOnTarget() const {
    return childWeakpoint;
}

void DezurOriru::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    audioChannel->volume = Settings::volumeSfx;
    if (maxX > 0 && position.x > maxX) position.x = maxX;
    SayClearLine();
    if (pilotFlinchImmunity > 0) pilotFlinchImmunity -= HXStage::deltaTime;
    if (voiceTimer > 0) {
        voiceTimer -= HXStage::deltaTime;
    } else {
        isTalking = false;
    }
    if (state != &DezurOriru::State_Pilot_DualCrash) RainSkyBullets();
    NoteBlowsOnTheCore();
}

// It gloats over a fallen hero, and that line is heard out.
void DezurOriru::SayClearLine() {
    if (state == &BossBase::State_Default || !targetPlayer) return;
    if (!targetPlayer->IsKOd() || targetPlayer->genericTimer < -1 || isTalking) return;
    if (vaClear.empty()) return;
    Action_PlayVoice(vaClear[Random::Int(0, vaClear.Count() - 1)]);
    isTalking = true;
    voiceTimer = kClearLineTicks;
}

// Waiting, and waking.

void DezurOriru::WhileWaiting() {
    if (childWeakpoint) childWeakpoint->invincibility = kWaitingInvincibility;
}

bool DezurOriru::ReadyToFight() const {
    return HXStage::timeEnabled && Abs(targetPlayer->position.x - position.x) < Options().activationRange;
}

void DezurOriru::EnterFight() {
    genericTimer = kFirstWait;
    state = &DezurOriru::State_Approach;
}

void DezurOriru::OpenCore(bool open) {
    childWeakpoint->hbWeakpoint.enabled = open;
    childWeakpoint->hbBlock.enabled = !open;
}

// Walking at the hero, and choosing its next attack.

void DezurOriru::State_Approach() {
    // Whether it guards this tick. The animator answers for last tick's clip until its pass, so the
    // guard it asks for now is kept here and not read back from it.
    if (coreStruck) RaiseGuard();
    bool blocking = guardTimer > 0;
    if (blocking) {
        Guard();
    } else if (animator->IsPlaying("Block")) {
        attackTimer += kBlockAttackTimer * HXStage::deltaTime;
        blocking =
            genericTimer <= kMeleeAfter || Abs(targetPlayer->position.x - position.x) >= kBlockLeaveRange;
    }
    if (!blocking) {
        if (wallTimer <= 0) {
            animator->Play("Walk");
            if (direction == FACING_RIGHT && groundVel > -kWalkFrom && groundVel < kWalkSpeed)
                groundVel = kWalkSpeed;
            if (direction == FACING_LEFT && groundVel < kWalkFrom && groundVel > -kWalkSpeed)
                groundVel = -kWalkSpeed;
        } else {
            animator->Play("Default");
        }
        genericTimer += HXStage::deltaTime;
        if (genericTimer > kMeleeAfter && Abs(targetPlayer->position.x - position.x) < Fight().meleeRange)
            return StartMelee();
        attackTimer += HXStage::deltaTime;
        if (attackTimer > rangedAttackDelay) {
            attackTimer = 0;
            return StartRanged();
        }
    }
    if (!playerIsSmall) OpenCore(false);
    FaceTheHero();
    PoseThePilot();
    Interact();
    ShaderUpdate();
}

// A blow that got through to its core is answered, from the mech, by a guard as soon as it walks again.
void DezurOriru::NoteBlowsOnTheCore() {
    if (!playerIsSmall && bossActivated && health < healthSeen) coreStruck = true;
    healthSeen = health;
}

void DezurOriru::RaiseGuard() {
    coreStruck = false;
    guardTimer = kGuardTicks;
    animator->Play("Block");
}

// It raises its arms again each time the guard is part way down, and backs away from the hero.
void DezurOriru::Guard() {
    guardTimer -= HXStage::deltaTime;
    if (animator->IsPlaying("Block") && animator->NormalizedTime() >= kGuardRaisedAgainAt) {
        animator->Play("Block", 0);
    } else {
        animator->Play("Block");
    }
    if (direction == FACING_LEFT && groundVel < kBackOffSpeed) {
        groundVel += HXStage::deltaTime;
    } else if (direction != FACING_LEFT && groundVel > -kBackOffSpeed) {
        groundVel -= HXStage::deltaTime;
    }
}

void DezurOriru::StartMelee() {
    genericTimer = playerIsSmall ? -(health / startHealth) * kMeleeWindUp - kMeleeWindUpLeast : -kMechWindUp;
    wallTimer = kWallTicks;
    if (nextPunch != 0) {
        attackName = "Uppercut";
        nextPunch = 0;
    } else {
        attackName = "Punch";
        ++nextPunch;
    }
    animator->Play("Default");
    OpenCore(true);
    SignTheBlow(-genericTimer);
    groundVel += (targetPlayer->position.x - Facing() * kMeleeReach - position.x) * kMeleePull;
    state = &DezurOriru::State_Punch;
}

void DezurOriru::SignTheBlow(float windUp) {
    const BlowSign& blow = attackName == "Uppercut" ? kUppercutSign : kPunchSign;
    const Vec2 size{Abs(scale.x), Abs(scale.y)};
    blowSignOffset = MuzzlePoint(*this, blow.at * size) - position;
    blowLanded = false;
    blowSign = AttackWarning{.parent = object,
                             .size = blow.size * size,
                             .ticks = Max(windUp, 0.0f) + kBlowSignLongest / Max(punchSpeed, 0.1f),
                             .snap = false,
                             .at = position + blowSignOffset}
                   .Show();
}

// It slides into its blow, and the sign goes with it until the fist stops hurting.
void DezurOriru::HoldTheBlowSign() {
    if (!blowSign || blowSign->parentObject != object) return;
    if (hbBlock.enabled) blowLanded = true;
    if (blowLanded && !hbBlock.enabled) {
        blowSign->Despawn();
        blowSign = nullptr;
        return;
    }
    blowSign->position = position + blowSignOffset;
}

void DezurOriru::StartRanged() {
    if (pilotExposed) {
        if (nextAttack != 0) {
            pilot->Play("Dual_Ground");
            rapidShoot = false;
            state = &DezurOriru::State_Pilot_DualCrash;
            nextAttack = 0;
        } else {
            SetUpFireHand();
            state = &DezurOriru::State_Punch;
        }
    } else {
        if (playerIsSmall) genericTimer = -(health / startHealth) * kRangedWindUp - kRangedWindUpLeast;
        if (nextAttack != 0) {
            AimTheBarrage();
            attackName = "Cannon";
            animator->Play("Default");
            nextAttack = 0;
        } else {
            SetUpFireHand();
        }
        state = &DezurOriru::State_Punch;
    }
    OpenCore(true);
    DrawBackFrom(kRangedReach);
}

void DezurOriru::DrawBackFrom(float distance) {
    groundVel += (targetPlayer->position.x - Facing() * distance - position.x) * Fight().approach;
}

void DezurOriru::SetUpFireHand() {
    attackName = "FireHand";
    animator->Play("Default");
    ++nextAttack;
    AttackWarning{.parent = object,
                  .size = kFireHandWarning,
                  .ticks = kFireHandWarningTicks,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT}
        .Show();
}

void DezurOriru::FaceTheHero() {
    if (position.x > targetPlayer->position.x + kFaceBeyond) direction = FACING_LEFT;
    if (position.x < targetPlayer->position.x - kFaceBeyond) direction = FACING_RIGHT;
}

void DezurOriru::PoseThePilot() {
    if (!pilot || !pilot->object->IsActive() || pilotFlinchImmunity > 0) return;
    if (childWeakpoint->invincibility > 0) {
        pilot->Play("Hit1");
    } else {
        pilot->Play("Idle");
        pilotDirection = direction;
    }
}

// An attack, from its wind-up to the wait after it.

void DezurOriru::State_Punch() {
    // Its wind-up counts on up to the attack, which then plays until it ends.
    if (genericTimer < 0) genericTimer += HXStage::deltaTime;
    if (genericTimer >= 0) {
        const bool ranged = attackName == "Cannon" || attackName == "FireHand";
        if (!animator->IsPlaying(attackName)) {
            animator->Play(attackName);
            animator->speed = ranged ? 1 : punchSpeed;
        }
        genericTimer += HXStage::deltaTime;
    }
    PunchTheGround();
    HoldTheBlowSign();
    if (hitstun > kHitStunResumes) {
        hitstun -= HXStage::deltaTime;
        if (hitstun <= kHitStunResumes)
            animator->speed = attackName == "Cannon" || attackName == "FireHand" ? 1 : punchSpeed;
    } else if (hitstun > 0) {
        hitstun -= HXStage::deltaTime;
    }
    if (genericTimer > kPunchEndsAfter && animator->IsPlaying(attackName) && animator->NormalizedTime() >= 1)
        EndAttack();
    if (!playerIsSmall) StreamMissiles();
    PoseThePilot();
    Interact();
    ShaderUpdate();
}

void DezurOriru::EndAttack() {
    if (!playerIsSmall) {
        genericTimer = kMechWait;
    } else if (attackName == "Cannon") {
        genericTimer = kWaitAfterCannon;
        attackTimer = kAttackTimerAfterCannon;
    } else {
        genericTimer = kWaitAfterAttack;
    }
    hitstun = 0;
    if (blowSign && blowSign->parentObject == object) blowSign->Despawn();
    blowSign = nullptr;
    animator->speed = 1;
    animator->Play("Default");
    if (pilotExposed) {
        genericTimer -= kPilotWait;
        PilotTakesAim();
    }
    state = &DezurOriru::State_Approach;
    if (!playerIsSmall && (attackName == "Punch" || attackName == "Uppercut")) BeWinded();
}

void DezurOriru::BeWinded() {
    windedTimer = 0;
    groundVel = -Facing() * kWindedStagger;
    OpenCore(true);
    state = &DezurOriru::State_Winded;
}

void DezurOriru::State_Winded() {
    windedTimer += HXStage::deltaTime;
    if (windedTimer >= kMechWinded) {
        OpenCore(false);
        state = &DezurOriru::State_Approach;
    }
    PoseThePilot();
    Interact();
    ShaderUpdate();
}

void DezurOriru::PilotTakesAim() {
    if (!pilot) return;
    pilot->Play("Shooting");
    pilotDirection = pilot->object->Position().x < targetPlayer->position.x ? FACING_RIGHT : FACING_LEFT;
    pilotFlinchImmunity = kPilotImmunity;
    HXAudio::PlaySfx(sfxPilotCharge);
}

// Its fist meets the ground: it sticks there a moment, cracks it, and flips what it struck.
void DezurOriru::PunchTheGround() {
    if (!terrainPunchLocation || !hbBlock.enabled || hitstun > 0) return;
    if (attackName != "Punch" && attackName != "Uppercut") return;
    if (!animator->IsPlaying("Punch") && !animator->IsPlaying("Uppercut")) return;
    const Vec2 fist = MuzzlePoint(*terrainPunchLocation);
    KnockPlatforms(fist);
    if (!HXCollision::CheckTerrainCircle(fist, collisionLayer, kTerrainPunchRadius)) return;
    hitstun = kTerrainPunchStun;
    animator->speed = 0;
    HXAudio::PlaySfx(sfxHitTerrain);
    Explosion::Spawn(fist);
    ScreenShake(kTerrainPunchShake);
}

// A platform in the way of its fist is knocked: down by a punch, up by an uppercut.
void DezurOriru::KnockPlatforms(Vec2 fist) {
    if (!BFPushablePlatform::IsRegistered()) return;
    const float knock = attackName == "Uppercut" ? kPlatformKnock : -kPlatformKnock;
    for (BFPushablePlatform& platform : BFPushablePlatform::Active()) {
        if (platform.velocity.y == 0 && platform.Touches(fist, kTerrainPunchRadius))
            platform.velocity.y = knock;
    }
}

// Blown apart, its head leaves the pilot in the open.

void DezurOriru::OnFlinch() {
    childWeakpoint->invincibility = kFlinchInvincibility;
    if (pilotExposed) Action_PlayVoice(AnyOf(vaHit));
    if (!pilot || pilotExposed || state == &DezurOriru::State_DestroyHead ||
        state == &DezurOriru::State_DestroyHead2 || health > desperationAttackHealth)
        return;
    state = &DezurOriru::State_DestroyHead;
    genericTimer = 0;
    groundVel = -Facing() * kHeadKnockback;
    ClearShots();
    headBlownThisTick = true;
}

void DezurOriru::State_DestroyHead() {
    animator->Play("KO");
    childWeakpoint->invincibility = kHeadFlashTicks;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kHeadBlastsFrom) {
        explodeTimer += HXStage::deltaTime;
        if (explodeTimer > kBigBlastSpacing) {
            explodeTimer = Random::Float(-2, 1);
            flash.time = kHeadFlashTicks;
            Explosion::Spawn(childWeakpoint->position + Scatter(kHeadBlastScatter));
            HXAudio::PlayStaticSfx(sfxBigExplode);
            ScreenShake(kHeadShake);
        }
    }
    if (genericTimer > kHeadBlowsAt) {
        if (const Ref<BigExplosion> blast = BigExplosion::Spawn(childWeakpoint->position))
            blast->isNonDamaging = true;
        HXAudio::PlaySfx(sfxHeadExplode);
        state = &DezurOriru::State_DestroyHead2;
        genericTimer = 0;
        pilotExposed = true;
        for (int i = 0; i < 2; ++i) parts[i]->object->SetLocalScale(Vec3(0, 0, 1));
        pilot->object->SetActive(true);
        groundVel = -Facing() * kHeadKnockback;
        for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
    }
    Interact();
    ShaderUpdate();
}

void DezurOriru::State_DestroyHead2() {
    genericTimer += HXStage::deltaTime;
    childWeakpoint->invincibility = kHeadFlashTicks;
    if (genericTimer >= kHeadRecovered) {
        genericTimer = 0;
        state = &DezurOriru::State_Approach;
    } else if (genericTimer > kHeadRecoverAt) {
        animator->Play("KO_Recover");
    }
    Interact();
    ShaderUpdate();
}

// What every state but its death ends with.

void DezurOriru::Interact() {
    childWeakpoint->direction = direction;
    if (pilotExposed && pilot) {
        const Vec3 at = pilot->object->Position();
        childWeakpoint->object->SetPosition(Vec3(at.x, at.y, childWeakpoint->object->Position().z));
        childWeakpoint->position = Vec2(at);
    }
    headBlownThisTick = false;
    InteractWithObjects();
    if (headBlownThisTick || state == &BossBase::State_Death) return;
    TouchPlayers();
    ShoveTheMech();
    if (wallTimer > 0) wallTimer -= HXStage::deltaTime;
    Move();
}

// Its armour strikes whoever it touches, of any side.
void DezurOriru::TouchPlayers() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch))
            continue;
        PendingHurt{.damage = kTouchDamage,
                    .rule = PendingHurt::ADD,
                    .knockbackX = Facing() * kTouchKnockback.x,
                    .knockbackY = kTouchKnockback.y}
            .On(player, HurtSource::Box(*this, hbBlock));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = Options().name;
    }
}

// Its blows throw the mech back; the mech walking into it pushes it along, and a dash shoves it hard.
void DezurOriru::ShoveTheMech() {
    if (!PlayerZEV2000::IsRegistered()) return;
    const float dt = HXStage::deltaTime;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (mech.weakPoint &&
            HXCollision::CheckOOBB(*this, hbBlock, *mech.weakPoint, mech.weakPoint->hbWeakpoint)) {
            const auto shove = [&](float& speed) {
                speed = Min(speed, -kMechShove);
                if (direction == FACING_RIGHT) speed = Max(speed, kMechShove);
            };
            shove(mech.velocity.x);
            shove(mech.groundVel);
        }
        if (!mech.bottomProxy || !mech.bottomProxy->colliderWall) continue;
        if (!colliders.Contains(mech.bottomProxy->colliderWall)) continue;
        wallTimer = kWallTicks;
        const float side = mech.position.x < position.x ? 1.0f : -1.0f;
        groundVel += side * kMechPush * dt;
        velocity.x += side * kMechPush * dt;
        if (const Ref<Animator> clips = mech.object->Get<Animator>(); clips && clips->IsPlaying("Dash")) {
            groundVel = side > 0 ? Min(groundVel + kMechDashPush * dt, kMechDashPush)
                                 : Max(groundVel - kMechDashPush * dt, -kMechDashPush);
            velocity.x += side * kMechDashPush * dt;
            mech.groundVel = mech.velocity.x = 0;
        }
    }
}

void DezurOriru::Move() {
    Process360Movement();
    if (onGround) {
        velocity.y = 0;
        groundVel *= 1 - kFriction * HXStage::deltaTime;
    } else {
        velocity.y -= kGravity * HXStage::deltaTime;
    }
}

// Its fall.

void DezurOriru::ClearShots() {
    ClearHomingMissiles();
}

void DezurOriru::OnKnockOut() {
    if (animator) animator->speed = 1;
    Action_StopVoice();
    ClearShots();
    if (ProjectileBasic::IsRegistered()) {
        std::vector<Ref<ProjectileBasic>> ours;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.faction == faction) ours.emplace_back(&shot);
        }
        for (const Ref<ProjectileBasic>& shot : ours) HXStage::DestroyStageObject(shot);
    }
    if (!targetDialogZone) return;
    targetDialogZone->SetRange(Vec2(kDialogueRange));
    genericTimer = kDialogueStart;
    slowMotion.End();
    slowMotion.Start(this, Options().knockOutSpeed, kDialogueSlowTicks);
}

void DezurOriru::WhileDying() {
    animator->Play("KO");
    if (pilot && pilot->object->IsActive()) pilot->Play("Hit1");
}

void DezurOriru::OnClimax() {
    if (playerIsSmall || !dropship) return;
    const Ref<Object> ship = Instantiate(dropship, {.at = position});
    ship->SetLocalScale(Vec3(scale.x, scale.y, 1));
}

// On foot its card lands on the arena's floor ahead of where it stood. From the mech it flies from where it
// fell to the mech, wherever the mech has gone while the armour blew apart, at the height of the cockpit: on
// so long a field a card left where it fell may be out of view, and one kept off the end walls would hide
// behind a mech backed up against one.
void DezurOriru::LeaveReward() {
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) {
            if (playerIsSmall) {
                card->targetPosition = start + kOnFootCard;
            } else if (targetPlayer) {
                card->targetPosition = {targetPlayer->position.x, position.y};
            } else {
                const float x = maxX > 0 ? Clamp(position.x, cardMinX, maxX - kCardShortOfMaxX) : position.x;
                card->targetPosition = {x, position.y};
            }
        }
    }
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
