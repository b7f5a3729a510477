/*
 * Carries a form of Dizuz through its whole fight: the leap in, the steps between attacks, the
 * knock-out and the dive out. `Tick` lets the base run the current state, then clamps, tints and
 * catches the body, so those corrections have the last word. Fighting states run the damage step
 * first and leave if it knocked the form out, or they would overwrite the death state. After the
 * knock-out, control passes from `BeginExit` through `State_Death2`, `State_Death3` and
 * `State_Death4` to `Deactivate`, which wakes the next form.
 */
#include "game/boss_forms/base/dizuz_form.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/world.hpp"
#include "game/boss_forms/base/dizuz_animation_params.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr const char* kFightName = "Dizuz";  ///< What the continue screen is told while a form fights.
constexpr float kDrift = 0.015f;             ///< Of the way back to where it was placed, a tick.
constexpr float kKnockOutRise = 5;
constexpr float kExitJump = 5;
constexpr float kChargeShakeFrom = 0.6f;  ///< Seconds into the charge.
constexpr float kChargeLength = 1.5f;
constexpr int kPetalCount = 3;
constexpr Vec2 kWarningSize{64, 64};

}  // namespace

DESCRIBE_CLASS(DizuzForm, BossBase) {
    FIELDS(vaIntro, moon, space, moonColour, spaceColour, startYOffset, activationYOffset, minX, maxX,
           gravity, releasePetalsOnDestroy, activateOnKO, armourContainer, sfxJump, sfxCharge, sfxBoostStart,
           sfxBoostLaunch, silent, auraGlow, auraMask, auraGlowAmount, hotspot, playerBias);
    EVENTS(JumpToPlayer, Action_ReleasePetals, Action_BoostBreakerBlast);
}

void DizuzForm::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    // `JumpToX` also divides by it to find the airtime.
    if (gravity == 0) where.Report("`gravity` is 0: its leaps would never come down");
    if (!object->IsTemplate() && maxX - minX < kArenaWidth)
        where.Report(fmt::format("its arena, `minX` to `maxX`, is {} wide: the forms need {}", maxX - minX,
                                 kArenaWidth));
    if (!object->IsTemplate() && !FindFirst<DizuzBoostBreakerBlast>(Inactive::Include))
        where.Report(
            "its clips leave orbs: the scene needs a parked `DizuzBoostBreakerBlast` for their pool");
    if (!object->Get<HXBossHud>()) where.Report("a form needs a bar of its own (`HXBossHud`)");
    // The mask takes its opacity from `auraGlowAmount`, which starts at 0, so without a clip that
    // keys it the mask would stay invisible.
    if (auraMask) {
        const Ref<Animator> clips = object->Get<Animator>();
        const bool keyed = clips && clips->Controller() &&
                           std::ranges::find(clips->Controller()->properties, "auraGlowAmount") !=
                               clips->Controller()->properties.end();
        if (!keyed) where.Report("its clips never key `auraGlowAmount`, so its `auraMask` never shows");
    }
}

void DizuzForm::SetUp() {
    // This is the floor, not the spot where the form was placed: at y 100 with the default offset
    // of 800, the floor lies at 900. The entrance, the catch and the end of the dive are all
    // measured from it.
    start = {position.x, position.y + startYOffset};
    voiceChannel = AudioCheck::CreateSource("VoiceAudioSource", object);
    flags.jump = false;
    timers.bg = timers.wait = timers.move = timers.sparkle = timers.shoot = 0;
    animParams = object->Get<DizuzAnimationParams>();
    // The clips write straight into this form's flags through the pointer.
    if (animParams) animParams->flags = &flags;
    trailEffect = object->Get<SpriteTrail>();
    spriteRenderer = object->Get<SpriteRenderer>();
    lighting = object->Get<DizuzLighting>();
    // A form that another follows lets the music play on into the next.
    if (activateOnKO) keepsMusicPlaying = true;
    // Comes last, so a form's own set-up finds the components above and may override what was set.
    SetUpForm();
}

void DizuzForm::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    // Before the steps below, so that whatever `AfterMotion` moves along sees an x inside the
    // arena.
    position.x = Clamp(position.x, minX, maxX);
    Darken();
    FollowAura();
    AfterMotion();
    // Last, so `AfterMotion` still sees the height before any correction.
    CatchOnTheFloor();
}

