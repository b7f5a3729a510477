/*
 * Runs a solid box from idle to open to done. While idle it blocks players and looks for an attack
 * box or a blast that touches it; BoxHit then starts the opening animation and resets the timer.
 * The open state asks Release on each tick until it answers true, and the done state waits for the
 * box to leave the stage's range before putting it back to rest.
 */
#include "game/items/boxes/item_floating_box.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

using enum HXItemFloatingBoxTypes;

constexpr float kSparklePeriod = 8;  ///< Ticks.
constexpr float kSparkleReach = 18;
constexpr float kPetalWait = 4;
constexpr float kPetalSpeed = 4;
constexpr float kCrystalStart = 6;  ///< Pixels out from the middle.
constexpr float kCrystalSpeed = 6;
constexpr float kShardSpeed = 3;
constexpr float kShardScatter = 3;

}  // namespace

DESCRIBE_CLASS(ItemFloatingBox, HXBaseObject) {
    FIELDS(itemType, sfxItemFloatingBoxGet, sfxGlass, debrisSprites);
}

void ItemFloatingBox::Begin() {
    state = &ItemFloatingBox::State_Idle;
    hbTouch = {-20, 16, 20, -24, true};
    animator = object->Get<Animator>();
    StageObject::Begin();
}

void ItemFloatingBox::State_Idle() {
    Twinkle();
    for (HXPlayer& player : HXPlayer::Active()) {
        // BoxHit changes the state inside this loop, so the players after the one who opened the
        // box neither hit it again nor bump into it.
        if (state != &ItemFloatingBox::State_Idle) break;
        // The attack is tested before solidity: a player who breaks the box is not also stopped by
        // it on that tick.
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbAttack)) {
            BoxHit();
            continue;
        }
        Riders::SolidBoxResponse(*this, hbTouch, player);
    }
    if (IsStruck()) BoxHit();
}

void ItemFloatingBox::Twinkle() {
    if (itemType != BOX_CRYSTALS && itemType != BOX_CRYSTALRING) return;
    // The timer wraps at the period and keeps its fraction. With a deltaTime of 1 it is below 1 on
    // one tick in eight, which gives one sparkle per period.
    effectTimer = std::fmod(effectTimer + HXStage::deltaTime, kSparklePeriod);
    if (effectTimer < 1) SmallSparkle(position, kSparkleReach);
}

bool ItemFloatingBox::IsStruck() {
    for (BoostExplosion& blast : BoostExplosion::Active()) {
        if (HXCollision::CheckOOBB(blast, blast.hbAttack, *this, hbTouch)) return true;
    }
    for (Explosion& blast : Explosion::Active()) {
        if (HXCollision::CheckOOBB(blast, blast.hbTouch, *this, hbTouch)) return true;
    }
    return false;
}

void ItemFloatingBox::BoxHit() {
    // An opened box must keep ticking even out of range, or its prize could be held back;
    // State_Done ends this.
    activationMode = ALWAYS_ACTIVE;
    switch (itemType) {
        case BOX_CRYSTALS:
        case BOX_CRYSTALRING:
            animator->Play(itemType == BOX_CRYSTALS ? "BoxCrystals_Open" : "BoxCrystalRing_Open");
            HXAudio::PlaySfx(sfxGlass);
            HXAudio::PlaySfx(sfxItemFloatingBoxGet);
            break;
        case BOX_PETALS:
            animator->Play("BoxPetals_Open");
            HXAudio::PlaySfx(sfxItemFloatingBoxGet);
            break;
        default: break;
    }
    timer = 0;
    state = &ItemFloatingBox::State_Open;
}

void ItemFloatingBox::State_Open() {
    timer += HXStage::deltaTime;
    if (Release()) state = &ItemFloatingBox::State_Done;
}

bool ItemFloatingBox::Release() {
    switch (itemType) {
        case BOX_CRYSTALRING: {
            // The pulse may fail to spawn. The box still counts as released then, and does not try
            // again.
            if (const Ref<LinePulse> pulse = LinePulse::Spawn(position)) {
                pulse->spawnCrystals = true;
                pulse->maxRadius = 120;
                pulse->line->SetWidth(12);
            }
            return true;
        }
        case BOX_CRYSTALS: ReleaseCrystals(); return true;
        case BOX_PETALS:
            // BoxHit sets the timer to 0 and State_Open adds to it before asking, so with a
            // deltaTime of 1 the petals come on the fifth tick, when it reads 5.
            if (timer <= kPetalWait) return false;
            ReleaseFan<ItemPetal>({.turn = object->Angle()},
                                  {.at = position, .speed = Vec2(kPetalSpeed), .layer = object->Layer()});
            return true;
        // Types that hold nothing stay in State_Open, since this answer never changes for them.
        default: return false;
    }
}

void ItemFloatingBox::ReleaseCrystals() {
    ForEachFanAngle({.turn = object->Angle()}, [&](float degrees) {
        ReleasePickup<ItemCrystal>(
            {.at = position, .angle = degrees, .outward = kCrystalStart, .speed = Vec2(kCrystalSpeed)});
        if (debrisSprites)
            Glass::Throw(position, Direction(degrees) * kShardSpeed + Scatter(kShardScatter), debrisSprites);
    });
}

void ItemFloatingBox::State_Done() {
    // The mode doubles as a flag: once it is XY_RANGE, the steps below are not repeated.
    if (activationMode != ALWAYS_ACTIVE || HXStage::IsStageObjectInRange(*this)) return;
    animator->SetEnabled(false);
    activationMode = XY_RANGE;
}

}  // namespace headlong
