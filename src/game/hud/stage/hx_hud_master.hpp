#pragma once

#include <array>

#include <string>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXHudDigit;
class HXPlayer;
class MenuButtonGraphic;
class MenuText;
class RichText;
class SpriteRenderer;
class TextMesh;
enum class WhichInput;

/// The stage's head-up display: petals, shield, energy, crystals, lives, the clocks, the oxygen meter, the
/// move guide, the context prompt and the revive panel, built from templates when the stage starts. It also
/// ends the attempt when a knock-out becomes final. Positions are in HUD space: x from 0 to 640 left to
/// right, y from 0 at the top down to -360.
class HXHudMaster final : public SlidingHud {
public:
    static constexpr int kBeginOrder = BeginOrder::kHud;
    static constexpr int kLateOrder = LateOrder::kHud;

    /// Other objects write `state` to slide the display away and back.
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_MOVE_IN = 1;
    static constexpr int STATE_MOVE_OUT = 2;

    // Templates.
    Ref<Object> pfHudBase;
    Ref<Object> pfHudDigit;
    Ref<Object> pfHudEnergyBar;
    Ref<Object> pfHudEnergyIcon;
    Ref<Object> pfHudCrystal;
    Ref<Object> pfHudCrystalBar;
    Ref<Object> pfHudCrystalIcon;
    Ref<Object> pfHudLifeIcon;   ///< Three frames for each hero, in the order of their ids.
    Ref<Object> pfHudLifePetal;  ///< Eleven frames, from empty to full.
    Ref<Object> pfHudShield;     ///< A frame for each element, and one for a pip that the shield has lost.
    Ref<Object> pfHudBike;
    Ref<Object> pfHudTimer;
    Ref<Object> pfHudTimeLimit;
    Ref<Object> pfHudTimeLimitDigit;
    Ref<Object> pfHudTimeGlobal;
    Ref<Object> pfBigHand;
    Ref<Object> pfLittleHand;
    Ref<Object> pfHudBonusBar;
    Ref<Object> pfHudBonusIcon;
    Ref<Object> pfHudWaterMeter;  ///< Frame 0 for water, 1 for heat; its second renderer is the fill.
    Ref<Object> pfHudGameOver;    ///< Authored inactive.
    Ref<Object> pfHudRevive;      ///< With five digits under it.
    Ref<Object> pfHudGuide;
    Ref<Object> pfHudRetry;
    Ref<Object> pfButton;  ///< A button icon.
    Ref<Object> pfButtonPrompt;
    Ref<Object> pfHudCheckpoint;
    bool onlyShowHealth = false;         ///< No item panel, clocks or time limit.
    bool enableNoDeathFailures = false;  ///< The game-over text stays, without its second frame.
    /// Nothing is lost here, as in a friendly bout: the last knock-out opens `pfHudRetry` as an arena's does,
    /// costs no life and says no game over.
    bool retryAfterKnockOut = false;