void DizuzForm::CatchOnTheFloor() {
    // With the floor at 800, nothing happens until the body is below 788. The entrance starts far
    // under the floor, so a form must answer false in `GuardsLanding` until it has risen. A beaten
    // form is left alone, or it could not dive out.
    if (!bossActivated || health <= 0 || position.y >= start.y - kLandingSlack || !GuardsLanding()) return;
    position.y = start.y;
}

// The night deepens over a second as the fight starts, and lifts again at the knock-out.
void DizuzForm::Darken() {
    float& night = timers.bg;
    const float before = night;
    const float step = HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (darken && night < 1) night += step;
    if (!darken && night > 0) night -= step;
    night = Clamp(night, 0.0f, 1.0f);
    // The colours are written only while the night is changing.
    if (night == before) return;
    if (moon) moon->color = Lerp(kWhite, moonColour, night);
    if (space) space->color = Lerp(kWhite, spaceColour, night);
}

void DizuzForm::FollowAura() {
    if (!auraMask) return;
    auraMask->color = {1, 1, 1, auraGlowAmount};
    if (spriteRenderer) auraMask->sprite = spriteRenderer->sprite;
}

void DizuzForm::FormPhysics() {
    // Moves first, with the speed left from the last tick; the gravity added below counts from the
    // next move.
    Process360Movement();
    if (onGround) {
        velocity.y = 0;
    } else {
        velocity.y -= gravity * HXStage::deltaTime;
    }
}

void DizuzForm::EnterFight() {
    HXSaveManager::previousBoss = kFightName;
    // Through a chain her music goes on from form to form. Fought alone, she starts it afresh, also where the
    // stage's own music is the same track and the boss's alert is fading it out.
    if (bgmBoss && !HXAudio::IsMusicGoingOn(bgmBoss)) HXAudio::PlayMusic(bgmBoss, 0);
    darken = true;
    // The middle of the arena and, by default, 472 pixels under the floor.
    position = {(minX + maxX) / 2, start.y + activationYOffset};
    UpdateTransform();
    // Off for the rise, so that the terrain does not stop it from below.
    terrainCollision = false;
    if (hotspot) {
        hotspot->playerBias = playerBias;
        hotspot->cameraTarget = object;
    }
    flags.resetCollision = true;
    // At 25 up and the default gravity of 0.375, the rise lasts about 67 ticks at one tick a step,
    // after which `State_Jumping` begins to call `AtTopOfJump`.
    velocity = {0, kEntranceSpeed};
    if (animator) animator->Play("JumpUp");
    flags.jump = false;
    onGround = false;
    state = &DizuzForm::State_Jumping;
    HXAudio::PlaySfx(sfxJump);
    // After the launch, so that a form can replace its speed or clip.
    OnEntrance();
    if (vaIntro.HasIndex(0)) PlayVoice(vaIntro[0]);
    HXStage::timeEnabled = true;
}

void DizuzForm::PlayVoice(const Asset<AudioClip>& clip) {
    if (!silent) Action_PlayVoice(clip);
}

void DizuzForm::ReactToDamage(DamageResult result) {
    // The blow that fells her flashes as every other does.
    if (result == DAMAGED || result == FROZEN || result == KILLED) flash.Hit();
    if (result == KILLED) {
        activationMode = ALWAYS_ACTIVE;
        velocity.y = kKilledRise;
    }
}

void DizuzForm::OnKnockOut() {
    CleanUpAtKnockOut();
    if (animator) animator->speed = 1;
    if (position.y < start.y) {
        // Under the floor it is thrown up by at least 5, so that it can get back above: a rise of
        // 4.5 becomes 9.5, and a fall of 8 becomes a rise of 5.
        velocity.y = Max(velocity.y + kKnockOutRise, kKnockOutRise);
        // One push towards where it was placed: 200 pixels to the right of it adds -3 to the
        // speed.
        velocity.x += kDrift * (start.x - position.x);
    }
    // On again, since the leap in had turned it off and the dying form has to land.
    terrainCollision = true;
    useRotation = true;
    darken = false;
    // Left alone if another fight has put its own name there.
    if (HXSaveManager::previousBoss == kFightName) HXSaveManager::previousBoss.clear();
    const bool noPetals = targetPlayer && targetPlayer->IsPowerupActive(HXPowerup::NO_PETALS);
    if (releasePetalsOnDestroy && !noPetals) Action_ReleasePetals(kPetalCount, kPetalSpeed);
}

