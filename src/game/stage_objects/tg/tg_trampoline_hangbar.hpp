#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A bar slung between two ropes. A hero who drops onto it hangs from it: the bar sinks under the fall,
/// springs back up past its rest and throws the hero as high as the fall was deep, then wobbles and settles.
class TGTrampolineHangbar final : public StageObject<TGTrampolineHangbar>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXObjectState state;
    Ref<Object> objBar;      ///< A template: the bar.
    Ref<Object> objSegment;  ///< A template: a piece of rope.
    float barWidth = 48;
    HXHitBox hbBar;       ///< Where the bar rests; it does not sink with the bar.
    int numSegments = 3;  ///< Each rope has twice this less one pieces.
    float segmentWidth = 32;
    float maxPullDist = 80;       ///< Pixels, the deepest that the bar sinks.
    float elasticity = 1;         ///< Pixels per tick per tick.
    float minLaunchVelocity = 2;  ///< Pixels per tick, the least of a catch and of a throw.
    float barYOffset = 0;         ///< The bar's rest height over the object.
    float hbPlayerOffset = 0;     ///< The rider's height under the bar, less `barYOffset`.
    Asset<AudioClip> sfxGrab, sfxFling;

    Ref<Object> bar;
    Array<Ref<Object>> segmentsLeft, segmentsRight;
    float targetRecoilDist = 0;  ///< The depth at which the recoil after a throw turns.
    bool recoiled = false;
    bool reachedApex = false;    ///< The carried bar has sunk as far as it goes.
    float targetLaunchDist = 0;  ///< The height, as a negative depth, at which it throws.
    float pullDist = 0;          ///< Pixels below the rest height.
    float pullSpeed = 0;         ///< Pixels per tick, down.

    static void Describe(Description<TGTrampolineHangbar>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Firing();
    void State_Twang();
    void UpdatePositions();

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    int RopePieces() const { return 2 * numSegments - 1; }
    void Throw(HXPlayer& rider);

    RideHold hold;
};

}  // namespace headlong
