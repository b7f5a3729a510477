#include "game/player/moves/rerir/rune.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

REGISTER_CLASS(Rune, HXChildSprite);

void Rune::Begin() {
    HXChildSprite::Begin();
    fadeTargetAlpha = childSprite->color.a;
    if (fadeInTimelimit > 0) childSprite->color.a = 0;
}

void Rune::TurnOnSmoothFade(float fadeInTicks, float fadeOutTicks) {
    if (HasBegun()) return;
    fadeInTimelimit = fadeInTicks;
    fadeOutTimelimit = fadeOutTicks;
}

void Rune::RequestDestroy() {
    isExpired = true;
    Delete();
}

void Rune::Tick() {
    if (HXStage::IsPaused()) return;
    angle -= 3 * HXStage::deltaTime;
    Fade();
    const Ref<HXPlayer> player = parentObject.As<HXPlayer>();
    if (!player) return;
    childSprite->sortingOrder = player->render->sortingOrder;
    if (player->energyRecoverRateCurrent > 0 && player->powerupTimer <= 0) isExpired = true;
}

void Rune::Fade() {
    const float ticks = isExpired ? fadeOutTimelimit : fadeInTimelimit;
    presence = MoveTowards(presence, isExpired ? 0 : 1, ticks > 0 ? HXStage::deltaTime / ticks : 1);
    childSprite->color.a = fadeTargetAlpha * presence;
    if (isExpired && presence == 0) Delete();
}

}  // namespace headlong
