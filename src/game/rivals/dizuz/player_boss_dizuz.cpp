/*
 * Runs a boss fight as a set of states held in `state`: she waits in sight, plays an intro, then
 * cycles through her attacks from State_AttackPattern until she is knocked out or the hero has no
 * lives left. The pattern state starts an attack by writing `state` and keeps its own place in
 * `phase` and `subPhase`, so the cycle goes on from there once an attack hands control back.
 * FinishFrame and FinishLateStep lie over whichever state is current and settle forced roars,
 * strikes, hit boxes, arena limits, the view and the end of the stage. The late step builds on the
 * hit box switches that FinishFrame has left. TakeHits can change the state under its caller,
 * which has to stop at once when it returns true.
 */
#include "game/rivals/dizuz/player_boss_dizuz.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/results/stage_results.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"
#include "game/rivals/zuvuv/zuvuv_clips.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kFallGravity = 0.375f;
constexpr float kIntroVoiceTicks = 240;
// Intro times, read against `genericTimer`: the idle clip shows past 130 and the pattern takes
// over past 140.
constexpr float kIntroIdleFrom = 130;
constexpr float kIntroEnds = 140;
constexpr float kFlinchInvincibility = 60;
constexpr float kKilledLift = 4.5f;
constexpr float kGhostEvery = 3;
constexpr float kFloorSlack = 12;  ///< Below her floor by more than this, she is put back on it.
/// Rows of the view, at a zoom of 1, that the boss bar covers at its foot: the view rises with her no further
/// than keeps the hero's feet above it.
constexpr float kOverTheBossBar = 40;
// How long after a blow a repeated strike may hit a reeling hero again; boosts use the slightly
// longer window.
constexpr float kRehitWindow = 50;
constexpr float kBoostRehitWindow = 54;
constexpr float kRehitShare = 0.2f;
// Compared with a `genericTimer` that KnockOutStart sets below zero: from -20 to 60 makes a count
// of 80, and in the bigger rage from -30 to 120 makes 150.
constexpr float kVictoryAfterKO = 60;
constexpr float kRageVictoryAfterKO = 120;
constexpr float kClearVoiceAfter = 30;
constexpr float kClearVoiceTicks = 70;
constexpr int kCourtyardStage = 14;
constexpr float kRunAttackWarning = 60;

constexpr float kCalmAcceleration = 0.6f, kAuraAcceleration = 0.8f;
constexpr float kCalmAirAcceleration = 0.7f, kAuraAirAcceleration = 0.75f;
constexpr float kPauseAfterRun = 10;
// The calm crouch is over after 5, long before kCrouchEndFrom, so the rising clip belongs to the
// long crouch: loop up to 20, then rising until 30.
constexpr float kCrouchAfterAirCombo = 5, kAuraCrouchAfterAirCombo = 30;
constexpr float kCrouchEndFrom = 20;
constexpr float kFlurryCrouch = 60, kFlurryCrouchEndFrom = 40;

// The block box takes the weak point's place, keeping its own switch.
void CopyBox(const HXHitBox& from, HXHitBox& to) {
    to.left = from.left;
    to.top = from.top;
    to.right = from.right;
    to.bottom = from.bottom;
}

// Nothing refers to `check` by name: constructing it is its whole use, and that happens during
// static initialization.
const FillsDamageSlot<PlayerBossDizuz> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                             RankOf(BossCharacterID::DIZUZ));

}  // namespace

DESCRIBE_CLASS(PlayerBossDizuz, PlayerBoss) {
    FIELDS(biggerRage, auraRoarHealth, persistentChase, auraModeDuration, auraRoarCooldown,
           auraModeChipDamageMultiplier, leftClamp, rightClamp, slashProjectileAnimator, auraGlow, glow,
           auraMask, auraSprite, auraSprite2, lightRaysDeath, whiteFlash, setCheckpoint, checkpoint, stageHud,
           resultsMenu, gameOverStageClear, cutsceneOnVictory, adventureCutscene, hotspot, playerBias);
    FIELDS(sfxSword, sfxSwordProjectile, sfxBoostStart, sfxBoostLaunch, sfxBoostExplosion, sfxBoostRebound,
           sfxLightRay);
    FIELDS(animationFlag, animationFlag2, slashProjectileFlag, auraMode, auraMode2, panUpDist);
    // CheckContent looks for some of these event names as plain strings, so renaming one here
    // means renaming it there and in the clips.
    EVENTS(Action_AnimationFlag, Action_AnimationFlagDown, Action_AnimationFlag2, Action_SlashProjectileFlag,
           Action_SlashProjectileFlagDown, Action_PlaySwordSfx, Action_PlaySwordProjectileSfx, Action_Roar);
}

