#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXChildSprite;
class Sprite;

/// A rope bridge of planks that sags under the player's feet, deepest under the player and most at the middle
/// of the span, and can show each plank more strained the nearer it is.
class BridgeSpawner final : public StageObject<BridgeSpawner> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFollowShare = 0.2f;  ///< Of its way to its sag that a plank goes each frame.
    static constexpr float kFrameTicks = 5;      ///< Between two steps of the planks' pictures.
    static constexpr float kNobody = -9999;

    Array<Ref<HXChildSprite>> segments;  ///< The planks, from left to right.
    float width = 0;                     ///< Half the span, in pixels.
    float maxTension = 0;                ///< The deepest sag, in pixels.
    bool animateOnStep = false;
    Array<Asset<Sprite>> frames;  ///< From slack to strained.
    Array<float> height;
    Array<int> animFrame;
    float frameTimer = 0;
    bool frameTimerReset = false;
    HXHitBox hbTouch;

    static void Describe(Description<BridgeSpawner>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    /// `j` is the number of planks between the player's and the right end.
    void Sag(float feet, int j);
    void ShowStrain(int plank, int underFoot);
};

}  // namespace headlong
