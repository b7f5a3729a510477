#pragma once

#include <string_view>

#include "engine/base/array.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class AudioSource;

/// The sixteen voice channels of whatever speaks, made as children of its object. They stop with the
/// stage's pause and take up where they were when it ends.
class VoiceBank {
public:
    static constexpr int kChannelCount = 16;

    FixedArray<Ref<AudioSource>, kChannelCount> channel;

    /// Named by the owner's name, " AudioSource" and the index.
    void Make(Object& owner);
    /// Each frame: at the stage's pause a playing voice holds and an idle channel forgets its clip, so that
    /// nothing replays; afterwards what was held plays on. Whether the bank is now held.
    bool FollowPause(bool stagePaused);
    void SetVolume(float volume);
    void StopAll();
    void StopAndClearAll();

    bool IsHeld() const { return held; }

private:
    bool held = false;
};

}  // namespace headlong
