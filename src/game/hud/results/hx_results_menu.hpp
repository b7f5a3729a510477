#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class DialogZone;
class HXHudDigit;
class HXBaseObject;
class HXHudMaster;
class HXPlayer;
class MenuCursor;
class Object;
class SpriteRenderer;
class TextMesh;

/// The screen that closes a stage or a challenge: its panels slide in, the bonus of the run counts up to a
/// rank, the records and badges are written, and the player goes on or tries again. Whatever ends the stage
/// copies it from a template and sets the fields marked "creator".
class HXResultsMenu final : public Component {
public:
    // Places in `objectList`.
    static constexpr int PF_HEADER = 0;
    static constexpr int PF_TIMETEXT = 1;
    static constexpr int PF_TIMEPANEL = 2;
    static constexpr int PF_NEWTIMERECORD = 3;
    static constexpr int PF_GEMSTEXT = 4;
    static constexpr int PF_GEMSPANEL = 5;
    static constexpr int PF_LIVESPANEL = 6;
    static constexpr int PF_LIVESBONUS = 7;
    static constexpr int PF_ITEMBONUS = 8;
    static constexpr int PF_TOTALTEXT = 9;
    static constexpr int PF_TOTALPANEL = 10;
    static constexpr int PF_NOHITPANEL = 11;
    static constexpr int kPanelCount = 12;
    /// After the stage HUD, whose player, clock and life icon it borrows.
    static constexpr int kBeginOrder = BeginOrder::kHud + 1;
    static constexpr int kLateOrder = LateOrder::kHud + 1;

    Ref<HXHudMaster> stageHud;      ///< Creator. Its player is the one whose run this was.
    Ref<Object> pfHudDigit;         ///< A template.
    Ref<Object> pfHudPowerup;       ///< A template: an item's icon.
    Array<Ref<Object>> objectList;  ///< The panels, each placed a view's width right of where it rests.
    Ref<Object> itemSlot;           ///< A template.
    Ref<Object> potionSlot;         ///< A template: the bottle.
    Ref<Object> potionSprite;       ///< A template: a layer of the bottle.
    Ref<TextMesh> livesText;
    Ref<TextMesh> livesBonusText;
    Ref<TextMesh> itemBonusText;
    Ref<Object> NoHitBonusPanel;
    Ref<HXHudDigit> rankIcon;  ///< Frames 1 to 5 the ranks, 6 to 10 the stages of the count.
    Ref<SpriteRenderer> rankIconSprite;
    Ref<TextMesh> bonusTotalText;
    Asset<AudioClip> tallySound;
    Asset<AudioClip> goodGradeSound;                    ///< For a rank above 3.
    bool challengeMode = false;                         ///< Creator.
    Array<Asset<Sprite>> headerSprite;                  ///< For a stage, and for a challenge.
    int challengeID = 0;                                ///< Creator.
    SceneName sourceScene{"ArenaMenu"};                 ///< Creator: where a challenge returns to.
    bool sourceIsHub = false;                           ///< Creator.
    bool showExtraOptions = false;                      ///< Creator: offer a retry as well as going on.
    Ref<DialogZone> newRecordDialog;                    ///< Creator: speaks on a new challenge record.
    Array<HXResultsMenuSceneChange> adventureCutscene;  ///< Creator: the stage's list.
    bool forceCutscene = false;                         ///< Creator: whatever the story flags say.
    SceneName timeCapsuleScene;
    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;  ///< Going on, then trying again.
    Ref<Object> pfTextBox;         ///< Describes the highlighted button.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;  ///< Of a button from the middle of the view.
    float xOffsetSelected = 0;
    int menuSelection = 0;
    int livesBonus = 0;  ///< Crystals added to the run's.

    // What the screen works out.
    Array<Ref<SpriteRenderer>> menuButtons;
    Array<float> targetX;
    int buttonCount = 0;
    Ref<AudioSource> audioChannel;
    float bonusMultiplier = 0;  ///< 1 is 100 %.
    int itemBonus = 0;          ///< In crystals.
    std::uint8_t rank = 0;      ///< From 1 to 5.
    std::uint8_t lastRank = 0;  ///< The stage of the count last shown.
    int totalCrystals = -1;     ///< The run's with the bonus, once counted.
    float totalBonus = 0;       ///< In percent, as far as it is counted.
    float badgeCheckTimer = 0;
    Array<Ref<HXHudDigit>> hudCores;
    Array<Ref<HXHudDigit>> hudCrystals;
    Array<Ref<HXHudDigit>> hudTotalCrystals;
    Array<Ref<Object>> hudItemSlot;
    Array<Ref<HXHudDigit>> hudItemIcon;
    Ref<HXHudDigit> hudBottle;
    Array<Ref<HXHudDigit>> hudBottleSlot;
    int animationStep = 0;
    float genericTimer = 0;  ///< Ticks in the current step.
    float tallyTimer = 0;
    float tallyTimerMax = 1.5f;  ///< Ticks between two tally sounds, which grows as the count goes on.
    float tallyTimerIncrement = 0.2f;
    float rankIconScale = 2;
    Array<float> startX;
    Array<bool> isActive;  ///< Which panels are sliding in.
    float gameSpeedResetTimer = 20;

    static void Describe(Description<HXResultsMenu>& type);

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void SetBonuses();
    void UpdateMenuPosition();

private:
    enum Step { STEP_RECORDS, STEP_PANELS, STEP_TALLY, STEP_OPTIONS, STEP_LEAVE, STEP_DONE };

    Ref<HXPlayer> Player() const;
    Array<Ref<HXHudDigit>> ClockDigits() const;
    Ref<HXHudDigit> LifeIcon() const;

    // Building the panels' contents.
    Ref<HXHudDigit> MakeDigit(const Ref<Object>& panel, float xOffset);
    void MakeItemSlots();
    void MakeBottle();
    void RaiseStageStoryFlag() const;

    // The steps.
    void Step_Records();
    void Step_Panels();
    void Step_Tally();
    void Step_Options();
    void Step_Leave();

    void GlideHeader();
    void SwitchPanelsOn();
    void SlidePanels();
    void PlaceDigitsOnPanels();
    bool CountUp(int target);
    void FinishCount();
    void StartSparkles();
    void RestoreSparkleLayers();
    void OfferOptions();
    void ShowButtonSprites();
    void UpdateRankIcon();

    void RunBadgeChecks() const;
    void WriteRecords();
    void BankTheRun() const;
    SceneName PickNextScene() const;
    SceneName ChallengeTarget() const;
    SceneName CutsceneTarget() const;
    void PlaceCheckpoint() const;

    int RunCrystals() const;
    float RestingX(int panel) const;

    bool countFinished = false;
    bool newRecord = false;
    struct LentSparkle {
        Ref<HXBaseObject> sparkle;
        std::uint32_t spawnCount = 0;
        int layer = 0;  ///< Its own, to which it returns.
    };
    Array<LentSparkle> sparkles;
};

}  // namespace headlong
