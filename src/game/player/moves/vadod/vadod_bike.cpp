#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/cast_hit.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {

void HXPlayer::Action_Vadod_RemoveBike(bool keepBike) {
    if (!IsOnBike() || !hasSwapCharacter) return;
    SwapMode();
    hasSpecialItem = keepBike;
}

void HXPlayer::SwapMode() {
    std::swap(characterID, swapCharacterID);
    std::swap<MoveStats>(*this, swapStats);
    std::swap(energyRecoverRate, swapEnergyRecoverRate);
    energyRecoverRateCurrent = energyRecoverRate;
    std::swap(sfxJump, swapSfxJump);
    std::swap(sfxSkid, swapSfxSkid);
    std::swap(sfxIdle, swapSfxIdle);
    std::swap(sfxMove, swapSfxMove);
    animator->SetController(std::exchange(swapAnimator, animator->Controller()));
    if (childSprite && swapChildSprite) SwapChildSprites();
}

void HXPlayer::SwapChildSprites() {
    std::swap(childSprite, swapChildSprite);
    childSprite->childSprite->material = childRender->material;
    childRender->SetEnabled(false);
    childRender = childSprite->childSprite;
    childRender->SetEnabled(!IsOnBike());

    const Ref<Animator> next = childSprite->object->Get<Animator>();
    if (next && childAnimator) {
        next->speed = childAnimator->speed;
        next->SetEnabled(childAnimator->IsEnabled());
        childAnimator = next;
    }
    childSprite->object->SetActive(true);
    swapChildSprite->object->SetActive(false);
}

/// The motorbike's guard is a burst of speed.
void HXPlayer::BoostBike(float& speed, float guardTicks) {
    constexpr float kBoostSpeed = 12;
    if (speed * Facing() >= kBoostSpeed) {
        HXAudio::PlaySfx(HXAudio::SFX_GUARD);
    } else {
        Action_PlaySoundUninterruptable(sfxBoostLaunch);
        speed = kBoostSpeed * Facing();
        for (const float fan : {-30, 0, 30})
            Spark::Launch(position, Direction(angle + fan) * (-16 * Facing()), Spark::kExhaust);
    }
    StartGuard();
    guardTime = guardTicks;
}

void HXPlayer::RideOntoWall() {
    const std::optional<float> wall = AngleOfPushedWall();
    if (!wall || !((*wall >= 60 && *wall <= 100) || (*wall >= 260 && *wall <= 300))) return;
    const Vec2 along = HXCommon::CleanDirection(*wall);
    position += Vec2((input.left ? -halfWidth : halfWidth) - halfHeight * along.y, halfHeight * along.x);
    angle = groundAngle = *wall;
    EqualizeGroundVelocityToAirVelocity();
    onGround = true;
    forcefulAccelerationTimer = 60;
    forcefulAccelerationDirection = direction;
    state = &HXPlayer::State_Ground;
    SetPlayerAnimation("Walking");
    skidTimer = 0;
    Action_PlaySoundUninterruptable(sfxWallCling);
}

std::optional<float> HXPlayer::AngleOfPushedWall() const {
    Vec2 normals;
    bool feelsWall = false;
    for (const int leftSensor : {5, 7, 9}) {
        const HXSensor& sensor = collisionSensors[input.left ? leftSensor : leftSensor + 1];
        if (!sensor.collision) continue;
        CastHit hit = sensor.result;
        if (hit.fraction <= 0) {
            // It starts inside the wall, so look again from further back.
            CastHit hits[3];
            Physics::LineCast(sensor.start + Vec2(input.left ? halfWidth : -halfWidth, 0), sensor.end,
                              collisionLayer, hits);
            hit = {};
            for (const CastHit& found : hits) {
                if (found.collider == sensor.result.collider && found.fraction >= 0.95f) hit = found;
            }
            if (!hit) continue;
        }
        feelsWall = true;
        normals += hit.normal;
    }
    if (!feelsWall) return std::nullopt;
    if (normals == Vec2()) return input.left ? 270 : 90;
    return WrapAngle(-Atan2Deg(normals.x, normals.y));
}

/// A jump off a wall is turned upward by up to 30 degrees, and a slow climb gets up to 12 more speed.
HXPlayer::WallJumpAssist HXPlayer::CalculateBikeVadodWallJumpAssist() const {
    constexpr float kLowAngle = -45;
    constexpr float kHighAngle = 30;
    constexpr float kSlow = 8;
    if (!IsOnBike() || !onGround) return {};
    const HXDirection upward = groundAngle < 180 ? FACING_RIGHT : FACING_LEFT;
    const float sign = SignOf(upward);
    const float overhang = upward == FACING_RIGHT ? groundAngle - 90 : 270 - groundAngle;
    if (overhang < kLowAngle || overhang > kHighAngle) return {};

    const float climb = groundVel * sign;
    const float strength = direction == upward && HoldsForward() ? 1 : climb > -kSlow ? 0.5f : 0;
    const float sheerness = 1 - overhang / (overhang <= 0 ? kLowAngle : kHighAngle);
    return {-sign * 30 * SinDeg(strength * sheerness * 90),
            sign * strength * 12 * (1 - Clamp01(InverseLerp(-kSlow, kSlow, climb)))};
}

void HXPlayer::RunEngine() {
    const bool isForced = forcefulAccelerationTimer > 0;
    float target = state == &HXPlayer::State_LadderClimb ? Length(velocity) : Abs(velocity.x);
    if (onGround)
        target = isForced ? Min(Abs(groundVel + acceleration * Facing() * 192), topSpeed * speedMultiplier)
                          : Abs(groundVel);
    rpm = MoveTowards(rpm, target, !isForced ? 0.25f : target > rpm ? 0.75f : 0.5f);

    const auto run = [&](AudioSource& source, const Clip& clip, float level) {
        source.pitch = rpm * 0.1f + 1;
        source.volume = level * 3 * Settings::volumeSfx;
        if (source.IsPlaying() || state == &HXPlayer::State_Vadod_JumpDiscThrow) return;
        source.clip = clip;
        source.loop = true;
        source.Play();
    };
    run(*audioChannel[CHANNEL_BIKEIDLE], sfxIdle, 1 - Min(rpm * 0.05f, 1));
    run(*audioChannel[CHANNEL_BIKEMOVE], sfxMove, rpm * 0.2f);
}

void HXPlayer::StopEngine() {
    audioChannel[CHANNEL_BIKEIDLE]->Stop();
    audioChannel[CHANNEL_BIKEMOVE]->Stop();
}

void HXPlayer::PuffExhaust() {
    constexpr float kTicksApart = 4;
    bikeExhaustTimer += HXStage::deltaTime;
    if (bikeExhaustTimer <= kTicksApart) return;
    bikeExhaustTimer = 0;
    Dust::Blow({.at = position + Rotated({effectSpawnX * Facing(), effectSpawnY}, angle),
                .velocity = Direction(angle) * (-1.5f * Facing()),
                .scale = 0.5f,
                .anchor = this});
}

}  // namespace headlong
