/*
 * Turns blows, a player's weight and direct calls into a single break. Unless only scripts may
 * break it, Tick looks for blows first and then weighs the players; both end in Hit, which throws
 * the debris, frees the crystals, takes the object off the stage and sets broken. That flag turns
 * later hits into nothing. SmashShow and DigShards only draw the effects around a smasher and
 * change no breakable.
 */
#include "game/gimmicks/breakables/hx_breakable.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDebrisShake = 10;
constexpr float kCrystalSpeed = 10;
constexpr float kCrystalOutward = 6;

}  // namespace

DESCRIBE_CLASS(HXBreakable, HXBaseObject) {
    FIELDS(scriptedBreakOnly, hbSolid, breakIfStoodOn, breakWhenStoodOnDuration, crystals,
           useBossDismantleCode, sfxBreak, debrisSprites);
    EVENTS(Action_Debris, Action_ReleaseCrystals);
}

void HXBreakable::Begin() {
    collider2D = object->Get<Collider>();
    StageObject::Begin();
}

void HXBreakable::Tick() {
    if (!scriptedBreakOnly) CollisionCheck();
}

void HXBreakable::CollisionCheck() {
    const OverlapOptions withLayers{.checkLayers = true};
    // A break moves it far away, so no later blow of the frame lands, and it breaks once.
    ForEachBlow(BreakTarget::Wall, [&](HXBaseObject& attacker, const Blow& blow) {
        if (blow.Lands(attacker, *this, hbSolid, withLayers)) Hit(0);
        return false;
    });
    // A blow just above may already have broken it. Without a collider there is nothing to stand
    // on, and a player whose colliderGround is null would otherwise match the null here.
    if (broken || !breakIfStoodOn || !collider2D) return;
    for (const HXPlayer& player : HXPlayer::Active()) WeighPlayer(player);
}

void HXBreakable::WeighPlayer(const HXPlayer& player) {
    // The caller's loop goes on to the other players after one of them has broken it.
    if (broken) return;
    if (player.colliderGround != collider2D) {
        breakWhenStoodOnTimer = 0;
    } else if (breakWhenStoodOnTimer >= breakWhenStoodOnDuration) {
        // The timer is compared before it grows: a duration of 0 breaks on the first tick of
        // standing, and one of 30, at one per tick, on the 31st.
        Hit(0);
    } else {
        breakWhenStoodOnTimer += HXStage::deltaTime;
    }
}

void HXBreakable::Hit(float xSpeedAdd) {
    // Something that hits what is already broken, such as a bridge that starts to fall, breaks nothing more.
    if (broken) return;
    if (useBossDismantleCode) {
        HXStage::DismantleBoss(*object);
        if (collider2D) collider2D->SetEnabled(false);
    } else {
        for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i, xSpeedAdd);
    }
    // Crystals and debris start from position, so both must be out before DestroyStageObject moves
    // it away.
    if (crystals > 0) Action_ReleaseCrystals(crystals, kCrystalSpeed);
    HXStage::DestroyStageObject(this);
    HXAudio::PlaySfx(sfxBreak);
    broken = true;
}

void HXBreakable::Action_Debris(int sprite, float xSpeedAdd) {
    const Ref<Debris> debris = Debris::Spawn(position);
    // The shake comes before the null check, so the screen shakes even when no debris could be
    // spawned.
    if (HXCamera::stageCamera->targetPlayer) HXCamera::Shake(kDebrisShake);
    if (!debris) return;
    // The index and the count together give each piece its own place in the fan.
    debris->velocity = DebrisFanFlight(sprite, debrisSprites.Count(), xSpeedAdd);
    debris->gravityStrength = Fragment::kUsualGravity;
    debris->playSound = false;
    debris->debrisSprite = debrisSprites[sprite];
}

void HXBreakable::Action_ReleaseCrystals(int amount, float speed) {
    ReleaseFan<ItemCrystal>({.count = amount, .turn = object->Angle()},
                            {.at = position, .outward = kCrystalOutward, .speed = Vec2(speed)});
}

void SmashShow::Show(int& nextSound) const {
    constexpr float kSparkReach = 32;
    constexpr float kSparkScatter = 20;
    const Vec2 scatter{Random::Float(-kSparkScatter, kSparkScatter),
                       Random::Float(-kSparkScatter, kSparkScatter)};
    HitSpark::Spawn(at + Direction(angle) * kSparkReach + scatter);
    DigShards{.at = at, .angle = angle, .sprite = digSprite}.Throw();
    // An empty list has to leave here, since the wrap below divides by its count.
    if (!sounds || sounds->empty()) return;
    // The index belongs to the caller and is used before it is wrapped, so it must come in within
    // the list. With three sounds it runs 0, 1, 2, 0.
    HXAudio::PlaySfx((*sounds)[nextSound]);
    nextSound = (nextSound + 1) % sounds->Count();
}

void DigShards::Throw() const {
    if (!sprite) return;
    constexpr float kOut = 24;
    // Each pass throws one shard ahead and one behind, both within 10 degrees of the line and
    // starting 24 out from the centre. The extra 2 lifts them a little whichever way the smasher
    // goes.
    for (int i = 0; i < 6; ++i) {
        const float ahead = angle + Random::Float(-10, 10);
        const float fast = Random::Float(18, 24);
        Glass::Throw(at + Direction(ahead) * kOut, Direction(ahead) * fast + Vec2(0, 2), sprite);
        const float behind = angle + 180 + Random::Float(-10, 10);
        const float slow = Random::Float(6, 10);
        Glass::Throw(at + Direction(behind) * kOut, Direction(behind) * slow + Vec2(0, 2), sprite);
    }
}

}  // namespace headlong
