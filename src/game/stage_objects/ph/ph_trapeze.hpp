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
class HXChildSprite;

/// A bar on a jointed arm that hangs from a pivot. A player who meets it while it hangs still is rolled up
/// and swings on it, as fast as the player came; a jump lets go, thrown the way the bar swings. A bar set to
/// swing once throws its rider when it comes back through the bottom.
class PHTrapeze final : public StageObject<PHTrapeze>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSegmentLength = 32;
    static constexpr float kRest = 270;  ///< Degrees: straight down.

    HXHitBox hbTouch;
    Ref<HXChildSprite> pfArm;  ///< A template, of one segment.
    int segments = 0;
    bool loopOnce = false;
    Asset<AudioClip> sfxSwing;
    float gravity = 0.05f;  ///< Degrees per tick per tick, back towards the bottom.

    Vec2 start;         ///< The pivot.
    float ang = kRest;  ///< Degrees about the pivot.
    float accel = 0;    ///< Degrees per tick.
    bool cooldown = false;

    static void Describe(Description<PHTrapeze>& type);

    void Begin() override;
    void Tick() override;

    /// The velocity of a throw now: along the swing, at least 8 pixels per tick.
    Vec2 SetLaunchSpeed() const;
    void ReleasePlayer(Vec2 launchSpeed);
    HXPlayer* TargetPlayer() { return hold.Rider(); }
    float ArmLength() const { return static_cast<float>(segments) * kSegmentLength + kSegmentLength / 2; }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    /// Whether it came through the bottom, where an empty bar or one that swings once stops.
    bool Swing();
    void LayArm();
    void CatchTouching();

    RideHold hold;
    Array<Ref<HXChildSprite>> arm;
};

}  // namespace headlong
