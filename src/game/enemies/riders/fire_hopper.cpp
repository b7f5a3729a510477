/*
 * Runs the torch-juggling imp as a chain of states: wait, crouch, hop, land and wait again, with a
 * ride on a ball that can begin from any of these. A tick runs the current state first, then turns
 * the object, applies gravity and moves the torches. The states share `genericTimer`, so each
 * hands it on at the value from which the next one counts. The ride is a link with two ends,
 * `ball` here and `parentObject` on the ball: mounting sets both, and either side may break it.
 */
#include "game/enemies/riders/fire_hopper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/enemies/riders/bouncy_ball.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/ember.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick, of the tick and of a jump's flight alike.
constexpr float kFrozenGravity = 0.5f;
constexpr float kFastestFall = 24;
constexpr float kSightRange = 1000;
constexpr float kLevelBand = 160;  ///< Pixels above or below, exclusive, of a hero it hops at.
constexpr float kTurnRange = 10000;
constexpr float kWaitToJump = 30;
constexpr float kCrouchTicks = 15;
constexpr float kLandingTicks = 20;
constexpr Vec2 kHop{2, 15};

constexpr float kTorchSpin = 6;      ///< Degrees per tick.
constexpr float kLowArcHeight = 16;  ///< Pixels, of the flat return under its hands.
constexpr float kTorchReach = 16;    ///< Pixels round a torch that burn.
constexpr float kTorchBurn = 0.5f;   ///< Petals.
constexpr float kEmberEvery = 4;     ///< Ticks.
constexpr float kEmberScatter = 10;
constexpr float kTorchDepth = -1;
constexpr float kLooseShare = 0.05f;  ///< Of its juggling arc, as a loose torch's speed.

constexpr float kDebrisScatter = 6;
constexpr float kDebrisRise = 3;  ///< Per piece.
constexpr float kDebrisGravity = -0.7f;

}  // namespace

DESCRIBE_CLASS(FireHopper, EnemyBase) {
    FIELDS(torch, torchJuggleHeight, torchJuggleWidth, torchJuggleSpeed, damageDelayMax, hbGround, sfxJump,
           sfxLand);
}

// Its ball reads which way it faces from its object's scale, which `useScaling` would overwrite.
void FireHopper::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (useScaling)
        where.Report("it turns its object itself, which its ball reads, so it needs `useScaling` off");
}

void FireHopper::Begin() {
    juggleTimer = Array<float>(torch.Count());
    canMount = true;
    // From here on the entries are this imp's own copies, so the depth set below goes on the
    // copies.
    ChildSpritesOf(torch, *this);
    for (int i = 0; i < torch.Count(); ++i) {
        if (torch[i]) torch[i]->zOffset = kTorchDepth;
        // The torches start spread over half a round, all of them on the high arc: three of them
        // start at 0, 60 and 120 degrees.
        juggleTimer[i] = 360.0f / (2.0f * static_cast<float>(torch.Count())) * static_cast<float>(i);
    }
    RegularEnemy::Begin();
}

void FireHopper::Tick() {
    RegularEnemy::Tick();
    // Set after the state has run, so that a turn made this tick shows at once. The ball takes the
    // sign of this x as the way to roll.
    object->SetLocalScale({Facing(), 1, 1});
    Fall();
    Juggle();
}

// On top of whatever its states do, as its clip is drawn: a double weight in the air.
void FireHopper::Fall() {
    if (onGround) {
        // Any speed left on a grounded imp is wiped here, so whatever launches it must also clear
        // `onGround`.
        groundVel = 0;
        velocity = {};
    } else {
        // With the pull in State_JumpingPt2 this makes 0.75 a tick at a deltaTime of 1: a hop's 15
        // becomes 14.625 here on the tick of take-off and 13.875 on the next.
        velocity.y = Max(velocity.y - kGravity * HXStage::deltaTime, -kFastestFall);
    }
}

