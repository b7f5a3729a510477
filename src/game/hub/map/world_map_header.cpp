// The header of the place that the hero stands on: its name, best time and markers for the clear, the
// vinyl and the chest, and the highlight of its icon.
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using Type = HXMapLocationType;

constexpr int kBlank = -1;

/// A node's own gate is open: 0 always, a flag once it reaches 2.
bool Shown(const HXMapLocation& node) {
    const int self = node.requirements.self;
    return self == 0 || (self > 0 && HXMapRequirement::Opens(Save::storyFlag[self]));
}

}  // namespace

// A hub that the story has shut for now is still the place the roads meet at, and is named as such.
void MenuWorldMap::ShowHeader() {
    const HXMapLocation& node = CurrentNode();
    const bool open = Shown(node);
    const bool named = open || node.type == Type::HUB;
    textLocation->GetTextMesh()->SetText(named ? node.icon->paragraph[0] : std::string());
    ShowRecord(node, open);
}

void MenuWorldMap::ShowMarker(Collectible slot, int sprite) {
    SpriteRenderer& marker = *hudCollectibles[slot];
    marker.object->SetActive(sprite != kBlank);
    if (sprite != kBlank) marker.sprite = hudCollectibleSprites[sprite];
}

void MenuWorldMap::ShowRecord(const HXMapLocation& node, bool open) {
    const HXMapPointer& at = node.pointers;
    TextMesh& record = *textRecord->GetTextMesh();
    if (node.type == Type::HUB) {
        record.SetText(open ? "Hub" : "Closed");
        const bool arena = at.stageID == kHubWithChallenge;
        ShowMarker(HUD_CLEAR, !arena                                          ? kBlank
                              : Save::challengeRecord[kHubWithChallenge] >= 1 ? CLEARED
                                                                              : NOT_CLEARED);
        ShowMarker(HUD_VINYL, kBlank);
        ShowMarker(HUD_CHEST, kBlank);
        return;
    }
    if ((node.type == Type::STAGE || node.type == Type::BATTLE) && open) {
        const int time = Save::timeRecord[at.stageID];
        record.SetText(HXStage::TimeToString(time));
        ShowMarker(HUD_CLEAR, time >= 1 ? CLEARED : NOT_CLEARED);
        ShowMarker(HUD_VINYL, at.hudVinylID < 0                      ? kBlank
                              : Save::musicTracks[at.hudVinylID + 1] ? VINYL_OWNED
                                                                     : VINYL_MISSING);
        ShowMarker(HUD_CHEST, at.hudChestItem == HXPowerup::NONE                        ? kBlank
                              : Save::inventory[static_cast<int>(at.hudChestItem)] != 0 ? CHEST_OWNED
                                                                                        : CHEST_MISSING);
        return;
    }
    record.SetText("");
    ShowMarker(HUD_CLEAR, kBlank);
    ShowMarker(HUD_VINYL, kBlank);
    ShowMarker(HUD_CHEST, kBlank);
}

void MenuWorldMap::ChangeIconSprite(const HXMapLocation& node, int offset) {
    int base = 0;
    switch (node.type) {
        case Type::STAGE: base = SPRITE_STAGE; break;
        case Type::HUB: base = SPRITE_HUB; break;
        case Type::BATTLE: base = SPRITE_BATTLE; break;
        default: return;
    }
    node.icon->object->Get<SpriteRenderer>()->sprite = mapSprites[base + offset];
}

}  // namespace headlong
