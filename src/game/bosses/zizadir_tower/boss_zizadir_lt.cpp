/*
 * Drives a boss who bursts into a lift, fights on its floor and, once worn down, leaves for a
 * second phase round his jump pad. Tick is the hub: it either counts down a stun or runs the
 * method held in `state`, then places the pad, and the state methods hand over to one another by
 * assigning `state`. On the floor the cycle is wind-up, dash and volley, broken by a warp to the
 * pad and a strike back down. The states share `genericTimer`, `attackCount`, `warpStartPoint` and
 * `jtarget`, so whoever hands over must leave them as the next state expects. Blows are taken in
 * InteractWithObjects, which the fighting states call themselves.
 */
#include "game/bosses/zizadir_tower/boss_zizadir_lt.hpp"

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
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/rivals/zizadir/zizadir_moves.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {
namespace {

constexpr float kTouchDamage = 0.5f;     ///< Petals a tick of touching him.
constexpr float kCeilingBlastEvery = 8;  ///< Ticks between the blasts that break the ceiling.
// At one blast every 8 ticks, the ceiling holds for roughly 64 ticks.
constexpr int kCeilingBlasts = 8;
constexpr Vec2 kCeilingScatter{120, 64};  ///< Pixels of the blasts about the ceiling, and below it.
constexpr float kBlastShake = 7;
constexpr float kBreakShake = 12;
constexpr float kDropSpeed = 24;        ///< Pixels a tick, as he drops onto the lift floor.
constexpr float kLandedPause = 15;      ///< Ticks on the floor before the fight or an event starts.
constexpr float kAfterEventPause = 45;  ///< Ticks.
constexpr float kWindUpTicks = 30;
constexpr float kWindUpDrift = 0.1f;  ///< Pixels a tick a tick, down to `kWindUpFall`,
constexpr float kWindUpFall = -2;     ///< as he winds up in the air.
constexpr float kPadClimb = 2;        ///< Pixels a tick at which the pad follows his height.
// Counts wind-ups, not dashes: the first five end in a dash and the sixth in the warp.
constexpr int kDashesBeforeTheWarp = 6;
constexpr float kShootPause = 5;     ///< Ticks before a volley may end with its clip.
constexpr float kWarpShare = 0.05f;  ///< Of a warp's way a tick: 20 ticks.
constexpr float kHomingSpeed = 5;
constexpr float kDashWarningTicks = 100;
constexpr float kDashDustHeight = 16;
constexpr float kDashDustScatter = 20;
constexpr float kGravity = 0.375f;
constexpr float kFallLimit = -24;
constexpr float kAirDragSpeed = 3;  ///< Pixels a tick above which his rise is slowed,
// The share of his sideways speed lost each tick: at 8 pixels a tick he loses 0.25.
constexpr float kAirDrag = 0.03125f;
constexpr float kRiseForDrag = 6;  ///< while he rises slower than this.

}  // namespace

DESCRIBE_CLASS(BossZizadirLT, HXBaseEnemy) {
    FIELDS(waitForEvent, jumpPad, hbAttack, desperationAttackHealth, phaseBCenter, deathExplosion, topLift,
           bottomLift, otherObjectsToDestroyInPhaseTransition, otherObjectsToDeactivateInPhaseTransition,
           phaseBActivation, phaseBDeactivation, pusher, vaHit, vaKO, vaHardAttack, bgmBoss);
    FIELDS(sfxRolling, sfxDashCharge, sfxDash, sfxShoot, sfxWarp, sfxHomingStrike, sfxCling, sfxExplode,
           sfxBigExplode, sfxKO);
    // Clips call these by name. CheckContent looks for "Action_FireBlaster" as text, so a new name
    // has to be changed here, there and in the clips together.
    EVENTS(Action_FireBlaster, Action_PlayVoice, Action_PlayVoiceUninterruptable, Action_FacePlayer,
           ScreenShake);
}

void BossZizadirLT::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    // A template may leave its references to the stage's objects empty; they are demanded only of
    // a boss who is placed.
    if (!object->IsTemplate() && !jumpPad)
        where.ReportAt("jumpPad", "he rides `jumpPad`, a `BossWeakpoint` that takes his blows");
    if (jumpPad && jumpPad->parentObject.Get() != this)
        where.ReportAt("jumpPad", "`jumpPad` must pass its damage to him: its `parentObject` is the boss");
    if (!object->IsTemplate()) {
        if (!phaseBCenter)
            where.ReportAt("phaseBCenter", "the shaft's fight needs `phaseBCenter`, its height");
        if (!topLift) where.ReportAt("topLift", "he blasts in through `topLift`, the lift's ceiling");
        if (!bottomLift) where.ReportAt("bottomLift", "he drills through `bottomLift`, the lift's floor");
        if (!pusher) where.ReportAt("pusher", "his fall switches off `pusher`, the lift's push zone");
        if (!object->Get<HXBossHud>()) where.Report("his bar is an `HXBossHud` on his own object");
    }
    if (desperationAttackHealth <= 0 || desperationAttackHealth >= health)
        where.ReportAt(
            "desperationAttackHealth",
            "`desperationAttackHealth` must lie between 0 and his health, or the shaft never comes");
    const Ref<Animator> clips = object->Get<Animator>();
    // The checks below read the controller's states and properties, so without one they have to
    // stop here.
    if (!clips || !clips->Controller()) return where.Report("he needs his clips");
    const auto find = [&](std::string_view name) -> const AnimatorState* {
        for (const AnimatorState& state : clips->Controller()->states) {
            if (state.name == name) return &state;
        }
        return nullptr;
    };
    for (const std::string_view clip :
         {"Hit1", "Rolling", "JumpPad", "Default", "Dash", "Dash_Loop", "Wall", "Shoot", "FightStance",
          "GrindRail", "TopSpeed", "Aim", "KO_Ground", "KO_Fall", "KO_Bounce"}) {
        if (!find(clip)) where.Report(fmt::format("he needs the clip \"{}\"", clip));
    }
    for (const std::string_view clip : {"Shoot", "Aim"}) {
        const AnimatorState* state = find(clip);
        // A missing clip has been reported by the loop above, so it is not reported twice.
        if (!state) continue;
        bool fires = false;
        for (const ClipEvent& event : state->events) fires = fires || event.method == "Action_FireBlaster";
        if (!fires)
            where.Report(
                fmt::format("\"{}\" must call `Action_FireBlaster`: his volleys come from it", clip));
        if (state->loops) where.Report(fmt::format("\"{}\" must not loop: he waits for it to end", clip));
    }
    bool keysTheBox = false;
    for (const std::string& property : clips->Controller()->properties)
        keysTheBox = keysTheBox || property.starts_with("hbAttack");
    if (!keysTheBox) where.Report("his clips must key `hbAttack`: it is off until a clip turns it on");
}

