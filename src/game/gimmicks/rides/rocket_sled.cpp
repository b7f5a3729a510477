/*
 * Carries one rider along a rail, through the air and over the ground under its own thrust.
 * State_Waiting mounts a touching player, State_Rail builds up speed until the launch point, and
 * State_Flying handles burn, fall, sliding and impact. A stop leads straight to State_Inactive,
 * while a wall leads there through State_Death and Wreck. State_Inactive calls Reset when the
 * respawn watch allows it. Mount must have run before Reset, since it stores the start place and
 * burn time that Reset puts back. Enemies are rammed outside these states, through a damage check
 * registered here.
 */
#include "game/gimmicks/rides/rocket_sled.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kRamDamage = 50;
constexpr float kRailShake = 5;
constexpr float kCrashShake = 10;
constexpr float kPuffEvery = 0.1f;  ///< Ticks: a puff every tick, whatever the frame rate.
constexpr float kFallGravity = 0.3f;
constexpr float kLevelOutRate = 1;  ///< Degrees per tick, once the rocket is spent.
constexpr float kLevelSnap = 2;
constexpr float kReboundSpeed = 5;
constexpr float kReboundLift = 10;
constexpr float kTumble = 3;  ///< Degrees per tick.
constexpr float kWreckRadius = 10;
constexpr float kSkidInset = 23;
const Vec2 kHidden{-1000, -1000};

// At 2 pixels per tick or slower the sled hurts nobody. Above that hbBreak must touch the enemy,
// and the sled's own velocity is passed on as the knockback.
DamageResult DamageCheck_RocketSled(HXBaseEnemy& enemy, RocketSled& sled) {
    if (Abs(sled.velocity.x) <= RocketSled::kSlowest) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(sled, sled.hbBreak, {.canBeBlocked = false});
    if (!contact) return NO_DAMAGE;
    return enemy.TakeHit(contact, {.from = sled.position,
                                   .damage = kRamDamage,
                                   .invincibility = 2,
                                   .knockback = sled.velocity,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

// The sled's states do not call the check; this static object puts it in the RocketSled slot.
const FillsDamageSlot<RocketSled> check(DamageSlot::RocketSled, DamageCheck_RocketSled);

}  // namespace

DESCRIBE_CLASS(RocketSled, HXBaseObject) {
    FIELDS(objRail, objRailEndRight, objRailEndLeft, railLengthFull, launchAngle, maxSpeed, acceleration,
           hbTouch, playerOffset, initialWait, rocketTime, groundFriction, digSprite,
           collisionDelayAfterLaunch, respawnEnabled, sfxMount, sfxLaunch, sfxDie, sfxFlameOut,
           sfxBreakTerrain);
}

void RocketSled::CheckContent(const Node& where) const {
    if (maxSpeed <= 0 || acceleration <= 0)
        where.Report("a rocket sled needs a top speed and a thrust, or it never leaves with its rider");
    // State_Rail launches after railLengthFull - 91 pixels, so a rail of 91 or less would leave no
    // run-up.
    if (railLengthFull <= kLaunchBefore) where.Report("a rocket sled's rail must be longer than 91 pixels");
    if (object->ChildCount() < 2)
        where.Report("a rocket sled needs its rail and its flame, as children 0 and 1");
}

void RocketSled::Begin() {
    // Both children are fetched before LayRail, which detaches the rail and would shift the flame
    // to index 0.
    rail = object->Child(0);
    flame = object->Child(1);
    flame->SetActive(false);
    LayRail();
    audioChannel = CreateObject("RocketSledAudioSource", object)->Add<AudioSource>();
    audioChannel->clip = sfxLaunch;
    audioChannel->loop = true;
    state = &RocketSled::State_Waiting;
    useRotation = true;
    StageObject::Begin();
}

// Builds the rail to its set length as if the sled faced right, then mirrors everything if it
// faces left. For a sled at x 1000 with a 256 pixel rail, the rail runs from 942 to 1198 with its
// middle at 1070, and the end piece sits at 1262.
void RocketSled::LayRail() {
    const Vec2 at = position;
    const float railY = rail->Position().y;
    const float start = at.x - kRailStart;
    if (objRail) {
        const Ref<Object> piece =
            Instantiate(objRail, {.position = Vec3(start + railLengthFull / 2, railY, rail->Position().z),
                                  .angle = object->Angle(),
                                  .parent = rail,
                                  .keep = Keep::WorldPose});
        if (const Ref<SpriteRenderer> look = piece->Get<SpriteRenderer>())
            look->size = {railLengthFull, look->size.y};
        if (const Ref<BoxCollider> box = piece->Get<BoxCollider>())
            box->SetSize({railLengthFull, box->Size().y});
    }
    const Ref<Object>& end = direction == FACING_RIGHT ? objRailEndRight : objRailEndLeft;
    if (end) {
        Instantiate(end, {.position = Vec3(start + railLengthFull + kRamReach, railY, rail->Position().z),
                          .parent = rail,
                          .keep = Keep::WorldPose});
    }
    // Left, top, right, bottom, and switched off until Mount enables it.
    hbBreak = {-halfWidth, halfHeight, halfWidth, -halfHeight, false};
    if (direction == FACING_RIGHT) {
        hbBreak.right = halfWidth + kRamReach;
    } else {
        // This flips the rail as well, because it is still a child here; it has to come before the
        // rail is detached.
        object->SetLocalScale(Vec3(-1, 1, 1));
        hbBreak.left = -halfWidth - kRamReach;
    }
    // Detached so that it stays behind when the sled drives off.
    rail->SetParent(nullptr);
}

void RocketSled::Tick() {
    // Set each tick so that a changed volume setting reaches the roar while it plays.
    audioChannel->volume = Settings::volumeSfx;
    if (StageTime::objectsRegistered) state.Run(*this);
}

void RocketSled::WhenDisabled() {
    // The clip loops and would not end by itself. The channel does not exist until Begin has run.
    if (audioChannel && audioChannel->IsPlaying()) audioChannel->Stop();
    StageObject::WhenDisabled();
}

bool RocketSled::FlameLit() const {
    return flame && flame->IsActive();
}

void RocketSled::State_Waiting() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || hold || player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        Mount(player);
        return;
    }
}

