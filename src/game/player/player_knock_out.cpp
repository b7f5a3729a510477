/*
 * Carries a player from being knocked out to recovery or loss, and also runs the victory, defeat
 * and item poses. Apart from the pseudo crush, knock-outs pass through BeginKnockOut, which stores
 * the state handler and the start of genericTimer. A hit leads to State_KO, where presses counted
 * in nextAttack can lead through TryRevive to recovery, usually at the price of a life. Crushes
 * and falls lead to DriftAway, and Revive refuses them. Slow motion is requested once and has to
 * be handed back through EndSlowTime, which the handlers do as genericTimer nears 0.
 */
#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "engine/math/color.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/zones/hx_crush_zone.hpp"
#include "game/items/crystal_bonus.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/rerir/rune.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXPlayerKOStatus;
using enum HXPowerup;

constexpr float kSlowTicks = 20;
// Reached by ten single presses, or at once by the revive choice, which adds this whole amount.
constexpr int kPressesToRevive = 10;
constexpr float kPoseLookHeight = 60;

void ScatterLeaves(Vec2 from, const Array<Color>& colors) {
    constexpr int kCount = 64;
    const Asset<Sprite> sprite = FindAsset<Sprite>("CrushKO");
    for (int i = 0; i < kCount; ++i) {
        // The leaves form a spiral: each turns 55 degrees further, starts one unit farther out and
        // flies faster, from 2 for the first to 63 / 8 + 2 = 9.875 for the last.
        const Vec2 outward = Direction(55.0f * i);
        const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(from + outward * static_cast<float>(i));
        leaf->leafSprite = sprite;
        leaf->floatingSpeed = outward * (i / 8.0f + 2);
        leaf->duration = Random::Float(50, 100);
        if (!colors.empty()) leaf->leafColor = colors[i % colors.Count()];
    }
}

}  // namespace

void HXPlayer::BeginKnockOut(HXPlayerKOStatus status, State koState, float timer) {
    koStatus = status;
    state = koState;
    genericTimer = timer;
    // Counts revival presses during a knock-out, so a value left from before must not carry over.
    nextAttack = 0;
    recoveryTimer = superArmorTimer = 0;
    superArmor = false;
    // Also delays the first revival press, since OfferRevival accepts one only at 104 or less.
    invincibilityTime = 200;
    if (lives > 0) ++HXSaveManager::KOs;
    HXSaveManager::perfectRun = false;
}

void HXPlayer::KnockOutByHit() {
    // Has to run while state still names the blink, since BeginKnockOut replaces it.
    if (state == &HXPlayer::State_Zeriv_Blink) Action_StopBlink();
    // Kept before the speed is doubled below; the bounce in TumbleKnockedOut uses it.
    hurtKnockbackX = velocity.x;
    hurtKnockbackY = 0;
    BeginKnockOut(KO, &HXPlayer::State_KO, -kSlowTicks);
    SlowTime();
    velocity = {velocity.x * 2, 8};
    Action_PlaySoundUninterruptable(sfxKO);
    Action_PlayVoice(vaKO);
    if (lives == 0 && HXStage::currentStage->playerInstance_HXPlayer.Get() == this) HXAudio::FadeMusic();
    StopClockIfLastLife();
}

void HXPlayer::KnockOutByFall() {
    // Started at 20 instead of below 0, as this fall asks for no slow motion.
    BeginKnockOut(KO_FALL, &HXPlayer::State_FallKO, 20);
    velocity.x = 0;
    shieldHealth = shieldID = 0;
    SetPlayerAnimation("KO_Fall", kFromEnd);
    Action_PlaySoundUninterruptable(sfxKO);
    Action_PlayVoice(vaKO);
    HXAudio::FadeMusic();
    StopClockIfLastLife();
}

void HXPlayer::Action_Crush() {
    Action_CrushSilent();
    SlowTime();
    ScatterLeaves(position, debrisColor);
    SmokeBlast::Spawn(position);
    Action_PlaySoundUninterruptable(sfxKO);
}

void HXPlayer::Action_CrushSilent() {
    BeginKnockOut(KO_CRUSH, &HXPlayer::State_CrushKO, -kSlowTicks);
    render->SetEnabled(false);
    if (childRender) childRender->SetEnabled(false);
    LoseHelpers();
}

void HXPlayer::Action_DeadlyFallSilent(bool resetVelocityX) {
    BeginKnockOut(KO_FALL, &HXPlayer::State_FallKO, -kSlowTicks);
    fallDamage = true;
    if (resetVelocityX) velocity.x = 0;
    LoseHelpers();
}

