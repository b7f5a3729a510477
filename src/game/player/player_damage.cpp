/*
 * Deals the player's blows to enemies and breakable things, and turns the hurt pending on the
 * player into lost health, a spent shield point or a guard. Hits gather in healthDamage until
 * Action_Hurt or Action_ShieldHurt runs; both ask WardOffHit first, and clear the sum once they
 * have dealt with it. When a hit lands or is blocked, invincibilityTime, flash and hitStun are
 * raised to a least value instead of being set, so a short effect does not cut a longer one off.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXPowerup;

constexpr float kBlockStun = 5;

DamageResult DamageCheck_HXPlayer(HXBaseEnemy& enemy, HXPlayer& player) {
    if (player.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(player, player.hbAttack, {.hitsIceBlock = true});
    if (!contact) return NO_DAMAGE;

    const bool boosts =
        player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt1, &HXPlayer::State_Zeriv_DragonBoostPt2);
    if (contact == ON_WEAKPOINT) {
        // Booked before TakeHit, while enemy.health is still what it was ahead of the blow. The
        // Min leaves overkill out: an attack power of 4 at a multiplier of 1.5 against 5 health
        // counts as 5, not 6.
        if (!enemy.noLifesteal)
            player.damageInflicted += Min(player.attackPower * enemy.receivedDamageMultiplier, enemy.health);
        if (!enemy.isHarmless && (boosts || IsVadod(player.characterID) || player.Is(RERIR)))
            player.damageToBadgeUnlock += player.attackPower;
    }
    // A stun that is already running stays as it is, so one attack that meets several enemies does
    // not stretch it.
    if (player.hitStun <= 0) player.hitStun = player.attackHitstun;
    const auto warpBadge = player.IsWarpingToDisc() ? &HXBaseEnemy::badgeVadod : nullptr;
    const DamageResult result =
        enemy.TakeHit(contact, {.from = player.position,
                                .damage = player.attackPower,
                                .invincibility = player.attackEnemyInvTime,
                                .knockback = player.attackKnockback,
                                .spinsByFacing = true,
                                .earnsFirstHitBonus = true,
                                .drain = ElementDrain::By(Ref<HXPlayer>(&player)),
                                .endsPacifism = true,
                                .finishBadge = boosts ? &HXBaseEnemy::badgeZeriv : warpBadge,
                                .sparkWeight = 3,
                                .sparkSpread = 20,
                                .blockSparkSpread = 10,
                                .sfxClip = HXAudio::GetSfx(player.attackSfx)});
    player.ReceiveHitEnemyFeedback(enemy);
    return result;
}

const FillsDamageSlot<HXPlayer> check(DamageSlot::HXPlayer, DamageCheck_HXPlayer);

/// A wall gives way only to a roll or the dragon boost, and stuns for as long as the move's own hits.
bool BreaksWalls(const HXPlayer& player) {
    // Only the second part of the boost counts here, while DamageCheck_HXPlayer credits both
    // parts.
    if (player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) return true;
    // Being curled up is not enough in State_Vadod_Roll; the curl has to happen in another state.
    return player.IsCurledUp() && !player.IsIn(&HXPlayer::State_Vadod_Roll);
}

const Breaks<HXPlayer> breaks(Breaker::HXPlayer, [](HXPlayer& player, BreakTarget target) {
    // The blow carries a pointer to the player's own hitStun, so whoever lands it can stun her
    // directly.
    Blow blow{.box = player.hbAttack, .credit = &player, .hitStun = &player.hitStun};
    if (target == BreakTarget::GlidingBomb && player.IsKOdUnrecoverably()) blow.box.enabled = false;
    if (target == BreakTarget::Wall) {
        // `&=` can only switch the box off: an attack box that is already disabled breaks no wall,
        // whatever the move.
        blow.box.enabled &= BreaksWalls(player);
        blow.stunTicks = player.attackHitstun;
    }
    return blow;
});

}  // namespace

// ADD without a cap makes hits of one frame sum up, so 1 and 0.5 leave 1.5 pending. The knock-back
// is replaced instead, so the last hit decides the push.
void HXPlayer::AddHit(float damage, Vec2 knockback, const HurtSource& source) {
    PendingHurt{
        .damage = damage, .rule = PendingHurt::ADD, .knockbackX = knockback.x, .knockbackY = knockback.y}
        .On(*this, source);
}

// Lets a follow-up hit land within the invincibility that the hit before it gave. Of the usual 60
// ticks from Stagger, 6 must have run off before the window opens; the 180 of PETAL_ARMOR need
// 126. Returns false when the hit is refused and nothing was changed. True means only that it was
// handed over: a guard can still ward it off later.
bool HXPlayer::AddComboHit(const HXBaseObject& attacker, const HXHitBox& box, float damage, Vec2 knockback) {
    constexpr float kOpenAgainAt = 54;
    if (invincibilityTime > 0) {
        const bool isOpen = IsIn(&HXPlayer::State_Hurt, &HXPlayer::State_Ground, &HXPlayer::State_InAir);
        if (!isOpen || invincibilityTime > kOpenAgainAt) return false;
        // Has to go, or WardOffHit would throw the new hit away as covered by the old
        // invincibility.
        invincibilityTime = 0;
        damage /= 2;
    }
    if (!IsGuarding()) hitStun = 4;
    AddHit(damage, knockback, HurtSource::Box(attacker, box));
    Action_HitSpark(attacker);
    return true;
}

/// Whether a knock-out, invincibility or a guard keeps the pending hit from landing.
bool HXPlayer::WardOffHit() {
    if (IsKOd()) return true;
    // Open to the hit, so AutoGuard is the last chance. If it declines, healthDamage is untouched
    // and the caller deals it.
    if (invincibilityTime <= 0 && !IsGuarding()) return AutoGuard();
    // What gets here is invincible, guarding or both. Only a guard without invincibility earns the
    // flash and sound, and guardEffectFlag keeps further hits from repeating them.
    if (invincibilityTime <= 0 && !guardEffectFlag) {
        if (const Ref<GuardFlash> spark = GuardFlash::Spawn(position))
            spark->spriteRenderer->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        HXAudio::PlaySfx(HXAudio::SFX_GUARDSUCCESS);
        guardEffectFlag = true;
        guardTime = Max(guardTime, GUARD_VULNERABILITY_PERIOD + GUARD_REGEN);
        flash.AtLeast(guardTime);
        hitStun = Max(hitStun, kBlockStun);
    }
    healthDamage = 0;
    return true;
}

// Lands the pending hit. The push and the choice of clip must come before Stagger, which zeroes
// the knock-back they read, and the health is taken off last, so that the knock-out test sees what
// was left before this hit.
void HXPlayer::Action_Hurt() {
    if (WardOffHit()) return;
    const bool standsFirm = (Is(RERIR) && health > 0 && IsFocused()) || HXSaveManager::assistKnockback == 1;
    if (!standsFirm && !IsWarpingToDisc()) TakeKnockback();
    if (superArmor) {
        healthDamage /= 2;
    } else {
        // A push towards where the hero faces, as from a blow in the back, plays Hit1. One against
        // it, or none at all, plays Hit2.
        SetPlayerAnimation(hurtKnockbackX * Facing() > 0 ? "Hit1" : "Hit2");
    }
    // State_Hurt measures the stagger on this timer, so it must start from zero.
    if (!IsWarpingToDisc()) genericTimer = 0;

    // The hit that empties the meter leaves it standing; only the next one knocks it out.
    health <= 0 ? KnockOutByHit() : Stagger();

    if (healthDamage > 0) HXSaveManager::perfectRun = false;
    // Super armor has halved the damage by now and DOUBLE_DAMAGE doubles the rest, so with both a
    // hit of 1 costs 1 again.
    health -= healthDamage * (IsPowerupActive(DOUBLE_DAMAGE) ? 2 : 1);
    // Half steps are the grain of health. A rounding error left just above zero would fail the
    // `health <= 0` test on the next hit and grant one hit too many.
    health = HXCommon::RoundToQuantumWithinErrorThreshold(health, 0.5f);
    healthDamage = 0;
}

void HXPlayer::TakeKnockback() {
    // Running at 8 into a knock-back of (-4, 1) gives 8 * 0.75 - 4 = 2 across and 2 + 1 = 3
    // upwards.
    velocity = velocity * PendingHurt::kRunKept + Vec2(hurtKnockbackX, 2 + hurtKnockbackY);
    // A push that nearly cancels the run would leave the hero hanging in place: 6 * 0.75 - 4 = 0.5
    // becomes -2, along the knock-back.
    if (Abs(velocity.x) < 1) velocity.x = hurtKnockbackX > 0 ? 2 : -2;
    // State_Hurt picks its movement by this flag, so the hero flies from the next step on.
    onGround = false;
    groundAngle = 0;
}

void HXPlayer::Stagger() {
    hurtKnockbackX = hurtKnockbackY = 0;
    const bool flinches = !superArmor;
    if (flinches) {
        // Must be asked before the state is overwritten, since the state is what tells that a
        // blink is running.
        if (state == &HXPlayer::State_Zeriv_Blink) Action_StopBlink();
        state = &HXPlayer::State_Hurt;
        Action_StopSound();
    }
    Action_PlaySoundUninterruptable(sfxHurt);
    // Read before flash is raised below, or the cry would never be heard. A hero who is still
    // flashing stays silent.
    if (flash.time <= 0) {
        Action_StopVoice();
        if (flinches) audioChannel[CHANNEL_VOICE]->PlayOneShot(Random::Pick(vaHit));
    }
    const float graceTicks = IsPowerupActive(PETAL_ARMOR) ? 180 : 60;
    invincibilityTime = Max(invincibilityTime, graceTicks);
    flash.AtLeast(graceTicks);
    hitStun = Max(hitStun, 2);
}

void HXPlayer::Action_ShieldHurt() {
    if (WardOffHit()) return;
    // Each shield point shortens the grace by 3 ticks, down to half: 1 point gives 57, and 10 or
    // more give 30. It is worked out before this hit takes its point.
    const float graceTicks = 60.0f - Min(3 * shieldHealth, 30);
    const auto showShield = [&] {
        hitStun = Max(hitStun, kBlockStun);
        return ShieldHit::SpawnOn(*this, graceTicks);
    };
    // A hit of the shield's own element costs no point and grants no invincibility, only the
    // flash. While a flash still runs, it makes no sound or effect either.
    if (damageType != shieldID) {
        // Picked before the point is taken, so the hit on the last point sounds as the break.
        Action_PlaySoundUninterruptable(shieldHealth > 1 ? sfxShieldHit : sfxShieldBreak);
        shieldHealth = Max(shieldHealth - 1, 0);
        invincibilityTime = Max(invincibilityTime, graceTicks);
        showShield();
    } else if (flash.time <= 0) {
        Action_PlaySoundUninterruptable(sfxShieldBlock);
        showShield()->SetRendererMaterial(HXResources::MATERIAL_LOWFLASH);
    }
    flash.AtLeast(graceTicks);
    hurtKnockbackX = hurtKnockbackY = healthDamage = 0;
    // A PendingHurt without an element leaves damageType alone, so a value kept here would pass
    // for the element of the next hit.
    damageType = -1;
}

// Guards on the player's behalf when the assist is on. It fakes a press of the guard button and
// runs the character's own moves, so they answer it as they would a real press. Any guardTime left
// from an earlier guard rules it out.
bool HXPlayer::AutoGuard() {
    if (HXSaveManager::assistGuard != 1 || IsPowerupActive(NO_GUARDING) || guardTime > 0) return false;
    // The last entry depends on the footing: the roll counts as free only on the ground, the
    // uppercut only in the air.
    const bool isFree = IsIn(&HXPlayer::State_Ground, &HXPlayer::State_InAir, &HXPlayer::State_LookUp,
                             &HXPlayer::State_Crouching, &HXPlayer::State_Swimming,
                             &HXPlayer::State_Zeriv_Cyclone, &HXPlayer::State_Zeriv_DivekickPt2,
                             &HXPlayer::State_Dadaz_ShieldRelease, &HXPlayer::State_Dadaz_SuperShieldRelease,
                             &HXPlayer::State_Dadaz_Dig, &HXPlayer::State_Dadaz_Float,
                             onGround ? &HXPlayer::State_Vadod_Roll : &HXPlayer::State_Zeriv_Uppercut);
    if (!isFree) return false;
    input.guardPress = true;
    // WardOffHit returns straight after this, so the hit has to be dropped here.
    healthDamage = 0;
    onGround ? RunGroundMoves() : RunAirMoves();
    return true;
}

void HXPlayer::Action_Guard(float guardTimeReduction, bool canCancel) {
    genericTimer = 0;
    blinkDashFlag = true;
    state = &HXPlayer::State_Guard;
    cancellableGuard = canCancel;
    // A press made a little early still counts while the buffer runs, provided the button is held.
    if (input.guardPress || (guardBuffer > 0 && input.guardHold)) Action_RerirRune();
    // With NO_GUARDING the state is entered all the same, but it brings no flash and no guard
    // time.
    if (!IsPowerupActive(NO_GUARDING)) {
        flash.AtLeast(GUARD_TIME - guardTimeReduction);
        // Outlasts the flash by GUARD_VULNERABILITY_PERIOD, and AutoGuard stays shut for that
        // stretch too.
        guardTime = GUARD_TIME + GUARD_VULNERABILITY_PERIOD - guardTimeReduction;
    }
    if (!canCancel) HXSaveManager::guardlessRun = false;
}

void HXPlayer::Action_ShadowGuard() {
    if (IsPowerupActive(SHADOW_GUARD)) playerSeams.summonShadow(*this);
}

void HXPlayer::State_Guard() {
    CutJumpOnRelease();
    KeepGuardClipsGoing();
    if (cancellableGuard) animator->speed = 2;
    const bool wantsToAct = input.jumpPress || input.jumpHold || input.attackPress || input.attackHold ||
                            input.specialPress || input.specialHold || input.guardPress || input.guardHold;
    // A clip asked for this tick has not begun, whatever the one before it shows.
    const bool guardPlayed = animator->RequestedStateName().empty() && animator->Finished();
    // EndGuard changes the state, but the step goes on below, so the hero still moves in this
    // tick.
    if (guardPlayed || (cancellableGuard && wantsToAct)) EndGuard();

    // guardEffectFlag is set once a guard has stopped a hit, so RERIR can counter only after that.
    const bool counters = Is(RERIR) && guardEffectFlag;
    if (onGround) {
        if (input.jumpPress) {
            // Unlike Action_Jump, this leaves the state alone, so the guard carries on in the air.
            Action_SoftJump();
            SetPlayerAnimation(Is(ZERIV) && Abs(groundVel) > 12 ? "GuardAirFast" : "GuardAir", kFromMiddle);
        }
        RefillFloat();
        MoveOnGround(currentAnimation == "Guard" ? Steering::Ignored : Steering::Obeyed);
        if (counters) Action_Rerir_GroundMoves();
    } else {
        MoveInAir(Steering::Obeyed);
        SinkWhileBusy();
        if (counters) Action_Rerir_AirMoves();
    }
}

void HXPlayer::EndGuard() {
    if (!onGround) return StartFalling({Is(ZERIV) && currentAnimation != "GuardAirFast" ? 0.7f : 0.5f, 0.5f});
    state = &HXPlayer::State_Ground;
    skidTimer = 0;
    if (Is(DADAZ)) ShowGuardEndStride(idleTimer);
}

void HXPlayer::State_Hurt() {
    constexpr float kStaggerTicks = 20;
    onGround ? ApplyGroundForces(Steering::Ignored) : MoveInAir(Steering::Ignored);
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kStaggerTicks) return;
    if (!onGround) return StartFalling(kFromEnd);
    state = &HXPlayer::State_Ground;
}

// Any status but ALIVE counts, RECOVERING included.
bool HXPlayer::IsStaggered() const {
    return state == &HXPlayer::State_Hurt || koStatus != HXPlayerKOStatus::ALIVE;
}

void HXPlayer::Action_HitSpark(Vec2 originPos) {
    // A quarter of the way from the hero to the origin: with her at 0 and the origin at 40, the
    // spark appears round 10. A successful guard shows its own flash instead.
    if (!guardEffectFlag) HitSpark::Spawn((originPos + 3.0f * position) / 4.0f + Scatter(20));
}

void HXPlayer::AddShieldPoints() {
    const int points =
        (IsPowerupActive(STRONG_SHIELDS) ? 5 : 2) + PotionLevel(HXSaveManager::POTION_STRONG_SHIELDS);
    // Two points for each petal of full health at most: with healthMax 3, 5 points and 2 more stop
    // at 6.
    shieldHealth = Min(shieldHealth + points, 2 * ToInt(healthMax));
}

void HXPlayer::Action_SpawnShieldOrb() {
    std::optional<int> element;
    // The loop runs to the end, so the last charm in the list decides. The charms must stay
    // together in HXPowerup and in the order of the elements: their distance from WOOD_CHARM
    // becomes the shieldID that Action_ShieldHurt compares with damageType.
    for (const HXPowerup item : powerups) {
        if (item >= WOOD_CHARM && item <= METAL_CHARM)
            element = static_cast<int>(item) - static_cast<int>(WOOD_CHARM);
    }
    if (!element) return;
    AddShieldPoints();
    shieldID = *element;
    ShieldOrb::SpawnFor(*this, *this, *element);
}

}  // namespace headlong
