/*
 * Registers the player's fields and events, then builds its starting condition in Begin: the state
 * and attack handlers, sprites, sound channels, and the effects of potions and powerups.
 * HXStage::checkpointEnabled splits the work. Multipliers and limits are applied at every start,
 * because each new player object needs them again, while lives, crystals and added health are
 * touched only on a start without a checkpoint. Cost changes must all be in before the extra-stock
 * potion is turned into crystals.
 */
#include "game/player/hx_player.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/crystal_bonus.hpp"
#include "game/items/invincibility_star.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/items.hpp"

namespace headlong {

using enum HXPowerup;

DESCRIBE_CLASS(HXPlayer, StagePlayer) {
    FIELDS(faction, potions, hbAttack, hbHurt, directionLock, hideChildObject, fightStanceTime, idlePoses);
    FIELDS(acceleration, deceleration, airAceleration, skidDeceleration, skidThreshold, gravityStrength);
    FIELDS(jumpStrength, jumpRelease, climbingSpeed, lastGroundRollback);
    FIELDS(hasSwapCharacter, swapCharacterID, swapStats, swapEnergyRecoverRate, swapAnimator,
           swapChildSprite);
    FIELDS(swapSfxJump, swapSfxSkid, swapSfxIdle, swapSfxMove);
    // The child sprites are described as templates, which Begin replaces with instances.
    FIELDS(childSprite, victoryAnimation, debrisSprites, debrisColor, effectSpawnX, effectSpawnY,
           blueFlashMat);
    FIELDS(talkSprite1, talkSprite2, talkSprite3, talkSprite4);
    FIELDS(sfxJump, sfxDoubleJump, sfxSkid, sfxHurt, sfxKO, sfxRegen, sfxRolling, sfxPounce, sfxWallCling);
    FIELDS(sfxIdle, sfxMove, sfxZerivBlink, sfxUppercut, sfxDivekick1, sfxDivekick2, sfxCyclone);
    FIELDS(sfxBoostCharge, sfxBoostLaunch, sfxBigBoostLaunch, sfxBoostRebound, sfxBoostExplosion);
    FIELDS(sfxVadodAttack1, sfxVadodAttack2, sfxVadodAttack3, sfxShieldBlock, sfxShieldHit, sfxShieldBreak);
    FIELDS(sfxDadazShieldSummon, sfxDadazShieldFire, sfxDadazSuperShield, sfxDadazCubeSpawn, bgmResults);
    FIELDS(vaKO, vaAttack, vaHardAttack, vaSpecialA, vaSpecialB, vaHit, vaIdle, vaRevive, vaStart, vaItemGet);
    FIELDS(vaClear, vaJackpotClear, vaLowDamageClear, vaExtra);

    EVENTS(Action_PlaySound, Action_PlaySoundUninterruptable, Action_PlayVoice, Action_PlayVoiceArray);
    EVENTS(Action_ScreenShake, Ghost, Action_SoftJump, Action_ForwardDash, Action_DeadlyFallSilent);
    EVENTS(Action_ZerivProjectile, Action_PlaySoundVadodAttack, Action_Vadod_BikeThrow);
    EVENTS(Action_RerirProjectile, Action_RerirFreezeRay, Action_RerirSlam, Action_RerirFreeze);
    EVENTS(Action_RerirEnergyReset);
}

void HXPlayer::Begin() {
    state = &HXPlayer::State_Init;
    attackStats = &HXPlayer::AttackStats_Idle;
    energy = kFullEnergy;
    energyRecoverRateCurrent = energyRecoverRate;
    // Taken from the plain jumpStrength, so neither potions nor powerups, which change
    // jumpMultiplier, raise this cap: a strength of 12 gives 6.
    attackBoostMax = jumpStrength / 2;

    animator = object->Get<Animator>();
    render = object->Get<SpriteRenderer>();
    if (childSprite) {
        // The field holds the template up to here and this player's own instance from here on, so
        // childRender and childAnimator must be fetched after the swap. On the bike the child's
        // renderer starts disabled, though its object is active.
        childSprite = MakeChildSprite(childSprite, !IsOnBike());
        childRender = childSprite->childSprite;
        childAnimator = childSprite->object->Get<Animator>();
        childSprite->object->SetActive(true);
    }
    if (swapChildSprite) {
        // Visibility follows the mode this child belongs to, not the one in use. The whole object
        // is then deactivated, since it belongs to the mode that is not in use.
        const bool isBike = hasSwapCharacter && swapCharacterID == HXCharacterID::DIZIRADAV;
        swapChildSprite = MakeChildSprite(swapChildSprite, !isBike);
        swapChildSprite->object->name += " (swap)";
        swapChildSprite->object->SetActive(false);
    }
    // A target that is already set is kept.
    if (!HXCamera::stageCamera->target) HXCamera::SetCameraTarget(kFirstPlayerName);

    // The constants are indices, so the count is one more: CHANNEL_BIKEMOVE, 5, makes six channels
    // and CHANNEL_GRINDRAIL, 3, makes four. The two bike channels filled below therefore exist
    // only for Vadod.
    CreateAudioChannels(IsVadod(characterID) ? CHANNEL_BIKEMOVE + 1 : CHANNEL_GRINDRAIL + 1,
                        "PlayerAudioSource");
    if (IsVadod(characterID)) {
        audioChannel[CHANNEL_BIKEIDLE]->clip = sfxIdle;
        audioChannel[CHANNEL_BIKEMOVE]->clip = sfxMove;
    }

    ApplyPotionsAndItems();
    logCollisionData = true;
    StageObject::Begin();
    // Without a checkpoint, the place where the player begins serves as the restart position;
    // otherwise the stored one must not be overwritten.
    if (!HXStage::checkpointEnabled) HXStage::checkpointPos = position;
}

Ref<HXChildSprite> HXPlayer::MakeChildSprite(Ref<HXChildSprite> model, bool isShown) {
    const Vec3 offset(model->xOffset, model->yOffset, model->zOffset);
    const Ref<HXChildSprite> child =
        Instantiate(model, {.position = object->Position() + offset, .parent = object});
    child->InitializeChildSprite();
    child->parentObject = this;
    child->object->SetLayer(object->Layer());
    // Only the renderer is switched here, which leaves the child's object and animator alone.
    child->childSprite->SetEnabled(isShown);
    return child;
}

void HXPlayer::ApplyPotionsAndItems() {
    constexpr int kLevelsPerLife = 4;
    ChangeLifeCost(-15 * PotionLevel(Items::POTION_CHEAPER_STOCKS));
    speedMultiplier += 0.05f * PotionLevel(Items::POTION_SPEED_UP);
    jumpMultiplier += 0.04f * PotionLevel(Items::POTION_JUMP_UP);
    // Powerups come before the extra-stock potion, whose crystals are worked out from the final
    // extraLifeCost. Lives from that potion are also added after STOCK_DRAIN has set its zero.
    for (const HXPowerup item : powerups) ApplyItem(item);

    if (HXStage::checkpointEnabled) return;
    const int level = PotionLevel(Items::POTION_EXTRA_STOCK);
    lives += level / kLevelsPerLife;
    // Four levels make a life, and the remainder takes a share of the cost off the crystals. Level
    // 6 at a cost of 200 gives one life and 200 * 2 / 4 = 100 crystals off; level 5 at 250 takes
    // off 62.5, floored to 62.
    crystals -= FloorToInt(static_cast<float>(extraLifeCost * (level % kLevelsPerLife)) / kLevelsPerLife);
}

/// After a checkpoint, the lives, crystals and health are the run's own, so only the limits change.
void HXPlayer::ApplyItem(HXPowerup item) {
    const bool isFreshStart = !HXStage::checkpointEnabled;
    const auto changeLives = [&](int change) {
        // Asking whether STOCK_DRAIN is active, rather than whether it has been applied, makes the
        // result independent of the order of the powerups. A loss stops at 0 lives.
        if (isFreshStart && !IsPowerupActive(STOCK_DRAIN)) lives = Max(lives + change, 0);
    };
    const auto changeHealth = [&](float change) {
        // Under ONE_HIT_KO neither the maximum nor the health moves, wherever that powerup stands
        // in the list.
        if (IsPowerupActive(ONE_HIT_KO)) return;
        healthMax += change;
        if (isFreshStart) health += change;
    };
    switch (item) {
        case EXTRA_STOCK: return changeLives(1);
        case MINUS_STOCK: return changeLives(-1);
        case CHEAPER_STOCKS: return ChangeLifeCost(-50);
        case PRICY_STOCKS: return ChangeLifeCost(-100);
        case EXPENSIVE_STOCKS: return ChangeLifeCost(250);
        case MAX_LIFE_UP: return changeHealth(1);
        case MAX_LIFE_DOWN: return changeHealth(-1);
        case STOCK_DRAIN: lives = isFreshStart ? 0 : lives; break;
        // Set after a checkpoint too, unlike the other health changes; healthMax keeps its value.
        case ONE_HIT_KO: health = 0; break;
        case SPEED_UP: speedMultiplier += 0.2f; break;
        case JUMP_UP: jumpMultiplier += 0.2f; break;
        default: break;
    }
}

// Shifts the starting crystals by the same amount as the cost, which keeps the difference between
// them. The cheaper-stocks potion at level 2 passes -30, so a cost of 200 becomes 170 and the
// crystals drop by 30.
void HXPlayer::ChangeLifeCost(int change) {
    extraLifeCost += change;
    if (!HXStage::checkpointEnabled) crystals += change;
}

void HXPlayer::DropPetal() {
    // Only forwards, so how a petal falls is decided by whatever playerSeams holds.
    playerSeams.dropPetal(*this);
}

void HXPlayer::ShowExtraLife() {
    CrystalBonus::ShowLifeChange("HUD_Add");
    // Two stars start half a turn apart. Either may fail to spawn, and the other still gets its
    // distance and descent.
    for (const float rotation : {0, 180}) {
        const Ref<InvincibilityStar> star = InvincibilityStar::SpawnOn(*this, rotation);
        if (!star) continue;
        star->distance = 320;
        star->descend = true;
    }
}

}  // namespace headlong