void PlayerBossDizuz::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    if (!slashProjectileAnimator) where.Report("`slashProjectileAnimator` is the look of her slash shots");
    // Compared as booleans, so exactly one of the two is reported. With neither set the content
    // passes, and FinishFrame leaves EndOfStageStep out.
    if (static_cast<bool>(stageHud) != static_cast<bool>(resultsMenu))
        where.Report(
            "`stageHud` and `resultsMenu` go together: with only one the stage stays in her knock-out");
    // Zero passes on either side and means no limit there: -200 and 0 hold her on the left only,
    // as ClampToArena reads them.
    if (leftClamp > 0 || rightClamp < 0)
        where.Report("`leftClamp` lies left of her start (negative) and `rightClamp` right of it (positive)");
    CheckClips(where,
               {"Running", "TopSpeed", "Crouching_Loop", "Crouching_End", "Jumping_Loop", "Rolling",
                "Dragonboost", "Roar_Loop", "BattleChat", "AimStraight", "AimUp"},
               false);
    // Her states wait for these clips to say that a swing, the roar or the signal has come to its moment.
    CheckClipsRaise(*object, where, "Action_AnimationFlag",
                    {"AttackRun", "AttackGround1", "AttackAir1", "AttackAir2", "AttackAirFast1",
                     "AttackAirFast2", "Roar", "BattleSignal"});
    CheckClipsRaise(*object, where, "Action_AnimationFlag2", {"BattleSignal"});
    CheckClipsRaise(
        *object, where, "Action_SlashProjectileFlag",
        {"AttackRun", "AttackGround1", "AttackAir1", "AttackAir2", "AttackAirFast1", "AttackAirFast2"});
    // Everything below concerns the bigger rage alone; a check meant for every variant has to
    // stand above this return.
    if (!biggerRage) return;
    // The size is tested first, so the first entry is read only when it exists.
    if (cutsceneOnVictory.size() != 2 || !cutsceneOnVictory[0])
        where.Report("`biggerRage` hands the stage to the two story scenes of `cutsceneOnVictory`");
    if (lightRaysDeath.size() != 4) where.Report("`biggerRage` ends in four `lightRaysDeath`");
    if (!whiteFlash) where.Report("`biggerRage` ends in a `whiteFlash`");
}

void PlayerBossDizuz::Begin() {
    trailEffect = object->Get<SpriteTrail>();
    Rival::Begin();
    // She waits in sight from the first frame.
    state = &PlayerBossDizuz::State_Waiting;
    // The first flinch is due when her health falls to this value. State_AttackPattern also
    // compares the two later to learn whether that flinch has been spent.
    flinch.next = auraRoarHealth;
    if (trailEffect) trailEffect->isEmitting = false;
    if (auraGlow) auraGlow->SetActive(false);
    if (glow) glow->SetActive(false);
}

// Judged by state and not by health, so a state added to the end of the fight must be listed here
// too.
bool PlayerBossDizuz::IsBeaten() const {
    return state == &PlayerBoss::State_KO || state == &PlayerBossDizuz::State_KO2 ||
           state == &PlayerBossDizuz::State_StageComplete || state == &PlayerBossDizuz::State_AfterFight;
}

// Clears the scratch values that the states share, so that one never starts on another's
// leftovers. `phase` and the aura switches are kept: with `subPhase` back at 0 she begins the
// current phase again instead of the whole cycle.
void PlayerBossDizuz::WorkingReset() {
    subPhase = 0;
    setupFlag = genericFlag = genericFlag2 = false;
    genericTimer = genericTimer2 = 0;
    genericCounter = 0;
    genericData = 0;
    animationFlag = didSlashProjectile = dragonBoostCrash = boostBreakerProjectile = false;
    boostClasher = nullptr;
    groundVel = 0;
    velocity = {};
    input.left = input.right = input.specialPress = false;
}

void PlayerBossDizuz::ResetAllVars() {
    WorkingReset();
}

