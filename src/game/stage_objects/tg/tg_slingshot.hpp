#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A springy stalk that curls through a quarter turn, a bar at its tip. A hero who touches the bar hangs
/// from it; the stalk curls a little further, then straightens with a snap that flings the hero, and springs
/// back to its curl.
class TGSlingshot final : public StageObject<TGSlingshot>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHangLength = 72;  ///< Pixels from the bar to the rider.
    static constexpr float kRestBend = 90;    ///< Degrees, the whole stalk's curl at rest.
    static constexpr float kThrowBend = 15;   ///< Degrees: the stalk throws once it is this straight.

    HXObjectState state;
    Ref<Object> pfSegment;     ///< A template: one piece of the stalk.
    Ref<Object> pfHangbar;     ///< A template: the bar.
    HXHitBox hbBar;            ///< Where the bar rests; it does not follow the bar.
    int numberOfSegments = 7;  ///< One more than the stalk's pieces.
    float segmentHeight = 48;
    float startVelocity = 2;      ///< Degrees per tick of each piece's curl, as it catches.
    float acceleration = -0.25f;  ///< Degrees per tick per tick, while it carries.
    Vec2 flingVelocity;           ///< The same whichever way it faces.
    Asset<AudioClip> sfxGrab, sfxFling;

    float speed = 0;  ///< Degrees per tick.
    Array<Ref<Object>> segments;
    Ref<Object> bar;
    float barAngle = 0;  ///< Degrees, of each piece against the one below it.

    static void Describe(Description<TGSlingshot>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Slingshot();
    void UpdateBarAngle();

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    float RestAngle() const { return kRestBend / static_cast<float>(numberOfSegments - 1); }
    float Bend() const { return barAngle * static_cast<float>(segments.Count()); }

    RideHold hold;
};

}  // namespace headlong
