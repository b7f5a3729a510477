#pragma once

#include <functional>

#include "game/bosses/base/boss.hpp"
#include "support/player_test.hpp"

namespace headlong {

class ItemStarCard;

/// A boss's stage played by keys alone, as a simple player would: run in until the boss wakes, fight it
/// while kept alive, then take its star card through to the results.
class BossPlayTest : public PlayerTest {
protected:
    /// Holds right until a `Boss` has woken, and returns it.
    template <class Boss>
    Ref<Boss> RunInUntilAwake() {
        Ref<Boss> boss;
        Hold(kRight);
        StepUntil(
            [&] {
                for (Boss& found : Boss::Active()) boss = &found;
                return boss && boss->bossActivated;
            },
            1800);
        EXPECT_TRUE(boss && boss->bossActivated);
        return boss;
    }

    /// Runs `frame`, which gets the frame's number from 1, each frame until `boss` falls. The hero is healed
    /// whenever one more hit would end it.
    void FightUntilDown(const BossBase& boss, const std::function<void(int frame)>& frame);

    /// Waits for the star card to settle, walks under it and jumps for it, and waits for the results. Shoots
    /// `<name>_knocked_out` as the fight ends and `<name>_results` at the end.
    void TakeTheCardToTheResults(std::string_view name);
};

}  // namespace headlong