void RocketSled::Mount(HXPlayer& player) {
    hold.Take(player);
    // The sled travels away from its start, so it must keep ticking until Reset returns it to
    // XY_RANGE.
    activationMode = ALWAYS_ACTIVE;
    player.direction = direction;
    hbBreak.enabled = true;
    HXAudio::PlaySfx(sfxMount);
    startPos = Vec2(object->Position());
    // The ride counts rocketTime itself down, so the full value is kept for Reset.
    initialRocketTimer = rocketTime;
    state = &RocketSled::State_Rail;
    audioChannel->Play();
}

// Called after the sled has moved in a tick, so that the rider sits at the new position and not
// one step behind.
void RocketSled::Seat(bool onRail) {
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        // A rider that has gone leaves a sled that rams nothing.
        hbBreak.enabled = false;
        return;
    }
    hold.Place(position + playerOffset, angle);
    if (rider->Is(HXCharacterID::DADAZ)) {
        rider->SetPlayerAnimation("GrindRail");
        // On the rail the animation speeds up until half of maxSpeed: at the default 14, a speed
        // of 3.5 plays at 0.5, and 7 or more at the full rate.
        rider->animator->speed = onRail ? std::clamp(Abs(velocity.x) / (maxSpeed / 2), 0.0f, 1.0f) : 1;
    } else {
        rider->SetPlayerAnimation("Crouching");
        if (!onRail) rider->animator->speed = 1;
    }
}

