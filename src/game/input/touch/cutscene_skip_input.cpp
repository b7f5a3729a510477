/*
 * Turns strokes into taps and pairs them: Poll() keeps the latest tap in lastTap, and a second one
 * near enough in time and place calls the scene's skipper. Outside a running cutscene stage, a
 * stroke under way is dropped. The tracker and the last tap are globals, so they are cleared at
 * start-up.
 */
#include "game/input/touch/cutscene_skip_input.hpp"

#include "engine/base/startup.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/input/touch/stroke_tracker.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

/// Frame times add up to a hair more than the round number that they stand for.
constexpr double kClockSlack = 1e-6;

struct ScreenTap {
    double time;
    Vec2 position;
};

StrokeTracker tracker;
std::optional<ScreenTap> lastTap;

const OnStartup forgetTaps([] {
    tracker.Drop();
    lastTap.reset();
});

bool IsDoubleTap(const ScreenTap& first, const ScreenTap& second) {
    return second.time - first.time <= CutsceneSkipInput::DoubleTapMaxInterval + kClockSlack &&
           Distance(first.position, second.position) < CutsceneSkipInput::kDoubleTapMaxDistance;
}

void Skip() {
    CutsceneSkipper* skipper = nullptr;
    // With several skippers the last one visited is used, and with none the double tap does
    // nothing.
    VisitAll<CutsceneSkipper>([&](CutsceneSkipper& found) { skipper = &found; });
    if (skipper) skipper->SkipCutscene();
}

}  // namespace

bool CutsceneSkipInput::IsCutsceneScene() {
    return Scenes::CurrentName().starts_with("Cutscene_");
}

void CutsceneSkipInput::Poll() {
    if (StageTime::state != HXStageState::STATE_RUNNING || !IsCutsceneScene()) return tracker.Drop();
    const std::optional<Stroke> stroke = tracker.Poll();
    if (!stroke || !stroke->IsTap()) return;

    const ScreenTap tap{Time::unscaledTime, stroke->end};
    if (lastTap && IsDoubleTap(*lastTap, tap)) {
        lastTap.reset();
        Skip();
    } else {
        // A tap without a partner becomes the first of the next pair: of taps at 0, 0.6 and 0.9
        // seconds in one spot, the last two match.
        lastTap = tap;
    }
}

}  // namespace headlong
