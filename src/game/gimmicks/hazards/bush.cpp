/*
 * Swings a bush on a fading sine wave when a fast player touches it. Tick looks for players only
 * while angleIntensity is zero, so a shake must die out before the next one; Shake then sets the
 * strength and throws five leaves.
 */
#include "game/gimmicks/hazards/bush.hpp"

#include "engine/content/description.hpp"
#include "game/gimmicks/hazards/plant_leaves.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kShakingSpeed = 2;  ///< Pixels per tick that a player must pass.
constexpr float kMostShake = 20;    ///< Degrees.
constexpr float kSettle = 0.25f;    ///< Degrees per tick.
constexpr float kShakeRate = 10;    ///< Degrees of phase per tick.
constexpr float kLeafReach = 12;
constexpr float kLeafHeight = 48;

}  // namespace

DESCRIBE_CLASS(Bush, HXBaseObject) {
    FIELDS(hbTouch, leafSprite, sfxBush, angleStart);
}

void Bush::Begin() {
    angleStart = angle;
    StageObject::Begin();
}

void Bush::Tick() {
    if (!HXStage::objectsRegistered) return;
    // Set before the strength is lowered, so the tick after it reaches zero puts the bush back at
    // exactly angleStart.
    angle = angleStart - SinDeg(angleStep) * angleIntensity;
    if (angleIntensity <= 0) {
        for (const HXPlayer& player : HXPlayer::Active()) {
            const float speed = Max(Abs(player.velocity.x), Abs(player.groundVel));
            if (speed <= kShakingSpeed || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
                continue;
            Shake(speed);
            return;
        }
        return;
    }
    angleIntensity = Max(angleIntensity - kSettle * HXStage::deltaTime, 0);
    angleStep += kShakeRate * HXStage::deltaTime;
    if (angleStep >= 360) angleStep -= 360;
}

void Bush::Shake(float speed) {
    HXAudio::PlaySfx(sfxBush);
    // The strength fades by 0.25 a tick: a speed of 8 shakes for 32 ticks, and the cap of 20 for
    // 80. The leaves below use the uncapped speed.
    angleIntensity = Min(speed, kMostShake);
    angleStep = 0;
    for (const float a : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
        const Vec2 out = Direction(a);
        const Vec2 at = position + out * kLeafReach + Vec2(0, kLeafHeight);
        DropLeaf(at, leafSprite, {(speed / 2 + 2) * out.x, (speed / 4 + 3) * out.y});
    }
}

}  // namespace headlong