void RocketSled::State_Rail() {
    const float t = HXStage::deltaTime;
    initialWait -= t;
    if (initialWait <= 0) {
        Thrust();
        flame->SetActive(true);
    }
    velocity.x = std::clamp(velocity.x, -maxSpeed, maxSpeed);
    position.x += velocity.x * t;
    Seat(true);
    distanceTravelled += Abs(velocity.x) * t;
    dustTimer -= t;
    if (dustTimer <= 0) {
        dustTimer = kPuffEvery;
        ExhaustPuff();
    }
    // The default 256 pixel rail gives a launch after 165 pixels.
    if (distanceTravelled > railLengthFull - kLaunchBefore) {
        angle = Facing() * launchAngle;
        const Vec2 before = velocity;
        // The angle takes the sign of the facing, so its sine and the speed change sign together
        // and both directions climb: 10 at 15 degrees and -10 at -15 both add 2.59 upwards. The x
        // part grows to 19.66 here, and State_Flying clamps it to maxSpeed.
        velocity = {before.x + before.x * CosDeg(angle), before.y + before.x * SinDeg(angle)};
        state = &RocketSled::State_Flying;
        // Terrain is ignored while this runs down; State_Flying then turns the collision on again.
        collisionDelayAfterLaunch = 20;
        terrainCollision = false;
    }
    ShakeForRider();
    // Counts from boarding, not from ignition: with the defaults, about 30 of the 180 ticks pass
    // before the flame is lit.
    rocketTime -= t;
}

void RocketSled::Thrust() {
    velocity.x += Facing() * acceleration * HXStage::deltaTime;
}

void RocketSled::ShakeForRider() const {
    if (HXCamera::stageCamera && HXCamera::stageCamera->targetPlayer) HXCamera::Shake(kRailShake);
}

void RocketSled::ExhaustPuff() {
    const Vec2 at = Vec2(flame->Position());
    Dust::Blow({.at = at, .velocity = Rotated({0, static_cast<float>(Random::Int(0, 4)) - 2}, angle)});
}

void RocketSled::State_Flying() {
    const float t = HXStage::deltaTime;
    Process360Movement();
    velocity.x = std::clamp(velocity.x, -maxSpeed, maxSpeed);
    // Added after the clamp, so the speed can stand one step of thrust above maxSpeed until the
    // next clamp.
    if (rocketTime >= 0) Thrust();
    collisionDelayAfterLaunch -= t;
    if (collisionDelayAfterLaunch <= 0) terrainCollision = true;
    if (rocketTime < 0) {
        // From 15 degrees the nose comes down one degree a tick to 2; the next step gives 1, which
        // snaps to 0.
        angle = MoveTowards(angle, 0, t * kLevelOutRate);
        if (Abs(angle) < kLevelSnap) angle = 0;
    }
    object->SetAngle(angle);
    dustTimer -= t;
    if (dustTimer <= 0 && rocketTime > 0) {
        dustTimer = kPuffEvery;
        ExhaustPuff();
    }
    rocketTime -= t;
    if (rocketTime <= 0) {
        velocity.y -= kFallGravity * t;
        // This branch runs on every tick after the burn, and asking for the flame makes the
        // burn-out sound play just once.
        if (FlameLit()) FlameOut();
    }
    Smash();
    // Runs before the test for a stop below, because friction may bring the speed to 0 in this
    // very tick.
    GroundSlide();
    Seat(false);

    if (colliderWall) {
        // Throws the sled back at 5 or more: one moving at 3 rebounds at 5, one moving at 12 keeps
        // its 12.
        velocity.x = std::max(Abs(velocity.x), kReboundSpeed) * -Facing();
        Action_Dismount(true);
        HXAudio::PlaySfx(sfxDie);
        // Has to follow Action_Dismount, which sets State_Inactive and would otherwise cancel the
        // tumble.
        state = &RocketSled::State_Death;
        velocity.y = kReboundLift;
    } else if (Abs(velocity.x) < kSlowest) {
        // Without a rider too, or a sled that lost its rider on the way would never come back.
        Action_Dismount(false);
    }
}

void RocketSled::FlameOut() {
    HXAudio::PlaySfx(sfxFlameOut);
    flame->SetActive(false);
    if (audioChannel->IsPlaying()) audioChannel->Stop();
}

void RocketSled::Smash() {
    if (!HXBreakable::IsRegistered()) return;
    SmashBreakables(*this, hbBreak, [&](HXBreakable&) {
        SmashShow{.at = position, .angle = angle, .digSprite = digSprite, .sounds = &sfxBreakTerrain}.Show(
            currentSound);
    });
}