// Takes the figures that the fight measures from: the health that State_Default gives back when he
// wakes, the first flinch threshold one step below it, the place he warps back over, and the pad's
// rest point `jpos`, about which MovePad swings it.
void BossZizadirLT::Begin() {
    startHealth = health;
    healthToFlinch = health - kFlinchStep;
    state = &BossZizadirLT::State_Default;
    start = Vec2(object->Position());
    animator = object->Get<Animator>();
    render = object->Get<Renderer>();
    if (jumpPad) jpos = Vec2(jumpPad->object->Position());
    audioChannel = AudioCheck::CreateSource("ZizadirAudioSource", object);
    audioChannel->volume = HXSaveManager::volumeVoices;
    StageObject::Begin();
}

std::vector<Ref<BossWeakpoint>> BossZizadirLT::Weakpoints() const {
    if (!jumpPad) return {};
    return {jumpPad};
}

// The frame.

void BossZizadirLT::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    // A stun stands in for the state: neither the state nor the pad moves while it lasts, so the
    // state's timers resume where they stopped. The clip does not, which is why Flinch and Freeze
    // note it for EndTheStun.
    if (hitStun > 0) {
        hitStun -= HXStage::deltaTime;
        ShaderUpdate();
        SetPlayerAnimation("Hit1");
        if (hitStun <= 0) EndTheStun();
    } else {
        state.Run(*this);
        // Comes after the state, so that the pad is placed from the `jpos` the state has just set.
        // A state that reads the pad's own position therefore sees where it was put the tick
        // before.
        MovePad();
    }
    scale = Vec3(Facing(), 1, 1);
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, 100000);
    if (audioChannel) audioChannel->volume = HXSaveManager::volumeVoices;
    if (state != &BossZizadirLT::State_KO) TouchPlayers();
    flash.Blink(invincibility);
}

