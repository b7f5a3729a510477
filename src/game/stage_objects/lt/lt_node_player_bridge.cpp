/*
 * Closes a gap in a circuit with a block or a held hero. Tick looks for a block first, then for a
 * hero, and sums up the result in open; a held hero is put back at the middle until a jump or a
 * knockout ends the hold through Action_Dismount. SparkReceived works between ticks on what Tick
 * left behind, and makes the opening permanent if a hero is held or was a moment ago.
 */
#include "game/stage_objects/lt/lt_node_player_bridge.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/lt/lt_circuit_block.hpp"

namespace headlong {
namespace {

constexpr int kSuccessSparkles = 5;
constexpr int kSparkleSpread = 32;  ///< Pixels either way.

}  // namespace

DESCRIBE_CLASS(LTNodePlayerBridge, LTCircuitNode) {
    FIELDS(distanceCheck, canPermOpen, sfxAttach, sfxSucceed);
    EVENTS(Action_Dismount);
}

void LTNodePlayerBridge::Begin() {
    // No glow and no machine of its own: only the hero or a block lights it.
    HXBaseObject::Begin();
    // HXBaseObject::Begin is called directly above, so this class registers its own type.
    objectID = StageRegistry::RegisterObjectType(*this, classID, kPoolSize);
    object->SetActive(false);
}

bool LTNodePlayerBridge::Near(Vec2 at) const {
    return Length(at - position) < static_cast<float>(distanceCheck);
}

void LTNodePlayerBridge::Tick() {
    const float dt = HXStage::deltaTime;
    dismountTimer -= dt;
    circuitBuffer = std::max(circuitBuffer - dt, 0.0f);
    hold.LetGoIfTaken();
    // Blocks come before heroes: a hero is taken only while no block has filled the gap.
    if (!targetBlock) TakeBlocks();
    if (!targetBlock && !hold) TakePlayer();
    // Worked out before the dismount below, so the node still counts as open for the rest of the
    // tick in which the hero leaps.
    open = targetBlock || hold || (permanantOpen && canPermOpen);
    if (!hold) return;
    PlaceHeld();
    HXPlayer& held = *hold.Rider();
    if (held.input.jumpPress || held.IsKOdOrRecovering(false)) Action_Dismount();
}

void LTNodePlayerBridge::TakeBlocks() {
    if (!LTCircuitBlock::IsRegistered()) return;
    for (LTCircuitBlock& block : LTCircuitBlock::Active()) {
        if (dismountTimer > 0 || !Near(block.position)) continue;
        if (!block.IsPowered()) HXAudio::PlaySfx(sfxAttach);
        block.LockInto(*this);
        targetBlock = &block;
        // A block that arrives during a hold frees the hero from the middle. The pause this starts
        // also keeps the loop from taking a further block.
        if (hold) {
            PlaceHeld();
            Action_Dismount();
        }
    }
}

void LTNodePlayerBridge::TakePlayer() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false) || dismountTimer > 0 || !Near(player.position)) continue;
        if (!player.IsIn(&HXPlayer::State_Ball)) HXAudio::PlaySfx(sfxAttach);
        hold.Take(player, HXPlayer::HoldFor::Ride);
        player.Action_StopSound();
        player.Action_StopVoice();
        activationMode = ALWAYS_ACTIVE;
        // One body closes the gap: a second hero in reach this tick is left free.
        return;
    }
}

void LTNodePlayerBridge::PlaceHeld() {
    HXPlayer* held = hold.Rider();
    if (!held) return;
    held->SetPlayerAnimation("Rolling");
    hold.Place(position);
}

void LTNodePlayerBridge::Action_Dismount() {
    HXPlayer* held = hold.Rider();
    if (!held) return;
    // The jump comes first, so that leap picks up the velocity it leaves; only x is then replaced.
    // Left and right together cancel to 0.
    if (!held->IsKOdOrRecovering(false)) held->Action_Jump();
    held->onGround = false;
    Vec2 leap = held->velocity;
    leap.x = (held->input.right ? kLeapSpeed : 0) - (held->input.left ? kLeapSpeed : 0);
    hold.Release({.velocity = leap});
    // Without the pause the next tick could take the hero straight back: at 5 pixels a tick they
    // need 7 ticks to leave a reach of 32.
    dismountTimer = kDismountPause;
}

void LTNodePlayerBridge::SparkReceived(LTCircuitSpark& /*spark*/) {
    const bool held = static_cast<bool>(hold);
    // circuitBuffer lets a spark count for 6 ticks after one that came during a hold, even if the
    // hero has left. With canPermOpen off, permanantOpen alone does not open the gap, so each such
    // spark plays the sound anew.
    if ((held || circuitBuffer > 0) && !(permanantOpen && canPermOpen)) {
        permanantOpen = true;
        HXAudio::PlaySfx(sfxSucceed);
        if (held) circuitBuffer = kCircuitGrace;
    }
    if (!open && circuitBuffer <= 0) return;
    for (int i = 0; i < kSuccessSparkles; ++i) {
        const Vec2 scatter(static_cast<float>(Random::Int(-kSparkleSpread, kSparkleSpread)),
                           static_cast<float>(Random::Int(-kSparkleSpread, kSparkleSpread)));
        Sparkle::Spawn(position + scatter);
    }
}

// Held, the hero closes the gap until a spark has passed it; then a leap on carries them on their way.
RideHint LTNodePlayerBridge::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (hold.Rider() != &hero) return {};
    return {.holds = true, .leap = permanantOpen && circuitBuffer <= 0};
}

}  // namespace headlong