// Each state from the knock-out on has to be listed: `Stopped` relies on this, and a state left
// out would count as still fighting.
bool DizuzForm::IsKnockedOut() const {
    return state == &BossBase::State_Death || state == &DizuzForm::State_Death2 ||
           state == &DizuzForm::State_Death3 || state == &DizuzForm::State_Death4;
}

// It falls as it blows up, but not on the tick that it leaps into its exit.
void DizuzForm::WhileDying() {
    // The exit may already have begun within this tick, and falling here would spoil its leap.
    if (state != &BossBase::State_Death) return;
    if (animator) animator->Play(onGround ? "CrouchingFlat" : "Hit");
    FallStep(*this, kDeathGravity);
    if (onGround) groundVel = 0;
}

Object& DizuzForm::DismantledPart() {
    // A form with no armour of its own gives its whole object.
    return armourContainer ? *armourContainer : *object;
}

void DizuzForm::OnClimax() {
    // From the climax mark at 140 the reward mark at 270 would be 130 ticks off; from 220 it is
    // 50.
    genericTimer = kArmourGone;
}

void DizuzForm::LeaveReward() {
    // The frame's moment for a reward serves as the cue to leave.
    BeginExit();
}

void DizuzForm::BeginExit() {
    if (animator) {
        // Switched on here, so the exit's clips play even if the animator was disabled before.
        animator->SetEnabled(true);
        animator->Play("JumpUp");
    }
    velocity.y = kExitJump;
    HXAudio::PlaySfx(sfxJump);
    direction = targetPlayer && targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    timers.wait = 0;
    onGround = false;
    // Off again, so that the floor does not stop the dive.
    terrainCollision = false;
    state = &DizuzForm::State_Death2;
}

// It rises from its last jump, then charges where it stops.
void DizuzForm::State_Death2() {
    Process360Movement();
    FormPhysics();
    // `genericFlag` marks that the charge has begun, so that its sound and glow start once. It has
    // to be false when the exit begins.
    if (!genericFlag) {
        // From 5 at the default gravity, the rise ends after 14 ticks at one tick a step.
        if (velocity.y > 0) return;
        genericFlag = true;
        dive.wait = 0;
        dive.Charge(BoostDive::Look::Of(*this));
    }
    // Wipes the gravity that `FormPhysics` has just added, so it hovers while it charges.
    velocity = {};
    // `dive.wait` times the charge here, in seconds, until `Roll` clears it for the hang. The view
    // shakes from 0.6 and the roll comes at 1.5.
    dive.wait += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (animator) animator->Play("Charge");
    if (dive.wait >= kChargeShakeFrom) ScreenShake(BoostDive::kShake);
    if (dive.wait < kChargeLength) return;
    dive.Roll(BoostDive::Look::Of(*this));
    state = &DizuzForm::State_Death3;
}

void DizuzForm::State_Death3() {
    // No movement runs in this state, so the body stays in place until the launch.
    if (dive.Hang(*this, BoostDive::Look::Of(*this))) state = &DizuzForm::State_Death4;
}

void DizuzForm::State_Death4() {
    Process360Movement();
    FormPhysics();
    // After the movement, because `Dive` overwrites the speed that gravity has just changed.
    const bool gone = dive.Dive(*this, start.y + activationYOffset);
    // Topped up each tick, so it does not run out before the dive ends.
    invincibility = Max(invincibility, BoostDive::kDiveInvincibility);
    if (gone) Deactivate();
}

void DizuzForm::Deactivate() {
    HandOver::Wake(activateOnKO);
    // Otherwise the view would go on following the form that has just left.
    if (activateOnKO && hotspot) hotspot->cameraTarget = activateOnKO->object;
    activationMode = NEVER_ACTIVE;
}

