/*
 * Runs an enemy that rests, crouches, hops, lands, and then waits for a hero before it opens its
 * mouth and flicks out a tongue. Each step is a state method that counts in the shared
 * `genericTimer` and zeroes it before handing over, since the next state counts from there. Most
 * states end in React, for hits and movement, while Tick adds gravity after the state has run. The
 * tongue is a child sprite whose length, `tongueScale`, also sets the reach of the box that
 * stings. A freeze or a kill can cut the loop short, and OnHit sorts out what that leaves behind.
 */
#include "game/enemies/critters/wood_hopper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/debris.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick, in every state.
constexpr float kFastestFall = 24;
constexpr float kHopGravity = 0.5f;  ///< On top, in a hop and in the ice.
constexpr float kRest = 30;          ///< Ticks before it hops.
constexpr float kCrouch = 15;
constexpr Vec2 kHop{5, 12};
constexpr float kReach = 300;  ///< Pixels to either side, within which a hero makes it open its mouth.
constexpr float kSight = 1000;
constexpr float kTurnSight = 10000;
constexpr float kWaitToOpen = 10;  ///< Ticks with a hero near.
constexpr float kOpening = 30;
constexpr float kTongueOut = 18;     ///< Pixels in front of it, where the tongue leaves.
constexpr float kTongueLength = 80;  ///< Pixels, of the tongue's art, which a full tongue doubles.
constexpr float kTongueTilt = 10;    ///< Degrees up.
constexpr int kTongueFrames = 3;
constexpr float kTongueFrameRate = 0.5f;  ///< Frames per tick.
constexpr float kDebrisScatter = 6;
constexpr float kDebrisRise = 3;  ///< Per piece.
constexpr float kDebrisGravity = -0.7f;

}  // namespace

DESCRIBE_CLASS(WoodHopper, EnemyBase) {
    FIELDS(tongueSprite, tongueSpriteFrames, hbAttack, sfxJump, sfxLand, sfxShoot);
}

void WoodHopper::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (tongueSpriteFrames.Count() < kTongueFrames)
        where.Report("it needs three `tongueSpriteFrames` to flick its tongue with");
}

void WoodHopper::Begin() {
    // The field is replaced by what ChildSpriteOf returns, and later uses test it for null, so the
    // enemy also runs without a tongue to draw.
    tongueSprite = ChildSpriteOf(tongueSprite, *this);
    RegularEnemy::Begin();
}

// Its own weight, in every state, dead too.
void WoodHopper::Tick() {
    RegularEnemy::Tick();
    // Comes after the state's own move, so a landing found in that move stops it dead in the same
    // tick. Anything that launches it must therefore clear `onGround` first, or the new velocity
    // is wiped here.
    if (onGround) {
        groundVel = 0;
        velocity = {};
    } else {
        velocity.y = Max(velocity.y - kGravity * HXStage::deltaTime, -kFastestFall);
    }
}

void WoodHopper::LookAtPlayer() {
    // With no hero in range it keeps its facing; one at exactly the same x counts as being to the
    // right.
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kTurnSight))
        direction = hero->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

void WoodHopper::React() {
    if (InteractWithObjects()) return;
    Process360Movement();
}

void WoodHopper::ShowTongue(bool shown, int frame) {
    if (!tongueSprite || !tongueSprite->childSprite) return;
    tongueSprite->childSprite->SetEnabled(shown);
    // A frame past the end of the list leaves the sprite as it was.
    if (frame < tongueSpriteFrames.Count()) tongueSprite->childSprite->sprite = tongueSpriteFrames[frame];
}

void WoodHopper::State_Default() {
    genericTimer += HXStage::deltaTime;
    ShowTongue(false);
    if (genericTimer > kRest) {
        genericTimer = 0;
        // The hop's direction is settled here, before the crouch; a hero who crosses over during
        // those ticks is not followed.
        LookAtPlayer();
        animator->Play("Jumping");
        state = &WoodHopper::State_JumpingPt1;
    }
    React();
}

void WoodHopper::State_JumpingPt1() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kCrouch) {
        genericTimer = 0;
        velocity = {kHop.x * Facing(), kHop.y};
        // Without this, State_JumpingPt2 would take the hop for landed on its first tick, and Tick
        // would zero the velocity just set.
        onGround = false;
        state = &WoodHopper::State_JumpingPt2;
        HXAudio::PlaySfx(sfxJump);
    }
    React();
}

void WoodHopper::State_JumpingPt2() {
    if (onGround) {
        genericTimer = 0;
        animator->Play("Landing");
        state = &WoodHopper::State_Landing;
        HXAudio::PlaySfx(sfxLand);
    } else {
        // Adds to the pull in Tick, 0.875 a tick in all, so a hop that starts at 12 up rises for
        // about 14 ticks.
        velocity.y -= kHopGravity * HXStage::deltaTime;
        animator->Play("Jumping", 1);
    }
    React();
}

