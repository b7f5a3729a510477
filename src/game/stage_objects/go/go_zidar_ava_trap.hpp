#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

struct AnimatorController;
class AudioClip;

/// An ambush of the water machine over the opera's flooded undercroft. A hero who comes near sees a warning
/// flash at the screen's edge; a moment later the machine bursts up from below the view (or down from above
/// it, turned to 90 degrees) to the trap's height with its beam burning, throwing a splash and a spray of
/// bubbles where it breaks the water. Then the beam fades, and the trap is spent until another of the
/// stage's traps has fired: the last to fire stays spent. Only one trap warns or flies at a time.
class GOZidarAvaTrap final : public StageObject<GOZidarAvaTrap> {
public:
    static constexpr float kWarningTicks = 50;
    static constexpr float kWindUp = 30;       ///< Ticks of warning before it flies.
    static constexpr float kBeamTicks = 60;    ///< Of burning, from the start of the flight.
    static constexpr float kBeamFade = 0.05f;  ///< Of the beam's thickness, per tick.
    static constexpr float kFlightSpeed = 30;  ///< Pixels per tick.
    static constexpr float kOutOfView = 200;   ///< Pixels beyond the view's edge, where a flight starts.
    static constexpr float kIdleHeight = 400;  ///< Where it waits, out of every stage.

    std::string faction;  ///< Of its bubbles.
    Asset<AnimatorController> bubbleAnimator;
    HXHitBox hbLaser;
    Ref<Object> laser;            ///< Its local y scale is the beam's thickness.
    float attackRange = 0;        ///< Half the width of the zone that sets it off.
    float attackRangeOffset = 0;  ///< Of the zone's middle, from its x.
    bool waterLanding = false;    ///< Its flight breaks the water at `waterHeight`.
    float waterHeight = 0;
    Asset<AudioClip> sfxFly;
    Asset<AudioClip> sfxBigSplash;
    Asset<AudioClip> sfxSplashBomb;
    Asset<AudioClip> sfxProjectileHit;

    float startY = 0;  ///< Its placed height, where its flight ends.
    float genericTimer = 0;
    bool splash = false;  ///< This flight has splashed, or has no water to pass.
    bool done = false;    ///< Spent.
    bool go = false;      ///< Warning.
    HXObjectState state = &GOZidarAvaTrap::State_Default;
    /// Of the stage's traps, the one spent; a trap switched off far away is re-armed as well by another's
    /// flight.
    static inline Ref<GOZidarAvaTrap> lastToFire;

    static void Describe(Description<GOZidarAvaTrap>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override {
        classID = -1;
        lastToFire = nullptr;
    }
    void Tick() override;

    void State_Default();
    void State_Flying();

private:
    bool FromAbove() const { return angle == 90; }
    bool AnotherIsUnderWay() const;
    void TakeStartHeight();
    void Warn();
    void Fly();
    void Burn();
    void Spend();
};

}  // namespace headlong