// With both at the same x she keeps the way she faces, which spares her from flipping while the
// hero stands right above or below.
void PlayerBossDizuz::Action_FacePlayer() {
    if (!targetPlayer) return;
    if (position.x > targetPlayer->position.x) {
        direction = FACING_LEFT;
    } else if (position.x < targetPlayer->position.x) {
        direction = FACING_RIGHT;
    }
}

// Her steps under the terrain's: the drop of her jumps, and with `forces` the hero's own steering.
void PlayerBossDizuz::FallStep(bool forces) {
    angle = groundAngle;
    if (onGround) {
        // Kept at zero on the ground, so that a step over an edge starts the fall from rest.
        velocity.y = 0;
    } else {
        // Moves first and slows after. With a `deltaTime` of 1 and a speed of 8, the first step
        // rises the full 8 and the next 7.625; swapping the lines would lower every jump.
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kFallGravity * HXStage::deltaTime;
    }
    if (!forces) return;
    RotatePlayerUpright();
    ApplyGroundForces(Steering::Obeyed);
    ApplyAirForces(Steering::Obeyed);
}

// The frame.

void PlayerBossDizuz::FinishFrame() {
    // The roar is asked for in TakeHits but entered here, after the state has run, so it replaces
    // whatever that state chose. With the aura already on and no bigger rage the state stays as it
    // is, and the request is still used up.
    if (forceRoar) {
        if (biggerRage) {
            state = &PlayerBossDizuz::State_BiggerRagePt1;
        } else if (!auraMode) {
            state = &PlayerBossDizuz::State_AuraRoar;
        }
        setupFlag = true;
        forceRoar = false;
    }
    AuraStep();
    const bool down = state == &PlayerBoss::State_KO || state == &PlayerBossDizuz::State_KO2;
    // A row of repeated strikes goes on whatever state she is in; single strikes stop while she is
    // frozen or down. Once the hero is beaten for good neither lands.
    if (!playerDefeated && (multiHit || (state != &PlayerBoss::State_Frozen && !down))) StrikePlayers();
    if (stageHud && resultsMenu) EndOfStageStep();
    CopyBox(hbWeakpoint, hbBlock);
    hbBlock.enabled = blocking;
    // While she blocks, only the block box is on; while she boosts without blocking, neither is.
    // FinishLateStep starts from this switch.
    hbWeakpoint.enabled = !blocking && currentAnimation != "Dragonboost";
    ghostTimer += HXStage::deltaTime;
    if (ghostTimer >= kGhostEvery) {
        // Set to zero without carrying the rest over, so a long frame leaves one ghost and not
        // several.
        ghostTimer = 0;
        GhostSlashes();
    }
}

void PlayerBossDizuz::FinishLateStep() {
    // Her place is settled first, since the camera work further down measures from it.
    ClampToArena();
    // With a floor at 100 she may sink to 88; at 87 she is set back to 100. The test leaves her
    // alone once the hero is beaten, or it would undo the move that LeaveThePicture makes.
    if (bossActivated && health > 0 && !playerDefeated && position.y < start.y - kFloorSlack)
        position.y = start.y;
    const bool throwing = state == &PlayerBossDizuz::State_BiggerRagePt4 ||
                          state == &PlayerBossDizuz::State_AimingDaggers ||
                          state == &PlayerBossDizuz::State_SpiralDaggers;
    // Throwing daggers opens her to blows even under the second aura, which otherwise shuts the
    // weak point and puts the block box in its place. Without that aura FinishFrame's choice for
    // the weak point stands.
    hbWeakpoint.enabled = throwing || (hbWeakpoint.enabled && !auraMode2);
    hbBlock.enabled = !throwing && auraMode2;
    CopyBox(hbWeakpoint, hbBlock);
    if (HXCamera::stageCamera) HXCamera::stageCamera->lookOffsetY += panUpDist;
    KeepUnderTheGauges();
    ClashHold();
    // Last, because the glow depends on the weak point switch as it was finally set above.
    ShowWhereToStrike();
}

// Her glow tells a newcomer when a blow would count: out while she boosts or blocks, while she reels from the
// last blow, and in the moves where no blow reaches her at all.
void PlayerBossDizuz::ShowWhereToStrike() {
    if (!glow) return;
    glow->SetActive(bossActivated && health > 0 && hbWeakpoint.enabled && invincibility <= 0 &&
                    hitStun <= 0 && !ShutToBlows());
}

