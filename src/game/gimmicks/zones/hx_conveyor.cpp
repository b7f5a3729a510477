/*
 * Moves bodies that touch a zone: belts carry them, pushers shove them towards an edge, and
 * immunity zones grant players invincibility. Pushers and immunity zones find players in their own
 * ticks. Belts do nothing by themselves: they act when other code calls `Carry`, which the hooks
 * filled in at the end of the file lead to. The same hooks let pushers act on Vadod's discs
 * through `Reaches` and `Push`, the pair that the pusher's tick uses for players.
 */
#include "game/gimmicks/zones/hx_conveyor.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/conveyor_push.hpp"

namespace headlong {
namespace {

constexpr float kChaseLead = 3;  ///< How much faster than the belt a player may run, either way.
constexpr float kDadazEnergyPerTick = 5;

/// On a fast belt the player runs against it: holding back gains ground slowly, holding on falls back.
void DriveChase(HXPlayer& player, float pushSpeed) {
    // The player faces against the belt, whichever way it runs.
    player.direction = pushSpeed > 0 ? FACING_LEFT : FACING_RIGHT;
    if (player.input.left) {
        // For a belt at 8, left lowers the ground speed by one `deltaTime` per call until -11.
        // Together with the push that is a net -3 on level ground.
        player.groundVel = std::max(-pushSpeed - kChaseLead, player.groundVel - HXStage::deltaTime);
    } else if (player.input.right) {
        // For a belt at 8, right lifts the speed from -8 to -5 at once, a net drift of +3 with the
        // belt.
        player.groundVel = std::max(-pushSpeed + kChaseLead, player.groundVel);
    } else {
        // Exactly cancels the push, so without input the player runs on the spot.
        player.groundVel = -pushSpeed;
    }
    player.chaseMode = true;
    player.platformVelocity.x = pushSpeed;
}

}  // namespace

DESCRIBE_CLASS(HXConveyor, HXBaseObject) {
    FIELDS(hbTouch, pushSpeed, chaseMode);
}

// `pusherActivated` and `pusherEnabled` are left out of the described fields: they are run-time
// state.
DESCRIBE_CLASS(HXPusher, HXBaseObject) {
    FIELDS(hbTouch, hbActivationZone, pushVelocity, instantEjection, insideWallOnly, resetJumpFlags,
           spriteScrollers, pushMultiplier);
}

DESCRIBE_CLASS(HXImmunityZone, HXBaseObject) {
    FIELDS(hbTouch, invincibilityBuffer, constantEffect);
}

void HXConveyor::Begin() {
    StageObject::Begin();
    // The stage switches it on when it comes near the view.
    object->SetActive(false);
}

void HXConveyor::Carry(HXBaseObject& body, const HXHitBox& box) {
    // Null for anything but a player; such a body is carried but never driven.
    HXPlayer* const player = dynamic_cast<HXPlayer*>(&body);
    for (const HXConveyor& belt : Active()) {
        if (!HXCollision::CheckOOBB(body, box, belt, belt.hbTouch)) continue;
        // Changes the position and leaves the velocity alone. The loop goes on after a hit, so
        // overlapping belts add up, each tested against the position that the one before it left.
        body.position += Direction(belt.angle) * belt.pushSpeed * HXStage::deltaTime;
        // The comparison is strict and ignores the sign: belts at 7 and -7 drive a player, a belt
        // at 6 only carries.
        if (belt.chaseMode && std::abs(belt.pushSpeed) > kChaseSpeed && player)
            DriveChase(*player, belt.pushSpeed);
    }
}

void HXPusher::Tick() {
    // Without an enabled activation box this gate is skipped and the pusher works from the start,
    // with `pusherEnabled` still false.
    if (!pusherEnabled && hbActivationZone.enabled) {
        for (const HXPlayer& player : HXPlayer::Active()) {
            if (HXCollision::CheckAABB(*this, hbActivationZone, player, player.hbTouch)) pusherEnabled = true;
        }
        // Returns even when a player has just entered, so the first push comes on a later tick.
        return;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Reaches(player, player.hbTouch)) continue;
        Push(player, false);
        // Only the first push starts the art, which runs at `pushVelocity` without the multiplier.
        if (!pusherActivated) {
            for (const Ref<SpriteScroller>& scroller : spriteScrollers) {
                if (scroller) scroller->speed = pushVelocity;
            }
        }
        if (resetJumpFlags) {
            Riders::RefreshAirMoves(player);
            if (player.characterID == HXCharacterID::DADAZ)
                player.energy = std::min(player.energy + kDadazEnergyPerTick * HXStage::deltaTime, 100.0f);
        }
        pusherActivated = true;
    }
}

