/*
 * Drives a burning boulder through waiting, falling in, bouncing from the crash and rolling. start
 * ties these together: it is where the boulder crashes, where the smoke is centred and where Reset
 * puts it back. The fall sets position by hand and looks at no terrain; from the crash on,
 * Process360Movement is called to find the ground. Each state after the waiting one calls React
 * first and stops if it returns true, since the state may have changed by then.
 */
#include "game/enemies/walkers/meteor_roller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/launchers/geysers.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 50;
constexpr float kCrashShake = 20;
constexpr float kFacingThreshold = 0.001f;  ///< Of its speed across, past which it faces that way.
constexpr float kBounceGravity = 0.5f;
constexpr float kWaterDrag = 0.5f;    ///< Of its bounce, under water.
constexpr float kTrailingFlame = 30;  ///< Pixels behind it.

/// The pairs of smoke that the crash throws out, each once its clock reaches the first of its ticks.
struct SmokePair {
    float from;
    float until;  ///< Where the clock is set once it has puffed.
    float reach;  ///< Pixels to either side of the crash, and above it.
};
constexpr SmokePair kSmoke[] = {{3, 10, 32}, {13, 20, 64}, {23, 30, 96}};

}  // namespace

DESCRIBE_CLASS(MeteorRoller, EnemyBase) {
    FIELDS(flameSpriteA, flameSpriteB, spawnRange, crashVelocity, groundVelAfterLanding, targetWaterSurface,
           hbAttack, hbCrash, respawnEnabled, flameOffsetY, sfxSpawn, sfxCrash);
}

