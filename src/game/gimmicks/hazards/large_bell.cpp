/*
 * Swings a bell against a damped pull towards the vertical, turning velocity.x into angle. Each
 * tick runs down the guard, takes blows, moves the swing and only then looks for blasts, so a
 * blast's push first shows in the next tick. Blows and blasts both end in Ring, which lets the
 * contents out once and restarts the sound.
 */
#include "game/gimmicks/hazards/large_bell.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kSwingPerSpeed = 0.3f;  ///< Degrees per tick, for each pixel per tick of swing speed.
constexpr float kPull = 0.3f;           ///< Of the swing speed back towards hanging straight, per tick.
constexpr float kDamping = 0.98f;
constexpr float kBlastSwing = 6;
constexpr float kBlastGuard = 20;
const Vec2 kReleaseBelow{0, -120};
constexpr float kReleaseSpeed = 5;
const Fan kReleaseFan{.count = 3, .first = 235, .last = 305};

}  // namespace

DESCRIBE_CLASS(LargeBell, HXBaseEnemy) {
    FIELDS(containsCrystals, containsPetals, sfxHit);
    EVENTS(Action_ReleaseCrystals, Action_ReleasePetals);
}

void LargeBell::Begin() {
    audioChannel = CreateObject("BellAudioSource", object)->Add<AudioSource>();
    StageObject::Begin();
}

void LargeBell::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    // With no health to lose, every blow that lands counts as a kill, and the kill's knock-back swings it.
    health = 0;
    if (DamageCheck() == KILLED) Ring();
    Swing();
    CheckExplosions();
    audioChannel->volume = Settings::volumeSfx;
}

// After a blast to the right, with a deltaTime of 1, the first tick turns the bell by 6 * 0.3 =
// 1.8 degrees, and the speed drops to (6 - 0.3) * 0.98 = 5.586.
void LargeBell::Swing() {
    angle += velocity.x * kSwingPerSpeed * HXStage::deltaTime;
    if (angle > 0) velocity.x -= kPull * HXStage::deltaTime;
    if (angle < 0) velocity.x += kPull * HXStage::deltaTime;
    // Only outward speed is cut at the limit, so the pull can still bring the bell back.
    if ((angle > kWidestSwing && velocity.x > 0) || (angle < -kWidestSwing && velocity.x < 0)) velocity.x = 0;
    velocity.x *= kDamping;
    // Both must be small: the angle alone is also near zero in mid-swing, and the speed alone at
    // each turning point.
    if (Abs(angle) < 1 && Abs(velocity.x) < 1) angle = velocity.x = 0;
}

void LargeBell::CheckExplosions() {
    // A blast that still overlaps the bell in later ticks must not ring it again until the guard
    // has run out.
    if (invincibility > 0) return;
    for (const Explosion& blast : Explosion::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbWeakpoint, blast, blast.hbTouch)) continue;
        velocity.x = Random::Int(0, 2) == 0 ? -kBlastSwing : kBlastSwing;
        activationMode = ALWAYS_ACTIVE;
        Ring();
        invincibility = kBlastGuard;
        return;
    }
}

void LargeBell::Ring() {
    // The flags drop after the release, so later rings only make the sound.
    if (containsCrystals) {
        Action_ReleaseCrystals();
        containsCrystals = false;
    }
    if (containsPetals) {
        Action_ReleasePetals();
        containsPetals = false;
    }
    audioChannel->Stop();
    audioChannel->PlayOneShot(sfxHit);
}

void LargeBell::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>(kReleaseFan, {.at = position + kReleaseBelow, .speed = Vec2(kReleaseSpeed)});
}

void LargeBell::Action_ReleasePetals() {
    ReleaseFan<ItemPetal>(
        kReleaseFan,
        {.at = position + kReleaseBelow, .speed = Vec2(kReleaseSpeed), .layer = object->Layer()});
}

}  // namespace headlong
