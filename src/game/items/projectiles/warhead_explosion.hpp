#pragma once

#include <string>

#include "game/runtime/stage_object.hpp"

namespace headlong {

struct AnimatorController;

/// A blast that sprays a turning cross of fire shots, which even a freshly hurt player must dodge.
class WarheadExplosion final : public StageObject<WarheadExplosion> {
public:
    static constexpr int kPoolSize = 16;

    std::string faction;
    float duration = 0;  ///< Ticks.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocity = 10;

    static void Describe(Description<WarheadExplosion>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void FireVolley();

    float particleTimer = 0;
    float decayTimer = 0;
    int projectilesFired = 0;  ///< Volleys, over all the uses of this copy.
};

}  // namespace headlong
