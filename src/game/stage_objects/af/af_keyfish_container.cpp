#include "game/stage_objects/af/af_keyfish_container.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/redadi_lock_mischief.hpp"

namespace headlong {

DESCRIBE_CLASS(AFKeyfishContainer, HXBaseObject) {
    FIELDS(key, dropSpeed, dropDistance, startLayer, endLayer, dustWidth, dustOffset, thief, sfxOpen);
}

void AFKeyfishContainer::CheckContent(const Node& where) const {
    if (dropSpeed <= 0) where.ReportAt("dropSpeed", "a fish stand with no `dropSpeed` never moves");
    if (dropDistance <= 0) where.ReportAt("dropDistance", "a fish stand needs a `dropDistance` to sink");
}

void AFKeyfishContainer::Begin() {
    startY = object->Position().y;
    sr = object->GetAllInChildren<SpriteRenderer>();
    StageObject::Begin();
    object->SetActive(false);
}

void AFKeyfishContainer::Tick() {
    if (Robbed())
        Sink();
    else if (key)
        Rise();
    if (dustTimer > kDustTicks) ThrowDust();
}

bool AFKeyfishContainer::Robbed() const {
    if (key) return bool(key->parentObject);
    return thief && thief->objectToSteal && thief->objectToSteal->activationMode == NEVER_ACTIVE;
}

void AFKeyfishContainer::Sink() {
    const float bottom = startY - dropDistance;
    if (position.y == startY) {
        MoveTo(position.y - kUnstick);
        HXAudio::PlaySfx(sfxOpen);
        SetSortingOrder(endLayer);
    } else if (position.y > bottom) {
        MoveTo(std::max(position.y - dropSpeed * HXStage::deltaTime, bottom));
        dustTimer += HXStage::deltaTime;
    }
}

void AFKeyfishContainer::Rise() {
    const float bottom = startY - dropDistance;
    if (position.y == bottom) {
        MoveTo(position.y + kUnstick);
        SetSortingOrder(startLayer);
    } else if (position.y < startY) {
        MoveTo(std::min(position.y + dropSpeed * HXStage::deltaTime, startY));
        dustTimer += HXStage::deltaTime;
    }
}

void AFKeyfishContainer::MoveTo(float y) {
    position.y = y;
    object->SetPosition(Vec2(object->Position().x, y));
}

void AFKeyfishContainer::SetSortingOrder(int order) {
    for (const Ref<SpriteRenderer>& renderer : sr) {
        if (renderer) renderer->sortingOrder = order;
    }
}

void AFKeyfishContainer::ThrowDust() {
    dustTimer = 0;
    const float x = position.x + Random::Float(-dustWidth, dustWidth);
    Dust::Blow({.at = {x, startY + dustOffset}});
}

}  // namespace headlong
