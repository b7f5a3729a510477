/*
 * Runs a door that sparks charge and, if it is timed, time drains. AddPower raises power from
 * outside the tick, while the states move tempPower, the value that the light bar shows and that
 * decides the opening. The states go round from State_Closed through Opening, Open and Closing;
 * timer counts up in the two resting states and down in the two moving ones. WhenDisabled can
 * break off the round and put a part-drained door back to shut.
 */
#include "game/stage_objects/lt/lt_powered_door.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kPanelChild = 3;
constexpr float kForceAfter = 20;    ///< Ticks in a state before it plays its clip again.
constexpr float kShownPace = 20;     ///< Ticks for the bar to fill in full.
constexpr float kShownSnap = 0.05f;  ///< The shown charge snaps to the charge within this.
constexpr float kFreshCharge = 60;   ///< Ticks.
constexpr float kOpeningTicks = 60;
constexpr float kClosingTicks = 90;  ///< After the warning, unless a fresh charge holds it.
constexpr float kWarningTicks = 90;
constexpr float kSteamTicks = 5;
constexpr float kSlamShake = 10;
constexpr float kSlamDustRise = 64;
constexpr float kSlamDustSpeed = 6;

}  // namespace

DESCRIBE_CLASS(LTPoweredDoor, HXBaseObject) {
    FIELDS(lightHeight, timedOpen, power, powerPerSpark, timeToLoseEnergy, CutCircuitWhenClosed, verticle,
           steaming, canLosePower, dustSpawnPos, sfxOpen, sfxClose, sfxSlam, canForceOpen);
    EVENTS(SpawnDustClouds, CloseSfx, OpenSfx);
}

void LTPoweredDoor::CheckContent(const Node& where) const {
    if (object->ChildCount() <= kPanelChild)
        where.Report(
            "a powered door needs its light bar first and its moving panel fourth among its children");
    else if (!object->Child(0)->Get<SpriteRenderer>())
        where.Report("a powered door's first child is its light bar, a sprite");
    if (!object->Get<Animator>())
        where.Report("a powered door opens and shuts by its clips: it needs an animator");
    if (timeToLoseEnergy <= 0) where.ReportAt("timeToLoseEnergy", "a door must take some time to drain");
}

void LTPoweredDoor::Begin() {
    childLight = object->Child(0)->Get<SpriteRenderer>();
    tempPower = power;
    // Dividing by seconds and then by ticks per second gives the share lost in a tick: at 60 ticks
    // a second, a drain of 2 seconds loses 1/120.
    powerLossRate = 1 / timeToLoseEnergy / HXStage::kTicksPerSecond;
    anim = object->Get<Animator>();
    anim->Play("LTDoorIdleShut");
    // Starts shut whatever the charge. A door placed with power 1 opens on its first tick, since
    // tempPower already meets kOpensAt.
    state = &LTPoweredDoor::State_Closed;
    StageObject::Begin();
}

void LTPoweredDoor::Tick() {
    if (HXStage::IsPaused()) return;
    state.Run(*this);
    delayTimer -= HXStage::deltaTime;
    if (steaming) Steam();
    // Comes after the state, so the bar shows this tick's charge.
    SetLightSize();
}

float LTPoweredDoor::PanelY() const {
    return object->Child(kPanelChild)->LocalPosition().y;
}

void LTPoweredDoor::Steam() {
    steamTimer -= HXStage::deltaTime;
    if (steamTimer > 0) return;
    steamTimer = kSteamTicks;
    for (const Ref<Object>& vent : dustSpawnPos) {
        if (!vent) continue;
        // Steam leaves against the vent's own x axis, and a negative x scale on the door turns it
        // round.
        const Vec2 out = Normalized(Vec2(vent->World().basis[0]));
        const float push = object->LocalScale().x * static_cast<float>(Random::Int(4, 12));
        Dust::Blow({.at = Vec2(vent->Position()), .velocity = out * -push});
    }
}

void LTPoweredDoor::AddPower() {
    power += powerPerSpark;
    // Two sparks of 0.5 fill an empty door. Reaching kOpensAt copies the charge to tempPower, so
    // State_Closed opens on its next run without waiting for the bar to creep up. The comparison
    // is in double, where a float 0.95 is slightly too small to pass.
    if (static_cast<double>(power) >= kOpensAt) {
        doorOpened = true;
        delayTimer = kFreshCharge;
        tempPower = Clamp(power, 0.0f, 1.0f);
    } else if (doorOpened) {
        // State_Open copies tempPower over power in a draining door, so a smaller spark has to
        // raise both or it would be lost.
        tempPower = Clamp(power, 0.0f, 1.0f);
    }
}

