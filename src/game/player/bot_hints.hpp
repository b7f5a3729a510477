#pragma once

namespace headlong {

class HXPlayer;

/// How a ride that holds a hero is best left.
struct RideHint {
    bool holds = false;     ///< It holds the hero now.
    bool leap = false;      ///< A leap off now carries the hero on.
    bool leapHeld = false;  ///< Its leap is one press, held as long as a full jump, so that its push carries.
    bool strike = false;    ///< A blow now sends the hero on.
    bool climbs = false;    ///< Up carries the hero on meanwhile.
};

/// Whether a hero keeps still for something that comes for it.
struct WaitHint {
    bool waits = false;
    bool walksOn = false;    ///< It walks ahead meanwhile, onto what has come, without a jump.
    bool pressesUp = false;  ///< It presses up meanwhile, as a lock asks of one who brings its key.
};

/// What a player who has never seen a stage object must be told of it, where running on and jumping what lies
/// ahead would not get past: the stage bot, which plays the stages in the tests as such a player, asks every
/// active object of a class that implements this. A class answers only what concerns it.
class BotHints {
public:
    /// While a ride holds `hero`, for `heldTicks` so far: whether this is the ride, and how it is best left.
    virtual RideHint RideFor(const HXPlayer& /*hero*/, int /*heldTicks*/) { return {}; }
    /// Whether `hero` waits here for it.
    virtual WaitHint WaitFor(const HXPlayer& /*hero*/) { return {}; }
    /// Whether `hero`, about to jump, leans on it instead.
    virtual bool LeanedOnBy(const HXPlayer& /*hero*/) { return false; }
    /// Whether it sweeps over `hero`, so that a hop there would meet it.
    virtual bool Overhead(const HXPlayer& /*hero*/) { return false; }

protected:
    ~BotHints() = default;
};

}  // namespace headlong