// Takes up the clip that the stun cut off, then decides on the second phase. The health is
// compared with `desperationAttackHealth` only here, so crossing it between two flinches changes
// nothing until the next stun ends. `phaseB` keeps the change from happening twice.
void BossZizadirLT::EndTheStun() {
    SetPlayerAnimation(prevAnim, prevAnimPos);
    if (frozen) DestroyIceBlock();
    if (phaseB || health > desperationAttackHealth) return;
    attackCount = 0;
    // State_Warp counts up from below zero by 0.05 a tick, so he rolls for about 44 ticks before
    // he sets off, against 20 in the ordinary warp.
    genericTimer = -2.2f;
    SetPlayerAnimation("Rolling");
    warpStartPoint = position;
    state = &BossZizadirLT::State_Warp;
    HXAudio::PlaySfx(sfxRolling);
    phaseB = true;
}

// Goes by the state and not by `phaseB`, which is set as soon as the warp to the pad begins. Until
// one of these states runs, the pad keeps its simple bob. A new state in which the pad should loop
// must be added here.
bool BossZizadirLT::InSecondPhase() const {
    return state == &BossZizadirLT::State_JumpPadRotate || state == &BossZizadirLT::State_JumpPadWarp ||
           state == &BossZizadirLT::State_Wall || state == &BossZizadirLT::State_WallJump ||
           state == &BossZizadirLT::State_JumpPadShoot;
}

void BossZizadirLT::MovePad() {
    if (!jumpPad) return;
    if (InSecondPhase()) {
        // `jumpPadOffset` is an angle in degrees. At half a degree a tick a loop takes 720 ticks,
        // and because the height runs at twice the angle the path is a figure of eight: at 0 the
        // pad is at the far right, at 45 at its lowest on that side, and at 90 it crosses `jpos`.
        jumpPadOffset = Wrap(jumpPadOffset + 0.5f * HXStage::deltaTime, 360);
        jumpPad->position =
            jpos + Vec2(kPadLoop.x * CosDeg(jumpPadOffset), -kPadLoop.y * SinDeg(2 * jumpPadOffset));
    } else {
        jumpPadOffset = Wrap(jumpPadOffset + HXStage::deltaTime, 360);
        jumpPad->position = jpos + Vec2(0, kPadBob * SinDeg(jumpPadOffset));
    }
}

// His touch hurts whoever is not invincible, and holds one who does not guard for a moment.
void BossZizadirLT::TouchPlayers() {
    HazardHit touch = HazardHit::Touch(hbAttack, {.damage = kTouchDamage, .rule = PendingHurt::ADD});
    touch.hitStun = HazardHit::kHitStun;
    touch.velocityShare = 0.5f;
    touch.Strike(*this);
}

// States may call this every tick, as asking for the clip that is already current does nothing. A
// real change sets the speed back to 1 and switches `hbAttack` off, so a state that wants the box
// on must enable it after this call. `at` starts the clip part way through, from 0 to 1.
void BossZizadirLT::SetPlayerAnimation(const std::string& name, std::optional<float> at) {
    if (name == currentAnimation) return;
    currentAnimation = name;
    SetSpeed(1);
    hbAttack.enabled = false;
    if (!animator) return;
    if (at) {
        animator->Play(name, *at);
    } else {
        animator->Play(name);
    }
}