// The list needs one common type, hence the conversion of each entry: the states belong to two
// classes. Being listed does not turn a blow away, it only gives the answer here, so a new state
// that takes no blows has to be added by hand.
bool PlayerBossDizuz::ShutToBlows() const {
    for (const HXObjectState shut :
         {HXObjectState(&PlayerBossDizuz::State_Waiting), HXObjectState(&PlayerBossDizuz::State_Intro),
          HXObjectState(&PlayerBossDizuz::State_AfterFight),
          HXObjectState(&PlayerBossDizuz::State_StageComplete),
          HXObjectState(&PlayerBossDizuz::State_DragonBoostPt3),
          HXObjectState(&PlayerBossDizuz::State_BiggerRagePt1), HXObjectState(&PlayerBossDizuz::State_KO2),
          HXObjectState(&PlayerBoss::State_Init), HXObjectState(&PlayerBoss::State_Hurt),
          HXObjectState(&PlayerBoss::State_Guard), HXObjectState(&PlayerBoss::State_KO)})
        if (state == shut) return true;
    return false;
}

// Her air combos and boosts rise far higher than a hero jumps. The view rises with her, so that the gauges
// along its top never hide her, as far as the hero's feet stay clear of the boss bar along its foot.
void PlayerBossDizuz::KeepUnderTheGauges() {
    HXCamera* camera = HXCamera::stageCamera.Get();
    if (!camera || !camera->targetPlayer || !bossActivated || health <= 0 || playerDefeated) return;
    const StagePlayer& hero = *camera->targetPlayer;
    // How far the top of her head stands above the hero's; negative when she is lower.
    const float above = position.y + halfHeight - (hero.position.y + hero.halfHeight);
    // The rows left between gauges and boss bar, scaled by the zoom, less the hero's full height.
    // If 160 rows are free at zoom 1 and his half height is 20, at most 120 is granted: with her
    // head 150 above his the view gives 120, with 50 it gives 50.
    const float most =
        (camera->ySize - HXCamera::kUnderTheGauges - kOverTheBossBar) * camera->zoom - 2 * hero.halfHeight;
    // Only ever raises the headroom, so a larger request made by something else stays.
    camera->targetHeadroom = Max(camera->targetHeadroom, Min(above, most));
}

void PlayerBossDizuz::ClampToArena() {
    // Each side is tested by itself, because a clamp of 0 stands for an open side.
    if (leftClamp != 0) position.x = Max(position.x, ArenaLeft());
    if (rightClamp != 0) position.x = Min(position.x, ArenaRight());
}

// Her blows: a fresh hit on a hero who is not invincible, and, while her row strikes again and again, a
// lighter one on a hero still reeling from the last.
void PlayerBossDizuz::StrikePlayers() {
    if (!HXPlayer::IsRegistered()) return;
    // The current attack is recognised by the stats function it was set up with, so boosts must
    // keep using AttackStats_Dragonboost to get their own window.
    const bool boosting = attackStats == HXObjectState(&PlayerBossDizuz::AttackStats_Dragonboost);
    // Knockback follows the way she faces. With an attack power of 10 a fresh hit adds 10 and a
    // repeated one 2. Outside a multi-hit row the window is empty, so no repeat can land.
    const HazardHit hit{.box = hbAttack,
                        .hurt = {.damage = attackPower,
                                 .rule = PendingHurt::ADD,
                                 .knockbackX = Facing() * attackKnockback.x,
                                 .knockbackY = attackKnockback.y},
                        .rehitDamage = attackPower * kRehitShare,
                        .rehitWindow = multiHit
                                           ? std::optional<float>(boosting ? kBoostRehitWindow : kRehitWindow)
                                           : std::nullopt,
                        .velocityShare = std::nullopt,
                        .breaksSuperArmor = multiHit,
                        .hitStun = attackHitstun};
    ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) { hit.On(player, *this); });
}

// Damage.

