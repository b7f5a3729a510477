#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class SpriteRenderer;

/// A bar on a rope under a pivot. A player who touches it hangs on in the ball and swings with it, and a jump
/// lets go along the swing. The plain swing rocks on the clock whoever hangs from it; the fancy one is a
/// pendulum that the grabbing player sets going with its own speed and pumps with Left and Right.
class SwingBarBasic final : public StageObject<SwingBarBasic> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kDismountTicks = 10;

    HXObjectState state;
    Ref<Object> objBar;      ///< A template.
    Ref<Object> objSegment;  ///< A template: one link of the rope.
    HXHitBox hbBar;          ///< Around the bar's own middle until `Begin` moves it down the rope.
    float barYOffset = 0;    ///< Of the bar below the rope's end.
    float hbPlayerOffset = 0;
    int numSegments = 3;
    float segmentHeight = 32;
    float arc = 0;    ///< Plain: degrees either way.
    float speed = 0;  ///< Plain: radians per second.
    float maxSpeed = 4;
    bool fancy = false;
    float dampingConst = 0;  ///< Fancy: degrees per tick per tick toward the vertical.
    float velocityTranslateUnit = 32;
    Asset<AudioClip> sfxGrab;

    Ref<Object> bar;
    Array<Ref<Object>> segments;
    float startAngle = 0;
    float dismountTimer = 0;
    float angularVelocity = 0;  ///< Degrees per tick.
    float lastAngle = 0;
    float lerpPos = 0;
    float lerpPos2 = 0;

    static void Describe(Description<SwingBarBasic>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Fancy();
    void Action_Dismount();

    HXPlayer* Rider() { return ride.Rider(); }

private:
    void MakeRope();
    void DrawBits();
    void Grab();
    void Hold();
    float RopeScale() const { return segmentHeight * static_cast<float>(numSegments) / 64; }

    RideHold ride;
    Ref<HXPlayer> targetPlayer;  ///< Whom it marked as holding it, to unmark when the hold ends.
};

/// A seat: a player who crouches in it, or stands idle there long enough, sits down.
class Chair final : public StageObject<Chair> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kIdleTicksToSit = 300;

    HXHitBox hbTouch;
    bool allowAnyDirection = false;  ///< A sitter keeps its own facing.

    static void Describe(Description<Chair>& type);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
