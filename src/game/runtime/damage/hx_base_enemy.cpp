/*
 * Decides once a frame what hurts an enemy, and carries out the drain, the first-hit bonus and the
 * ice. `DamageCheck` clears the last results, then, unless the enemy is invincible, asks the
 * attackers, the drain and the queued instances until one answers. Health taken here goes through
 * `Receive`, which also keeps the totals that the enemy's own code can read afterwards. `SetDeath`
 * ends the drain and the ice as the fall begins.
 */
#include "game/runtime/damage/hx_base_enemy.hpp"

#include <utility>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

/// Health is snapped to tenths, so that rounding errors do not add up.
constexpr float kHealthQuantum = 0.1f;

constexpr float kDrainStep = 0.5f;
constexpr float kTicksPerDrainStep = 12;
constexpr float kDrainInvincibility = 5;

/// The share of a hit that lingers grows between these two damages; beyond them the amount stays the same.
constexpr float kLowDrainDamage = 2, kLowDrainShare = 0.25f;
constexpr float kHighDrainDamage = 10, kHighDrainShare = 0.5f;

constexpr int kIceShardCount = 8;
constexpr float kIceShardDistance = 10;
constexpr float kIceShardSpeed = 8;
constexpr float kIceShardGravity = -0.7f;

int ElementOf(HXCharacterID character) {
    switch (character) {
        case HXCharacterID::ZERIV: return HXResources::ELEMENT_WATER;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return HXResources::ELEMENT_METAL;
        case HXCharacterID::DADAZ: return HXResources::ELEMENT_WOOD;
        case HXCharacterID::RERIR: return HXResources::ELEMENT_EARTH;
    }
    return HXResources::ELEMENT_FIRE;
}

void ScatterIceShards(Vec2 centre) {
    const Asset<Sprite> sprite = FindAsset<Sprite>("IceBlockDebris");
    for (int shard = 0; shard < kIceShardCount; ++shard) {
        const Vec2 outward = Direction(360.0f * static_cast<float>(shard) / kIceShardCount);
        // The shards leave 45 degrees apart; the random toss adds a sideways scatter and an upward
        // push.
        const Vec2 toss{Random::Float(-5, 5), Random::Float(3, 6)};
        damageEffects.iceShard({centre + outward * kIceShardDistance, outward * kIceShardSpeed + toss,
                                kIceShardGravity, sprite});
    }
}

}  // namespace

DESCRIBE_CLASS(HXBaseEnemy, HXBaseObject) {
    FIELDS(health, faction, hbWeakpoint, hbBlock, receivedDamageMultiplier, invincibility);
    FIELDS(cannotBeFrozen, cannotBeKilled, noLifesteal, noSpring, isHarmless, enableFirstHitDamage);
}

void HXBaseEnemy::RememberTheTemplate() {
    templateHealth = health;
    templateInvincibility = invincibility;
}

void HXBaseEnemy::TakeTheTemplateBack() {
    // The negative default marks an enemy that never remembered a template, whose own values must
    // stand.
    if (templateHealth < 0) return;
    health = templateHealth;
    invincibility = templateInvincibility;
}

DamageResult HXBaseEnemy::DamageCheck() {
    // Cleared even while invincible, so that an old hit is never read as a new one.
    damageSource = nullptr;
    lastReceivedDamage = lastReceivedDamageUnmodified = 0;
    ClearFinishBadges();

    // Skipping `RunChecks` also stops the first-hit count and the drain's timer for as long as the
    // invincibility lasts.
    const DamageResult result = invincibility > 0 ? NO_DAMAGE : RunChecks();
    // The queue is emptied even if nobody looked at it, so an instance never waits out an
    // invincibility to strike later.
    ClearCustomDamageInstances();
    if (result) health = HXCommon::RoundToQuantumWithinErrorThreshold(health, kHealthQuantum);
    return result;
}

DamageResult HXBaseEnemy::RunChecks() {
    // Grows on each vulnerable frame and stops at five seconds' worth of ticks.
    firstHitAdvantage =
        Min(firstHitAdvantage + StageTime::deltaTime, FIRST_HIT_MAX_BONUS * StageTime::kTicksPerSecond);
    if (const DamageResult result = CheckAttackers()) return result;
    if (const DamageResult result = DamageCheck_HealthDrain()) return result;
    return CheckCustomDamageInstances();
}

DamageResult HXBaseEnemy::CheckAttackers() {
    for (const DamageCheckEntry& entry : DamageCheckEntry::All()) {
        // The id is read through its pointer at every check, so one assigned after the entry was
        // added still counts.
        if (*entry.classID < 0) continue;
        for (HXBaseObject& attacker : StageRegistry::ForEach(*entry.classID)) {
            const std::optional<DamageResult> own = ReplaceDamageCheck(entry.slot, attacker);
            // An answer of `NO_DAMAGE` from the override is still an answer: it keeps the
            // attacker's own check from running.
            const DamageResult result = own ? *own : entry.check(*this, attacker);
            if (!result) continue;
            damageSource = &attacker;
            return result;
        }
    }
    return NO_DAMAGE;
}

void HXBaseEnemy::SetDeath(float x, float y) {
    if (enablePhysics) onGround = false;
    velocity = {x, y};
    // Without this the drain could go on hurting an enemy that is already falling.
    RemoveHealthDrain();
    activationMode = ALWAYS_ACTIVE;
    DestroyIceBlock();
}