/// What the knock-outs that cannot be undone take away.
void HXPlayer::LoseHelpers() {
    health = 0;
    shieldHealth = 0;
    RemoveDadazCubes();
    SetDadazShieldCurrent(nullptr);
    if (rune && !rune->GetExpirationFlag()) rune->RequestDestroy();
    HXAudio::FadeMusic();
    StopClockIfLastLife();
}

// Bypasses BeginKnockOut, so no KO is counted, perfectRun survives and genericTimer is left alone.
void HXPlayer::Action_PseudoCrush() {
    koStatus = KO_PSEUDOCRUSH;
    state = &HXPlayer::State_Ball;
    velocity = {};
    groundVel = 0;
    SetPlayerAnimation("Hide");
}

void HXPlayer::ProcessTerrainCheckSquish() {
    if (!IsKOdUnrecoverably() && HXCrushZone::AnyHolds(*this)) Action_Crush();
}

bool HXPlayer::IsBelowStage() const {
    // Half the height is allowed for, so the whole body has to be under the boundary.
    return position.y < HXCamera::stageCamera->newYboundaryB - halfHeight;
}

bool HXPlayer::HasFallenOut() const {
    return (HXCamera::stageCamera->enableFallingKO && IsBelowStage()) || position.y < HXStage::FallOutDepth();
}

