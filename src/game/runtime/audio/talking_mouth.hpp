#pragma once

#include <optional>

#include "engine/math/random.hpp"

namespace headlong {

/// The mouth of someone who speaks in a scene: while the voice is loud it turns to another frame a tenth of a
/// second apart, and when the voice falls quiet it shuts, ready to open again with the next sound.
struct TalkingMouth {
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr float kQuiet = 0.01f;  ///< Voice loudness, from 0 to 1, under which the mouth shuts.
    static constexpr float kRestSeconds =
        0.2f;  ///< Longer than a frame, so that the next sound opens it at once.

    int frame = 0;    ///< Of the speaker's mouth frames.
    float timer = 0;  ///< Seconds since the mouth last turned.

    /// Counts the time, and says whether a frame has passed since the mouth last turned.
    bool Due(float elapsed) {
        timer += elapsed;
        return timer >= kFrameSeconds;
    }
    /// On by one to `count` - 1 of its `count` frames, so that it never shows the same one twice.
    void Turn(int count) {
        timer = 0;
        frame = (frame + Random::Int(1, count)) % count;
    }
    void Rest() { timer = kRestSeconds; }

    /// One step of a mouth of four frames, shut and three open ones: once a frame is due, the voice is heard
    /// by `loudness()` and the frame to show is the shut one when it is quiet, else another open one. Nothing
    /// between frames.
    template <class Loudness>
    std::optional<int> Step(Loudness&& loudness, float elapsed) {
        if (!Due(elapsed)) return std::nullopt;
        if (loudness() < kQuiet) {
            Rest();
            return 0;
        }
        Turn(kOpenFrames);
        return frame + 1;
    }

    /// One step of a face of `count` pictures, picture 0 the shut mouth: while the voice is loud, another
    /// picture each time a frame is due; when it is quiet, the shut one at once. Nothing between frames.
    std::optional<int> Follow(float loudness, float elapsed, int count) {
        if (loudness < kQuiet) {
            Rest();
            return 0;
        }
        if (!Due(elapsed)) return std::nullopt;
        Turn(count);
        return frame;
    }

    static constexpr int kOpenFrames = 3;
};

}  // namespace headlong