    // What it has built.
    Ref<SpriteRenderer> hudBaseSprite;
    Array<Ref<HXHudDigit>> hudEnergy;
    Array<Ref<HXHudDigit>> hudTime;
    Array<Ref<HXHudDigit>> hudTimeLimit;
    Array<Ref<HXHudDigit>> hudTimeGlobal;
    Ref<Object> hudTimeLimitBar;  ///< Empty once the limit has run out.
    Ref<Object> hudTimeGlobalBar;
    Ref<HXHudDigit> hudWaterMeter;
    Ref<SpriteRenderer> waterMeterSprite;
    Array<Ref<HXHudDigit>> hudCrystals;  ///< Thousands first.
    Ref<Object> hudCrystalLastDigit;
    Ref<Object> hudCrystalBar;
    Ref<Object> hudCrystalIcon;
    Array<Ref<HXHudDigit>> hudLives;
    Array<Ref<HXHudDigit>> hudLifeIcon;
    Array<Ref<HXHudDigit>> hudBike;
    Ref<Object> buttonPrompt;
    Ref<HXHudDigit> hudRevive;
    Ref<RichText> hudGuide;
    float guideRestY = 0;    ///< Where the guide rests in view, as its template places it.
    float guideOpacity = 1;  ///< Lowered while the hero or a foe is behind the guide.
    Array<Ref<MenuButtonGraphic>> buttonGraphicGuide;
    Array<Ref<MenuButtonGraphic>> buttonGraphicPrompt;
    float buttonXOffset = -60;
    int maxPetals = 3;  ///< Used only when there is no player.
    int maxShields = 0;
    Array<Ref<HXHudDigit>> hudLifePetals;
    float hudHealth = 0;  ///< Chases the player's health.
    Array<Ref<HXHudDigit>> hudShields;
    int hudShieldID = 0;
    int hudShieldHealth = 0;
    float lifeIconBlinkTimer = 0;
    float energyBlinkTimer = 0;
    bool isEnergyFull = false;
    Vec3 hudEnergyBarScale{0, 1, 1};
    Vec3 hudBonusBarScale{1, 1, 1};
    Array<bool> isHudPetalFlashing;
    int countdownThreshold = 0;  ///< Hundredths of a second left at which the next beep sounds.
    bool showCheckpointText = false;
    float checkpointTimer = 0;
    float oxygenWarning = 0;  ///< Ticks to the next beep.
    float heatWarning = 0;
    float gameOverTimer = 0;
    bool isDead = false;
    Ref<Object> itemPanel;
    Ref<Object> timerPanel;
    Ref<Object> globalTimePanel;
    Ref<Object> clockBigHand;
    Ref<Object> clockLittleHand;
    Ref<Object> energyBarGraphic;
    Ref<Object> bonusIconGraphic;
    Ref<Object> bonusBarGraphic;
    Ref<HXHudDigit> gameOverText;
    Ref<MenuText> checkpointText;
    int state = STATE_NORMAL;
    Vec2 hudWaterMeterPositionHidden{-32, -180};
    Vec2 hudWaterMeterPositionVisible{40, -180};
    /// While a boss's bar is up the meter lies on its side under the petals, in the gauges' row at the top:
    /// standing halfway down the left edge it would hide a hero or a boss at the foot of an arena's left
    /// wall.
    static constexpr Vec2 kMeterInAFightHidden{-80, -72};
    static constexpr Vec2 kMeterInAFightVisible{112, -72};
    static constexpr float kMeterInAFightAngle =
        -90;               ///< Degrees: its icon to the right, filling towards it.
    int bossBarTicks = 0;  ///< Frames for which a boss's bar still counts as up; each bar renews it.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<HXHudMaster>& type);

    /// The display of the current scene, if it has one.
    static Ref<HXHudMaster> OfScene();

    void Begin() override;
    void LateTick() override;

    /// Writes the names of the moves that the four buttons would make now.
    void GuideUpdate(Ref<HXPlayer> player);
    /// No knock-out ends the attempt, and the game-over text stays hidden.
    void BlockGameOver();
    /// How many of the hero and the enemies a panel over `area` of the display would hide.
    int Covers(const Rect& area) const;

private:
    Ref<Object> Make(Ref<Object> model, Ref<Object> parent);
    /// Whether the hero, an enemy or a thing of the stage (a sign, a switch) is drawn behind the guide's
    /// panel.
    bool SomethingBehindTheGuide() const;
    /// Whether a stage object other than the hero draws a sprite over `area` of the display.
    bool ShowsAThingUnder(const Rect& area) const;
    /// From the stage to the display's space, and back, in this frame's view.
    Vec2 OnDisplay(Vec2 at) const;
    Vec2 OnTheStage(Vec2 at) const;
    void PlaceTheRevivePanel();
    Ref<Object> MakeAt(Ref<Object> model, Ref<Object> parent, Vec2 at);
    Ref<HXHudDigit> MakeDigitAt(Ref<Object> model, Ref<Object> parent, Vec2 at);
    Ref<MenuButtonGraphic> MakeButton(Ref<Object> parent, WhichInput input, int sortingOrder);
    void BuildPanels();
    bool ShowsTimeLimit() const;
    void BuildTimeLimit();
    void BuildPetals();
    void BuildButtons();

    // hud_update.cpp
    void ShowPanels();
    void Slide();
    void ShowClocks();
    void ShowTimeLimit();
    void ShowCounters();
    void AnimateIcons();
    void ShowPetals();
    void ShowCheckpoint();
    void ShowWaterMeter();
    void ShowGuide();
    void ShowPromptAndRevive();

    // hud_game_over.cpp
    void FollowKnockOut();
    void EndAttempt();
    void ShowAfterKnockOut();

    bool petalsBuilt = false;
    Ref<TextMesh> buttonPromptText;
    Array<Ref<HXHudDigit>> reviveDigits;
    std::string guideText;
    /// Of the guide's four buttons, those that do nothing at the moment: their line is blank, their button
    /// dim.
    std::array<bool, 4> guideIdle{};
};

}  // namespace headlong
