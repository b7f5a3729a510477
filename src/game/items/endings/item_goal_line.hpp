#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class DialogZone;
class HXHudMaster;
class HXPlayer;
class HXResultsMenu;
class Sprite;
class SpriteRenderer;

/// The finish of a challenge course or a race: a column of blocks that bursts into glass at the touch. The
/// winner gets the results screen and the challenge's crystals; one who comes second is defeated.
class ItemGoalLine final : public StageObject<ItemGoalLine> {
public:
    HXHitBox hbTouch;
    Array<Ref<SpriteRenderer>> blocks;
    Array<Asset<Sprite>> blockFrames;  ///< Shown on every block while it waits.
    Asset<Sprite> debrisSprite;        ///< Without one, the blocks vanish without shards.
    int challengeID = 0;
    int rewardCrystals = 0;
    bool useRewardFromSaveManager = false;  ///< The challenge's own reward instead of `rewardCrystals`.
    Ref<HXHudMaster> stageHud;              ///< Only the player it shows can win.
    Ref<HXResultsMenu> resultsMenu;         ///< A template.
    Ref<DialogZone> newRecordDialog;
    bool defeatOnTouch = false;  ///< A rival has already finished: the touch defeats.

    bool active = false;  ///< Touched: the race and the scroller end their runs.
    Ref<HXResultsMenu> resultsMenuObj;

    static void Describe(Description<ItemGoalLine>& type);

    void Begin() override;
    void Tick() override;

private:
    void AnimateBlocks();
    void WaitForTouch();
    void Finish(HXPlayer& player);
    void Win();
    int Reward() const;
    void Burst();
    void PullCores() const;
    void TellWhereToReturn() const;

    int currentFrame = 0;
    float frameTimer = 0;
    float targetY = 0;  ///< Of the player who touched it.
    float genericTimer = 0;
};

}  // namespace headlong