void FireHopper::Juggle() {
    const float t = HXStage::deltaTime;
    torchTouch = false;
    emberSpawnTimer += t;
    const bool embers = emberSpawnTimer >= kEmberEvery;
    for (int i = 0; i < torch.Count(); ++i) {
        juggleTimer[i] += torchJuggleSpeed * t;
        if (juggleTimer[i] >= 360) juggleTimer[i] -= 360;
        if (!torch[i]) continue;
        HXChildSprite& held = *torch[i];
        held.angle -= kTorchSpin * t;
        if (held.angle < 0) held.angle += 360;
        // A torch that has another parent still spins and keeps its timer running, but it is no
        // longer placed, burns nobody and drops no embers.
        if (held.parentObject != this) continue;
        const float j = juggleTimer[i];
        held.xOffset = CosDeg(j) * torchJuggleWidth * scale.x;
        // The first half of the round goes high over its head and the second dips just below its
        // hands: with the default height, y is 160 at 90 degrees and -16 at 270.
        held.yOffset = SinDeg(j) * (j < 180 ? torchJuggleHeight : kLowArcHeight);
        // One box serves all the torches in turn, 32 pixels square and set relative to the imp, so
        // after the loop it holds the last torch tested.
        hbAttack = {held.xOffset - kTorchReach, held.yOffset + kTorchReach, held.xOffset + kTorchReach,
                    held.yOffset - kTorchReach, true};
        ForEachVulnerableTouching(*this, hbAttack, [&](HXPlayer& player) {
            // Noted before the delay is checked, so that contact which does not burn yet still
            // counts as contact.
            torchTouch = true;
            if (!contact.Ripe(damageDelayMax)) return;
            HazardHit::Touch(
                hbAttack,
                {.damage = kTorchBurn, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE})
                .On(player, *this);
        });
        if (embers) {
            Ember::Spawn(position + Vec2(held.xOffset, held.yOffset) + Scatter(kEmberScatter));
        }
    }
    // Told once, after the last torch, because one delay covers them all: passing from one torch
    // to another in the same tick does not break the contact.
    contact.EndTick(torchTouch);
    // Subtracting keeps the part of a tick left over, so the embers hold their average rate when
    // deltaTime is not 1.
    if (embers) emberSpawnTimer -= kEmberEvery;
}

void FireHopper::LookAtPlayer() {
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kTurnRange))
        direction = hero->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

void FireHopper::React() {
    if (canMount && state != &EnemyBase::State_Death && state != &FireHopper::State_Ball) Mount();
    InteractWithObjects();
}

// Runs after the state has chosen what comes next, so climbing on overrides that choice.
void FireHopper::Mount() {
    if (!BouncyBall::IsRegistered()) return;
    for (BouncyBall& free : BouncyBall::Active()) {
        // Once a ball is taken, `ball` makes the rest of the loop skip, so it claims a single ball
        // even when it overlaps two.
        if (ball || free.parentObject) continue;
        if (!HXCollision::CheckOOBB(free, free.hbWeakpoint, *this, hbGround)) continue;
        free.parentObject = this;
        ball = &free;
        state = &FireHopper::State_Ball;
        if (animator) animator->Play("Jump_Loop");
    }
}

void FireHopper::State_Default() {
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kSightRange);
    if (hero && Abs(hero->position.y - position.y) < kLevelBand) {
        genericTimer += HXStage::deltaTime;
        // The wait starts afresh whenever no hero is level. The timer begins at 50, so a hero who
        // is level on the very first tick is hopped at without the wait.
        if (genericTimer > kWaitToJump) {
            genericTimer = 0;
            LookAtPlayer();
            if (animator) animator->Play("Jump");
            state = &FireHopper::State_JumpingPt1;
        }
    } else {
        genericTimer = 0;
    }
    if (ball) {
        if (animator) animator->Play("Jump_Loop");
        state = &FireHopper::State_Ball;
    }
    React();
    Process360Movement();
}

// A crouch, then the hop.
void FireHopper::State_JumpingPt1() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kCrouchTicks) {
        genericTimer = 0;
        velocity = {kHop.x * Facing(), kHop.y};
        // Without this, Fall would take it as grounded at the end of the tick and wipe the hop's
        // velocity.
        onGround = false;
        HXAudio::PlaySfx(sfxJump);
        state = &FireHopper::State_JumpingPt2;
    }
    React();
    Process360Movement();
}