void HXPlayer::SlowTime() {
    gscrSlowdownOnKO = HXStage::SetRequestGameSpeedChange(
        this, 0.25f, kSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
}

void HXPlayer::EndSlowTime() {
    // The handle is emptied as it is given back, so handlers can call this every tick and only the
    // first call acts.
    if (gscrSlowdownOnKO) HXStage::ResetRequestGameSpeedChange(std::exchange(gscrSlowdownOnKO, nullptr));
}

void HXPlayer::StopClockIfLastLife() {
    if (lives == 0 && HXStage::currentStage->playerInstance_HXPlayer.Get() == this)
        HXStage::timeEnabled = false;
}

void HXPlayer::WreckBike() {
    // Handlers call this each tick; without the check, debris and explosion would repeat.
    if (!IsOnBike() || !hasSwapCharacter) return;
    Action_Vadod_RemoveBike(false);
    StopEngine();
    for (int i = 0; i < debrisSprites.Count(); ++i) {
        // Spreads the pieces evenly before the random shift: four get -6, -2, 2 and 6. Those
        // thrown farther sideways rise less.
        const float sideways = Random::Float(-8, 8) - 8 + (i + 0.5f) * 16 / debrisSprites.Count();
        Debris::Throw(position, {sideways, Random::Float(8, 20) - 0.75f * Abs(sideways)}, debrisSprites[i]);
    }
    Explosion::Spawn(position);
}

void HXPlayer::State_KO() {
    WreckBike();
    if (onGround) {
        MoveOnGround(Steering::Ignored);
        SetPlayerAnimation("KO_Ground", kFromEnd);
    } else {
        MoveInAir(Steering::Ignored);
        ApplyGravityForce();
    }
    TumbleKnockedOut();

    // Recovery waits for the slow-motion part to end, and stops once recoveryTimer is full.
    if (genericTimer < -1 || recoveryTimer >= RECOVERY_TIME) return;
    recoveryTimer += HXStage::deltaTime;
    // On the last life the timer still runs, but nothing is offered.
    if (lives == 0) return;
    if (!IsPowerupActive(NO_REVIVALS) && !IsBelowStage() && !HasFallenOut() && !fallDamage) OfferRevival();
    if (nextAttack >= kPressesToRevive) TryRevive();
}

/// It flies in slow motion until its timer nears 0, lands, bounces once at 10, and then lies still.
void HXPlayer::TumbleKnockedOut() {
    constexpr float kBounceAt = 10;
    constexpr float kAtRest = 20;
    // Counts from -20 to about -1 and holds there until the landing, which sets 1. A landing
    // during the slow part skips the rest of it.
    if (genericTimer <= 0) {
        if (genericTimer < -1) {
            genericTimer += HXStage::deltaTime;
        } else {
            EndSlowTime();
        }
        if (!onGround) return SetPlayerAnimation("KO_Fall", kFromEnd);
        genericTimer = 1;
        EndSlowTime();
        for (const float x : {-24, -12, 0, 12, 24})
            Dust::Blow({.at = position, .anchor = this, .offset = {x, -32}});
    } else if (genericTimer < kBounceAt) {
        genericTimer += HXStage::deltaTime;
    } else if (genericTimer < kAtRest) {
        // Going straight to 20 puts the timer past both branches, so the bounce happens once.
        genericTimer = kAtRest;
        if (onGround) velocity = {hurtKnockbackX, 6};
        onGround = false;
        SetPlayerAnimation("KO_Bounce", kFromEnd);
    }
}

void HXPlayer::OfferRevival() {
    constexpr float kChoiceAt = 30;
    constexpr float kReadyForPress = 104;  ///< Of the invincibility, which paces the presses.
    buttonPromptAction = "Revive";
    buttonPromptLocation = object->Position() + Vec3(0, 60, 0);
    buttonPromptTimer = 0;

    // The attempt waits for an answer, however long that takes.
    if (recoveryTimer >= kChoiceAt + 10) recoveryTimer -= 10;
    if (recoveryTimer >= kChoiceAt) {
        const bool isMirrored = IsPowerupActive(MIRROR_LENS);
        // ReadInput already flips left and right under the mirror, so testing the flipped field
        // keeps the same physical direction for yes. The other direction fills recoveryTimer,
        // which ends the offer.
        if (isMirrored ? input.leftPress : input.rightPress) nextAttack += kPressesToRevive;
        if (isMirrored ? input.rightPress : input.leftPress) recoveryTimer += RECOVERY_TIME;
    }
    const bool struggles = input.jumpPress || input.attackPress || input.specialPress || input.guardPress;
    if (!struggles || invincibilityTime > kReadyForPress) return;
    // After a counted press the invincibility has to fall from 120 to 104 before the next one
    // counts.
    invincibilityTime = 120;
    recoveryTimer = 0;
    if (onGround) animator->Play("KO_Ground", 0);
    flashTime = 2;
    ++nextAttack;
}

bool HXPlayer::TryRevive(bool noVaRevive) {
    // Revive comes last because it changes the player; a life is paid only if it succeeds.
    if (lives == 0 || IsPowerupActive(NO_REVIVALS) || !Revive(noVaRevive)) return false;
    PayForRevival();
    return true;
}

void HXPlayer::PayForRevival() {
    if (HXSaveManager::assistRevive == 1) return;
    --lives;
    CrystalBonus::ShowLifeChange("HUD_Subtract");
}

float HXPlayer::RevivalHealth() const {
    if (IsPowerupActive(ONE_HIT_KO)) return 0;
    // Level 1 gives 1 and level 3 gives 2. A potion comes ahead of the powerup and the assist,
    // even where they would give more.
    if (const int level = PotionLevel(HXSaveManager::POTION_STRONG_REVIVALS); level > 0)
        return 0.5f * level + 0.5f;
    return IsPowerupActive(STRONG_REVIVALS) || HXSaveManager::assistRevive == 1 ? 4 : Max(health, 0.5f);
}

bool HXPlayer::Revive(bool noVaRevive) {
    if (koStatus != KO) return false;
    EndSlowTime();
    health = RevivalHealth();
    healthDamage = 0;
    buttonPromptTimer = 2;
    buttonPromptAction.clear();
    flashTime = invincibilityTime = Max(invincibilityTime, 240);
    oxygenLevel = Max(oxygenLevel, 0.3f);
    heatLevel = Min(heatLevel, 0.7f);
    GuardFlash::SpawnOn(*this);
    Action_SpawnShieldOrb();

    koStatus = RECOVERING;
    // A revival during some other state, such as a held one, leaves that state in charge.
    if (state == &HXPlayer::State_KO) {
        nextAttack = 0;
        ReturnToGeneralState();
    }
    if (!noVaRevive) audioChannel[CHANNEL_VOICE]->PlayOneShot(Random::Pick(vaRevive));
    return true;
}

void HXPlayer::State_KO_Recover() {
    onGround ? ApplyGroundForces(Steering::Ignored) : MoveInAir(Steering::Ignored);
    // The player stays RECOVERING, with steering ignored, until the animation has finished.
    if (!animator->Finished()) return;
    koStatus = ALIVE;
    if (!onGround) return StartFalling(velocity.y > 0 ? AnimationOptions() : kFromMiddle);
    SetPlayerAnimation("FightStance", kFromStart);
    TakeFightStance();
    state = &HXPlayer::State_Ground;
}

void HXPlayer::State_CrushKO() {
    WreckBike();
    if (childRender) childRender->SetEnabled(false);
    velocity = {};
    DriftAway();
}

void HXPlayer::State_FallKO() {
    WreckBike();
    DriftAway();
}

void HXPlayer::DriftAway() {
    // Without terrain collision the body is not stopped by the ground. Invincibility is set again
    // each tick, so it cannot run out here.
    onGround = terrainCollision = superArmor = false;
    superArmorTimer = 0;
    invincibilityTime = 20;
    recoveryTimer += HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= -1) EndSlowTime();
}

