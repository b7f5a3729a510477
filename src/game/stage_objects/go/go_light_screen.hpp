#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;
class Sprite;
class SpriteRenderer;

/// A wall of light panels. A touch lights a panel; its light runs down, then it stands as a solid block for
/// a while before it goes back to an idle panel. An explosive screen's panels never turn solid: each bursts
/// as its light runs out and hurts whoever touches it in the first ticks after.
class GOLightScreen final : public StageObject<GOLightScreen> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPanelHalfWidth = 24;
    static constexpr float kPanelHalfHeight = 16;
    static constexpr float kBurstHurtsFor = 5;  ///< Ticks after a panel bursts.

    Array<Ref<SpriteRenderer>> lightPanels;  ///< Children, each with a 2D collider.
    Array<Asset<Sprite>> lightSprites;       ///< Dimmest first.
    Asset<Sprite> blockSprite;
    float blockDuration = 120;  ///< Ticks.
    bool explosive = false;
    Array<Asset<AudioClip>> sfxTouch;
    Array<Asset<AudioClip>> sfxBlockAppear;
    Array<HXHitBox> hbTouch;
    Array<Ref<Collider>> colliderPanel;
    Array<float> lightTimers;  ///< Above 0 lit, ticks left; 0 idle; below 0 a block, counting up.
    float lightDuration = 40;  ///< Ticks.

    static void Describe(Description<GOLightScreen>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    int LitFrame(float timer) const;

private:
    void Touch(int i, HXPlayer& player);
    /// Whether the panel is busy.
    bool UpdatePanel(int i);
    void RunOut(int i);
};

}  // namespace headlong
