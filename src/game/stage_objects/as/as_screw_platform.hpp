#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class Sprite;
class SpriteRenderer;

/// A platform on a great turning screw. Whoever stands on it sinks as the screw turns, and the thread springs
/// the surface back up under them every 56 pixels. The driven kind turns only while weighted, faster the
/// longer someone stays on it.
class ASScrewPlatform final : public StageObject<ASScrewPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRestOffset = 24;     ///< Of the surface over the screw's middle.
    static constexpr float kLowestOffset = -32;  ///< Below it, it springs back to the rest.

    bool alwaysTurning = false;
    Array<Asset<Sprite>> frames;
    int frameOffset = 0;
    float turnSpeed = 0;   ///< Pixels per tick that the driven kind sinks.
    float animOffset = 0;  ///< Frames into its turn, for the driven kind.

    static void Describe(Description<ASScrewPlatform>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    void ShowTheTurn();
    /// Lowers those who stand on it; empty while a knocked-out player holds every screw still.
    std::optional<float> Weigh();
    void Sink(float lift);

    Ref<SpriteRenderer> spriteRenderer;
    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
