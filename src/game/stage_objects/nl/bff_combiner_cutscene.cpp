/*
 * Tracks a group of combiners and ends their section of the stage. Tick first leaves if the
 * section is already removed or the checkpoint lies past it, then subscribes once, hides the
 * counter during a pause, leaves if a mech is out, and recounts. A full count starts one story
 * scene, picked by character, and removes the section. The CombinerActivated event runs beside
 * this and only lengthens the heroes' guard.
 */
#include "game/stage_objects/nl/bff_combiner_cutscene.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/nl/bff_combiner.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {

DESCRIBE_CLASS(BFFCombinerCutscene, Component) {
    FIELDS(combiners, combinerHud, combinerHudText, cutsceneToStart, maxXPosition, minXPosition);
}

void BFFCombinerCutscene::CheckContent(const Node& where) const {
    if (cutsceneToStart.Count() < 4)
        where.Report(
            fmt::format("it starts one of 4 story scenes, one a hero, and has {}", cutsceneToStart.Count()));
    for (const Ref<HXEventSequence>& scene : cutsceneToStart) {
        if (scene && scene->activateOnEnd.empty())
            where.Report("its story scenes bring the mech: each needs it in `activateOnEnd`");
    }
    if (!combinerHudText) where.Report("its counter needs `combinerHudText`");
}

void BFFCombinerCutscene::Tick() {
    if (removed) return;
    if (StageCheckpoint::checkpointPos.x > maxXPosition) return Remove();
    // std::exchange returns the old flag as it sets the new one, so Subscribe runs on the first
    // Tick that gets this far and not again.
    if (!std::exchange(subscribedToCombinersEvent, true)) Subscribe();
    if (HXStage::IsPaused()) {
        if (combinerHud) combinerHud->SetActive(false);
        return;
    }
    if (combinerHud) combinerHud->SetActive(StageCheckpoint::checkpointPos.x >= minXPosition);
    if (MechIsOut()) return Remove();
    // Counted afresh each tick, so no combiner adds up twice over time. With an empty list the
    // test below is 0 < 0, and the scene starts at once.
    combinersCleared = 0;
    for (const Ref<BFFCombiner>& combiner : combiners)
        combinersCleared += BFFCombiner::IsDone(combiner) ? 1 : 0;
    if (combinerHudText) combinerHudText->SetText(fmt::format("{}/{}", combinersCleared, combiners.Count()));
    if (combinersCleared < combiners.Count()) return;
    StartTheScene();
    Remove();
}

void BFFCombinerCutscene::Subscribe() {
    for (const Ref<BFFCombiner>& combiner : combiners) {
        if (combiner) combiner->CombinerActivated.Subscribe(this, &BFFCombinerCutscene::OnCombinerActivated);
    }
}

bool BFFCombinerCutscene::MechIsOut() {
    if (!PlayerZEV2000::IsRegistered()) return false;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (mech.activationMode == ALWAYS_ACTIVE) return true;
    }
    return false;
}

void BFFCombinerCutscene::StartTheScene() {
    int scene = -1;
    switch (HXSaveManager::character) {
        case HXCharacterID::ZERIV: scene = 0; break;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: scene = 1; break;
        case HXCharacterID::DADAZ: scene = 2; break;
        case HXCharacterID::RERIR: scene = 3; break;
    }
    // A character outside the cases leaves -1 and starts nothing, as does an unset slot; Tick
    // still removes the section afterwards.
    if (cutsceneToStart.HasIndex(scene) && cutsceneToStart[scene]) cutsceneToStart[scene]->Activate(false);
}

// The combiner that raises the event counts only if its state has already changed. Empty slots
// stay out of both sums: with five slots, one of them empty, four set off are enough.
void BFFCombinerCutscene::OnCombinerActivated(BFFCombiner&) {
    int placed = 0;
    int setOff = 0;
    for (const Ref<BFFCombiner>& combiner : combiners) {
        if (!combiner) continue;
        ++placed;
        if (combiner->state == &BFFCombiner::State_Rise || combiner->state == &BFFCombiner::State_FlyAway)
            ++setOff;
    }
    if (setOff < placed || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Max keeps a longer guard that a hero already has: 600 ticks stay 600, while 100 become
        // 480.
        player.invincibilityTime = Max(player.invincibilityTime, kLastOneGuard);
        player.flash.time = Max(player.flash.time, player.invincibilityTime);
    }
}

// The step that removes it ends there: nothing more is done over what it has put away.
void BFFCombinerCutscene::Remove() {
    removed = true;
    for (const Ref<BFFCombiner>& combiner : combiners) {
        if (!combiner) continue;
        // Unsubscribed before it is destroyed, so a combiner holds no callback into a component
        // that is going too.
        combiner->CombinerActivated.Unsubscribe(this);
        HXStage::DestroyStageObject(combiner.Get());
    }
    if (combinerHud) Destroy(combinerHud);
    Destroy(object);
}

}  // namespace headlong