void LTPoweredDoor::SetLightSize() {
    if (!childLight) return;
    // Keeps the foot of the bar still as it grows. Of 108 pixels, half a charge is 54 high and
    // centred at 27 - 54 = -27, so it spans -54 to 0.
    const float height = tempPower * static_cast<float>(lightHeight);
    const Vec3 at = childLight->object->LocalPosition();
    childLight->object->SetLocalPosition(at.x, height * 0.5f - static_cast<float>(lightHeight / 2), at.z);
    childLight->size = {childLight->size.x, height};
}

void LTPoweredDoor::State_Closed() {
    const float dt = HXStage::deltaTime;
    power = Clamp(power, 0.0f, 1.0f);
    timer += dt;
    // A panel still above the passing height after 20 ticks is sent down again.
    if (PanelY() > kPanelPassing && canForceOpen && timer > kForceAfter) anim->Play("LTDoorClose");
    // Moves 0.05 a tick at a tick length of 1. A step up that overshoots is taken back by the next
    // line, and the snap then ends the swing: 0.48 on its way to 0.5 goes to 0.53, back to 0.48,
    // then to 0.5.
    if (tempPower < power) tempPower += dt / kShownPace;
    if (tempPower > power) tempPower -= dt / kShownPace;
    if (std::abs(tempPower - power) < kShownSnap) tempPower = power;
    if (static_cast<double>(tempPower) < kOpensAt) return;
    tempPower = 1;
    state = &LTPoweredDoor::State_Opening;
    anim->Play("LTDoorOpen");
    timer = kOpeningTicks;
    doorOpened = true;
    HXAudio::PlaySfx(sfxOpen);
}

void LTPoweredDoor::State_Opening() {
    timer -= HXStage::deltaTime;
    if (timer >= 0) return;
    state = &LTPoweredDoor::State_Open;
    timer = 0;
}

void LTPoweredDoor::State_Open() {
    timer += HXStage::deltaTime;
    if (PanelY() < kPanelPassing && canForceOpen && timer > kForceAfter) anim->Play("LTDoorOpen");
    // A door that is untimed or cannot lose power goes no further and stays in this state.
    if (!timedOpen || !canLosePower) return;
    if (delayTimer <= 0) tempPower -= HXStage::deltaTime * powerLossRate;
    // tempPower leads while the door drains, the reverse of State_Closed.
    power = tempPower;
    if (power > 0) return;
    state = &LTPoweredDoor::State_Closing;
    anim->Play("LTDoorClose");
    timer = kClosingTicks;
    AttackWarning{.parent = object,
                  .size = {64, 64},
                  .ticks = kWarningTicks,
                  .snap = true,
                  .everyEdge = true,
                  .at = position}
        .Show();
}

void LTPoweredDoor::State_Closing() {
    // A full charge during the warning sets delayTimer to 60 and halts this count for that long.
    // The door still passes through State_Closed, but its full charge opens it again on the next
    // tick.
    if (delayTimer <= 0) timer -= HXStage::deltaTime;
    if (timer >= 0) return;
    doorOpened = false;
    state = &LTPoweredDoor::State_Closed;
    timer = 0;
}

void LTPoweredDoor::SpawnDustClouds() {
    HXCamera::Shake(kSlamShake);
    HXAudio::PlaySfx(sfxSlam);
    if (!verticle) return;
    for (const float way : {kSlamDustSpeed, -kSlamDustSpeed})
        Dust::Blow({.at = position + Vec2(0, -kSlamDustRise), .velocity = {way, 0}});
}

void LTPoweredDoor::CloseSfx() {
    HXAudio::PlaySfx(sfxClose);
}

void LTPoweredDoor::OpenSfx() {
    HXAudio::PlaySfx(sfxOpen);
}

void LTPoweredDoor::WhenDisabled() {
    HXBaseObject::WhenDisabled();
    if (!anim) return;
    const bool away = state == &LTPoweredDoor::State_Open || state == &LTPoweredDoor::State_Opening ||
                      state == &LTPoweredDoor::State_Closing;
    // A timed door that is switched off part-drained comes back shut and empty; with a charge that
    // passes kOpensAt it keeps its state.
    if (away && static_cast<double>(power) < kOpensAt && timedOpen) {
        anim->Play("LTDoorIdleShut");
        state = &LTPoweredDoor::State_Closed;
        power = tempPower = 0;
        SetLightSize();
    }
    // In these two states timer counts up towards replaying a clip, so it starts afresh. In the
    // other two it is the time left and is kept.
    if (state == &LTPoweredDoor::State_Open || state == &LTPoweredDoor::State_Closed) timer = 0;
}

void LTPoweredDoor::WhenEnabled() {
    HXBaseObject::WhenEnabled();
    if (!anim) return;
    if (state == &LTPoweredDoor::State_Open) anim->Play("LTDoorCloseIdle");
}

}  // namespace headlong
