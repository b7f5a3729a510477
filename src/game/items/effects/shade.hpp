#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

/// The spirit of a defeated enemy. It rises, stops, and flies off.
class Shade final : public StageObject<Shade> {
public:
    static constexpr int kPoolSize = 32;

    bool isEyeball = false;  ///< Another look, with no trail.

    void ObjectCreated() override;
    void Tick() override;

private:
    void Steer();
    void LeaveTrail();

    bool isFlying = false;
    float particleTimer = 0;
};

/// A wisp that circles where a shade has been.
class ShadeTrail final : public StageObject<ShadeTrail> {
public:
    static constexpr int kPoolSize = 128;

    void ObjectCreated() override;
    void Tick() override;

private:
    Vec2 start;
    float genericTimer = 0;
    float angleOffset = 0;
};

}  // namespace headlong