bool PlayerBossDizuz::TakeHits() {
    // Returns whether the state changed during the call. Health is read before DamageCheck takes
    // new blows, so one that brings her down to the flinch mark here sets off the flinch on the
    // next call.
    const HXObjectState was = state;
    if (health <= flinch.next) {
        // Marks the flinch as spent, since her health is not expected down there; without it the
        // test above would hold on each later call.
        flinch.next = -100;
        WorkingReset();
        // Set after WorkingReset and before the hurt state begins, so the flinch itself cannot be
        // cut into by further blows.
        invincibility = kFlinchInvincibility;
        Action_Hurt();
        forceRoar = true;
    }
    if (state != &PlayerBoss::State_KO && state != &PlayerBossDizuz::State_KO2 && health <= 0)
        KnockOutStart();
    // Worked out before DamageCheck, so the second aura already counts for a blow taken in this
    // very call. At zero health the full measure is back.
    receivedDamageMultiplier = health > 0 && auraMode2 ? auraModeChipDamageMultiplier : 1;
    switch (DamageCheck()) {
        case DAMAGED:
        case FROZEN: flash.Hit(); break;
        case KILLED:
            auraModeTimer = auraGlowTimer = 0;
            receivedDamageMultiplier = 1;
            activationMode = ALWAYS_ACTIVE;
            velocity.y = kKilledLift;
            break;
        case BLOCKED: HXAudio::PlaySfx(sfxShieldBlock); break;
        case NO_DAMAGE: break;
    }
    // A blow that leaves her in the same state returns false, and the pattern carries on in the
    // same frame.
    return state != was;
}

// Ends the fight from whatever she was doing: music, aura and blast are stopped, she is thrown
// into the air, and one of two knock-out states takes over. TakeHits keeps it from running again
// while she is in either of them.
void PlayerBossDizuz::KnockOutStart() {
    HXSaveManager::previousBoss.clear();
    if (frozen) Thaw();
    Action_PlaySoundUninterruptable(sfxKO);
    Action_PlayVoice(vaKO);
    if (bgmBoss) HXAudio::StopMusic();
    velocity.y = 8;
    // Part of her own speed and the blow's push are added. At a speed of 4 and a push of -2 that
    // gives 1, which is too slow, so the next test throws her at -3, the way of the blow. With no
    // push at all a slow fall goes left.
    velocity.x = velocity.x * 0.75f + hurtKnockbackX;
    onGround = false;
    if (velocity.x > -3 && velocity.x < 3) velocity.x = hurtKnockbackX > 0 ? 3 : -3;
    invincibility = 200;
    hitStun = 0;
    auraGlowTimer = 0;
    receivedDamageMultiplier = 1;
    if (biggerRage) {
        // Starting below zero lengthens the wait before the victory, which EndOfStageStep reads
        // from this same timer.
        genericTimer = -30;
        slowMotion.Start(this, 0.1f, 30);
        state = &PlayerBossDizuz::State_KO2;
        if (targetPlayer) {
            // Max keeps a longer stun or invincibility that the hero already has.
            targetPlayer->hitStun = Max(targetPlayer->hitStun, 3);
            targetPlayer->invincibilityTime = Max(targetPlayer->invincibilityTime, 300);
        }
        HXCamera::SetCameraTarget(object);
    } else {
        genericTimer = -20;
        slowMotion.Start(this);
        state = &PlayerBoss::State_KO;
    }
    Action_DestroyBoostBreakerBlast();
    auraModeTimer = 0;
    auraMode = false;
    auraGlowBackward = true;
    auraGlowTimer = 0;
}

void PlayerBossDizuz::OnKnockOut() {
    Action_DestroyBoostBreakerBlast();
}

// Waiting, in sight, for the hero to come near.
void PlayerBossDizuz::State_Waiting() {
    // Where State_Intro goes when it is done.
    returnState = &PlayerBossDizuz::State_AttackPattern;
    SetPlayerAnimation("Idle");
    if (bossActivated || !targetPlayer) return;
    // Until the stage clock has moved, only a boss with a checkpoint may start.
    if (HXStage::currentStage->ClockTime() == 0 && !checkpoint) return;
    const Vec2 apart = targetPlayer->position - position;
    // Both distances must be inside the limits. With an activation of 200 by 100, a hero 150 away
    // but 120 above leaves her waiting.
    if (Abs(apart.x) >= bossActivation.x || Abs(apart.y) >= bossActivation.y) return;
    state = &PlayerBossDizuz::State_Intro;
    Action_FacePlayer();
    ShowClip("Roar");
    if (hotspot) {
        hotspot->playerBias = playerBias;
        hotspot->cameraTarget = object;
    }
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    // Noted as the fight opens and cleared by KnockOutStart, so it stays set when she is not
    // brought down.
    HXSaveManager::previousBoss = "Dizuz";
}

