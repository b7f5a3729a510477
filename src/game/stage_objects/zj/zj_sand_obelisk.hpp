#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class Animator;
class AudioClip;
class DescendingPlatform;
class Renderer;
class SpriteScroller;

/// A pillar of packed sand in the ruins. Any blow that hurts it brings it down in a blast, which sets its
/// platform moving and its sand running.
class ZJSandObelisk final : public StageObject<ZJSandObelisk, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float flashTime = 0;  ///< Ticks of flashing still to show.
    bool flashing = false;
    Ref<DescendingPlatform> descendingPlatform;  ///< Released by its fall; it no longer follows the pillar.
    Ref<SpriteScroller> spriteScroller;          ///< Switched on by its fall.
    Asset<AudioClip> sfxExplode;

    static void Describe(Description<ZJSandObelisk>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override;

    void State_Default();
    void InteractWithObjects();
    void ShaderUpdate();

private:
    Ref<Animator> animator;
    Ref<Renderer> render;
};

}  // namespace headlong
