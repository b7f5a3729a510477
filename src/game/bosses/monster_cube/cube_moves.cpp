/*
 * Moves a cube through its climb and its leap, one tick per call, and keeps no state of its own:
 * the caller owns the climb's timer, while speed and ground contact live in the cube. Rise is
 * called until it returns true. Fall is called until `onGround` is set, then Land once, since each
 * call spawns a fresh set of waves.
 */
#include "game/bosses/monster_cube/cube_moves.hpp"

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong::CubeMoves {

float HiddenDepth(const HXBaseObject& cube) {
    // With a half height of 48 this is 128: a climb of 64 ticks at 2 a tick.
    return 2 * cube.halfHeight + kBelowGround;
}

bool Rise(HXBaseObject& cube, Vec2 start, float& timer) {
    HXCamera::Shake(kRiseShake);
    // The timer doubles as the height relative to `start`, so capping it at 0 ends the climb
    // exactly there.
    timer = Min(timer + kRiseSpeed * HXStage::deltaTime, 0.0f);
    if (Wrap(timer, kSmokeEvery) > kSmokeFrom)
        SmokeBlast::Spawn(
            Vec2(start.x + Random::Float(-cube.halfWidth, cube.halfWidth), start.y - cube.halfHeight));
    cube.position = {start.x + kShiver * std::sin(timer), start.y + timer};
    if (timer < 0) return false;
    cube.position.x = start.x;
    return true;
}

void Fall(HXBaseObject& cube) {
    // A leap must clear `onGround` first, or the cube stays where it is.
    if (cube.onGround) return;
    cube.velocity.y -= kGravity * HXStage::deltaTime;
    cube.Process360Movement();
}

void Land(const HXBaseObject& cube, std::string_view faction, Asset<AudioClip> thud) {
    const Vec2 at(cube.object->Position());
    // Waves start 0, 48 and 96 pixels out, so the first pair shares the middle.
    for (int i = 0; i < kWavesEachWay; ++i) {
        for (const float side : {1.0f, -1.0f}) {
            const Ref<SmallShockwave> wave = SmallShockwave::Spawn(
                at.x + side * kWaveSpacing * static_cast<float>(i), at.y - cube.halfHeight);
            if (!wave) continue;
            wave->SetScale({side, 1, 1});
            wave->angle = cube.angle;
            wave->faction = faction;
        }
    }
    HXCamera::Shake(kLandShake);
    HXAudio::PlaySfx(thud);
}

}  // namespace headlong::CubeMoves