// It sits until a hero who is still up comes within reach.
void WoodHopper::State_Landing() {
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kSight);
    // Only sideways distance counts towards `kReach`. The timer pauses, and is not reset, when the
    // hero leaves, so several short visits add up to the wait.
    if (hero && !hero->IsKOd(false) && Abs(hero->position.x - position.x) < kReach)
        genericTimer += HXStage::deltaTime;
    if (genericTimer > kWaitToOpen) {
        genericTimer = 0;
        hasShot = false;
        animator->Play("Open");
        LookAtPlayer();
        state = &WoodHopper::State_Open;
    }
    React();
}

void WoodHopper::State_Open() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kOpening) {
        genericTimer = 0;
        animator->Play("Shooting");
        ShowTongue(true);
        // Scaled to nothing because the sprite is already shown; State_Shooting gives it its real
        // length on the next tick.
        if (tongueSprite) tongueSprite->object->SetLocalScale({0, 0, 0});
        tongueScale = kTongueRest;
        state = &WoodHopper::State_Shooting;
        // Switched off for as long as the tongue is out. State_Shooting turns it back on when the
        // tongue is in, and OnHit does so if a kill comes first.
        useScaling = false;
    }
    React();
}

// Out in 8 ticks, held 10, back in 8; it stings only while held out.
void WoodHopper::State_Shooting() {
    const float t = HXStage::deltaTime;
    hbAttack.right = tongueScale;
    if (tongueSprite) {
        tongueSprite->xOffset = kTongueOut;
        // The art is 80 pixels long, so a `tongueScale` of 160 stretches it to twice its width.
        // Only the x scale changes, and the tongue keeps its thickness.
        tongueSprite->object->SetLocalScale({tongueScale / kTongueLength, 1, 1});
        tongueSprite->angle = kTongueTilt * Facing();
    }
    // `hasShot` and the timer pick the phase: not yet shot means going out, shot with time left
    // means held, and after that it draws back. The timer is still 0 when the hold begins, as
    // going out doesn't count it.
    if (!hasShot) {
        tongueScale += kTongueSpeed * t;
        if (tongueScale >= kTongueReach) {
            hasShot = true;
            hbAttack.enabled = true;
            HXAudio::PlaySfx(sfxShoot);
        }
    } else if (genericTimer < kTongueHold) {
        genericTimer += t;
        // Each frame lasts two ticks: a timer of 2 gives frame 1, 4 gives frame 2, and 6 wraps
        // round to frame 0.
        ShowTongue(true, static_cast<int>(genericTimer * kTongueFrameRate) % kTongueFrames);
        LickAt();
    } else {
        hbAttack.enabled = false;
        tongueScale -= kTongueSpeed * t;
        ShowTongue(true);
        if (tongueScale <= kTongueRest) {
            hasShot = false;
            animator->Play("Default");
            ShowTongue(false);
            genericTimer = 0;
            state = &WoodHopper::State_Default;
            useScaling = true;
        }
    }
    // Process360Movement is left out here, unlike in React, so it stays put while the tongue is
    // out.
    InteractWithObjects();
}

// The tongue tilts up with its head, and so does the box that stings.
void WoodHopper::LickAt() {
    angle = kTongueTilt * Facing();
    HazardHit::Touch(hbAttack, {.damage = kTongueDamage, .rule = PendingHurt::ADD}).Strike(*this);
    // Put back at once, so the tilt applies to the strike alone and not to the InteractWithObjects
    // call that follows in State_Shooting.
    angle = 0;
}

// The ice drops to the ground.
void WoodHopper::State_Frozen() {
    velocity.y -= kHopGravity * HXStage::deltaTime;
    Process360Movement();
    EnemyBase::State_Frozen();
}

void WoodHopper::OnHit(DamageResult result) {
    // The base class's frozen state is swapped for the one here, which adds the fall and then
    // hands on to the base version.
    if (result == FROZEN && state == &EnemyBase::State_Frozen) EndTickIn(&WoodHopper::State_Frozen);
    if (result != KILLED) return;
    if (tongueSprite) Destroy(tongueSprite->object);
    // Cleared along with the object, so that the null tests elsewhere skip the tongue from now on.
    tongueSprite = nullptr;
    useScaling = true;
    // Marks it as airborne so that Tick pulls the beaten body down instead of holding it still.
    onGround = false;
}

// Later pieces fly higher: piece 0 leaves at 4 to 6 up, piece 2 at 10 to 12, each with up to 6 to
// either side.
void WoodHopper::ShapeDebris(Debris& piece, int sprite) {
    piece.velocity = {Random::Float(-kDebrisScatter, kDebrisScatter),
                      kDebrisRise * static_cast<float>(sprite) + Random::Float(4, 6)};
    piece.gravityStrength = kDebrisGravity;
    piece.playSound = true;
}

}  // namespace headlong
