/*
 * Ends a warp and shows its effects. BurstOutOfWarp throws the body onwards, releases the disc and
 * spawns a JumpDiscWarpImpact, which strikes enemies through the damage check registered here and
 * opposing players from its own Tick. VadodSpin follows its parent until the parent's MoveOwner no
 * longer keeps it. Both objects clear parentObject in ObjectCreated, so whoever spawns them must
 * set it afterwards.
 */
#include "game/player/moves/vadod/warp_effects.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/player/moves/parent_follow.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

DamageResult DamageCheck_JumpDiscWarpImpact(HXBaseEnemy& enemy, JumpDiscWarpImpact& impact) {
    if (impact.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(impact, impact.hbAttack);
    if (!contact) return NO_DAMAGE;
    const Ref<HXPlayer> player = impact.parentObject.As<HXPlayer>();
    // The parent need not be a player. Without one the blow still lands, but earns neither badge
    // progress nor the first hit bonus.
    const bool earnsBadge =
        player && IsVadod(player->characterID) && !enemy.isHarmless && contact == ON_WEAKPOINT;
    if (earnsBadge) player->damageToBadgeUnlock += impact.attackPower;
    return enemy.TakeHit(contact, {.from = impact.position,
                                   .damage = impact.attackPower,
                                   .invincibility = impact.attackEnemyInvTime,
                                   .knockback = impact.attackKnockback,
                                   .spinsByFacing = true,
                                   .earnsFirstHitBonus = static_cast<bool>(player),
                                   .finishBadge = earnsBadge ? &HXBaseEnemy::badgeVadod : nullptr,
                                   .hitSfx = HXAudio::SFX_HIT_HEAVY});
}

const FillsDamageSlot<JumpDiscWarpImpact> check(DamageSlot::JumpDiscWarpImpact,
                                                DamageCheck_JumpDiscWarpImpact);

}  // namespace

void BurstOutOfWarp(HXBaseObject& body, std::string_view side, float speedBefore, Ref<VadodJumpDisc> disc) {
    constexpr float kLeastSpeed = 10;
    constexpr float kSpringOffTarget = 8;
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(body.position)) burst->SetParentObject(&body);
    Spark::Burst(body.position);
    // Read before the velocity is overwritten. A body at rest has no direction, so its facing
    // stands in.
    const Vec2 heading = body.velocity == Vec2() ? Vec2(body.Facing(), 0) : Direction(AngleOf(body.velocity));
    // Level flight after a speed of 4 gives (10, 5), straight up gives (0, 7), and straight down
    // still rises at 3.
    body.velocity = {heading.x * Max(speedBefore, kLeastSpeed), 2 * heading.y + 5};
    if (!disc) return;

    disc->EndWarp();
    const Ref<JumpDiscWarpImpact> impact = JumpDiscWarpImpact::Spawn(body.position);
    impact->parentObject = &body;
    impact->faction = side;
    // Half the throw, taken before the spring below changes it: (10, 5) knocks back by (5, 2.5).
    impact->attackKnockback = body.velocity / 2.0f;
    if (disc->HasLivingTarget()) body.velocity.y = kSpringOffTarget;
}

DESCRIBE_CLASS(VadodSpin, HXBaseObject) {
    FIELDS(relativeX, yOffset, zOffset, rotationSpeed);
}

DESCRIBE_CLASS(JumpDiscWarpImpact, OneShotEffect) {
    FIELDS(hbAttack, attackPower, hitboxDurationDefault);
}

Ref<VadodSpin> VadodSpin::SpawnOn(HXBaseObject& parent) {
    // The position is provisional; FollowParent sets the real one in Tick.
    const Ref<VadodSpin> spin = Spawn(-100, -100);
    spin->parentObject = &parent;
    return spin;
}

void VadodSpin::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    parentObject = nullptr;
}

void VadodSpin::Tick() {
    if (!HXStage::objectsRegistered) return;
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    // A parent without a MoveOwner passes this test, so its spin goes on until it is despawned
    // from elsewhere.
    if (!parentObject || (owner && !owner->KeepsSpin())) return Despawn();
    // Hit stun freezes the turning, while the spin still follows its parent and copies its layer.
    if (!owner || !owner->IsInHitStun()) {
        scale.x = parentObject->Facing();
        angle -= scale.x * rotationSpeed * HXStage::deltaTime;
    }
    FollowParent(*this, *parentObject, {relativeX, yOffset, zOffset});
    object->SetLayer(parentObject->object->Layer());
    if (const Ref<SpriteRenderer> body = parentObject->object->Get<SpriteRenderer>())
        object->Get<SpriteRenderer>()->sortingOrder = body->sortingOrder;
    genericTimer += HXStage::deltaTime;
    if (Wrap(genericTimer, 3) < 1) Sparkle::Spawn(position + Scatter(24));
}

void JumpDiscWarpImpact::ObjectCreated() {
    StageObject::ObjectCreated();
    hitboxDurationRemaining = hitboxDurationDefault;
    // One tick longer than the box lasts, so an enemy struck on the first tick cannot be struck
    // again: a duration of 2 gives 3.
    attackEnemyInvTime = hitboxDurationDefault + 1;
    hbAttack.enabled = true;
    attackKnockback = {0, 4.5f};
    parentObject = nullptr;
}

void JumpDiscWarpImpact::Tick() {
    if (hitboxDurationRemaining > 0) {
        hitboxDurationRemaining -= HXStage::deltaTime;
    } else {
        // Reached on the tick after the time runs out. With a duration of 2 and whole ticks, the
        // box is on for two ticks and off on the third.
        hbAttack.enabled = false;
    }
    // Waits for both, since either the animation or the box may last longer.
    if (animator->Finished() && hitboxDurationRemaining <= 0) return Despawn();
    ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) {
        // Runs again on each tick of contact, hence a tenth of the power: 20 adds 2 at a time.
        player.AddComboHit(*this, hbAttack, attackPower * 0.1f, attackKnockback);
    });
}

// The variable exists for its initialiser, which registers the class at start-up; the same goes
// for the one below.
[[maybe_unused]] static const bool jumpDiscWarpImpactJoinsEventHiding =
    EventHiding::Join({.order = 13,
                       .classID = &JumpDiscWarpImpact::classID,
                       .belongsTo = EventHiding::ParentIs<JumpDiscWarpImpact>});

[[maybe_unused]] static const bool vadodSpinJoinsEventHiding = EventHiding::Join(
    {.order = 14, .classID = &VadodSpin::classID, .belongsTo = EventHiding::ParentIs<VadodSpin>});

}  // namespace headlong