void DizuzForm::State_Jumping() {
    InteractWithObjects();
    ShaderUpdate();
    // The blow may have felled it just now; going on could let `AtTopOfJump` replace the death
    // state.
    if (Stopped()) return;
    FormPhysics();
    // True on each tick from the top on, not just once, so a form has to leave this state or note
    // in `flags.jump` that it has acted.
    if (velocity.y <= 0) AtTopOfJump();
}

void DizuzForm::State_Intro() {
    // Holds until the night is full, running neither the damage step nor the physics meanwhile.
    if (timers.bg >= 1) state = &DizuzForm::State_ChooseAttack;
}

// Has no end of its own: something else, such as a clip's action, has to set the next state.
void DizuzForm::State_Wait() {
    InteractWithObjects();
    if (Stopped()) return;
    velocity.x = 0;
    groundVel = 0;
    FormPhysics();
}

void DizuzForm::State_WaitTimed() {
    velocity.x = 0;
    groundVel = 0;
    InteractWithObjects();
    if (Stopped()) return;
    FormPhysics();
    // Whoever enters this state sets `timers.wait` first, in seconds; at 0 or less it ends on the
    // first tick.
    timers.wait -= HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (timers.wait <= 0) state = &DizuzForm::State_ChooseAttack;
}

// Picks nothing by itself: it takes blows and falls until something else sets a state.
void DizuzForm::State_ChooseAttack() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    FormPhysics();
}

void DizuzForm::FaceX(float x) {
    direction = object->Position().x < x ? FACING_RIGHT : FACING_LEFT;
}

void DizuzForm::JumpToX(float targetX, float jumpSpeed) {
    // Up and back down to the same height: at a speed of 15 and a gravity of 0.375 that is 80
    // ticks, so a target 400 pixels away needs 5 pixels a tick.
    const float airtime = 2 * jumpSpeed / gravity;
    velocity.x = (targetX - object->Position().x) / airtime;
    velocity.y = jumpSpeed;
    if (animator) animator->Play("JumpUp");
    flags.jump = false;
    onGround = false;
    state = &DizuzForm::State_Jumping;
    HXAudio::PlaySfx(sfxJump);
}

void DizuzForm::JumpToPlayer(float jumpSpeed) {
    if (!targetPlayer) return;
    const float playerX = targetPlayer->position.x;
    FaceX(playerX);
    // Past the player, on the side away from the form: from 700 with the player at 300, it aims
    // between 150 and 250. The target may lie outside the arena, where the clamp in `Tick` holds
    // it at the edge.
    const int beyond = playerX < position.x ? Random::Int(-150, -50) : Random::Int(50, 150);
    JumpToX(playerX + static_cast<float>(beyond), jumpSpeed);
}

// Petals always leave at the same speed, whatever the clip asks.
void DizuzForm::Action_ReleasePetals(int amount, float /*speed*/) {
    const float turn = object->Angle();
    ForEachFanAngle({.count = amount, .turn = turn}, [&](float degrees) {
        const Ref<ItemPetal> petal = ReleasePickup<ItemPetal>(
            {.at = position, .angle = degrees, .speed = Vec2(kPetalSpeed), .layer = object->Layer()});
        // Leaves only this turn of the fan; the remaining petals are still tried.
        if (!petal) return;
        petal->activationMode = ALWAYS_ACTIVE;
        petal->isMagnetic = true;
        petal->magnetRange = kPetalMagnet;
    });
}

void DizuzForm::Action_BoostBreakerBlast(float xOffset, float yOffset) {
    const float c = CosDeg(angle);
    const float s = SinDeg(angle);
    const Vec2 at{position.x + xOffset * c + yOffset * s, position.y + yOffset * c + xOffset * s};
    const Ref<DizuzBoostBreakerBlast> blast = DizuzBoostBreakerBlast::Spawn(at);
    if (!blast) return;
    blast->parentObject = this;
    blast->collision = false;
    // The blast takes the form's side in the fight.
    blast->faction = faction;
    blast->attackPower = kBlastPower;
    // The warning is given the blast's fade time, so the two run for the same number of ticks.
    Action_Warning(blast, blast->fadeTimer);
}

void DizuzForm::Action_Warning(Ref<HXBaseObject> p, float d) {
    if (!p) return;
    AttackWarning{.parent = p->object, .size = kWarningSize, .ticks = d, .everyEdge = true}.Show();
}

}  // namespace headlong
