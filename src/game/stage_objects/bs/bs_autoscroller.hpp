#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Collider;
class HXBaseObject;
class HXHudDigit;
class HXPlayer;
class ItemGoalLine;

/// Turns the arena into an endless run: once the hero is inside and the clock runs, the whole stage slides
/// left under the hero, faster the further ahead the hero runs. The floor is a ring of blocks that crumble
/// away at the left edge over a zone that widens with the distance, hazards come in from the right at
/// fixed distances, and in a race the goal line arrives at the end, with a bar that shows how far is left.
class BSAutoscroller final : public Component {
public:
    static constexpr float kMinimumScroll = -3;  ///< Pixels per tick: it always runs at least this fast.
    static constexpr float kScrollEase = 0.2f;   ///< Pixels per tick per tick.
    static constexpr float kGoalLead = 1280;     ///< Pixels right of it where the goal passes at the end.

    HXObjectState state;
    float arenaWidth = 0;  ///< Half of the box round it.
    float arenaHeight = 0;
    float fallingThreshold = 0;  ///< Pixels of crumbling floor at the start.
    float maximumThreshold = 0;
    float rubberBandingIntensity = 0;  ///< Scroll speed per pixel of the hero's lead; negative speeds up.
    Array<Ref<Collider>> collapsingBlocks;
    Array<Ref<HXBaseObject>> objectSpawnList;  ///< Hazards, sent in turn.
    float distanceToGoal = 0;                  ///< 0 or less: a run without end, bar or goal.
    Ref<ItemGoalLine> goal;
    Ref<Object> pfHudDistance;
    Ref<HXHudDigit> pfHudDistanceMarker;

    Ref<Object> hudDistance;
    Ref<HXHudDigit> hudDistanceMarker;
    float startY = 0;
    Ref<HXPlayer> targetPlayer;
    float moveSpeed = 0;  ///< Pixels per tick; negative scrolls left.
    float distanceTraveled = 0;
    float distanceScale = 0.02f;   ///< Growth of the crumbling zone per pixel run.
    float distancePerSpawn = 500;  ///< Pixels between two hazards.
    float toNextSpawn = 0;
    int currentSpawn = 0;
    std::vector<bool> activeSpawns;

    static void Describe(Description<BSAutoscroller>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Go();
    void State_Done() {}

    /// Each backdrop layer but the first scrolls by itself at its share of `amount`.
    void UpdateBackgroundScrollSpeed(float amount) const;

    float LeftEdge() const;

private:
    void Scroll(float step);
    void Crumble(float step);
    void SendHazards(float step);
    void MoveHazards(float step);
    void BringTheGoal();
    void ShowProgress();
    void End();
};

}  // namespace headlong
