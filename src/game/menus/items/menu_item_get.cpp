/*
 * Plays a timed announcement in two phases, both driven by `timer`, which advances by
 * `HXStage::frame`. `Begin` picks the icon and text from `powerup`, so that and `musicID` must be
 * set before it runs. `Tick` then calls `Open` until the timer reaches 80 and `Close` after that,
 * until the banner reports its end and destroys itself.
 */
#include "game/menus/items/menu_item_get.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuItemGet, Component) {
    FIELDS(powerup, musicID, pfPowerupIcon, pfMusicIcon, banner, itemName);
}

void MenuItemGet::Begin() {
    MenuItemGetTimerExpired.Subscribe(this, &MenuItemGet::OnOwnTimerExpired);

    const bool isVinyl = powerup == HXPowerup::NONE;
    const Ref<HXHudDigit>& iconTemplate = isVinyl ? pfMusicIcon : pfPowerupIcon;
    const int frame = isVinyl ? kVinylFrame : static_cast<int>(powerup);
    const std::string name = isVinyl ? fmt::format("Vinyl ({})", HXSaveManager::GetMusicTrackName(musicID))
                                     : std::string(HXSaveManager::GetItemName(powerup));
    itemName->GetTextMesh()->SetText(name);

    // The icon rides beside the strip rather than on it, so that the strip's opening does not squash it.
    powerupIcon = Instantiate(
        iconTemplate, {.position = Vec3(kIconStartX, kIconY, -1), .parent = object, .keep = Keep::WorldPose});
    powerupIcon->object->SetLocalScale(kIconScale, kIconScale, 1);
    powerupIcon->SetDigitValue(frame);
    powerupIcon->GetRenderer()->sortingOrder = kIconOrder;

    powerupShadow = Instantiate(iconTemplate, {.parent = powerupIcon->object});
    // The shadow is a child of the icon and shares its scale of 2, so this offset of 2 comes out
    // as 4 pixels below it.
    powerupShadow->object->SetLocalPosition(0, -2, 1);
    powerupShadow->object->SetLocalScale(1, 1, 1);
    powerupShadow->SetDigitValue(frame);
    const Ref<SpriteRenderer> shadow = powerupShadow->GetRenderer();
    shadow->sortingOrder = kShadowOrder;
    shadow->color = {0, 0, 0, 1};
}

void MenuItemGet::Tick() {
    // Keeps a further tick from firing the event and destroying the banner a second time.
    if (expired) return;
    timer += HXStage::frame;
    if (timer < kOpenTicks) {
        Open();
    } else {
        Close();
    }
}

void MenuItemGet::Open() {
    Vec3 scale = banner->LocalScale();
    scale.x = Min(scale.x + kStripGrowth * HXStage::frame, 1.0f);
    banner->SetLocalScale(scale);
    // During a pause the menu input is used as it stands, without being updated here.
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    // Jumps to the end of the wait, so the next tick starts `Close` and the way out still plays.
    if (HXStage::menuInput.confirm) timer = kOpenTicks;
    EaseTowards(kShownX);
}

void MenuItemGet::Close() {
    const Vec3 at = banner->LocalPosition();
    // From 0, the strip needs ten ticks at one frame each to reach -640, where it is held.
    banner->SetLocalPosition(Max(at.x - kStripSpeed * HXStage::frame, kStripAwayX), at.y, at.z);
    EaseTowards(kGoneX);
    if (timer <= kEndTicks) return;
    expired = true;
    // Listeners are told before the banner is destroyed, as they are handed a reference to it.
    MenuItemGetTimerExpired.Fire(*this);
    Destroy(object);
}

void MenuItemGet::EaseTowards(float targetX) {
    // Twice the usual easing rate, for both the way in and the way out.
    const float k = 2 * Easing::PerFrameRate();
    for (Object* moving : {powerupIcon->object, itemName->object}) {
        const Vec3 at = moving->Position();
        moving->SetPosition(EaseToward(at.x, targetX, k), at.y, at.z);
    }
}

}  // namespace headlong
