#pragma once

namespace headlong {

/// What a character is being told to do. States read only this, so anything can steer a character.
struct HXPlayerInput {
    /// What left and right pressed in the same frame come to.
    enum class SameFramePressResolution { Neutralize, PrioritizeCurrentDirection };

    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool upPress = false;
    bool downPress = false;
    bool leftPress = false;
    bool rightPress = false;

    bool jumpPress = false;
    bool jumpHold = false;
    bool attackPress = false;
    bool attackHold = false;
    bool specialPress = false;
    bool specialHold = false;
    bool guardPress = false;
    bool guardHold = false;
    bool confirm = false;
    bool cancel = false;

    // Held, but cancelled by the opposite direction.
    bool upSocdSuppressed = false;
    bool downSocdSuppressed = false;
    bool leftSocdSuppressed = false;
    bool rightSocdSuppressed = false;

    bool Sideways() const { return left || right; }
    /// Jump, attack, special or guard, pressed this frame.
    bool AnyButtonPress() const { return jumpPress || attackPress || specialPress || guardPress; }
    /// Where the held directions point, in degrees from straight ahead.
    int Aim() const { return (up - down) * (Sideways() ? 45 : 90); }
};

}  // namespace headlong
