/*
 * Each tick decides afresh whether the door may stand open, switches the doorway's collider to
 * match at once, and then rolls the slats that way over several ticks. The slats' heights follow
 * from `doorOffset` alone, so a change halfway through simply reverses the roll. The collider is
 * looked up once, in Begin, before the ticks that switch it.
 */
#include "game/stage_objects/bf/bf_lift_door.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"

namespace headlong {

DESCRIBE_CLASS(BFLiftDoor, HXBaseObject) {
    FIELDS(parentLift, segments, segmentHeight, detectionRange, sfxOpen, lockDoor);
}

void BFLiftDoor::CheckContent(const Node& where) const {
    // Templates are let off naming a lift; a door without one is kept shut by MayOpen.
    if (!object->IsTemplate() && !parentLift)
        where.ReportAt("parentLift", "a lift door needs the lift it rides");
    if (segments.empty()) where.ReportAt("segments", "a lift door needs its slats, top first");
    if (segmentHeight <= 0) where.ReportAt("segmentHeight", "a lift door's slats need a height above 0");
    if (!object->Get<Collider>()) where.Report("a lift door needs the collider that shuts its doorway");
}

void BFLiftDoor::Begin() {
    colliderDoor = object->Get<Collider>();
    StageObject::Begin();
}

bool BFLiftDoor::MayOpen() const {
    if (!parentLift || !parentLift->object->IsActiveInScene() || lockDoor) return false;
    if (Length(parentLift->deltaPosition) > kStandingMove) return false;
    return static_cast<bool>(HXStage::FindNearestPlayer(*this, detectionRange));
}

void BFLiftDoor::Tick() {
    const float dt = HXStage::deltaTime;
    const bool opening = MayOpen();
    // Compared before `isOpen` is overwritten, so the sound marks the moment of opening and does
    // not repeat while the door stays open.
    if (opening && !isOpen) HXAudio::PlaySfx(sfxOpen);
    isOpen = opening;
    if (colliderDoor) colliderDoor->SetEnabled(!isOpen);
    const float rolledUp = segmentHeight * static_cast<float>(segments.Count());
    doorOffset = isOpen ? std::min(doorOffset + kRollSpeed * dt, rolledUp)
                        : std::max(doorOffset - kRollSpeed * dt, 0.0f);
    for (int i = 0; i < segments.Count(); ++i) {
        if (!segments[i]) continue;
        const Vec3 at = segments[i]->LocalPosition();
        // Three slats of 32 hang at -32, -64 and -96 when shut, and at 64, 32 and 0 once rolled up
        // by 96. An empty slot still takes up its height.
        segments[i]->SetLocalPosition(at.x, doorOffset - segmentHeight * static_cast<float>(i + 1), at.z);
    }
}

}  // namespace headlong