void HXPlayer::State_Victory() {
    angle = 0;
    invincibilityTime = Max(invincibilityTime, 30);
    if (IsOnBike() && hasSwapCharacter) {
        SendBikeOff(80)->velocity = {0, 6};
        Action_PlaySoundUninterruptable(sfxBoostCharge);
        Action_Vadod_RemoveBike(true);
    }
    if (onGround) {
        direction = FACING_RIGHT;
        // True only until the animation is set, so the quote is not started over on later ticks.
        if (currentAnimation != victoryAnimation) {
            SetPlayerAnimation(victoryAnimation);
            const HXStage& stage = *HXStage::currentStage;
            const bool isMuted =
                stage.muteVictoryQuotes || (IsVadod(characterID) && stage.muteVictoryQuotesVadod);
            if (!isMuted && !Is(DADAZ)) Action_PlayVoiceArray("Clear");
        }
        if (HXCamera* camera = OwnCamera()) {
            manualCamera = true;
            camera->lookOffsetX = 120;
            camera->lookOffsetY = 64;
        }
    }
    if (targetWaterSurface) {
        // In water a rise is stopped but sinking goes on, the reverse of State_Defeat. Oxygen is
        // refilled so that it does not run out during the pose.
        velocity.y = Min(velocity.y, 0);
        oxygenLevel = 10;
    }
    FallIntoPose();
}

void HXPlayer::State_Defeat() {
    angle = 0;
    invincibilityTime = Max(invincibilityTime, 30);
    genericTimer += HXStage::deltaTime;
    recoveryTimer += HXStage::deltaTime;
    if (onGround) {
        direction = FACING_RIGHT;
        SetPlayerAnimation("ChatCrouch");
        if (HXCamera* camera = OwnCamera()) camera->lookOffsetY = kPoseLookHeight;
    }
    if (targetWaterSurface) {
        velocity.y = Max(velocity.y, 0);
        oxygenLevel = 10;
    }
    FallIntoPose();
}

void HXPlayer::State_ItemGet() {
    constexpr float kShowAt = 30;
    constexpr float kSpeakAt = 60;
    constexpr float kDoneAt = 110;
    invincibilityTime = Max(invincibilityTime, 5);
    if (HXCamera* camera = OwnCamera()) camera->lookOffsetY = kPoseLookHeight;
    if (onGround && genericTimer <= kShowAt) {
        SetPlayerAnimation("Idle");
    } else if (onGround && currentAnimation != "ItemGet") {
        SetPlayerAnimation("ItemGet");
        HXAudio::PlaySfx(HXAudio::SFX_ITEMGET);
        direction = FACING_RIGHT;
    }
    FallIntoPose();

    genericTimer += HXStage::deltaTime;
    if (genericTimer > kSpeakAt && genericTimer < kSpeakAt + 10) {
        // The jump of 10 leaves the window, so the voice plays once: 61 becomes 71.
        genericTimer += 10;
        Action_PlayVoiceArray("ItemGet");
    }
    if (genericTimer <= kDoneAt) return;
    // Cleared for the next state, which shares this timer.
    genericTimer = 0;
    ReturnToGeneralState();
    for (const int badge : {HXSaveManager::BADGE_ALLCHARMS, HXSaveManager::BADGE_ALLITEMS,
                            HXSaveManager::BADGE_ALLSTONES, HXSaveManager::BADGE_MUSIC})
        HXSaveManager::BadgeCheck(badge);
}

/// It comes down, and stays where it lands.
void HXPlayer::FallIntoPose() {
    if (onGround) {
        // Zeroed before the ground forces, so no speed from the landing carries the player on.
        groundVel = 0;
        ApplyGroundForces(Steering::Ignored);
    } else {
        SetPlayerAnimation("Jumping");
        MoveInAir(Steering::Ignored);
    }
}

}  // namespace headlong