void HXBaseEnemy::EncaseInIce(const IceLook& look) {
    const auto encase = [&](int kind, std::optional<int> sortingOrder) -> Ref<HXChildSprite> {
        const Ref<HXChildSprite>& model = HXResources::childSprite[kind];
        // A missing model only leaves that part of the ice out; the enemy still counts as frozen.
        if (!model) return nullptr;
        const Ref<HXChildSprite> ice = Instantiate(model, {.position = object->Position()});
        ice->parentObject = this;
        ice->xOffset = look.offset.x;
        ice->yOffset = look.offset.y;
        if (look.scale) ice->object->SetLocalScale(Vec3(*look.scale, 1));
        if (sortingOrder && ice->childSprite) ice->childSprite->sortingOrder = *sortingOrder;
        return ice;
    };
    iceBlockBack = encase(HXResources::CHILDSPRITE_ICEBLOCKBACK, look.backOrder);
    if (iceBlockBack && look.backZ) iceBlockBack->zOffset = *look.backZ;
    iceBlock = encase(HXResources::CHILDSPRITE_ICEBLOCK, look.frontOrder);
    frozen = true;
}

void HXBaseEnemy::DestroyIceBlock() {
    if (iceBlockBack) std::exchange(iceBlockBack, nullptr)->Delete();
    // The front part decides whether there was ice at all. Without it nothing shatters and
    // `cannotBeFrozen` keeps its value, so `SetDeath` can call this for an enemy that was never
    // frozen.
    if (!iceBlock) return;
    std::exchange(iceBlock, nullptr)->Delete();
    ScatterIceShards(position);
    HXAudio::PlaySfx(HXAudio::SFX_GLASSBREAK);
    cannotBeFrozen = true;
}

void HXBaseEnemy::ProcessFirstHitAdvantage() {
    if (!enableFirstHitDamage || health <= FIRST_HIT_MAX_BONUS) return;
    // Only whole seconds count, so 2.5 quiet seconds add 2 damage. At health 6 and a multiplier of
    // 1, a bonus of 4 takes just 1 and leaves 5.
    ReceiveDownTo(FIRST_HIT_MAX_BONUS, Floor(firstHitAdvantage / StageTime::kTicksPerSecond));
}

void HXBaseEnemy::HealthDrain(float incomingDamage, HXCharacterID character) {
    HealthDrain(incomingDamage, ElementOf(character));
}

void HXBaseEnemy::HealthDrain(float incomingDamage, int targetElement) {
    // Damage 6 lies halfway between the marks, so its share is 0.375 and 2.25 is added. Damage 1
    // counts as 2 and adds 0.5; anything from 10 up adds 5. The sum over several hits stops at the
    // limit of 15.
    const float damage = Clamp(incomingDamage, kLowDrainDamage, kHighDrainDamage);
    const float share =
        Lerp(kLowDrainShare, kHighDrainShare, InverseLerp(kLowDrainDamage, kHighDrainDamage, damage));
    healthDrain = Clamp(healthDrain + share * damage, 0, SINGLE_HealthDrainLimit);

    // Relies on the element ids running without a gap from wood to metal; any other id drains as
    // fire.
    const bool isElement =
        targetElement >= HXResources::ELEMENT_WOOD && targetElement <= HXResources::ELEMENT_METAL;
    healthDrainType = isElement ? targetElement : HXResources::ELEMENT_FIRE;
}

DamageResult HXBaseEnemy::DamageCheck_HealthDrain() {
    healthDrainTimer = healthDrain > 0 ? healthDrainTimer + StageTime::deltaTime : 0;
    if (healthDrainTimer < kTicksPerDrainStep || health <= 1) return NO_DAMAGE;

    // Subtracting instead of zeroing carries the surplus over: a timer at 12.5 goes on from 0.5.
    healthDrainTimer -= kTicksPerDrainStep;
    invincibility = kDrainInvincibility;
    ReceiveDownTo(1, kDrainStep);
    // The pending amount falls by the plain step, while the health lost is multiplied: at a
    // multiplier of 2, a step costs 1 health but uses up 0.5 of the drain.
    healthDrain = Max(HXCommon::RoundToQuantumWithinErrorThreshold(healthDrain - kDrainStep, kDrainStep), 0);
    damageEffects.drainBurst(SparkPlacement{}.PointFrom(CentreOf(hbWeakpoint)), healthDrainType);
    HXAudio::PlayHitSfx(HXAudio::SFX_HIT_LIGHT);
    return DAMAGED;
}

void HXBaseEnemy::Receive(float damage) {
    health -= damage * receivedDamageMultiplier;
    // Added up rather than set, so that several losses within one check, such as a bonus and its
    // hit, are reported together.
    lastReceivedDamage += damage * receivedDamageMultiplier;
    lastReceivedDamageUnmodified += damage;
}

void HXBaseEnemy::ReceiveDownTo(float floor, float damage) {
    if (health - damage * receivedDamageMultiplier >= floor) return Receive(damage);
    // Dividing by the multiplier cancels the multiplication in `Receive`. With health 7, floor 5,
    // damage 3 and a multiplier of 2, it receives 1, which costs 2. Health must not start below
    // the floor, or the amount turns negative; both callers here return early in that case.
    Receive((health - floor) / receivedDamageMultiplier);
    // Removes the rounding error that the division may leave.
    health = floor;
}

Vec2 HXBaseEnemy::CentreOf(const HXHitBox& box) const {
    // The box's edges are offsets from the position, so their midpoint is added to it.
    return position + Vec2(box.left + box.right, box.top + box.bottom) * 0.5f;
}

}  // namespace headlong
