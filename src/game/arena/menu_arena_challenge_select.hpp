#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/arena/arena_select.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuOption;
class MenuText;
class SpriteRenderer;

/// A list of one family of arena challenges: the arena battles, the home runs or the training games. The
/// chosen one shows its description, reward and record, and starting it wipes to its scene with its id in
/// `currentArenaChallenge`, by which the scene's arena objects know what to run.
class MenuArenaChallengeSelect final : public Component, public ArenaSelect {
public:
    static constexpr int kClosedParagraph = 21;  ///< Of `textDescription`, for an entry not yet open.
    static constexpr int kWrapLength = 26;       ///< Characters to a line of the description.
    static constexpr int kLastOwnName = 19;      ///< Entries after it all take the name of `kLateName`.
    static constexpr int kLateName = 25;
    static constexpr int kStarCardChallenge = 4;  ///< Its reward is the star card, `rewardSprites[0]`.
    static constexpr int kBadgeEntry = 19;  ///< Its reward is `rewardSprites[14]`, kept by a story flag.
    static constexpr int kBadgePicture = 14;
    static constexpr int kBadgeFlag = 51;
    static constexpr int kCapsuleOpened = 1;   ///< A time capsule above this has been opened.
    static constexpr float kLineNudge = 10;    ///< The lines sit this far above the highlight's rows.
    static constexpr float kCheckmarkX = 214;  ///< From a line's start: past the longest name, in the bar.

    HXObjectState state;
    Ref<Object> challengeListPanel;
    Ref<SpriteRenderer> listFrame;  ///< The lines scroll inside it, and only a line wholly inside shows.
    Ref<Object> highlight;
    Ref<Object> infoPanel;
    Array<Ref<Object>> graphicPanels;  ///< A picture per line; only the chosen line's shows.
    Ref<Object> pfCheckmark;
    Array<Ref<MenuOption>> menuOptions;  ///< Start, then leave.
    Ref<SpriteRenderer> rewardItem;
    Array<Asset<Sprite>> rewardSprites;  ///< The star card, then a time capsule's picture at its number + 1.
    Array<Ref<Object>> objectsToHide;    ///< While the options are open after a press of right.
    Ref<MenuText> textDescription;       ///< A paragraph per entry, and the closed entry's at 21.
    Ref<MenuText> textReward;
    Ref<MenuText> textRecord;
    Ref<MenuText> textRecordLocal;  ///< With it, records are scores: the total and, here, the best round.
    Ref<Object> rewardCheckmark;
    Ref<HXHudDigit> rankIcon;
    bool debug = false;
    int challengeIDOffset = 1;
    Ref<Object> pfChallengeLabel;
    float challengeSpacing = 32;  ///< Pixels between lines.
    Array<int> challengeRewards;  ///< As many as there are entries.
    Array<int> challengeUnlockRequirement;
    Array<SceneName> challengeScene;
    Array<int> challengeSpawnID;  ///< Written to `currentArenaChallenge`; -1 leaves the entry out.
    Array<int> timeCapsuleID;     ///< By line, the capsule that it rewards, or -1.
    bool scrolling = true;

    Array<Ref<Object>> challengeList;  ///< By entry; empty for an entry left out.
    Array<int> slotID;                 ///< The entry of each line.
    Array<bool> challengeUnlocked;
    int totalSlots = 0;
    int challengeSelection = 0;
    float highlightStartY = 0;

    static void Describe(Description<MenuArenaChallengeSelect>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Challenge();
    void State_Options();
    void State_Transition();
    void State_Exit();

    void UpdateChallengeListPosition();
    void UpdateMenuPosition();

    /// The challenge id of the chosen line.
    int ChosenID() const { return slotID[challengeSelection] + challengeIDOffset; }

private:
    bool IsOpen(int entry) const;
    void ClipToTheFrame();
    void MakeLine(int entry);
    void ShowChosen(int entry, bool open);
    void ShowReward(int entry, bool open);
    void ShowRecord(int id);
    void Leave();
};

}  // namespace headlong
