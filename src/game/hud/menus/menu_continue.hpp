#pragma once

#include <string>

#include "engine/render/sprite.hpp"
#include "game/hud/elements/option_column.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuText;
class TextMesh;

/// What follows the loss of the last life: punch a swinging bag for crystals, buy a continue from the last
/// checkpoint with them, start the stage over, or quit. The crystals owned count down as they are spent.
class MenuContinue final : public Component {
public:
    /// After its options, so that the glove is where the punch has it.
    static constexpr int kTickOrder = 10;

    static constexpr int kPunch = 0;
    static constexpr int kContinue = 1;
    static constexpr int kRestart = 2;
    static constexpr int kQuit = 3;
    static constexpr int kMostCrystals = 99999;

    HXObjectState state = &MenuContinue::State_Main;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Punch, continue, restart, quit. The first is the glove.
    Ref<MenuText> pfTotalCrystals;
    Ref<Object> pfPriceTag;  ///< It flashes when the price cannot be paid.
    Ref<TextMesh> priceDigit;
    int priceRestart = 500;         ///< The most that a continue costs.
    Array<Ref<Object>> pfBagChain;  ///< From the top.
    Ref<Object> pfBag;
    Array<Asset<Sprite>> bagSprites;  ///< The second after a certain boss.
    float bagYOffset = 0;             ///< Of the chain below where it hangs.
    int crystalsToCollect = 10;       ///< The most that punching wins.
    float swingPosition = 0;          ///< Degrees, 0 hanging straight down, negative swung away.
    float swingIntensity = 0;         ///< Degrees per tick.
    int punchGloveState = 0;          ///< 0 on the way out, 1 on the way back.
    float punchGloveOffset = 0;
    float crystalTimer = 0;  ///< Towards the next crystal won.
    int crystalsCollected = 0;
    std::string sceneToLoad;
    Ref<Object> mainMenu;  ///< A template, brought back when a demonstration quits.
    int menuSelection = kContinue;
    int buttonCount = 0;
    float genericTimer = 0;
    float flashTimer = 0;
    int cr = 0;  ///< The crystals shown.
    int tallyTimer = 0;
    int moneyPool = 0;  ///< The crystals that may be spent.
    int price = 0;

    static void Describe(Description<MenuContinue>& type);

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_Punch();
    void State_Transition();

    /// A bag that has met that boss looks it.
    void SetBagGraphic(std::string_view bossName);
    void UpdateMenuPosition();
    void ResetMenuPosition();
    void UpdatePunchingBag();

private:
    void Choose();
    void BuyContinue();
    void GoTo(std::string_view scene, float musicFade);
    void Punch();
    void WinCrystal(Vec2 at);
    void CountDownShown();
    void FlashPriceTag();
    void GlideAway();
    bool HasCheckpoint() const;
    /// Where the cursor starts: on the continue if it can be bought, else on what else can be taken.
    int FirstOpenOption() const;
    static int LivesCarried();

    OptionColumn column;
};

}  // namespace headlong