// Friction works only against motion in the facing direction. By default it takes 0.2 a tick while
// the rocket adds 0.4, so a burning sled still gains speed on the ground. Once the rocket is
// spent, 2.1 drops to 1.9, counts as stopped and becomes 0, and State_Flying then lets the rider
// off.
void RocketSled::GroundSlide() {
    groundVel = velocity.x;
    if (!onGround && !colliderGround) return;
    const float t = HXStage::deltaTime;
    if (direction == FACING_RIGHT && groundVel > 0) groundVel -= groundFriction * t;
    if (direction == FACING_LEFT && groundVel < 0) groundVel += groundFriction * t;
    if (Abs(groundVel) < kSlowest) {
        groundVel = 0;
    } else {
        const Vec2 skid = Vec2(object->Position()) + Vec2((halfWidth - kSkidInset) * Facing(), -halfHeight);
        Dust::Blow({.at = skid, .velocity = {0, static_cast<float>(Random::Int(0, 4))}});
    }
    // What the ground took off holds for the next tick, which starts from the air speed.
    EqualizeAirVelocityToGroundVelocity();
}

// Works with or without a rider. The rolling pose is set before the release, while the sled still
// holds the player, and the ram goes off in either case.
void RocketSled::Action_Dismount(bool crashed) {
    HXPlayer* const rider = hold.Rider();
    hbBreak.enabled = false;
    if (rider && crashed) rider->SetPlayerAnimation("Rolling");
    hold.Release({.onGround = std::nullopt});
    if (audioChannel->IsPlaying()) audioChannel->Stop();
    state = &RocketSled::State_Inactive;
}

// The empty sled moves by its own velocity here, without Process360Movement, so walls do not stop
// it; it falls and tumbles until a circle of radius 10 around it meets terrain.
void RocketSled::State_Death() {
    const float t = HXStage::deltaTime;
    velocity.y -= kFallGravity * t;
    position += velocity * t;
    angle += Facing() * kTumble * t;
    object->SetAngle(angle);
    if (HXCollision::CheckTerrainCircleThroughPlatforms(*this, kWreckRadius)) Wreck();
}

void RocketSled::Wreck() {
    HXCamera::Shake(kCrashShake);
    const Ref<SpriteRenderer> look = object->Get<SpriteRenderer>();
    // The faster the sled, the lower the piece is thrown: at 8 pixels per tick sideways, the
    // upward speed lies between 2 and 14.
    const Vec2 flight{velocity.x, Random::Float(8, 20) - 0.75f * Abs(velocity.x)};
    if (const Ref<Debris> piece = Debris::Throw(position, flight, look ? look->sprite : Asset<Sprite>()))
        piece->angle = angle;
    Explosion::Spawn(position);
    // The debris and the explosion use the crash position, so the sled is moved away only after
    // them. It is hidden and not destroyed, because Reset uses it again.
    position = kHidden;
    object->SetPosition(kHidden);
    if (!sfxBreakTerrain.empty()) HXAudio::PlaySfx(sfxBreakTerrain[0]);
    state = &RocketSled::State_Inactive;
    velocity = {};
}

void RocketSled::State_Inactive() {
    // With respawnEnabled off, the sled stays in this state for good.
    if (!respawnEnabled || !respawn.ShouldReappear(*this, startPos)) return;
    Reset();
}

void RocketSled::Reset() {
    position = startPos;
    object->SetPosition(startPos);
    activationMode = XY_RANGE;
    state = &RocketSled::State_Waiting;
    collisionDelayAfterLaunch = 20;
    angle = 0;
    object->SetAngle(0);
    initialWait = 30;
    // Left at its old value, this would launch the next rider on the first tick of the rail;
    // rocketTime likewise has to be refilled, or the ride would begin with the burn already used
    // up.
    distanceTravelled = 0;
    rocketTime = initialRocketTimer;
    terrainCollision = false;
    hold = {};
    onGround = false;
    colliderGround = nullptr;
    velocity = {};
    // A sled that crashed while it burned would otherwise stand ready with its rocket alight.
    flame->SetActive(false);
}

}  // namespace headlong
