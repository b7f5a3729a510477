#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace headlong {

/// The red signs standing in the world (not those snapped to their foe), where they are drawn.
std::vector<Rect> SignsShown();

/// The signs shown in each frame looked at, so that a test asks how long a sign has stood over a place
/// before what it warns of comes there.
class SignHistory {
public:
    void Look() { frames.push_back(SignsShown()); }

    /// Frames, back from the last looked at, in each of which some sign answered `covers`.
    template <typename Covers>
    int StoodFor(Covers covers) const {
        int ticks = 0;
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame, ++ticks) {
            bool covered = false;
            for (const Rect& sign : *frame) covered = covered || covers(sign);
            if (!covered) break;
        }
        return ticks;
    }

private:
    std::vector<std::vector<Rect>> frames;
};

}  // namespace headlong
