/*
 * Moves a transport by its velocity on each unpaused tick, then runs one behaviour picked from
 * flags: carry the hero in, wait for the hero to pass a point, fly away, or sink before climbing.
 * The order of the tests in Tick matters, since a delivery or a wait returns before `flying` is
 * read. Carrying, waiting and sinking each end by setting `flying`, and FlyAway destroys the
 * object once it is high enough.
 */
#include "game/bosses/dezur_oriru/dezur_oriru_dropship.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kDialogueRange = 99999;

}  // namespace

DESCRIBE_CLASS(DezurOriruDropship, Component) {
    FIELDS(playerDropoff, screenTransition, gravity, proximityActivation, proximityX, proximityY,
           proximityVelocity, targetDialogZone, velocity);
}

void DezurOriruDropship::CheckContent(const Node& where) const {
    if (object->Position().y > kGoneAbove)
        where.Report("a dropship above a height of 200 is gone at once: its stage lies below that");
}

void DezurOriruDropship::Begin() {
    if (playerDropoff) {
        // A restart from a checkpoint finds the hero already delivered.
        if (HXStage::checkpointEnabled) return Remove();
        // The placed x is the drop point. At 3 pixels per tick the 880 pixels back to it take
        // about 293 ticks, a little longer than the title card's 270.
        startX = object->Position().x;
        object->SetPosition(object->Position() - Vec3(kDeliveryReach, 0, 0));
        if (screenTransition) screenTransition->HoldTitleCardFor(kDeliveryTicks);
    } else if (proximityActivation) {
        waitForProxy = true;
    }
}

void DezurOriruDropship::Tick() {
    if (StageTime::IsPaused()) return;
    object->SetPosition(object->Position() + Vec3(velocity * HXStage::deltaTime, 0));
    if (playerDropoff) return Carry();
    if (waitForProxy) {
        const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*object, kTargetRange);
        if (player && player->position.x > proximityX && player->position.y > proximityY) {
            waitForProxy = false;
            flying = true;
            velocity = proximityVelocity;
        }
        return;
    }
    if (flying) return FlyAway();
    Depart();
}

// The hero rides inside, out of sight and unable to act, until it passes its place.
void DezurOriruDropship::Carry() {
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer<HXPlayer>();
    if (object->Position().x <= startX) {
        velocity.x = kDeliverySpeed;
        // The speed is set before this return, so the ship flies on while the hero is absent or
        // still in State_Init.
        if (!player || player->state == &HXPlayer::State_Init) return;
        player->ReleaseIntoAir();
        player->velocity = {};
        player->SetPlayerAnimation("Hide");
        player->position = Vec2(object->Position());
        return;
    }
    if (player) {
        player->SetPlayerAnimation("Rolling");
        player->velocity.y = kDropSpeed;
    }
    playerDropoff = false;
    flying = true;
}

void DezurOriruDropship::FlyAway() {
    const float dt = HXStage::deltaTime;
    velocity.y += gravity * dt;
    // After a proximity start the horizontal speed stays as `proximityVelocity` gave it. Otherwise
    // it eases towards 10 by 0.2 per tick, leftward when the x scale is positive.
    if (!proximityActivation) {
        const float toward = object->LocalScale().x > 0 ? -kTopSpeed : kTopSpeed;
        velocity.x = MoveTowards(velocity.x, toward, kAcceleration * dt);
    }
    if (object->Position().y > kGoneAbove) Remove();
}

void DezurOriruDropship::Depart() {
    velocity.y -= kSink * HXStage::deltaTime;
    // From rest, at a deltaTime of 1, 13 ticks give -4.875 and the 14th gives -5.25, which starts
    // the climb.
    if (velocity.y >= kClimbBelow) return;
    flying = true;
    if (targetDialogZone) targetDialogZone->SetRange(Vec2(kDialogueRange));
}

void DezurOriruDropship::Remove() {
    Destroy(object);
}

}  // namespace headlong