float BossZizadirLT::NormalizedTime() const {
    // Without an animator a clip counts as being at its end.
    return animator ? animator->NormalizedTime() : 1;
}

bool BossZizadirLT::ClipIs(std::string_view name) const {
    return animator && animator->IsPlaying(name);
}

void BossZizadirLT::SetSpeed(float speed) {
    if (animator) animator->speed = speed;
}

void BossZizadirLT::ShaderUpdate() {
    flash.Step(render, HXResources::material[HXResources::MATERIAL_FLASH]);
}

// Damage, the flinch and the knock-out.

void BossZizadirLT::InteractWithObjects() {
    // The flinch comes before the knock-out because KnockOut clears the stun that Flinch has just
    // set. Both look at the health as it stands before this tick's DamageCheck, so a blow found
    // below shows its effect on the next call.
    if (health <= healthToFlinch) Flinch();
    if (state != &BossZizadirLT::State_KO && health <= 0) return KnockOut();
    switch (DamageCheck()) {
        case FROZEN: Freeze(); break;
        case KILLED:
            activationMode = ALWAYS_ACTIVE;
            velocity.y = 4.5f;
            break;
        case DAMAGED: flash.Hit(); break;
        default: break;
    }
    cannotBeFrozen = false;
}

// The threshold falls by one step only, so a blow that spans two steps makes him flinch twice in a
// row. With a step of 20, say, and a threshold of 80, a fall to 55 lowers it to 60, and when the
// stun ends 55 is still under it.
void BossZizadirLT::Flinch() {
    invincibility = kFlinchInvincibility;
    healthToFlinch -= kFlinchStep;
    hitStun = kFlinchStun;
    if (health > 0) Action_PlayVoice(Random::Pick(vaHit));
    // "Hit1" is set by Tick on the following tick, so the current clip is still the one being cut
    // off.
    prevAnim = currentAnimation;
    prevAnimPos = NormalizedTime();
}

// A freeze holds him as a flinch does, and he takes up the clip that it cut off where it left it.
void BossZizadirLT::Freeze() {
    frozen = true;
    hitStun = kFreezeStun;
    prevAnim = currentAnimation;
    prevAnimPos = NormalizedTime();
    EncaseInIce({});
}

void BossZizadirLT::KnockOut() {
    if (frozen) {
        DestroyIceBlock();
        SetSpeed(1);
        frozen = false;
    }
    HXAudio::PlaySfx(sfxKO);
    Action_PlayVoice(vaKO);
    if (bgmBoss) HXAudio::StopMusic();
    slowMotion.Start(this);
    onGround = false;
    velocity = {velocity.x * 0.75f, 8};
    genericTimer = -20;
    invincibility = 200;
    // With stun left, Tick would go on counting it down instead of running State_KO, and
    // EndTheStun could then send him off into the second phase.
    hitStun = 0;
    state = &BossZizadirLT::State_KO;
    // Down, he takes no more blows on his pad either.
    if (jumpPad) jumpPad->KO = true;
}

void BossZizadirLT::ApplyAirForces() {
    if (velocity.y > 0 && velocity.y < kRiseForDrag && Abs(velocity.x) > kAirDragSpeed)
        velocity.x -= kAirDrag * velocity.x * HXStage::deltaTime;
    // InteractWithObjects may have stunned him earlier in the same tick, and then he gains no fall
    // speed. Otherwise he reaches the limit of 24 from rest in 64 ticks.
    if (hitStun <= 0) velocity.y -= kGravity * HXStage::deltaTime;
    velocity.y = Max(velocity.y, kFallLimit);
}

// An event plays only outside classic mode, and only while the stage's time record is below 1, so
// a stage with a time on record goes straight to the fight. An index past the end or an empty
// entry counts as not ready.
bool BossZizadirLT::EventIsReady(int i) const {
    if (i >= waitForEvent.Count() || !waitForEvent[i]) return false;
    const HXStage* stage = HXStage::currentStage.Get();
    const int stageID = stage ? stage->stageID : 0;
    return HXSaveManager::gameMode != HXGameMode::CLASSIC && HXSaveManager::timeRecord[stageID] < 1;
}

