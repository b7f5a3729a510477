#pragma once

#include <string_view>

#include "engine/math/vector.hpp"

namespace headlong {

struct HXMenuInput;

/// What the arena's lists of challenges and of rematches do alike once an entry is chosen: the two options,
/// start or leave, the wipe to the chosen scene with its id, and the slide away when the list is left.
class ArenaSelect {
public:
    static constexpr int OPTION_START = 0;
    static constexpr int OPTION_LEAVE = 1;
    static constexpr float kOptionsNudge = 16;  ///< The panels move left by this while the options are open.
    static constexpr float kLeaveTicks = 30;

    int menuSelection = 0;  ///< The option.
    int buttonCount = 0;
    float listTargetX = 0;
    float infoTargetX = 0;
    float genericTimer = 0;  ///< Ticks.
    Vec2 menuPosition;

protected:
    ~ArenaSelect() = default;

    enum class OptionChoice { NONE, BACK, START, LEAVE };

    void OpenOptions();
    /// Up and down through the options; left or cancel back to the list; confirm starts or leaves.
    OptionChoice StepOptions(const HXMenuInput& input);
    /// For 30 ticks, then the wipe to `scene` with `spawnID` as the challenge. True once the wipe has begun.
    bool StepTransition(std::string_view scene, int spawnID);
    void BeginLeaving();
    /// True once the list has slid away.
    bool StepLeaving();

private:
    bool started = false;
};

}  // namespace headlong
