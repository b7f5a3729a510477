#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/event.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;

/// A small platform with its parts strewn about it. A hero who stands on it, or leaps over it, sends it up:
/// its parts fly together onto it one after another, it opens one of the stage's doors and flies off into the
/// sky.
class BFFCombiner final : public StageObject<BFFCombiner> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRiseAfter = 20;   ///< Ticks from a hero's step to the first part's flight,
    static constexpr float kNextPartAt = 40;  ///< and to the next; each after that comes 5 later.
    static constexpr float kPartEvery = 5;
    static constexpr float kFlyOffAt = 60;    ///< On the clock that the last part left at 35.
    static constexpr float kGoneAfter = 300;  ///< Ticks of flight, after which it is put away.

    HXObjectState state;
    int doorFlagID = 0;              ///< The stage's door that it opens, 0 to 9.
    Array<Ref<Object>> groundParts;  ///< Its children, where they sit once it is whole.
    Ref<Object> arrow;               ///< A sign that points it out, gone once it rises.
    float platformHeight = 100;      ///< Pixels that it rises.
    float partHeight = 0;            ///< Where its strewn parts lie, by it.
    float partSpread = 0;            ///< Of each part's place across, where it lies strewn.
    float moveSpeed = 8;             ///< Pixels a tick, of a flying part.
    float genericTimer = 0;
    int currentPart = 0;
    Asset<AudioClip> sfxRise, sfxPartAttach, sfxFlyAway;
    Ref<Collider> colliderPlatform;
    float startY = 0;
    Array<Vec3> startOffset;
    Array<Vec3> endOffset;
    Array<float> movementTimer;  ///< 0 to 1, of each part's flight.

    /// Fires once, the frame a hero sets it off.
    Event<BFFCombiner&> CombinerActivated;

    static void Describe(Description<BFFCombiner>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Rise();
    void State_FlyAway();

    /// Done, for its section: gone, or flown off for more than 50 ticks.
    static bool IsDone(const Ref<BFFCombiner>& combiner);

private:
    void OnCombinerActivated_Self(BFFCombiner&) {}
    void Activate();
    bool IsPassedOver(const HXPlayer& player);
    void Pulse();
    void RiseTowardsItsHeight();
    void FlyPart(int i);
};

}  // namespace headlong