void PlayerBossDizuz::State_Intro() {
    genericTimer += HXStage::deltaTime;
    // Waits for the roar clip's event, and `genericFlag` lets it through once. The intro ends by
    // the timer regardless, so the clip has to raise its event early: activation, the stage clock
    // and the boss bar all hang on it.
    if (animationFlag && !genericFlag) {
        if (vaStart.size() > 1)
            Action_PlayVoice(vaStart[Random::Int(0, static_cast<int>(vaStart.size()) - 1)]);
        isTalking = true;
        voiceTimer = kIntroVoiceTicks;
        HXStage::timeEnabled = true;
        bossActivated = true;
        if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
        // The bigger rage does not wait for low health before a roar, so the cooldown starts full
        // to keep the first one from coming at once.
        if (biggerRage) auraRoarTimer = auraRoarCooldown;
        if (setCheckpoint && checkpoint) {
            // What the checkpoint carries (the court's back wall) stands up on a restart there too, though
            // the restart set it already.
            checkpoint->object->SetActive(true);
            if (HXStage::checkpointPos.x != checkpoint->object->Position().x) {
                checkpoint->startOfStageCheck = -1;
                checkpoint->Set_Checkpoint();
            }
        }
        genericFlag = true;
    }
    // The later time is tested first; the other way round the idle branch would catch everything
    // past 130 and the intro would never end.
    if (genericTimer > kIntroEnds) {
        genericFlag = false;
        genericTimer = 0;
        state = returnState;
    } else if (genericTimer > kIntroIdleFrom) {
        ShowClip("Idle");
    } else if (genericFlag) {
        ShowClip("Roar_Loop");
    }
}

// Both ways into the run, the chase and phase 0, come through here, so neither starts without its
// warning.
void PlayerBossDizuz::StartRunAttack() {
    state = &PlayerBossDizuz::State_RunAttack;
    Action_Warning(*object, kRunAttackWarning);
}

