#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/ruved_ezurave/ruved_ezurave.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"

namespace headlong {
namespace {

constexpr float kChargeEase = 60;
constexpr float kMarkerSpreadX = 600;  ///< Pixels out that the markers start from.
constexpr float kMarkerSpreadY = 300;
constexpr float kWarningTicks = 100;
constexpr float kBlastEvery = 40;
constexpr float kSweepFrom = 50;   ///< Ticks into the beam.
constexpr float kSweepSpeed = 10;  ///< Pixels per tick.
constexpr float kBeamFrom = 30;
constexpr float kThinBeam = 0.1f;
constexpr float kBlastShake = 10;
constexpr float kWidestBeam = 2;
constexpr float kBeamGrowth = 0.1f;  ///< Of its scale, per tick, and half that as it fades.
constexpr float kSpinSpeed = 10;     ///< Degrees per tick.
constexpr float kBow = 0.3f;         ///< Of the way toward the view's middle, at the beam's middle, over 2.

}  // namespace

// The jaws stand open; two markers spiral in on the core as it closes on the hero, and the first beam of
// the fight is announced.
void RuvedEzurave::State_LaserCharge() {
    if (targetPlayer) {
        const float k = kChargeEase * HXStage::frameScale;
        position = ((k - 1) * position + targetPlayer->position) / k;
    }
    moveTimer += HXStage::deltaTime;
    const float m = moveTimer;
    const Vec3 marker{std::cos(2 * m * kDegToRad) * std::max(kMarkerSpreadX - kMarkerSpreadX * m / 360, 0.0f),
                      std::sin(4 * m * kDegToRad) * std::max(kMarkerSpreadY - kMarkerSpreadY * m / 360, 0.0f),
                      0};
    if (crosshairA) crosshairA->object->SetLocalPosition(marker);
    if (crosshairB) crosshairB->object->SetLocalPosition(Vec3(-marker.x, -marker.y, 0));
    if (m > kLaserChargeTicks) {
        if (targetPlayer)
            laserAngle =
                std::atan2(position.y - targetPlayer->position.y, position.x - targetPlayer->position.x);
        moveTimer = 0;
        shootTimer = 0;
        state = &RuvedEzurave::State_Laser;
        return;
    }
    if (!warning && m > kLaserWarningAt) {
        warning = true;
        if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                    .size = {kBeamRadius, kBeamRadius},
                                                    .ticks = kWarningTicks,
                                                    .snap = true,
                                                    .left = true,
                                                    .right = true,
                                                    .top = true,
                                                    .bottom = true}
                                          .Show()) {
            sign->parentOffset = Vec2(0, 0);
            sign->alwaysShowWhenSnapped = true;
        }
        HXAudio::PlaySfx(sfxWarning);
    }
    InteractWithObjects();
    ShaderUpdate();
}

// The cannon fires: blasts round the core while it sweeps toward where the hero stood, burning all within
// reach, until the jaws shut again.
void RuvedEzurave::State_Laser() {
    shootTimer += HXStage::deltaTime;
    moveTimer += HXStage::deltaTime;
    const float m = moveTimer;
    if (shootTimer > kBlastEvery) {
        shootTimer = Random::Float(35, 38);
        Explosion::Spawn(position + 220.0f * Vec2(std::cos(m), std::sin(m)));
        Explosion::Spawn(position + Vec2(Random::Float(200, 280) * std::cos(3 * m),
                                         Random::Float(200, 280) * std::sin(3 * m)));
        Explosion::Spawn(position + Vec2(Random::Float(300, 380) * std::cos(2 * m),
                                         Random::Float(300, 380) * std::sin(2 * m)));
        HXCamera::Shake(kBlastShake);
    }
    if (m > kLaserTicks) {
        moveTimer = 0;
        shootTimer = 0;
        drawLaser = false;
        Show(crosshairA, false);
        Show(crosshairB, false);
        state = &RuvedEzurave::State_ChooseAttack;
        if (jaws) jaws->Close();
        return;
    }
    if (m > kSweepFrom)
        position -= kSweepSpeed * HXStage::deltaTime * Vec2(std::cos(laserAngle), std::sin(laserAngle));
    if (m < kBeamFrom) {
        laserScale = kThinBeam;
    } else if (!drawLaser) {
        drawLaser = true;
        HXAudio::PlaySfx(sfxLaserFire);
    }
    if (m >= kBeamFrom) CollisionCheck();
    InteractWithObjects();
    ShaderUpdate();
}

// The beam cuts through the late part of a hero's hit invincibility, and breaks what it reaches.
void RuvedEzurave::CollisionCheck() {
    HazardHit{.radius = kBeamRadius,
              .hurt = {.damage = 2, .rule = PendingHurt::ADD},
              .rehitDamage = 0.1f,
              .rehitWindow = 55,
              .velocityShare = std::nullopt}
        .Strike(*this);
    if (!HXBreakable::IsRegistered()) return;
    for (HXBreakable& breakable : HXBreakable::Active()) {
        if (!breakable.broken &&
            Length(breakable.position - position) <= breakable.hbSolid.right + kBeamRadius)
            breakable.Hit(0);
    }
}

// A chain of sprites from the far end in the backdrop to the core, bowed toward the view's middle and
// spinning as it goes.
void RuvedEzurave::DrawBeam() {
    const float dt = HXStage::deltaTime;
    spinOffset += kSpinSpeed * dt;
    if (spinOffset >= 360) spinOffset -= 360;
    if (!HXCamera::stageCamera || waypointSprites.empty()) return;
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec2 middle{view.left + view.xCenter, view.bottom + view.yCenter};
    const Vec3 far = endPoint ? endPoint->Position() : Vec3(position, 0);
    const Vec3 end{far.x + view.left * (1 - parallax.x), far.y + view.top * (1 - parallax.y), far.z};
    const Vec2 half = (position + Vec2(end)) * 0.5f;
    laserScale = drawLaser ? std::min(laserScale + kBeamGrowth * dt, kWidestBeam)
                           : std::max(laserScale - kBeamGrowth * 0.5f * dt, 0.0f);
    const bool shown = waypointSprites[0] && waypointSprites[0]->object->IsActive();
    const float z = object->Position().z;
    const float n = static_cast<float>(waypointSprites.Count());
    for (int i = 0; i < waypointSprites.Count(); ++i) {
        SpriteRenderer* sprite = waypointSprites[i].Get();
        if (!sprite) continue;
        if (drawLaser && !shown && laserScale > 0) sprite->object->SetActive(true);
        if (!drawLaser && shown && laserScale <= 0) sprite->object->SetActive(false);
        const float u = static_cast<float>(i) / n;
        Vec3 at = Vec3(position, z) + (end - Vec3(position, z)) * u;
        const float v = 1 - kBow + kBow * std::cos(360 * u * kDegToRad);
        at.x += (1 - v) * (middle.x - half.x);
        at.y += (1 - v) * (middle.y - half.y);
        const float w = 0.12f + 0.88f * std::cos(90 * u * kDegToRad);
        at.z = -w;
        waypoints[i] = at;
        sprite->object->SetPosition(at);
        sprite->object->SetLocalScale(Vec3(w * laserScale, w * laserScale, 1));
        sprite->object->SetLocalAngle(
            std::fmod(std::fmod(spinOffset - 5 * static_cast<float>(i), 360) + 360, 360));
        sprite->color = Color(1, 1, 1, 0.5f + 0.25f * std::cos(720 * u * kDegToRad));
    }
}

}  // namespace headlong