void BossZizadirLT::ScreenShake(float ticks) {
    HXCamera::Shake(ticks);
}

void BossZizadirLT::Action_FacePlayer() {
    if (!targetPlayer) return;
    // When both stand at the same x neither test holds, and he keeps the way he faces.
    if (position.x < targetPlayer->position.x) direction = FACING_RIGHT;
    if (position.x > targetPlayer->position.x) direction = FACING_LEFT;
}

void BossZizadirLT::Action_PlayVoice(Asset<AudioClip> clip) {
    if (!clip || !audioChannel) return;
    audioChannel->pitch = 1;
    // Cuts off the line being spoken. The uninterruptable variant leaves the channel's clip alone
    // and plays its own as a one-shot.
    audioChannel->Stop();
    audioChannel->clip = clip;
    audioChannel->Play();
}

void BossZizadirLT::Action_PlayVoiceUninterruptable(Asset<AudioClip> clip) {
    if (!clip || !audioChannel) return;
    audioChannel->pitch = 1;
    audioChannel->PlayOneShot(clip);
}

void BossZizadirLT::Action_FireBlaster(Asset<AnimatorController> projectileAnimator) {
    zizadir::FireBlaster(*this, projectileAnimator);
    HXAudio::PlaySfx(sfxShoot);
}

// Starts the wind-up, with its warnings, and not the dash itself, which Dash starts later. Callers
// set `genericTimer` to 0 first, since State_Dash measures its 30 ticks from there, and choose the
// clip that it waits on.
void BossZizadirLT::Action_Dash() {
    state = &BossZizadirLT::State_Dash;
    if (!onGround) velocity.y = 0;
    HXAudio::PlaySfx(sfxDashCharge);
    zizadir::WarnOfDash(*this, kDashWarningTicks);
    zizadir::SignTheDashLane(*this);
}

// The intro.

void BossZizadirLT::State_Default() {
    if (!HXStage::timeEnabled || !targetPlayer) return;
    const Vec2 apart = targetPlayer->position - position;
    // He wakes for a hero who is near enough sideways and not too far below him; there is no limit
    // on how far above him she may be.
    if (Abs(apart.x) >= kActivationRange || targetPlayer->position.y <= position.y - kActivationBelow) return;
    bossActivated = true;
    health = startHealth;
    if (targetPlayer->Is(HXCharacterID::VADOD) || targetPlayer->Is(HXCharacterID::DIZIRADAV))
        targetPlayer->victoryAnimation = "ChatBack";
    state = &BossZizadirLT::State_Intro;
    activationMode = ALWAYS_ACTIVE;
    if (jumpPad) jumpPad->activationMode = ALWAYS_ACTIVE;
}

void BossZizadirLT::State_Intro() {
    // `topLift` itself marks the stage of the intro: BreakThrough empties it after the eighth
    // blast, and on the next tick the code below runs once and hands over.
    if (topLift) {
        genericTimer += HXStage::deltaTime;
        if (genericTimer > 0) {
            genericTimer -= kCeilingBlastEvery;
            BlastAt(Vec2(topLift->object->Position()) +
                    Vec2(Random::Float(-kCeilingScatter.x, kCeilingScatter.x),
                         Random::Float(-kCeilingScatter.y, 0)));
        }
        if (attackCount >= kCeilingBlasts) BreakThrough(topLift);
        return;
    }
    genericTimer = 0;
    attackCount = 0;
    Action_FacePlayer();
    bool anyReady = false;
    for (int i = 0; i < waitForEvent.Count(); ++i) anyReady = anyReady || EventIsReady(i);
    // With no event to wait for, the bar and music start while he is still dropping. Otherwise
    // State_WaitForEvent starts them once the event is over.
    if (!anyReady) StartFight();
    state = &BossZizadirLT::State_Intro2;
}