void MeteorRoller::Begin() {
    flameSpriteA = ChildSpriteOf(flameSpriteA, *this);
    flameSpriteB = ChildSpriteOf(flameSpriteB, *this);
    startDirection = direction;
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void MeteorRoller::Tick() {
    RegularEnemy::Tick();
    if (state == &EnemyBase::State_Frozen) ShowFlames(false);
    if (state == &MeteorRoller::State_Default) return;
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

void MeteorRoller::ShowFlames(bool shown) {
    for (const Ref<HXChildSprite>& flame : {flameSpriteA, flameSpriteB}) {
        if (!flame) continue;
        flame->InitializeChildSprite();
        if (flame->childSprite) flame->childSprite->SetEnabled(shown);
    }
}

bool MeteorRoller::React() {
    // Read before InteractWithObjects, which may change the state.
    const bool rolling = state == &MeteorRoller::State_Active;
    if (!InteractWithObjects()) return false;
    if (rolling && state == &EnemyBase::State_Death) {
        // Its fire goes out with it.
        for (Ref<HXChildSprite>& flame : {std::ref(flameSpriteA), std::ref(flameSpriteB)}) {
            if (flame) Destroy(flame->object);
            // The list holds references, so this clears the fields themselves, and later loops
            // over the flames skip them.
            flame = nullptr;
        }
    }
    return true;
}

void MeteorRoller::State_Default() {
    animator->Play("Spawn");
    ShowFlames(false);
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 d = player.position - position;
        if (Abs(d.x) < spawnRange.x && Abs(d.y) < spawnRange.y) ComeDown();
    }
}

void MeteorRoller::ComeDown() {
    start = position;
    AttackWarning{
        .parent = object, .size = kWarningBox, .ticks = kWarningTicks, .snap = false, .bottom = true}
        .Show();
    // It is about to start 800 pixels off on each axis and must go on falling from there, however
    // far that is from view; State_Crash sets XY_RANGE once it has landed.
    activationMode = ALWAYS_ACTIVE;
    // Facing right, it starts 800 to the left and 800 up. At 15 a tick on each axis and a
    // deltaTime of 1 it passes start.y on the 54th tick, 10 pixels too far, which Crash puts right
    // by setting position to start.
    position = start + Vec2(-Facing() * kFallFrom, kFallFrom);
    WhiteBurst::Spawn(position);
    hbWeakpoint.enabled = true;
    HXAudio::PlaySfx(sfxSpawn);
    state = &MeteorRoller::State_Falling;
}

void MeteorRoller::State_Falling() {
    if (React()) return;
    animator->Play("Crash");
    const float t = HXStage::deltaTime;
    position.x += Facing() * kFallSpeed * t;
    // The fall itself goes by kFallSpeed; this is set ready for Crash, which takes the facing from
    // it, and for the bounce.
    velocity.x = Facing() * crashVelocity.x;
    position.y -= kFallSpeed * t;
    if (position.y <= start.y) Crash();
}

void MeteorRoller::Crash() {
    position = start;
    if (velocity.x > kFacingThreshold) {
        direction = FACING_RIGHT;
    } else if (velocity.x < kFacingThreshold) {
        direction = FACING_LEFT;
    }
    // State_Crash ends once this is true, so a value left from an earlier roll must not carry
    // over.
    onGround = false;
    genericTimer = 0;
    velocity.y = crashVelocity.y;
    HXCamera::Shake(kCrashShake);
    Explosion::Spawn(start);
    HXAudio::PlaySfx(sfxCrash);
    HazardHit::Touch(hbCrash,
                     {.damage = kCrashDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE})
        .Strike(*this);
    state = &MeteorRoller::State_Crash;
}

void MeteorRoller::State_Crash() {
    if (React()) return;
    animator->Play("Crash");
    const float t = HXStage::deltaTime;
    // Under water both the move and the pull are halved, so these steps trace the same arc in
    // twice the time.
    const float share = inWater ? kWaterDrag : 1;
    position += velocity * share * t;
    velocity.y -= kBounceGravity * share * t;
    Process360Movement();
    Smoke();
    if (onGround) {
        activationMode = XY_RANGE;
        groundVel = Facing() * groundVelAfterLanding;
        DropGroundFallbackTimer();
        velocity.x = 0;
        state = &MeteorRoller::State_Active;
    }
}

// The clock jumps to `until` after a puff, so each pair puffs once and the wait for the next is
// short: at a deltaTime of 1 they come on the 3rd, 6th and 9th tick, as 3 becomes 10 and 13
// becomes 20. Landing sooner ends the state, and the pairs still due are not thrown.
void MeteorRoller::Smoke() {
    genericTimer += HXStage::deltaTime;
    for (const SmokePair& pair : kSmoke) {
        if (genericTimer < pair.from || genericTimer >= pair.until) continue;
        SmokeBlast::Spawn(start + Vec2(-pair.reach, pair.reach));
        SmokeBlast::Spawn(start + Vec2(pair.reach, pair.reach));
        genericTimer = pair.until;
    }
}

void MeteorRoller::State_Active() {
    if (React()) return;
    animator->Play("Default");
    Process360Movement();
    angle = groundAngle;
    // Set afresh each tick, so the flames and their harm come back as it leaves the water, and the
    // flames also if it rolls on after being frozen.
    ShowFlames(!inWater);
    hbAttack.enabled = !inWater;
    if (flameSpriteA) flameSpriteA->xOffset = -Facing() * kTrailingFlame;
    for (const Ref<HXChildSprite>& flame : {flameSpriteA, flameSpriteB}) {
        if (flame) flame->yOffset = flameOffsetY;
    }
    Roll();
    HazardHit::Touch(hbAttack,
                     {.damage = kBurnDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE})
        .Strike(*this);
    WaterFountain::LiftEnemy(*this, hbWeakpoint);
    if (respawnEnabled && comingBack.Due(position, ReturnMargin(*this))) Reset();
}

void MeteorRoller::Roll() {
    const float t = HXStage::deltaTime;
    // The turn must come before the ground branch, which takes its speed from Facing(). On the
    // ground that replaces the speed set here, so only in the air does the reversed prevGroundVel
    // stay.
    if (colliderWall) {
        groundVel = -prevGroundVel;
        direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    }
    if (onGround) {
        velocity.y = 0;
        groundVel = Facing() * groundVelAfterLanding;
    } else {
        position.y += velocity.y * t;
        velocity.y -= (inWater ? kWaterGravity : kGravity) * t;
    }
}

void MeteorRoller::Reset() {
    animator->Play("Spawn");
    ShowFlames(false);
    angle = 0;
    // Walls may have turned it, and the side from which it next falls in depends on the facing.
    direction = startDirection;
    position = start;
    inWater = false;  // Its next fall starts high above any water, with no splash.
    state = &MeteorRoller::State_Default;
}

}  // namespace headlong
