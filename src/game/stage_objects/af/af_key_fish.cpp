#include "game/stage_objects/af/af_key_fish.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(AFKeyFish, HXBaseObject) {
    FIELDS(sfxCollect, returnTimer);
}

void AFKeyFish::Begin() {
    hbItem = HXHitBox::Around(24, 16);
    start = Vec2(object->Position());
    StageObject::Begin();
}

void AFKeyFish::Tick() {
    if (parentObject)
        FollowCarrier();
    else
        SwimHome();
}

Ref<AFKeyFish> AFKeyFish::GetKeyFishOnPlayer(const HXPlayer& player) {
    for (AFKeyFish& fish : Active()) {
        if (fish.parentObject.Get() == &player) return &fish;
    }
    return nullptr;
}

// Each step takes a tenth of the way, but never less than all of what is left within ten pixels.
void AFKeyFish::SwimHome() {
    const float was = position.x;
    const float a = Max(Length(position - start) / kHomeSpeed, 1.0f) * HXStage::frameScale;
    position = (start + position * (a - 1)) / a;
    if (position.x > was) scale.x = 1;
    if (position.x < was) scale.x = -1;
    if (!StageRegistry::IsStageObjectInZone(*this, start.x - kCatchReach, start.x + kCatchReach,
                                            start.y - kCatchReach, start.y + kCatchReach))
        return;
    if (activationMode == ALWAYS_ACTIVE) activationMode = XY_RANGE;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (GetKeyFishOnPlayer(player) || player.IsKOdOrRecovering(false)) continue;
        if (!HXCollision::CheckOOBB(*this, hbItem, player, player.hbTouch)) continue;
        parentObject = &player;
        activationMode = ALWAYS_ACTIVE;
        HXAudio::PlaySfx(sfxCollect);
        return;
    }
}

void AFKeyFish::FollowCarrier() {
    const HXPlayer& carrier = *parentObject;
    scale.x = position.x > carrier.position.x ? 1 : -1;
    if (returnTimer > 0) {
        target = carrier.position;
        returnTimer -= HXStage::deltaTime;
    } else {
        const float lead = carrier.currentAnimation == "Rolling" ? 0 : kLead * carrier.Facing();
        target = {carrier.position.x + lead, carrier.position.y + kFloatHeight + kBob * SinDeg(floatStep)};
    }
    floatStep = std::fmod(floatStep + kBobSpeed * HXStage::deltaTime, 360.0f);
    // Not scaled by the frame rate: the fish trails by a fixed share of the way each frame.
    position = (position * (1 / kEase - 1) + target) * kEase;
    if (returnTimer > 0 || !AnotherHasTheSameCarrier()) return;
    if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(position);
    parentObject = nullptr;
}

bool AFKeyFish::AnotherHasTheSameCarrier() const {
    for (const AFKeyFish& fish : Active()) {
        if (&fish != this && fish.parentObject == parentObject) return true;
    }
    return false;
}

}  // namespace headlong