// One of the blasts with which he breaks through the ceiling or the floor.
void BossZizadirLT::BlastAt(Vec2 at) {
    Explosion::Spawn(at);
    HXAudio::PlaySfx(sfxExplode);
    ++attackCount;
    HXCamera::Shake(kBlastShake);
}

// The slab gives in a big blast, and falls apart.
void BossZizadirLT::BreakThrough(Ref<Collider>& slab) {
    if (!slab) return;
    if (const Ref<BigExplosion> blast = BigExplosion::Spawn(Vec2(slab->object->Position())))
        blast->isNonDamaging = true;
    slab->SetEnabled(false);
    HXStage::DismantleBoss(*slab->object);
    HXAudio::PlaySfx(sfxBigExplode);
    // The caller's own reference is emptied, which lets State_Intro move on and makes a second
    // call do nothing.
    slab = nullptr;
    HXCamera::Shake(kBreakShake);
}

// The bar slides in and the music starts.
void BossZizadirLT::StartFight() {
    if (const Ref<HXBossHud> bar = object->Get<HXBossHud>()) bar->MoveIn();
    if (bgmBoss && HXAudio::GetCurrentMusic() != bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

void BossZizadirLT::State_Intro2() {
    if (!onGround) {
        velocity.y = -kDropSpeed;
        Process360Movement();
        SetPlayerAnimation("Rolling");
        if (onGround) {
            // The floor's height is taken once, here. The pad's height, the climb of the dashes
            // and the end of the strike in State_Warp3 are all measured from it.
            groundY = position.y;
            SetPlayerAnimation("JumpPad");
        }
        return;
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kLandedPause) return;
    bool started = false;
    for (int i = 0; i < waitForEvent.Count(); ++i) {
        if (!EventIsReady(i)) continue;
        waitForEvent[i]->active = true;
        genericTimer = 0;
        SetPlayerAnimation("Default");
        state = &BossZizadirLT::State_WaitForEvent;
        started = true;
    }
    if (!started) StartTheDashes();
}

void BossZizadirLT::State_WaitForEvent() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kAfterEventPause || HXStage::eventIsActive) return;
    StartFight();
    StartTheDashes();
}

void BossZizadirLT::StartTheDashes() {
    attackCount = 0;
    genericTimer = 0;
    jtarget.y = groundY + kPadOverFloor;
    SetPlayerAnimation("Dash");
    Action_Dash();
}

// The first phase, on the lift floor.

void BossZizadirLT::HoldThePadOverHim(float speed) {
    // Moves only the centre `jpos`; MovePad adds the bob, so the pad does not stand exactly at
    // this height.
    jpos.y = MoveTowards(jpos.y, jtarget.y, speed * HXStage::deltaTime);
}

void BossZizadirLT::State_Dash() {
    HoldThePadOverHim(kPadClimb);
    InteractWithObjects();
    ShaderUpdate();
    Process360Movement();
    velocity.y = onGround ? 0 : Max(velocity.y - kWindUpDrift * HXStage::deltaTime, kWindUpFall);
    if (!onGround) position.y += velocity.y * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    // The wind-up needs both its 30 ticks and the end of its clip, whichever is later.
    if (genericTimer <= kWindUpTicks || !ClipPlayedThrough()) return;
    genericTimer = 0;
    ++attackCount;
    // The pad follows the hero's height, but never sinks below its rest height over the floor.
    jtarget.y = Max(groundY + kPadOverFloor, targetPlayer ? targetPlayer->position.y + kPadOverFloor : 0);
    // The first dash keeps the way he already faces, which State_Landing has turned toward the
    // middle after a warp. Each later wind-up turns him round, so the dashes go back and forth.
    if (attackCount == 1) return Dash();
    direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    if (attackCount < kDashesBeforeTheWarp) return Dash();
    attackCount = 0;
    SetPlayerAnimation("Rolling");
    genericTimer = -1;
    warpStartPoint = position;
    state = &BossZizadirLT::State_Warp;
    HXAudio::PlaySfx(sfxRolling);
    if (!vaHardAttack.empty()) Action_PlayVoice(vaHardAttack[0]);
}

