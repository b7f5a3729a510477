#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/player_test.hpp"

namespace headlong {

/// How a stranger plays who knows nothing of a stage: right held, a jump and a strike every so often, and,
/// as a player does who looks round, a turn back now and then.
struct Strategy {
    float jumpEvery = 2;     ///< Seconds between jumps; 0 for one who jumps only at a wall.
    float strikeEvery = 1;   ///< Seconds between strikes.
    bool guards = false;     ///< Guards now and then.
    bool turnsBack = false;  ///< Holds left for a while every so often.
    float fps = 60;

    std::string Name() const;
};

/// A place where the hero stood for a while, getting no further right, outside a fight.
struct Stand {
    Vec2 at;
    float from = 0;     ///< Seconds of game time.
    float seconds = 0;  ///< How long it lasted.
};

/// How a stranger's run went.
struct StrangerRun {
    std::optional<float> lastFightAt;  ///< Seconds of game time to the stage's last fight.
    std::optional<Vec2> fellOut;       ///< Where the hero left the stage with no knock-out.
    std::optional<Stand> held;         ///< Held there, whatever the runner tried.
    std::vector<Stand> stands;         ///< The longer ones, that it got out of.
    bool leftTheStage = false;         ///< For another scene, as at a game over.
    bool tookTheCard = false;          ///< A stage whose end is a card and no fight: the results are on.
    int knockOuts = 0;
    float seconds = 0;  ///< Of game time, played.
    float furthestX = 0;
    Vec2 end;

    /// One line for a person: how far it got and what held it.
    std::string Summary() const;
};

/// A stranger's run through a stage by keys alone. Where it stands at a wall, it does what a player would:
/// strikes, jumps from standing and again and again, stands still, steps back for a run-up, and goes on. Its
/// run ends at the stage's last fight, when it is held or falls out, at a game over, or after three minutes
/// of game time.
class NaiveRunner : public PlayerTest {
protected:
    static constexpr float kLongestRun = 180;  ///< Seconds of game time.
    /// Seconds with no new furthest point while no fight is on that hold it, whatever it has tried.
    static constexpr float kHeld = 45;

    StrangerRun RunStage(std::string_view scene, HXCharacterID hero, const Strategy& strategy);

private:
    void Steer(const Strategy& strategy, float seconds, float stuckFor);
};

}  // namespace headlong
