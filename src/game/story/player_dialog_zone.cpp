/*
 * Watches a rectangle of the stage and starts its conversation when the player, or a ship if
 * allowed, is inside. `StartDialog` fires once, marks the zone as seen for the run and sends out
 * the first line that suits the current character; `LateTick` then works through the rest, one
 * call a tick. `currentLine` ties the two together, and setting it to the sequence's length means
 * nothing is left to say.
 */
#include "game/story/player_dialog_zone.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/story/cutscene_dialog.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {

DESCRIBE_CLASS(PlayerDialogZone, DialogZone) {
    FIELDS(range, zoneID, dialogBox, dialogSystem, menuCutscene, playInClassicMode, dialogSequence,
           checkForShips);
}

void PlayerDialogZone::PlaceEdges() {
    const Vec2 at(object->Position());
    const TriggerRect rect = TriggerRect::Around(at, range);
    edgeLeft = rect.left;
    edgeRight = rect.right;
    edgeBottom = rect.bottom;
    edgeTop = rect.top;
}

void PlayerDialogZone::Begin() {
    PlaceEdges();
    // A zone already seen starts as fired and finished, so it stays silent.
    if (HXSaveManager::activatedDialogZones[zoneID]) {
        playerInRange = true;
        currentLine = dialogSequence.Count();
    }
}

// Clears the run's seen flag but not `playerInRange`: a zone that has fired stays quiet until
// `Reset`.
void PlayerDialogZone::SetRange(Vec2 r) {
    range = r;
    PlaceEdges();
    HXSaveManager::activatedDialogZones[zoneID] = false;
}

void PlayerDialogZone::Reset() {
    playerInRange = false;
    currentLine = 0;
}

bool PlayerDialogZone::PlayerInside() const {
    const Ref<HXBaseObject> player = HXStage::currentStage->GetPlayerInstance();
    return player && TriggerRect{edgeLeft, edgeRight, edgeBottom, edgeTop}.Contains(player->position);
}

bool PlayerDialogZone::ShipInside() const {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    return segment && segment->player &&
           TriggerRect{edgeLeft, edgeRight, edgeBottom, edgeTop}.Contains(segment->player->position);
}

void PlayerDialogZone::LateTick() {
    if (!HXStage::currentStage) return;
    if (HXSaveManager::gameMode == HXGameMode::CLASSIC && !playInClassicMode) return;
    if (PlayerInside() || (checkForShips && ShipInside())) StartDialog();
    // A half width of exactly 9999 lets the zone fire when the stage has no player at all.
    if (!HXStage::currentStage->GetPlayerInstance() && range.x == kArmedWithoutPlayer) StartDialog();

    // With three calls, the tick that fires handles 0 and 1 and the next one handles 2. A call for
    // another character uses up its tick without a line.
    if (playerInRange && currentLine < dialogSequence.Count() - 1) {
        ++currentLine;
        const DialogCall& call = dialogSequence[currentLine];
        if (call.PlaysForCurrentCharacter()) Dialog(0, call.ID);
    }
}

void PlayerDialogZone::StartDialog() {
    if (playerInRange) return;
    playerInRange = true;
    HXSaveManager::activatedDialogZones[zoneID] = true;
    if (menuCutscene) {
        const Ref<CutsceneDialog> log = Instantiate(menuCutscene);
        log->currentScene = 0;
        log->dialogSystem = dialogSystem;
        log->dialogSequence = dialogSequence;
        // The log has the whole sequence, so nothing is left for the box.
        currentLine = dialogSequence.Count();
        return;
    }
    if (!dialogBox) return;
    for (int i = 0; i < dialogSequence.Count(); ++i) {
        if (!dialogSequence[i].PlaysForCurrentCharacter()) continue;
        Dialog(0, dialogSequence[i].ID);
        currentLine = i;
        return;
    }
}

void PlayerDialogZone::Dialog(int scene, int line) {
    ShowLine(*dialogBox, dialogSystem->Line(scene, line), DialogDelivery::Queue);
}

}  // namespace headlong
