#pragma once

#include "engine/base/event.hpp"
#include "engine/scene/component.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class HXHudDigit;
class MenuText;

/// The banner that announces a new item or vinyl: a strip opens, the item's icon and name fly in from
/// the right, wait, fly out to the left, and the banner tells whoever listens that it has finished.
/// Confirm cuts the wait short.
class MenuItemGet final : public Component {
public:
    static constexpr float kOpenTicks = 80;      ///< Unscaled.
    static constexpr float kEndTicks = 90;       ///< It ends on the first tick past this.
    static constexpr float kStripGrowth = 0.1f;  ///< Of its full width, per tick.
    static constexpr float kStripSpeed = 64;     ///< Pixels per tick as it leaves.
    static constexpr float kStripAwayX = -640;
    static constexpr float kShownX = 320;  ///< Where the icon and the name wait.
    static constexpr float kGoneX = -320;  ///< Where they head as it closes.
    static constexpr float kIconStartX = 960;
    static constexpr float kIconY = -168;
    static constexpr float kIconScale = 2;
    static constexpr int kIconOrder = 16;
    static constexpr int kShadowOrder = 15;
    static constexpr int kVinylFrame = 1;

    HXPowerup powerup = HXPowerup::NONE;  ///< `NONE` announces the vinyl of `musicID`.
    int musicID = 0;
    Ref<HXHudDigit> pfPowerupIcon;  ///< Templates.
    Ref<HXHudDigit> pfMusicIcon;
    Ref<Object> banner;  ///< The strip.
    Ref<MenuText> itemName;
    Ref<HXHudDigit> powerupIcon;
    Ref<HXHudDigit> powerupShadow;
    float timer = 0;  ///< Unscaled ticks since it opened.

    /// Raised once, as it ends.
    Event<MenuItemGet&> MenuItemGetTimerExpired;

    static void Describe(Description<MenuItemGet>& type);

    void Begin() override;
    void Tick() override;

private:
    void OnOwnTimerExpired(MenuItemGet&) {}
    void Open();
    void Close();
    void EaseTowards(float targetX);

    bool expired = false;
};

}  // namespace headlong
