/*
 * Tests the active heroes against two boxes on every unpaused tick and swaps one that enters the
 * touch box between two collision planes, changing tint and draw order to match. The hero's own
 * `targetGimmick` is the only memory of this: the switch points it at this passage and leaving the
 * exit box clears it, so a hero who lingers is switched once and several heroes can pass
 * independently.
 */
#include "game/stage_objects/tf/tf_waterfall_door.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kBehindOrder = -1;  ///< Under the water's sheet.
constexpr int kFrontOrder = 3;

struct Look {
    Color tint;
    int sortingOrder;
};

void Dress(HXPlayer& player, const Look& look) {
    for (const Ref<SpriteRenderer>& render : {player.render, player.childRender}) {
        if (!render) continue;
        render->color = look.tint;
        render->sortingOrder = look.sortingOrder;
    }
}

}  // namespace

DESCRIBE_CLASS(TFWaterfallDoor, HXBaseObject) {
    FIELDS(hbTouch, hbExit, frontLayer, backLayer, sfxEnter);
}

// The boxes meet a hero on either plane: that is what a passage between them is for.
void TFWaterfallDoor::Tick() {
    if (HXStage::IsPaused()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        const bool usedHere = player.targetGimmick == this;
        if (!usedHere && HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) {
            Switch(player);
        } else if (usedHere && !HXCollision::CheckAABB(*this, hbExit, player, player.hbTouch)) {
            player.targetGimmick = nullptr;
        }
    }
}

void TFWaterfallDoor::Switch(HXPlayer& player) {
    player.targetGimmick = this;
    // A hero on any layer but the front one comes out in front, so the two branches cover every
    // case: front goes to back, back or anything else goes to front.
    if (player.collisionLayer == MaskOf(frontLayer)) {
        player.collisionLayer = MaskOf(backLayer);
        Dress(player, {.tint = kBlack, .sortingOrder = kBehindOrder});
    } else {
        player.collisionLayer = MaskOf(frontLayer);
        Dress(player, {.tint = kWhite, .sortingOrder = kFrontOrder});
    }
    player.hitStun = kHitStun;
    Splash::Spawn(player.position);
    HXAudio::PlaySfx(sfxEnter);
}

}  // namespace headlong
