#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/arena/arena_select.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class HXHudDigit;
class MenuOption;
class MenuText;

/// The rematches: a portrait of each open fight on a grid of three columns, and the chosen one's name, home,
/// reward and record. Starting one wipes to its scene with its spawn id in `currentArenaChallenge`.
/// Each hero's own double is a dark shape until the fourth stage is cleared, and the fight of the four
/// palace rivals at once waits until each of them has been beaten alone.
class MenuArenaBossSelect final : public Component, public ArenaSelect {
public:
    static constexpr int GLOBAL_BOSS_OFFSET = 30;  ///< A portrait shows frame id - 30.
    static constexpr int kColumns = 3;
    static constexpr float kColumnX = 84;  ///< Of the first column; the others follow at `kCellSize`.
    static constexpr float kCellSize = 80;
    static constexpr float kMiddleColumnDrop = 40;
    static constexpr int kWrapLength = 26;
    static constexpr int kFourRivalsID = 36;      ///< Needs the palace fight 31 and the three other doubles.
    static constexpr int kFirstDoubleID = 32;     ///< The doubles of Zeriv, Vadod, Dadaz and Rerir, in order.
    static constexpr int kRivalsOwnRematch = 41;  ///< Never offered to Vadod or Diziradav.
    static constexpr int kForeshadowStage = 4;    ///< Until it is cleared, the hero's own double is a shape.
    static constexpr Vec2 kCounterAt{16, -18};
    static constexpr Vec2 kCheckmarkAt{12, -12};

    HXObjectState state;
    Ref<Object> bossListPanel;
    Ref<Object> infoPanel;
    Ref<HXHudDigit> pfBossLabel;  ///< Its frame is the portrait.
    Ref<Object> pfCheckmark;
    Array<Ref<MenuOption>> menuOptions;  ///< Start, then leave.
    Ref<MenuText> pfAdditionalText;      ///< The count of the four rivals beaten so far, on their fight.
    Ref<MenuText> bossNames;             ///< A paragraph per portrait frame.
    Ref<MenuText> textDescription;       ///< Paragraph 0 heads the home of the fight.
    Ref<MenuText> textReward;
    Ref<MenuText> textRecord;
    Ref<HXHudDigit> rankIcon;
    Ref<Object> emptyNotice;  ///< Shown while no fight is open.
    bool debug = false;
    int challengeIDOffset = 31;
    bool dontAffectRecordOrder = false;  ///< Records are kept under the spawn id, not the entry's id.
    float bossPanelYOffset = -160;       ///< The first row's y.
    bool disableScrolling = false;
    Array<int> bossUnlockRequirement;
    Array<SceneName> bossScenes;
    Array<int> bossSpawnID;  ///< Written to `currentArenaChallenge`; also the key of the fight's home.

    Array<Ref<HXHudDigit>> bossList;  ///< By slot.
    Array<int> slotID;                ///< The record's id.
    Array<int> internalSpawnID;
    Array<bool> bossForeshadowed;
    Array<SceneName> bossSlotSceneList;
    int totalSlots = 0;
    int bossSelection = 0;

    static void Describe(Description<MenuArenaBossSelect>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Boss();
    void State_Options();
    void State_Transition();
    void State_Exit();

    void UpdateBossListPosition();
    void UpdateMenuPosition();

    /// Whatever else a fight needs before it can be started: the four rivals' fight, each of them alone.
    static bool CheckAdditionalBossRequirements(int id);
    /// The id of the slot that is `hero`'s own double.
    static int OwnDoubleID(HXCharacterID hero);

private:
    void MakeSlot(int entry);
    void ShowChosen();
    void Navigate();
    bool Startable() const;
    void Leave();
};

}  // namespace headlong