void BossZizadirLT::Dash() {
    SetPlayerAnimation("Dash_Loop");
    state = &BossZizadirLT::State_Dash2;
    HXAudio::PlaySfx(sfxDash);
}

void BossZizadirLT::State_Dash2() {
    HoldThePadOverHim(kPadClimb);
    InteractWithObjects();
    ShaderUpdate();
    // The higher the pad is to go, the steeper the dash. With `jtarget` 150 pixels above the floor
    // this is 1.5: the second and third dashes climb at 3.5 pixels a tick, and a later one in the
    // air comes down at 4.5.
    const float rise = (jtarget.y - groundY) * 0.01f;
    if (attackCount == 2 || attackCount == 3) {
        onGround = false;
        velocity.y = 2 + rise;
    } else if (!onGround) {
        velocity.y = rise - 6;
    }
    // The dash speed is a minimum, so a greater speed the same way is kept. Both the air and the
    // ground speed are held to it, because he may dash in either.
    const float least = kDashSpeed * Facing();
    if (direction == FACING_RIGHT) {
        velocity.x = Max(velocity.x, least);
        groundVel = Max(groundVel, least);
    } else {
        velocity.x = Min(velocity.x, least);
        groundVel = Min(groundVel, least);
    }
    Process360Movement();
    if (ClipIs("Dash_Loop")) {
        genericTimer += HXStage::deltaTime;
        if (Remainder(genericTimer, 3) > 1)
            Dust::Blow({.at = position +
                              Vec2(Random::Float(-kDashDustScatter, kDashDustScatter),
                                   kDashDustHeight + Random::Float(-kDashDustScatter, kDashDustScatter))});
        if (genericTimer > kDashTicks) {
            genericTimer = 0;
            if (onGround) {
                groundVel = 0;
            } else {
                velocity.x = 0;
            }
            state = &BossZizadirLT::State_Shooting;
        }
    }
    // A wall ends the dash without a volley and goes straight to the next wind-up, which turns him
    // away from it. Coming last, it also overrides the volley if the dash runs out on the same
    // tick.
    if (colliderWall) {
        genericTimer = 0;
        velocity.x = 0;
        groundVel = 0;
        SetPlayerAnimation("Wall");
        Action_Dash();
    }
}

void BossZizadirLT::State_Shooting() {
    SetPlayerAnimation("Shoot");
    InteractWithObjects();
    ShaderUpdate();
    Process360Movement();
    groundVel = 0;
    if (!onGround) ApplyAirForces();
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kShootPause || !ClipPlayedThrough()) return;
    genericTimer = 0;
    SetPlayerAnimation("Dash");
    Action_Dash();
}

// The point `kOnThePad` from the pad's centre, on its underside: straight below at angle 0, and to
// its right at 90.
Vec2 BossZizadirLT::OnThePad() const {
    const float angle = jumpPad ? jumpPad->angle : 0;
    const Vec2 pad = jumpPad ? jumpPad->position : jpos;
    return pad + kOnThePad * Vec2(CosDeg(angle - 90), SinDeg(angle - 90));
}

