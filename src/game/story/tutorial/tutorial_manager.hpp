#pragma once

#include <string>
#include "engine/base/asset.hpp"
#include "game/hud/menus/tutorial_rules.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXHudDigit;
class HXHudMaster;
class HXPlayer;
class HXResultsMenu;
class MenuText;

/// Runs a tutorial stage: it keeps the table of lesson flags that zones and targets set and barriers read,
/// and when the clear flag is set it gives the hero the victory pose and, three seconds later, wipes to
/// where the tutorial leads. One per tutorial scene, on "Tutorial Manager".
class TutorialManager final : public TutorialRules {
public:
    static constexpr int kFlagCount = 20;
    static constexpr float kClearTicks = 180;  ///< From the clear to the wipe.

    HXObjectState state;
    Ref<Object> tutorialUI;  ///< Hidden while the stage is paused.
    Ref<Object> pfLabel;
    Ref<HXHudDigit> pfButtonIcon;
    Ref<MenuText> pfButtonIconText;
    Ref<MenuText> pfInstructionText;
    Ref<Object> pfCheckmark;
    Ref<HXPlayer> targetPlayer;  ///< Found when not set.
    int clearFlag = 0;
    std::string
        nextScene;  ///< Where a tutorial proper leads from the new-game prompt, and any in adventure mode.
    FixedArray<bool, kFlagCount> barrierFlags{};
    Asset<AudioClip> sfxClear;
    float resultsMenuDelay = 0;
    float resultsDelay = 0;
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;
    Ref<HXResultsMenu> resultsMenuObj;
    Array<Asset<AudioClip>> vaClearZeriv;
    Array<Asset<AudioClip>> vaClearVadod;
    Array<Asset<AudioClip>> vaClearDadaz;
    Array<Asset<AudioClip>> vaClearRerir;
    Array<Ref<HXHudDigit>> pfButtonIcons;
    Array<Ref<MenuText>> pfButtonIconLabel;
    Array<Ref<Object>> checkmarks;
    float genericTimer = 0;  ///< Ticks since the clear.

    static void Describe(Description<TutorialManager>& type);

    /// The scene's manager, which zones, gates and targets that name none use. Empty outside a tutorial.
    static Ref<TutorialManager> OfScene();

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_Done() {}

private:
    void FindPlayer();
    void HideOverlayWhilePaused();
    void KeepTheHeroReady(HXPlayer& player);
    void Celebrate(HXPlayer& player);
    void LeaveStage();
    std::string_view Destination(std::string_view current) const;
};

}  // namespace headlong
