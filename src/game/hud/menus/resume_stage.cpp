/*
 * Sets the stage running, then resumes the effects and one of jingle or music, a `currentJingle`
 * of 1 or more choosing the jingle.
 */
#include "game/hud/menus/resume_stage.hpp"

#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void ResumeStageAndSound() {
    HXStage::SetStageRunning(true, true);
    HXAudio::ResumeSfx();
    if (HXAudio::currentJingle >= 1) {
        HXAudio::ResumeJingle();
    } else {
        HXAudio::ResumeMusic();
    }
}

}  // namespace headlong
