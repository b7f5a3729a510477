#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXChildSprite;

/// A winch on the cliffs: a chain hanging on a slant from its anchor, with a bar at its foot. A hero who
/// grabs the bar is reeled up the slant, faster and faster, and thrown off at the top or left hanging there
/// until they let go. Jump, attack or guard lets go at any time; the chain then runs back out.
class TFGrapple final : public StageObject<TFGrapple> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kGrabLockout = 15;  ///< Ticks after a release before the bar can be taken again.
    static constexpr float kTopSpeed = 3;      ///< Of the chain, at either end.

    HXHitBox hbBar;                   ///< Its enabled flag says whether the bar can be grabbed.
    Array<Ref<HXChildSprite>> chain;  ///< The links, the lowest last.
    Ref<HXChildSprite> bar;
    float acceleration = 0.2f;  ///< Of the reel, pixels per tick per tick.
    Vec2 playerSpriteOffset;    ///< Of the hanging hero from the bar; mirrored with the winch.
    bool ejectPlayerAtEnd = false;
    Asset<AudioClip> sfxMove;
    Asset<AudioClip> sfxStop;
    Vec2 barOffset{-32, -64};        ///< Of the bar from the lowest link.
    float currentOffset = 0;         ///< How far the chain is reeled in, from 0 up to `maxOffset`.
    float maxOffset = 0;             ///< The chain's length down its slant.
    std::vector<float> chainOffset;  ///< Each link's height below the anchor as placed.
    float barGrabTimer = 0;

    static void Describe(Description<TFGrapple>& type);

    void Begin() override;
    void Tick() override;

    HXPlayer* TargetPlayer() { return hold.Rider(); }

private:
    float Mirror() const { return scale.x < 0 ? -1.0f : 1.0f; }
    void LayOutChain();
    void LetOut();
    void TryGrab();
    void Grab(HXPlayer& player);
    void Reel();
    void UpdatePlayerPosition();
    void Release(HXPlayer& player, Vec2 push);
    void LetGoOnPress(HXPlayer& player);

    RideHold hold;
};

}  // namespace headlong
