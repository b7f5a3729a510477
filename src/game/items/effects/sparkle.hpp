#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A glint that drifts, or stays with an object.
class Sparkle final : public StageObject<Sparkle, OneShotEffect> {
public:
    static constexpr int kPoolSize = 64;

    Ref<Object> followParent;
    float xOffset = 0;  ///< From `followParent`.
    float yOffset = 0;
    float decel = 0;

    static void Describe(Description<Sparkle>& type);

    static Ref<Sparkle> SpawnSmall(Vec2 at);

    void ObjectCreated() override;

    void Action_AnimationFinished() { animationFinished = true; }

private:
    void Move() override;
};

}  // namespace headlong
