/*
 * Ends a challenge when a player touches the line. Until then Tick animates the blocks and tests
 * for a touch. Finish then sets the active flag, which swaps that work for breaking the blocks and
 * pulling in cores, and holds the player in victory or defeat. A win also opens the results menu,
 * which is told on every tick which scene to return to.
 */
#include "game/items/endings/item_goal_line.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/results/stage_results.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kFrameTicks = 0.9f;
constexpr float kDefeatPause = -110;  ///< The defeated player's timer, before it falls.
constexpr float kBreakSpread = 4;     ///< Pixels per tick by which the burst spreads from the touch.
constexpr Vec2 kShardSpeed{6, 10};    ///< Sideways, as a range on each side.
constexpr Vec2 kShardLift{3, 6};      ///< Up or down, as a range.
constexpr float kShardGravity = -0.2f;
constexpr Vec2 kCoresFromEverywhere{9999, 9999};

constexpr int kLastArenaChallenge = 4;
constexpr int kEndingStoryFlag = 12;

}  // namespace

DESCRIBE_CLASS(ItemGoalLine, HXBaseObject) {
    FIELDS(hbTouch, blocks, blockFrames, debrisSprite, challengeID, rewardCrystals, useRewardFromSaveManager,
           stageHud, resultsMenu, newRecordDialog, defeatOnTouch);
}

// The stage switches it on by its activation mode, which the scene or a race sets.
void ItemGoalLine::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void ItemGoalLine::Tick() {
    if (!HXStage::IsPaused()) {
        if (!active) {
            AnimateBlocks();
            WaitForTouch();
        } else {
            Burst();
            genericTimer += HXStage::deltaTime;
            PullCores();
        }
    }
    // This runs during a pause as well, so the menu's target follows records and flags that change
    // while it is open.
    TellWhereToReturn();
}

void ItemGoalLine::AnimateBlocks() {
    frameTimer += HXStage::deltaTime;
    // The limit is just under 1, so at a delta of 1 the frame changes on every tick.
    if (frameTimer >= kFrameTicks) {
        frameTimer = 0;
        currentFrame = WrapIndex(currentFrame + 1, blockFrames.Count());
    }
    for (const Ref<SpriteRenderer>& block : blocks) block->sprite = blockFrames[currentFrame];
}

void ItemGoalLine::WaitForTouch() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        Finish(player);
        // Only the first player found touching the line finishes it. Finish sets active, so no
        // later touch is tested.
        return;
    }
}

void ItemGoalLine::Finish(HXPlayer& player) {
    active = true;
    // The touch height is kept because Burst needs it on later ticks, when the player may have
    // moved.
    targetY = player.position.y;
    if (stageHud && resultsMenu) {
        // Only the player whom the HUD follows can win, and never on a line that defeats. The
        // music stops in either case.
        if (stageHud->targetPlayer == &player && !defeatOnTouch) Win();
        HXAudio::StopMusic();
    } else {
        // With no HUD or no results menu there is nothing to open, so only the clock is stopped.
        HXStage::timeEnabled = false;
    }
    if (defeatOnTouch) {
        player.Hold(HXPlayer::HoldFor::Defeat);
        player.genericTimer = kDefeatPause;
        HXStage::timeEnabled = false;
    } else {
        player.Hold(HXPlayer::HoldFor::Victory);
    }
    // The line must go on ticking to break its blocks and pull the cores, wherever the view goes.
    activationMode = ALWAYS_ACTIVE;
}

void ItemGoalLine::Win() {
    resultsMenuObj = OpenStageResults({.stageHud = stageHud,
                                       .resultsMenu = resultsMenu,
                                       .challengeMode = true,
                                       .challengeID = challengeID,
                                       .newRecordDialog = newRecordDialog});
    // Win relies on Finish having checked the HUD, the menu and the target player, and uses them
    // without a test.
    stageHud->targetPlayer->totalCrystals += Reward();
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
}

int ItemGoalLine::Reward() const {
    // The reward comes from the save manager's table or from this object's own field. Either way
    // ChallengePayout has the last word on what is paid.
    const int reward =
        useRewardFromSaveManager ? HXSaveManager::GetChallengeReward(challengeID) : rewardCrystals;
    return HXSaveManager::ChallengePayout(challengeID, reward);
}

// The blocks above the touch fly up and those below it down, spreading from where the player met the line.
void ItemGoalLine::Burst() {
    // This turns the touch height from stage space into the height above the line's object, to
    // compare with the blocks' local heights.
    const float touchedAt = targetY - object->Position().y;
    for (const Ref<SpriteRenderer>& block : blocks) {
        // An empty sprite marks a block that has already burst. AnimateBlocks no longer runs once
        // the line is active, so nothing fills it again.
        if (!block->sprite) continue;
        const float ly = block->object->LocalPosition().y;
        float lift = 0;
        if (ly > touchedAt - kBreakSpread * genericTimer) {
            lift = 1;
        } else if (ly < touchedAt + kBreakSpread * genericTimer) {
            lift = -1;
        } else {
            continue;
        }
        block->sprite = {};
        // Without a debris sprite the blocks simply vanish.
        if (!debrisSprite) continue;
        const Vec2 at(block->object->Position());
        // Each block throws two shards, one to each side, with their own random speeds: 6 to 10
        // sideways and 3 to 6 along the lift.
        for (const float side : {-1.0f, 1.0f}) {
            const Vec2 flight{side * Random::Float(kShardSpeed.x, kShardSpeed.y),
                              lift * Random::Float(kShardLift.x, kShardLift.y)};
            Glass::Throw(at, flight, debrisSprite, kShardGravity);
        }
    }
}

void ItemGoalLine::PullCores() const {
    // The range is set again on every unpaused tick, so cores that appear after the touch are
    // drawn in as well.
    for (ItemCore& core : ItemCore::Active()) core.magnetRange = kCoresFromEverywhere;
}

void ItemGoalLine::TellWhereToReturn() const {
    if (!resultsMenuObj) return;
    // The order of the tests matters. While the last arena challenge has a record below 1, the
    // challenge menu wins whatever the mode or story flag. After that, classic mode or a set
    // ending flag leads to the arena menu, and only a story without that flag goes on to the
    // ending.
    if (HXSaveManager::challengeRecord[kLastArenaChallenge] < 1) {
        resultsMenuObj->sourceScene = SceneName("ArenaChallengeMenu");
    } else if (HXSaveManager::gameMode == HXGameMode::CLASSIC ||
               HXSaveManager::storyFlag[kEndingStoryFlag] != 0) {
        resultsMenuObj->sourceScene = SceneName("ArenaMenu");
    } else {
        resultsMenuObj->sourceScene = SceneName("Cutscene_RerovazozeraEnding");
    }
}

}  // namespace headlong