// The hub of the fight: a run at the hero, an air combo, and every second round a flurry of boosts.
void PlayerBossDizuz::State_AttackPattern() {
    // A flinch, a knock-out or a forced roar takes her out of the cycle at once.
    if (TakeHits() || forceRoar) return;
    acceleration = auraMode ? kAuraAcceleration : kCalmAcceleration;
    airAceleration = auraMode ? kAuraAirAcceleration : kCalmAirAcceleration;
    // The chase goes before the cycle. With a range of 120 and the hero 150 away she drops the
    // current step and runs; the reset of `subPhase` makes the interrupted phase start over
    // afterwards.
    if (persistentChase && onGround && targetPlayer &&
        Abs(targetPlayer->position.x - position.x) > runAttackTriggerRange) {
        WorkingReset();
        return StartRunAttack();
    }
    const float dt = HXStage::deltaTime;
    // Phase 0 is the run or ground combo, 1 the air combo, 2 the boosts. As `doDragonBoostFlurry`
    // flips after each air combo, the order is 0, 1, 2, 0, 1, 0, 1, 2 when it starts true.
    switch (phase) {
        case 0:
            if (subPhase == 0) {
                if (persistentChase) {
                    state = &PlayerBossDizuz::State_GroundSlashCombo;
                } else {
                    genericFlag = genericFlag2 = setupFlag = false;
                    genericTimer = 0;
                    genericCounter = 0;
                    StartRunAttack();
                }
                // Moved on as the attack starts, so that on her return the pause follows and not
                // the same attack again.
                subPhase = 1;
            } else if (subPhase == 1) {
                genericTimer += dt;
                if (genericTimer > kPauseAfterRun) {
                    genericTimer = 0;
                    subPhase = 0;
                    phase = 1;
                }
            }
            break;
        case 1:
            if (subPhase == 0 && onGround) {
                if (auraMode) {
                    state = &PlayerBossDizuz::State_SuperAirSlashCombo;
                    // Tops up an aura timer that has run out, so the super combo does not start on
                    // an empty one.
                    if (auraModeTimer <= 0) auraModeTimer = 2;
                } else {
                    genericTimer = 0;
                    state = &PlayerBossDizuz::State_AirSlashCombo;
                }
                subPhase = 1;
            } else if (subPhase == 1 && onGround) {
                // Remembers the long crouch: once the aura has been seen, she stays down for 30
                // even if it fades halfway.
                if (auraMode) genericFlag = true;
                genericTimer += dt;
                ShowClip(genericTimer < kCrouchEndFrom ? "Crouching_Loop" : "Crouching_End");
                if (genericTimer > (genericFlag ? kAuraCrouchAfterAirCombo : kCrouchAfterAirCombo)) {
                    genericTimer = 0;
                    genericFlag = false;
                    ShowClip("Idle");
                    subPhase = 2;
                }
            } else if (subPhase == 2) {
                subPhase = 0;
                phase = doDragonBoostFlurry ? 2 : 0;
                doDragonBoostFlurry = !doDragonBoostFlurry;
            }
            break;
        case 2:
            if (subPhase == 0) {
                if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
                // `subPhase` stays 0 here, unlike in the other phases, so the flurry itself has to
                // bring it to 1 before returning or it would start again. This also lets the roar
                // test below replace a flurry that was only just chosen.
                state = &PlayerBossDizuz::State_DragonBoostFlurry;
            } else if (subPhase == 1 && onGround) {
                ShowClip(genericTimer < kFlurryCrouchEndFrom ? "Crouching_Loop" : "Crouching_End");
                genericTimer += dt;
                if (genericTimer >= kFlurryCrouch) {
                    genericTimer = 0;
                    genericCounter = 0;
                    subPhase = 2;
                    ShowClip("Idle");
                }
            } else if (subPhase == 2) {
                subPhase = 0;
                phase = 0;
            }
            break;
        default:
            // An unknown phase restarts the cycle from the run instead of leaving her standing.
            phase = subPhase = 0;
            genericFlag = genericFlag2 = false;
            genericTimer = 0;
            genericCounter = 0;
    }
    // `subPhase` is 0 only between phases or as a flurry is chosen, so a roar falls into those
    // gaps and never cuts an attack that is under way.
    const bool mayRoar = (biggerRage || health <= auraRoarHealth) && auraRoarTimer <= 0 && subPhase == 0 &&
                         onGround &&
                         (state == &PlayerBossDizuz::State_AttackPattern ||
                          (state == &PlayerBossDizuz::State_DragonBoostFlurry && genericCounter == 0));
    // Begin sets both values equal and the flinch drops `flinch.next` to -100. So the bigger rage
    // uses the plain roar until its flinch, and the branch below after it.
    if (mayRoar && (!biggerRage || flinch.next >= auraRoarHealth)) {
        state = &PlayerBossDizuz::State_AuraRoar;
        return;
    }
    if (mayRoar) {
        // After the bigger rage's flinch every roar brings the daggers back, with both auras on.
        ShowClip("Idle");
        genericTimer = 0;
        genericFlag = genericFlag2 = false;
        auraMode = auraMode2 = true;
        animationFlag = animationFlag2 = false;
        state = &PlayerBossDizuz::State_BiggerRagePt4;
        FollowWithTheView(false);
        return;
    }
    // The crouch clips are set by the phases above; without this test the idle clip would replace
    // them in the same frame.
    if (currentAnimation != "Crouching" && currentAnimation != "Crouching_Loop" &&
        currentAnimation != "Crouching_End") {
        if (onGround) {
            ShowClip(groundVel != 0 ? "Running" : "Idle");
        } else {
            ShowClip("Jumping", kFromEnd);
        }
    }
    // Runs even when an attack was chosen above, so she is not left hanging for that frame. The
    // terrain step goes first and FallStep builds on it.
    Process360Movement();
    FallStep(true);
}

// After the fight she stands, and says her piece once.
void PlayerBossDizuz::State_AfterFight() {
    // Stops before any movement, so she stays where LeaveThePicture has put her.
    if (playerDefeated) return;
    Process360Movement();
    FallStep(true);
    // A beaten boss still falls and lands but says nothing; the rest is for one who is still
    // standing.
    if (health <= 0) return;
    // Counts in the air as well, so after a long fall she may speak as soon as she lands.
    clearVaTimer += HXStage::deltaTime;
    if (!onGround) return ShowClip("Jumping_Loop");
    if (!didClearVA) {
        if (clearVaTimer >= kClearVoiceAfter && !isTalking) {
            if (!vaClear.empty()) Action_PlayVoice(vaClear[Random::Int(0, static_cast<int>(vaClear.size()))]);
            isTalking = true;
            voiceTimer = kClearVoiceTicks;
            ShowClip("BattleChat");
            didClearVA = true;
        } else {
            ShowClip("Idle");
        }
    } else if (voiceTimer <= 0) {
        ShowClip("Idle");
    }
}