void BossZizadirLT::State_Warp() {
    // One timer serves two parts. Below zero it is a wind-up with the touch box off, 20 ticks from
    // -1; from 0 to 1 it is his share of the way to the pad, with the box on.
    if (genericTimer < 0) {
        hbAttack.enabled = false;
        genericTimer += kWarpShare * HXStage::deltaTime;
        if (genericTimer >= 0) {
            GuardFlash::SpawnOn(*this);
            genericTimer = 0;
            HXAudio::PlaySfx(sfxWarp);
        }
    } else {
        hbAttack.enabled = true;
        genericTimer = Min(genericTimer + kWarpShare * HXStage::deltaTime, 1);
        // Read afresh each tick, so that he arrives at the pad even though it keeps bobbing.
        const Vec2 pad = jumpPad ? jumpPad->position : jpos;
        position = Lerp(warpStartPoint, pad + Vec2(0, -kOnThePad), genericTimer);
        if (genericTimer >= 1) {
            genericTimer = 0;
            if (phaseB) {
                state = &BossZizadirLT::State_PhaseBStart;
            } else {
                jtarget = Vec2(start.x, jpos.y);
                // `warpStartPoint` now holds where the pad sets out from, not him. State_Warp2
                // carries the pad back over the x where he began, with him hanging under it, and
                // then stores his own position for the strike.
                warpStartPoint = jpos;
                state = &BossZizadirLT::State_Warp2;
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_Warp2() {
    hbAttack.enabled = false;
    genericTimer = Min(genericTimer + kWarpShare * HXStage::deltaTime, 1);
    jpos = Lerp(warpStartPoint, jtarget, genericTimer);
    const Vec2 pad = jumpPad ? jumpPad->position : jpos;
    position = pad + Vec2(0, -kOnThePad);
    if (genericTimer >= 1) {
        genericTimer = 0;
        warpStartPoint = position;
        if (!spinEffect) spinEffect = VadodSpin::SpawnOn(*this);
        GuardFlash::SpawnOn(*this);
        state = &BossZizadirLT::State_Warp3;
        HXAudio::PlaySfx(sfxWarp);
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_Warp3() {
    InteractWithObjects();
    ShaderUpdate();
    hbAttack.enabled = true;
    genericTimer = Min(genericTimer + kWarpShare * HXStage::deltaTime, 1);
    // Goes straight down to the height noted when he first landed, setting his position directly.
    // State_Homing then lets the movement code find the ground.
    position = Lerp(warpStartPoint, Vec2(warpStartPoint.x, groundY), genericTimer);
    if (genericTimer < 1) return;
    Action_FacePlayer();
    attackCount = 0;
    genericTimer = 0;
    jtarget.y = groundY + kPadOverFloor;
    state = &BossZizadirLT::State_Homing;
}

void BossZizadirLT::State_Homing() {
    SetPlayerAnimation("Rolling");
    // Has to follow SetPlayerAnimation, which switches the box off when the clip changes.
    hbAttack.enabled = true;
    InteractWithObjects();
    ShaderUpdate();
    Process360Movement();
    if (!onGround) {
        ApplyAirForces();
        velocity.x = kHomingSpeed * Facing();
        return;
    }
    // On the ground the timer serves as a flag: at 0 he strikes and it becomes 1, and on the next
    // grounded tick he goes on to land.
    if (genericTimer == 0) {
        zizadir::StrikeTheGround(*this);
        genericTimer += 1;
        HXAudio::PlaySfx(sfxHomingStrike);
        return;
    }
    SetSpeed(1);
    state = &BossZizadirLT::State_Landing;
    groundVel = 0;
    if (spinEffect) HXStage::DestroyStageObject(spinEffect);
    // State_Warp2 spawns a spin only when this is empty, so it must be cleared for the next warp
    // to have one.
    spinEffect = nullptr;
    SetPlayerAnimation("JumpPad");
    HXAudio::PlaySfx(sfxCling);
}

void BossZizadirLT::State_Landing() {
    if (onGround) {
        angle = groundAngle;
    } else {
        ApplyAirForces();
    }
    // The change to "FightStance" is the signal to move on: on the next tick this test fails, and
    // he turns toward the x where he began and fires. `attackCount` is still 0 from State_Warp3,
    // so the round of dashes starts afresh.
    if (ClipIs("JumpPad")) {
        if (ClipPlayedThrough()) SetPlayerAnimation("FightStance");
    } else {
        genericTimer = 0;
        direction = position.x < start.x ? FACING_RIGHT : FACING_LEFT;
        state = &BossZizadirLT::State_Shooting;
    }
    InteractWithObjects();
    ShaderUpdate();
    Process360Movement();
}

}  // namespace headlong
