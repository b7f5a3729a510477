#pragma once

#include <string>
#include <string_view>

#include "support/stage_bot.hpp"

namespace headlong {

/// A stage that the bot plays to its results, and what its run must keep.
struct StageToRun {
    std::string_view scene;
    int id = 0;  ///< Its stage id.
    /// Hundredths of a second on the stage clock that the run's record stays under; 0 for no limit.
    int clockLimit = 0;
    int frameLimit = 60 * 60 * 8;  ///< Frames that the bot is given to reach the results.
};

/// A stage played by keys alone to its results, with what every stage's run must leave checked once: the
/// results came up, as the stage's own; its time is kept, under its clock limit; its story flag is raised,
/// where it has one. Zeriv's keys go to the file that `HEADLONG_KEYS` names, which the bench keeps for
/// measuring the stage, and the run's seconds, clock and knock-outs are the test's properties.
class StageRunTest : public StageBot {
protected:
    /// The run, for the stage's own checks after these; they stop at `HasFatalFailure()`.
    StageRun RunToResults(const StageToRun& stage, HXCharacterID hero);
};

/// The same, as each hero that the suite is instantiated with.
class EveryHeroStageTest : public StageRunTest, public testing::WithParamInterface<HXCharacterID> {
protected:
    using StageRunTest::RunToResults;
    StageRun RunToResults(const StageToRun& stage) { return RunToResults(stage, GetParam()); }
};

inline constexpr HXCharacterID kEveryHero[] = {HXCharacterID::ZERIV, HXCharacterID::VADOD,
                                               HXCharacterID::DIZIRADAV, HXCharacterID::DADAZ,
                                               HXCharacterID::RERIR};
/// Every hero but Vadod on the bike.
inline constexpr HXCharacterID kHeroesOnFoot[] = {HXCharacterID::ZERIV, HXCharacterID::VADOD,
                                                  HXCharacterID::DADAZ, HXCharacterID::RERIR};

/// "Zeriv", "VadodOnTheBike" and so on, for a suite's test names.
std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero);

}  // namespace headlong
