#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/hub/exits/hx_exit_zone.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A glowing fish that rests at its home spot. A hero who touches it there carries it: it floats ahead of
/// him, bobbing, until a lock takes it or something lets it go, and then it swims home on its own. A hero
/// never holds two.
class AFKeyFish final : public StageObject<AFKeyFish>, public DroppedOnLocalWarp {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHomeSpeed = 10;    ///< Pixels per tick, far from home.
    static constexpr float kCatchReach = 10;   ///< Pixels from home within which it can be picked up.
    static constexpr float kLead = 80;         ///< Pixels ahead of its carrier.
    static constexpr float kFloatHeight = 32;  ///< Pixels above its carrier.
    static constexpr float kBob = 4;           ///< Pixels up and down.
    static constexpr float kBobSpeed = 2;      ///< Degrees per tick.
    static constexpr float kEase = 0.2f;       ///< Of the way left, each frame.

    Asset<AudioClip> sfxCollect;
    float returnTimer = 0;       ///< Ticks in which a carried fish makes for its carrier himself.
    Vec2 target;                 ///< Where a carried fish eases toward this frame.
    float floatStep = 0;         ///< Degrees, 0 to 360.
    Ref<HXPlayer> parentObject;  ///< Its carrier; empty while it is loose.
    HXHitBox hbItem;
    Vec2 start;  ///< Home.

    static void Describe(Description<AFKeyFish>& type);

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    bool IsCarriedBy(const HXPlayer& player) const override { return parentObject.Get() == &player; }
    void LetGo() override { parentObject = nullptr; }

    /// The first active fish that `player` carries, or empty.
    static Ref<AFKeyFish> GetKeyFishOnPlayer(const HXPlayer& player);

private:
    void SwimHome();
    void FollowCarrier();
    bool AnotherHasTheSameCarrier() const;
};

}  // namespace headlong
