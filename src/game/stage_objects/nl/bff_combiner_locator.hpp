#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BFFCombiner;
class Collider;
class SpriteRenderer;

/// A platform that, while a hero stands on it, shows an arrow round itself towards each combiner still
/// waiting in the stage, glowing in shifting greens.
class BFFCombinerLocator final : public StageObject<BFFCombinerLocator> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPointerReach = 96;  ///< Pixels from its middle.
    static constexpr float kGoneBelowX = 100;   ///< A combiner put away lies at x -999: no arrow.

    Ref<Object> arrow;                    ///< A sign that points it out, gone once it is used.
    Array<Ref<SpriteRenderer>> pointers;  ///< One to each of `combiners`.
    Array<Ref<BFFCombiner>> combiners;
    Asset<AudioClip> sfxBeep;
    float colorTimer = 0;
    bool pointing = false;
    float pointerScale = 0;
    Ref<Collider> colliderPlatform;

    static void Describe(Description<BFFCombinerLocator>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);

private:
    void ShrinkPointers();
    void Point();
    bool Waiting(int i) const;
};

}  // namespace headlong