// The end of the stage: the heroes pose and the results come up, also when the hero has lost every life.
void PlayerBossDizuz::EndOfStageStep() {
    bool resultsDue = false;
    const bool plainEnd = state == &PlayerBoss::State_KO && genericTimer > kVictoryAfterKO;
    const bool rageEnd = state == &PlayerBossDizuz::State_KO2 && genericTimer > kRageVictoryAfterKO;
    // Leaving the knock-out state just below makes both conditions false, so the heroes are held
    // and the badge is checked once.
    if (plainEnd || rageEnd) {
        const bool cutscene = cutsceneActivated;
        if (health <= 0 && HXStage::currentStage->stageID == kCourtyardStage)
            Badges::BadgeCheck(Badges::BADGE_DIZUZ, 0);
        state = &PlayerBossDizuz::State_StageComplete;
        for (HXPlayer& player : HXPlayer::Active()) {
            // Cuts a rise short and keeps a fall: 5 becomes 0, -3 stays -3.
            player.velocity.y = Min(player.velocity.y, 0);
            player.Hold(HXPlayer::HoldFor::Victory);
            player.victoryAnimation = "FightStance";
        }
        DizuzBoostBreakerBlast::FadeAll();
        // With a cutscene running the results are held back here.
        resultsDue = !cutscene;
    }
    const Ref<StagePlayer> watched = HXCamera::stageCamera ? HXCamera::stageCamera->targetPlayer : nullptr;
    // The other way to the end: the watched hero is down with no lives left. `playerDefeated`
    // makes it happen once.
    if (gameOverStageClear && watched && watched->IsKOd() && HXSaveManager::lives == 0 && !playerDefeated) {
        playerDefeated = true;
        if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveOut();
        resultsDue = true;
    }
    // Either ending can ask for the results, and the flag set in ShowResults keeps them from
    // opening twice.
    if (resultsDue && !resultsMenuDisplayed) {
        ShowResults();
        if (playerDefeated) LeaveThePicture();
    }
    // Repeated every frame for as long as the results stand in for the game over.
    if (playerDefeated) stageHud->BlockGameOver();
}

// The hero beaten, the stage ends as cleared all the same: she puts up her sword, and is gone from behind the
// results, with every blast of hers.
void PlayerBossDizuz::LeaveThePicture() {
    WorkingReset();
    DizuzBoostBreakerBlast::FadeAll();
    hbAttack.enabled = false;
    // She is moved and not switched off, because her frame has to go on running for EndOfStageStep
    // to hold back the game over.
    position.y = kOutOfThePicture;
}

void PlayerBossDizuz::ShowResults() {
    OpenStageResults({.stageHud = stageHud, .resultsMenu = resultsMenu});
    state = &PlayerBossDizuz::State_AfterFight;
    resultsMenuDisplayed = true;
}

// Clip events.

// On her own channel, each swing a little higher or lower than the last.
void PlayerBossDizuz::PlaySwing(const Asset<AudioClip>& clip) {
    // The channel count is tested before the index below is used, so a boss set up with fewer
    // channels swings silently.
    if (silent || !clip || audioChannel.size() <= CHANNEL_SFX) return;
    const Ref<AudioSource>& channel = audioChannel[CHANNEL_SFX];
    channel->clip = clip;
    channel->pitch = Random::Float(0.9f, 1.1f);
    channel->Play();
}

void PlayerBossDizuz::Action_PlaySwordSfx() {
    PlaySwing(sfxSword);
}

void PlayerBossDizuz::Action_PlaySwordProjectileSfx() {
    PlaySwing(sfxSwordProjectile);
}

void PlayerBossDizuz::ShowClip(std::string_view name, const AnimationOptions& options) {
    // Drops events left over from the previous clip, or a state waiting for a swing would act on
    // the last one's. Asking for the same clip again, as the states do every frame, keeps the
    // flags. They are cleared before the new clip starts so that its own events are not lost.
    if (currentAnimation != name) animationFlag = slashProjectileFlag = false;
    SetPlayerAnimation(name, options);
}

void PlayerBossDizuz::Action_Roar() {
    HXCamera::Shake(10);
    // State_AuraRoar gets the shake without this voice.
    if (state != &PlayerBossDizuz::State_AuraRoar && !vaExtra.empty()) Action_PlayVoice(vaExtra[0]);
}

}  // namespace headlong
