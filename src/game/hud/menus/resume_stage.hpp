#pragma once

namespace headlong {

/// What a menu that paused the stage does when it closes: the stage runs again, and its sounds come back with
/// the jingle, if one was playing, or else the music.
void ResumeStageAndSound();

}  // namespace headlong
