/*
 * Steps the start-or-leave choice of a chosen arena entry and the two ways out of the list. The
 * owner calls `OpenOptions`, then `StepOptions` each tick, and goes on to `StepTransition` or
 * `StepLeaving` according to the result. Both of those count on `genericTimer`, which is zeroed as
 * the choice is made.
 */
#include "game/arena/arena_select.hpp"

#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kMusicFade = 0.03f;

}  // namespace

void ArenaSelect::OpenOptions() {
    menuSelection = OPTION_START;
    listTargetX -= kOptionsNudge;
    infoTargetX -= kOptionsNudge;
}

ArenaSelect::OptionChoice ArenaSelect::StepOptions(const HXMenuInput& input) {
    if (input.up || input.down) {
        // Going up adds `buttonCount - 1` so that the remainder never turns negative: with two
        // options, up from 0 gives (0 + 1) % 2 = 1. `buttonCount` must be above 0.
        menuSelection = (menuSelection + (input.up ? buttonCount - 1 : 1)) % buttonCount;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.left || input.cancel) {
        listTargetX += kOptionsNudge;
        infoTargetX += kOptionsNudge;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
        return OptionChoice::BACK;
    } else if (input.confirm && menuSelection == OPTION_START) {
        genericTimer = 0;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        HXAudio::FadeMusic(kMusicFade);
        return OptionChoice::START;
    } else if (input.confirm && menuSelection == OPTION_LEAVE) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        BeginLeaving();
        return OptionChoice::LEAVE;
    }
    return OptionChoice::NONE;
}

bool ArenaSelect::StepTransition(std::string_view scene, int spawnID) {
    if (genericTimer < kLeaveTicks) {
        genericTimer += HXStage::deltaTime;
        HXStage::DropCheckpoint();
        return false;
    }
    // The timer stays past its limit, so this flag keeps the wipe to one start, and true is
    // returned for one call only.
    if (started) return false;
    started = true;
    StartTransition(HXTransitionTypes::WIPE, HXScreenTransition::kWipeSpeed, scene);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    HXSaveManager::currentArenaChallenge = spawnID;
    return true;
}

void ArenaSelect::BeginLeaving() {
    menuPosition = {0, kMenuAwayDown};
    genericTimer = 0;
}

bool ArenaSelect::StepLeaving() {
    genericTimer += HXStage::deltaTime;
    return genericTimer > kLeaveTicks;
}

}  // namespace headlong
