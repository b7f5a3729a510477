#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class LineRenderer;

/// The knight's ward at the end of his deck: while he is aboard, a line of his light runs from the lamp on
/// its post to him, and it throws a hero who comes against the post, or climbs or rides the bulkhead over
/// it, back onto the deck toward him, so that no one leaves his fight into the clouds. Once he has gone the
/// line goes out and the ward lets everyone by, until its `Beacon` bursts it.
class ASKnightsWard final : public StageObject<ASKnightsWard> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kTetherPoints = 16;

    Ref<Object> knight;
    Ref<Object> lamp;  ///< Where the line leaves the post.
    Ref<LineRenderer> tether;
    HXHitBox hbWard;         ///< Where a hero is thrown back: the post and the bulkhead, to its top.
    Vec2 throwBack{-12, 5};  ///< Pixels per tick, of a hero thrown off it from the deck.
    /// Pixels over its foot above which a hero is thrown back with no lift, so that no one climbs it.
    float liftBelow = 200;
    float tetherSag = 48;     ///< Pixels, at the middle of the line.
    float tetherShimmer = 3;  ///< Pixels that it wavers by.
    Asset<AudioClip> sfxThrow;

    static void Describe(Description<ASKnightsWard>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

private:
    bool KnightAboard() const;
    void DrawTether();
    void ThrowBack(HXPlayer& player);

    float shimmerTimer = 0;
};

}  // namespace headlong