void FireHopper::State_JumpingPt2() {
    if (onGround) {
        genericTimer = 0;
        if (animator) animator->Play("Land");
        HXAudio::PlaySfx(sfxLand);
        state = &FireHopper::State_Landing;
    } else {
        velocity.y -= kGravity * HXStage::deltaTime;
        if (animator) animator->Play("Jump_Loop");
    }
    // On the way up after being thrown it still overlaps the ball, so mounting waits until it
    // falls.
    if (velocity.y < 0) canMount = true;
    React();
    Process360Movement();
}

void FireHopper::State_Landing() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLandingTicks) {
        genericTimer = 0;
        state = &FireHopper::State_Default;
    }
    React();
    Process360Movement();
}

// Astride its ball; thrown off, it hops away at once, and mounts again only once that hop comes down.
void FireHopper::State_Ball() {
    if (ball) {
        // The ride sets its place outright and skips Process360Movement, so any fall speed that
        // Fall builds up meanwhile does not move it.
        position = ball->position + Vec2(0, kRideHeight);
        angle = 0;
        if (animator) animator->Play("Jump_Loop");
        if (ball->dismount) {
            LeaveBall();
            canMount = false;
        }
    } else {
        // Already past the 15 ticks of the crouch, so State_JumpingPt1 hops on its first tick, and
        // the hop replaces any fall speed gathered on the ride.
        genericTimer = kWaitToJump;
        state = &FireHopper::State_JumpingPt1;
    }
    React();
}

// The ice falls with it.
void FireHopper::State_Frozen() {
    // Fall adds its 0.375 in the same tick, so in the air the ice gains 0.875 a tick at a
    // deltaTime of 1, up to the cap in Fall.
    velocity.y -= kFrozenGravity * HXStage::deltaTime;
    EnemyBase::State_Frozen();
    Process360Movement();
}

void FireHopper::LeaveBall() {
    // The ball clears its own end when a blow throws the rider, and another imp may have claimed
    // it since, so the link is cut here just while it still points to this one.
    if (ball && ball->parentObject == this) ball->parentObject = nullptr;
    ball = nullptr;
}

// Frozen or beaten, it lets its torches fly along their arcs, and its ball roll on without it.
void FireHopper::OnHit(DamageResult result) {
    if (result == FROZEN && state == &EnemyBase::State_Frozen) EndTickIn(&FireHopper::State_Frozen);
    if (result != FROZEN && result != KILLED) return;
    LetGoOfTorches();
    LeaveBall();
    // Left grounded, it would have its velocity wiped by Fall at the end of the tick.
    if (result == KILLED) onGround = false;
}

void FireHopper::LetGoOfTorches() {
    for (int i = 0; i < torch.Count(); ++i) {
        const Ref<HXChildSprite> loose = torch[i];
        if (!loose) continue;
        // A quarter turn ahead of a torch's place is the way it is moving. With the default sizes
        // and a scale of 1, a torch at 0 degrees leaves at (0, 8), and one at 90, the top, at
        // (-2.4, 0).
        const float j = juggleTimer[i] + 90;
        const Vec2 flight{kLooseShare * CosDeg(j) * torchJuggleWidth * scale.x,
                          juggleTimer[i] < 180 ? kLooseShare * SinDeg(j) * torchJuggleHeight
                                               : kLooseShare / 2 * SinDeg(j) * kLowArcHeight};
        LetGo(torch[i], *this, {.velocityShare = 0, .scatter = 0});
        loose->velocity = flight;
    }
    // Both are emptied together, since Juggle reads a timer for each torch. A later blow then
    // finds nothing to throw.
    torch.clear();
    juggleTimer.clear();
}

void FireHopper::ShapeDebris(Debris& piece, int sprite) {
    // Later pieces fly higher: piece 0 rises at 4 to 6, piece 2 at 10 to 12.
    piece.velocity = {Random::Float(-kDebrisScatter, kDebrisScatter),
                      kDebrisRise * static_cast<float>(sprite) + Random::Float(4, 6)};
    piece.gravityStrength = kDebrisGravity;
    piece.playSound = false;
}

}  // namespace headlong
