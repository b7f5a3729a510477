/*
 * Sinks a plug under the heroes who stand on it and switches it on for good when it reaches its
 * socket. Each tick moves the plug by the speed worked out on the tick before, carries and counts
 * its riders, and only then sets the next speed from that count. `powerOn` is the result that
 * other objects poll. `PowerOn` is the way there in play, and `ForceOn` sets the same end state
 * directly.
 */
#include "game/stage_objects/go/go_power_plug.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLampTurn = 10;         ///< Degrees per tick, once powered.
constexpr float kPullPerTick = 0.2f;    ///< How fast the plug eases back to rest with nobody on it.
constexpr float kWeightPerHero = 0.4f;  ///< Less the pull: one hero sinks it by 0.2 per tick, two by 0.6.
constexpr float kPowerOnShake = 6;
constexpr int kSparkCount = 4;
constexpr float kFirstSparkAngle = 15;  ///< Degrees; the others follow 50 apart.
constexpr float kSparkAngleStep = 50;
constexpr float kSparkReach = 32;  ///< From the plug's middle, and below it.
constexpr float kSparkSpeed = 20;

}  // namespace

DESCRIBE_CLASS(GOPowerPlug, HXBaseObject) {
    FIELDS(socket, light, powerOnSprite, sfxPowerOn, sinksOnceRidden);
}

void GOPowerPlug::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!socket) where.ReportAt("socket", "a power plug needs a socket under it to sink to");
    if (!object->Get<Collider>()) where.Report("a power plug needs a collider for heroes to stand on");
}

void GOPowerPlug::Begin() {
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
    object->SetActive(false);
}

// Needs a `socket`, which `ForceOn` tests for before it calls this.
float GOPowerPlug::Bottom() const {
    return socket->Position().y + kSocketDepth;
}

void GOPowerPlug::Tick() {
    const float dt = HXStage::deltaTime;
    const Vec2 was = position;
    const float bottom = Bottom();
    position.y = std::max(position.y + velocity.y * dt, bottom);

    playerWeight = 0;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!colliderPlatform || player.colliderGround != colliderPlatform) continue;
        // Riders move by the distance really covered after the clamp, so they stop together with
        // the plug at the bottom.
        Riders::CarryRider(player, position - was);
        ++playerWeight;
    }

    // Comes after the carrying, so heroes on a powered plug are still handled, while its speed is
    // no longer updated.
    if (powerOn) {
        if (light) light->angle += kLampTurn * dt;
        return;
    }
    ridden = ridden || playerWeight > 0;
    // Once ridden, such a plug counts at least one hero even when empty, so it keeps gaining speed
    // downward.
    const int weight = sinksOnceRidden && ridden ? std::max(playerWeight, 1) : playerWeight;
    const float pull = kPullPerTick - kWeightPerHero * static_cast<float>(weight);
    // The upper limit of 0 means that an empty plug slows down but never climbs: from -3 it stops
    // after 15 ticks.
    velocity.y = std::min(std::max(velocity.y + pull * dt, -kTopSpeed), 0.0f);
    // The clamp above makes the two equal on arrival. The early return for `powerOn` keeps this
    // from firing twice.
    if (bottom >= position.y) PowerOn();
}

void GOPowerPlug::ShowPowered() {
    if (!light) return;
    // Asks the lamp to set up its child sprite before using it, a step that `PowerOn` does
    // without.
    light->InitializeChildSprite();
    if (light->childSprite) light->childSprite->sprite = powerOnSprite;
}

void GOPowerPlug::PowerOn() {
    HXCamera::Shake(kPowerOnShake);
    HXAudio::PlaySfx(sfxPowerOn);
    if (light && light->childSprite) light->childSprite->sprite = powerOnSprite;
    powerOn = true;
    for (int k = 0; k < kSparkCount; ++k) {
        // The angles are 15, 65, 115 and 165, a fan even on both sides. Sparks start up to about
        // 31 pixels to either side, all at the same height.
        const float a = kFirstSparkAngle + kSparkAngleStep * static_cast<float>(k);
        const Vec2 along(CosDeg(a), SinDeg(a));
        Spark::Launch({position.x + along.x * kSparkReach, position.y - kSparkReach}, along * kSparkSpeed);
    }
}

void GOPowerPlug::ForceOn() {
    if (socket) {
        position.y = Bottom();
        UpdateTransform();
    }
    ShowPowered();
    // With the flag set, the next `Tick` returns before it could call `PowerOn` and play the
    // effects.
    powerOn = true;
}

}  // namespace headlong