// The contact test comes first; the box test is axis-aligned and so ignores rotation.
bool HXPusher::Reaches(const HXBaseObject& body, const HXHitBox& box) const {
    if (insideWallOnly && (!body.colliderWall || !body.colliderGround)) return false;
    return HXCollision::CheckAABB(*this, hbTouch, body, box);
}

void HXPusher::Push(HXBaseObject& body, bool stopsAgainstEjection) const {
    const Vec2 v = pushVelocity * pushMultiplier;
    const float dt = HXStage::deltaTime;
    // Each axis goes to its edge of the area, the body just clear of it, and never back.
    const auto towards = [&](float at, float speed, float edge) {
        const float step = instantEjection ? edge
                           : speed > 0     ? std::min(at + speed * dt, edge)
                                           : std::max(at + speed * dt, edge);
        return speed > 0 ? std::max(at, step) : std::min(at, step);
    };
    if (v.x != 0) {
        // The body's half width is added, so its near side ends level with the zone's side: a zone
        // at 100 with `right` 16 puts a body of half width 10 at 126.
        const float edge = v.x > 0 ? position.x + hbTouch.right + body.halfWidth
                                   : position.x + hbTouch.left - body.halfWidth;
        body.position.x = towards(body.position.x, v.x, edge);
        if (instantEjection && stopsAgainstEjection)
            body.velocity.x = v.x > 0 ? std::max(body.velocity.x, 0.0f) : std::min(body.velocity.x, 0.0f);
    }
    if (v.y != 0) {
        const float edge = v.y > 0 ? position.y + hbTouch.top + body.halfHeight
                                   : position.y + hbTouch.bottom - body.halfHeight;
        body.position.y = towards(body.position.y, v.y, edge);
        // Motion against a vertical push is stopped in both modes; the horizontal case needs an
        // instant ejection and the flag.
        body.velocity.y = v.y > 0 ? std::max(body.velocity.y, 0.0f) : std::min(body.velocity.y, 0.0f);
    }
}

void HXPusher::StopScrollingAndDeactivate(bool pushPlayer) {
    for (const Ref<SpriteScroller>& scroller : spriteScrollers) {
        if (scroller) scroller->StopAtStart();
    }
    if (pushPlayer) {
        if (const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer()) {
            // Opposite to the push and without the multiplier: a push of (3, 0) throws the player
            // at (-3, 0).
            player->velocity = -pushVelocity;
            player->ReleaseIntoAir();
        }
    }
    hbTouch.enabled = false;
    pusherEnabled = false;
}

void HXImmunityZone::Tick() {
    bool anyInside = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.collisionLayer != collisionLayer ||
            !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        // Noted before the served check, so a player who merely stays inside keeps `enabled` up
        // and is not served again.
        anyInside = true;
        // The flag is shared by all players. Without `constantEffect`, a second player who enters
        // while the first is inside gets nothing, even on the same tick.
        if (!constantEffect && enabled) continue;
        enabled = true;
        Riders::GrantLaunchGuard(player, invincibilityBuffer);
    }
    if (!anyInside) enabled = false;
}

namespace {

// Exists for its initialiser, which fills in the hooks during static initialisation; the value
// itself means nothing.
const bool plugsIn = [] {
    pushByConveyors = [](HXBaseObject& body, const HXHitBox& box) { HXConveyor::Carry(body, box); };
    playerSeams.conveyIce = [](HXBaseObject& patch, const HXHitBox& box) { HXConveyor::Carry(patch, box); };
    playerSeams.pushDisc = [](VadodJumpDisc& disc) {
        for (const HXPusher& pusher : HXPusher::Active()) {
            if (pusher.Reaches(disc, disc.hbTouch)) pusher.Push(disc, true);
        }
    };
    return true;
}();

}  // namespace

}  // namespace headlong
