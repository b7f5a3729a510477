#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SmokeTrail;

/// A missile far off in the background of the Titan's stage, harmless: it weaves as it flies, turns slowly
/// toward `targetAngle` and trails coloured smoke, and is gone after ten seconds.
class TitanBGMissile final : public StageObject<TitanBGMissile> {
public:
    static constexpr int kPoolSize = 32;

    float targetAngle = 0;  ///< Degrees, the heading that it turns toward.
    float offsetAngle = 0;
    float wobbleAmount = 15;  ///< Degrees.
    float wobbleAngle = 0;    ///< Degrees.
    float wobbleTimer = 0;    ///< Radians of the weave.
    float wobbleSpeed = 1;    ///< Radians of the weave a second.
    float lifeTime = 600;     ///< Ticks left.
    float speed = 5;          ///< Pixels per tick.
    int dir = 1;              ///< Which way it weaves first: 1 or -1.

    static void Describe(Description<TitanBGMissile>& type);

    void ObjectCreated() override;
    void Tick() override;

    void SetColour(Color colour);
    void Die();

    const SpawnRef<SmokeTrail>& Trail() const { return trail; }

private:
    SpawnRef<SmokeTrail> trail;
};

}  // namespace headlong
