/*
 * Runs an ambush: the creature waits unseen at its placed spot, leaps along its placed angle when
 * a player enters a box round it, fires at the top of the arc and falls back into hiding.
 * State_Default, State_Jumping and State_Falling follow each other in a circle. All three use
 * genericTimer as their clock, so each handover has to leave it at the value the next state counts
 * from. Begin saves the position and angle that Hide restores, so a slanted leap can be repeated
 * from the same place.
 */
#include "game/enemies/water/koi_cannon.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFinSwing = 30;       ///< Degrees, by the sine of its vertical speed.
constexpr float kTurnShare = 5;       ///< Ticks over which a fifth of the turn remains, at 60 a second.
constexpr float kMuzzleSpread = 12;   ///< Pixels either side of its middle.
constexpr float kBurstBelow = 16;     ///< Pixels under it, where the shots' flash shows.
constexpr float kBurstHeight = 0.5f;  ///< Of the flash's height.
constexpr int kMinimumParts = 3;      ///< The body and its two fins.

}  // namespace

DESCRIBE_CLASS(KoiCannon, EnemyBase) {
    FIELDS(detectRange, jumpStrength, shotVelocity, projectileAnimator, sfxSplash, sfxShoot,
           sfxProjectileHit);
}

void KoiCannon::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (parts.Count() < kMinimumParts)
        where.Report("a koi cannon needs at least 3 `parts`: its body, then the two fins that tilt");
}

void KoiCannon::Begin() {
    // Flying and hanging overwrite `angle`, which is also the direction of the leap, so both
    // placed values are kept for Hide to put back.
    start = Vec2(object->Position());
    startAngle = angle;
    hbWeakpoint.enabled = false;  // Hidden, it cannot be struck.
    ShowParts(false);
    RegularEnemy::Begin();
}

void KoiCannon::ShowParts(bool shown) {
    for (const Ref<Renderer>& part : parts) {
        if (part) part->object->SetActive(shown);
    }
}

void KoiCannon::TiltFins(float degrees) {
    for (int i = kFirstFin; i < kFirstFin + kFins && i < parts.Count(); ++i) {
        if (parts[i]) parts[i]->object->SetLocalAngle(degrees);
    }
}

void KoiCannon::State_Default() {
    // Hide starts this wait. The mode goes back to XY_RANGE only once it is over, and no player is
    // looked for before then.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return;
    }
    activationMode = XY_RANGE;
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 d = player.position - position;
        // Both distances must be strictly inside: with detectRange (100, 200), a player 99 across
        // and 199 down sets it off, but one 100 across does not.
        if (Abs(d.x) < detectRange.x && Abs(d.y) < detectRange.y) Leap();
    }
}

void KoiCannon::Leap() {
    activationMode = ALWAYS_ACTIVE;
    Splash::Spawn(position);
    hbWeakpoint.enabled = true;
    genericTimer = 0;
    HXAudio::PlaySfx(sfxSplash);
    state = &KoiCannon::State_Jumping;
    velocity = Vec2(CosDeg(angle), SinDeg(angle)) * jumpStrength;
    onGround = false;
    terrainCollision = false;  // It leaves the ground it hides in without meeting it.
    ShowParts(true);
}

void KoiCannon::Fly() {
    velocity.y -= kGravity * HXStage::deltaTime;
    Process360Movement();
    angle = AngleOf(velocity);
    // The vertical speed read as radians: the fins flap as it changes.
    TiltFins(kFinSwing * std::sin(velocity.y));
}

void KoiCannon::State_Jumping() {
    // Read before Fly, so the tick on which gravity brings the speed to zero or below still flies
    // and then goes straight on to the hang. After that Fly is no longer called and it stays in
    // place.
    const bool rising = velocity.y > 0;
    if (!checkTerrain || rising) {
        Fly();
        if (!checkTerrain) {
            // It leaves the ground it hides in without meeting it, until it is clear of it.
            terrainCollision = false;
            if (!HXCollision::CheckTerrainCircle(*this, kClearanceRadius)) checkTerrain = true;
            InteractWithObjects();
            return;
        }
    }
    terrainCollision = true;
    if (velocity.y > 0) {
        InteractWithObjects();
        return;
    }
    HangAtTheTop();
    if (genericTimer >= kAimTicks) {
        Shoot();
        genericTimer = 0;
        state = &KoiCannon::State_Falling;
        // Cleared for the next leap, which has to pass out of the terrain again.
        checkTerrain = false;
        return;
    }
    InteractWithObjects();
}

void KoiCannon::HangAtTheTop() {
    const float n = kTurnShare * HXStage::frameScale;
    const float noseDown = angle <= 90 ? -90.0f : 270.0f;  // the shorter way round
    // Each tick covers one nth of the turn that is left. With frameScale 1, n is 5, and an angle
    // of 90 goes to 54, then 25.2, on its way to -90.
    angle = (angle * (n - 1) + noseDown) / n;
    TiltFins(0);
    genericTimer += HXStage::deltaTime;
}

void KoiCannon::Shoot() {
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // With shotVelocity 6 the two velocities are (-6, -6) and (6, -6), each 45 degrees below
        // level.
        SpawnShot({.at = position + Vec2(side * kMuzzleSpread, 0),
                   .velocity = Vec2(side * shotVelocity, -shotVelocity),
                   .direction = direction,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::WATERBURST,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .element = HXResources::ELEMENT_WATER});
        if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position - Vec2(0, kBurstBelow))) {
            burst->object->SetLocalScale(1, kBurstHeight);
        }
        HXAudio::PlaySfx(sfxShoot);
    }
}

void KoiCannon::State_Falling() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kHangTicks) {
        // The limit is tested before gravity is added, so the fall can pass kTopFallSpeed by less
        // than one tick's gravity.
        if (velocity.y > -kTopFallSpeed) velocity.y -= kGravity * HXStage::deltaTime;
        Process360Movement();
        if (colliderGround) {
            Hide();
        } else {
            TiltFins(kFinSwing * std::sin(velocity.y));
        }
    }
    InteractWithObjects();
}

void KoiCannon::Hide() {
    ShowParts(false);
    // Spawned before the position is reset, so the splash shows where the fish came down, not
    // where it starts.
    Splash::Spawn(position);
    hbWeakpoint.enabled = false;
    genericTimer = kHiddenTicks;
    velocity = {0, 0};
    position = start;
    angle = startAngle;
    onGround = false;
    state = &KoiCannon::State_Default;
    HXAudio::PlaySfx(sfxSplash);
}

}  // namespace headlong
