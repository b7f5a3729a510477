#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class HXPusher;
class HXPlayer;
class Sprite;

/// A spiked pillar that grinds back and forth along a line, pausing at each end in a spray of scrap. It
/// carries whoever stands on it, shoves whoever leans on it, and its spikes hurt.
class RGSpikePillar final : public StageObject<RGSpikePillar> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSpikeDamage = 0.5f;              ///< Petals.
    static constexpr std::uint32_t kEjectedLayer = 1u << 8;  ///< Heroes on it are pushed out from inside.
    static constexpr float kEjectSpeed = 10;

    float amplitudeX = 0;  ///< Half the travel: the ends lie at the start plus and minus these.
    float amplitudeY = 0;
    float moveSpeed = 4;    ///< Pixels per tick; positive heads for the far end.
    float startOffset = 0;  ///< 0 .. 1 along the travel.
    bool createPusher = true;
    HXHitBox hbTouch;            ///< The spikes.
    float grindStartLength = 0;  ///< Ticks of pause at the near end.
    float grindEndLength = 0;    ///< And at the far end.
    float debrisFrequency = 4;   ///< Ticks between scraps while it grinds.
    Array<Asset<Sprite>> debrisSprites;
    float grindTimer = 0;
    float debrisTimer = 0;
    Vec2 start;  ///< The middle of its travel.
    float movementTimer = 0;
    Ref<HXPusher> pusher;

    static void Describe(Description<RGSpikePillar>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    Vec2 NearEnd() const { return start + Vec2{amplitudeX, amplitudeY}; }
    Vec2 FarEnd() const { return start - Vec2{amplitudeX, amplitudeY}; }

private:
    void CreatePusher();
    void Grind();
    void Travel();
    void Carry(Vec2 displacement);
    void Hurt();

    Array<Ref<Collider>> colliderPlatform;
};

}  // namespace headlong
