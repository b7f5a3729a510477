/*
 * Keeps a list of timed speed requests and runs the game at the speed of the strongest valid one,
 * or at 1 when there is none. Adding, withdrawing or expiring requests ends in
 * `ReevaluateGameSpeedChangeRequests`, which picks the winner afresh and passes its speed through
 * `SetGameSpeed` to the engine's time scale. List and sender share each request, and withdrawal
 * finds it by that pointer, not by its values.
 */
#include "game/runtime/stage/game_speed.hpp"

#include "engine/base/startup.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

std::vector<SpeedRequest> requests;

const OnStartup resetSpeed([] {
    requests.clear();
    GameSpeed::prevGameSpeed = 1;
    GameSpeed::applySlowdownModifier = false;
});

bool HasSender(const GameSpeedChangeRequest& request) {
    return request.requestSender && (!request.excludeInactive || request.requestSender->IsActiveAndEnabled());
}

// Speed 0.25 at priority 50 beats 0.1 at 25, but at equal priority 0.1 beats 0.25. A full tie
// beats nothing, so the request listed earlier stays the winner.
bool Beats(const GameSpeedChangeRequest& challenger, const GameSpeedChangeRequest& holder) {
    return challenger.priority > holder.priority ||
           (challenger.priority == holder.priority && challenger.speed < holder.speed);
}

}  // namespace

SpeedRequest GameSpeed::SetRequestGameSpeedChange(Ref<Component> sender, float speed, float duration,
                                                  float priority, bool excludeInactive) {
    const GameSpeedChangeRequest wish{sender, speed, duration, priority, excludeInactive};
    if (!VerifyGameSpeedChangeRequestParameters(wish)) return nullptr;
    requests.push_back(std::make_shared<GameSpeedChangeRequest>(wish));
    ReevaluateGameSpeedChangeRequests();
    return requests.back();
}

bool GameSpeed::ResetRequestGameSpeedChange(const SpeedRequest& request) {
    if (!request || requests.empty()) return false;
    const bool wasListed = std::erase(requests, request) > 0;
    ReevaluateGameSpeedChangeRequests();
    return wasListed;
}

void GameSpeed::ResetAllRequestsGameSpeedChange(float priorityThreshold,
                                                bool cullPrioritiesEqualToThreshold) {
    // With the default infinite threshold the list empties, since accepted priorities are finite.
    // NaN would compare false with every priority.
    if (requests.empty() || std::isnan(priorityThreshold)) return;
    std::erase_if(requests, [&](const SpeedRequest& request) {
        return request->priority < priorityThreshold ||
               (cullPrioritiesEqualToThreshold && request->priority == priorityThreshold);
    });
    ReevaluateGameSpeedChangeRequests();
}

void GameSpeed::ReevaluateGameSpeedChangeRequests() {
    const GameSpeedChangeRequest* winner = nullptr;
    for (const SpeedRequest& request : requests) {
        // Checked again because a sender may have gone or been switched off since its request was
        // accepted.
        if (!VerifyGameSpeedChangeRequestParameters(*request)) continue;
        if (!winner || Beats(*request, *winner)) winner = request.get();
    }
    SetGameSpeed(winner ? winner->speed : 1);
}

bool GameSpeed::VerifyGameSpeedChangeRequestParameters(const GameSpeedChangeRequest& request) {
    return HasSender(request) && std::isfinite(request.speed) && request.speed >= 0 &&
           std::isfinite(request.duration) && request.duration > 0 && std::isfinite(request.priority);
}

void GameSpeed::UpdateGameSpeedChangeRequests() {
    for (const SpeedRequest& request : requests) {
        if (!HasSender(*request)) continue;
        request->duration =
            HXCommon::RoundToQuantumWithinErrorThreshold(request->duration - StageTime::deltaTime, 1);
    }
    const auto hasEnded = [](const SpeedRequest& request) {
        return !HasSender(*request) || request->duration <= 0;
    };
    // While the list is empty each update sets the speed to 1 again, so a speed set directly does
    // not outlast the next update.
    if (std::erase_if(requests, hasEnded) > 0 || requests.empty()) ReevaluateGameSpeedChangeRequests();
}

void GameSpeed::DropGameSpeedChangeRequests() {
    requests.clear();
    SetGameSpeed(1);
}

void GameSpeed::SetGameSpeed(float speed) {
    SetTimeScale(speed);
    // Remembered without the slowdown modifier, so that restoring it through `SetTimeScale` does
    // not apply the modifier twice.
    prevGameSpeed = speed;
}

void GameSpeed::SetTimeScale(float speed) {
    Time::timeScale = applySlowdownModifier ? speed * SINGLE_SlowdownModifier : speed;
    // The fixed step shrinks with the time scale: at 0.25 it covers a quarter of the game time it
    // covers at 1.
    Time::fixedDeltaTime = Time::timeScale / StageTime::kTicksPerSecond;
}

}  // namespace headlong
