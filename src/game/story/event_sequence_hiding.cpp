// Clearing away what the hero has about them while a sequence has them out of play.
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {

namespace {

void SetAlpha(HXBaseObject& held, float alpha) {
    if (const Ref<SpriteRenderer> renderer = held.object->Get<SpriteRenderer>()) {
        // Sets the whole colour, so any tint the sprite had becomes white.
        renderer->color = {1, 1, 1, alpha};
    }
}

std::vector<Ref<HXBaseObject>> Matching(const EventHidingRow& row, const HXBaseObject& player) {
    // Gathered into a list first, because the caller destroys objects and must not do so while
    // walking the stage's own.
    std::vector<Ref<HXBaseObject>> found;
    for (HXBaseObject& live : HXStage::ForEach(*row.classID)) {
        if (!row.belongsTo || row.belongsTo(live, player)) found.push_back(&live);
    }
    return found;
}

}  // namespace

void HXEventSequence::HideAndRemovePlayerRelatedObjects() {
    if (!targetPlayer) return;
    HXPlayer& player = *targetPlayer;
    for (const EventHidingRow& row : EventHiding::Rows()) {
        if (*row.classID < 0) continue;
        for (const Ref<HXBaseObject>& held : Matching(row, player)) {
            if (row.action == EventHidingRow::Action::Fade) {
                SetAlpha(*held, 0);
                continue;
            }
            // Runs while the object still exists, so the row can undo its ties to the hero before
            // it goes.
            if (row.release) row.release(*held, player);
            HXStage::DestroyStageObject(held);
        }
    }
    if (player.playerShadowCurrent) {
        HXStage::DestroyStageObject(player.playerShadowCurrent);
        // The hero must not keep a reference to the destroyed shadow.
        player.playerShadowCurrent = nullptr;
    }
}

// Brings back the faded objects alone; destroyed ones are not made again here. The search is run
// afresh, so a matching object that appeared during the sequence is set to full alpha too.
void HXEventSequence::UnhidePlayerRelatedObjects() {
    if (!targetPlayer) return;
    for (const EventHidingRow& row : EventHiding::Rows()) {
        if (*row.classID < 0 || row.action != EventHidingRow::Action::Fade) continue;
        for (const Ref<HXBaseObject>& held : Matching(row, *targetPlayer)) SetAlpha(*held, 1);
    }
}

}  // namespace headlong
