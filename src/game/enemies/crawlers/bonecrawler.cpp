/*
 * Runs a crawling enemy as a set of states, with the member pointer state holding the current one.
 * State_Default walks, turns up walls, counts towards the next shot and looks for a ladder;
 * State_Shoot and State_Climbing hand control back to it when they finish. Tick picks the nearest
 * player first, and the ladder and facing code work from that choice. Death leads to
 * State_Inactive, which holds the body at its remembered start until ComeBack restores it and
 * picks a new state.
 */
#include "game/enemies/crawlers/bonecrawler.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPlayerSearch = 100000;
constexpr float kFloorTilt = 45;  ///< Degrees either side of level within which it looks for ladders.
constexpr int kHordeEarliest = -10;
constexpr int kHordeLatest = 5;  ///< Excluded.
constexpr float kDebrisGravity = -0.4f;

float DegreesTo(Vec2 from, Vec2 to) {
    return AngleOf(to - from);
}

bool Between(float value, float low, float high) {
    return value > low && value < high;
}

}  // namespace

DESCRIBE_CLASS(Bonecrawler, EnemyBase) {
    FIELDS(projectileAnimator, climbFromWall, shootInterval, shootingsToTurnWithin, topSpeed, acceleration,
           climbSpeed, respawnEnabled, scriptedRespawnOnly, hordeBehavior, stayPut, sfxFlameSpit,
           sfxExplodeVariety);
    // No state calls Action_Fire: State_Shoot only plays the clip and waits for its end, and the
    // flame is offered here as an event.
    EVENTS(Action_FacePlayer, Action_Fire);
}

void Bonecrawler::Begin() {
    // The box reaches one pixel below halfHeight. State_Climbing adds the same pixel when it sets
    // the body on top of a ladder, so the two must change together.
    hbTouch = {-halfWidth, halfHeight, halfWidth, -halfHeight - 1, true};
    start = Vec2(object->Position());
    startHealth = health;
    RegularEnemy::Begin();
    if (climbFromWall) {
        state = &Bonecrawler::State_IntroClimbing;
        genericTimer = shootInterval;  // in view, it spits as soon as it stands
    }
}

void Bonecrawler::Tick() {
    // Chosen anew before the base tick, and possibly null, so every use of it has to check.
    targetPlayer = HXStage::FindNearestPlayer(*this, kPlayerSearch);
    RegularEnemy::Tick();
}

void Bonecrawler::ShowWhite() {
    if (render) render->color = kWhite;
}

void Bonecrawler::State_Default() {
    ShowWhite();
    Walk();
    if (onGround) {
        velocity.y = 0;
        if (colliderWall) TurnOntoWall();
    } else {
        FallingRule();
    }
    if (animator) animator->speed = Abs(groundVel) / topSpeed;
    CountToNextShot();
    if (onGround && genericTimer >= shootInterval) {
        // The count resumes only once State_Default is back. In a horde with shootInterval 120, a
        // draw of -10 to 4 makes the next shot take 130 to 116 ticks in view.
        genericTimer = hordeBehavior ? static_cast<float>(Random::Int(kHordeEarliest, kHordeLatest)) : 0;
        state = &Bonecrawler::State_Shoot;
        if (velocity.x > acceleration) {
            groundVel = velocity.x;
            velocity.x = 0;
        }
    }
    // Comes after the shot is chosen, so a ladder found on the same tick overrides State_Shoot;
    // the timer has been reset by then and the shot is dropped.
    LookForLadder();
    InteractWithObjects();
}

void Bonecrawler::Walk() {
    if (!onGround) velocity.x = groundVel;
    if (!stayPut) {
        // scale.x gives the push its sign. Speed left over from the other facing is not braked but
        // cut to zero below, so a turn starts from rest.
        groundVel = Clamp(groundVel + acceleration * scale.x * HXStage::deltaTime, -topSpeed, topSpeed);
        if ((direction == FACING_LEFT && groundVel > 0) || (direction == FACING_RIGHT && groundVel < 0))
            groundVel = 0;
    }
    if (Abs(groundVel) < acceleration) {
        groundVel = 0;
        animator->Play("Default");
    } else {
        animator->Play("Walking");
    }
    if (!onGround) velocity.x = groundVel;
    Process360Movement();
    angle = groundAngle;
}

// A step back along the floor, a turn of ninety degrees in two, a step up the wall, and the terrain settles
// it there with its speed kept.
void Bonecrawler::TurnOntoWall() {
    // With scale.x 1 on level floor: 4 pixels back, a diagonal push of about (2.8, 2.8) at 45
    // degrees, then 4 pixels up at 90. With scale.x -1 the turn mirrors and still ends upwards.
    const float s = scale.x;
    position -= Direction(angle) * (kWallStep * s);
    angle += 45 * s;
    velocity = Direction(angle) * (kWallStep * s);
    angle += 45 * s;
    groundAngle = angle;
    position += Direction(angle) * (kWallStep * s);
    const float speed = groundVel;
    // The first movement pass runs as if airborne, with only the diagonal push, and the second as
    // if grounded. The walking speed is set aside meanwhile and put back last, after the push has
    // been cleared.
    groundVel = prevGroundVel = 0;
    onGround = onGroundLastFrame = false;
    Process360Movement();
    onGround = onGroundLastFrame = true;
    Process360Movement();
    velocity = {};
    prevGroundVel = 0;
    groundVel = speed;
}

void Bonecrawler::FallingRule() {
    // Moves by the speed from before this tick's gravity: from rest, with deltaTime 1, it adds
    // drops of 0, 0.375 and 0.75 pixels.
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kGravity * HXStage::deltaTime;
}

// Out of view the clock waits just short of a shot, so that it spits soon after it comes into view.
void Bonecrawler::CountToNextShot() {
    if (OnScreen(0, 0, 0, 0)) {
        genericTimer += HXStage::deltaTime;
    } else {
        // With shootInterval 120 the clock is held at 100, so a shot falls due 20 ticks after it
        // comes into view. This also overwrites the full count given by Begin or ComeBack.
        genericTimer = shootInterval - kSeenLater;
    }
}

bool Bonecrawler::IsOnFloor() const {
    return onGround && WithinDegreeRange(-kFloorTilt, false, kFloorTilt, false, angle);
}

void Bonecrawler::LookForLadder() {
    if (!targetPlayer || !IsOnFloor()) return;
    const float rise = targetPlayer->position.y - position.y;
    const float toPlayer = DegreesTo(position, targetPlayer->position);
    // The player must be more than a full body height away and within 45 degrees of vertical. With
    // halfHeight 16, one 40 up and 30 across (53 degrees) counts as above; 60 across (34 degrees)
    // does not.
    const bool above = rise > 2 * halfHeight && Between(toPlayer, 45, 135);
    const bool below = rise < -2 * halfHeight && Between(toPlayer, -135, -45);
    if (!above && !below) return;
    for (HXLadderTrigger& ladder : HXLadderTrigger::Active()) {
        if (HXCollision::CheckOOBB(ladder, ladder.ladderDimensions, *this, hbTouch)) {
            GetOnLadder(ladder, above);
            return;
        }
    }
}

// Up from the ladder's foot after a player above, down from its top after one below.
void Bonecrawler::GetOnLadder(HXLadderTrigger& ladder, bool up) {
    targetLadder = &ladder;
    groundVel = 0;
    animator->speed = 1;
    angle = groundAngle = 0;
    // State_Climbing steps off as soon as it finds onGround set, so the flag must be cleared
    // before the climb begins.
    onGround = false;
    if (up) {
        // Puts the bottom of the box level with the ladder's foot; the other branch puts its top
        // level with the ladder's top. Either way it starts within the ladder's height, and
        // FitToLadder settles the sideways position next tick.
        position.y = ladder.position.y + ladder.ladderDimensions.bottom - hbTouch.bottom;
        velocity.y = climbSpeed;
    } else {
        position.y = ladder.position.y + ladder.ladderDimensions.top - hbTouch.top;
        velocity.y = -climbSpeed;
    }
    state = &Bonecrawler::State_Climbing;
}

void Bonecrawler::State_Shoot() {
    if (phase == 0) {
        groundVel = MoveTowards(groundVel, 0, acceleration * HXStage::deltaTime);
        animator->Play("Walking");
        animator->speed = Abs(groundVel) / topSpeed;
        // Braking ends just under one step of speed. With acceleration 0.25 and deltaTime 1, a
        // speed of 1 takes four ticks to reach zero, and then the clip starts.
        if (Abs(groundVel) < acceleration) {
            groundVel = 0;
            animator->Play(hordeBehavior ? "ShootingAlt" : "Shooting", 0);
            animator->speed = 1;
            // shootingsToTurnAt starts at 0, so the first shot turns it towards the player. After
            // that the count is drawn afresh; with shootingsToTurnWithin 4 it is 1 to 3, the upper
            // end being excluded.
            if (++shootCounter >= shootingsToTurnAt) {
                if (targetPlayer) Action_FacePlayer();
                shootCounter = 0;
                shootingsToTurnAt = Random::Int(1, shootingsToTurnWithin);
            }
            phase = 1;
        }
    } else {
        animator->speed = 1;
        // Past 1 the clip has played through once. phase goes back to 0 so that the next shot
        // brakes first.
        if (animator->NormalizedTime() > 1) {
            phase = 0;
            ShowWhite();
            state = &Bonecrawler::State_Default;
        }
    }
    Process360Movement();
    angle = groundAngle;
    if (onGround) {
        velocity.y = 0;
    } else {
        FallingRule();
    }
    InteractWithObjects();
}

// The flame leaves along whatever it stands on: floor, wall or ceiling.
void Bonecrawler::Action_Fire() {
    // On a wall at 90 degrees with scale.x 1, the flame starts 32 pixels higher and flies straight
    // up at 6.
    const Vec2 along = Direction(angle) * scale.x;
    const Ref<ProjectileBasic> flame = SpawnShot({.at = position + along * kFlameMuzzle,
                                                  .velocity = along * kFlameSpeed,
                                                  .direction = direction,
                                                  .angle = angle,
                                                  .look = projectileAnimator,
                                                  .ending = HXExplodeType::EXPLOSION,
                                                  .owner = this,
                                                  .faction = faction});
    if (flame) {
        if (const Ref<SpriteRenderer> sprite = flame->object->Get<SpriteRenderer>())
            sprite->sortingOrder = kFlameSortingOrder;
    }
    HXAudio::PlaySfx(sfxFlameSpit);
}

// Behind it and a little above or below, it keeps its facing either way.
void Bonecrawler::Action_FacePlayer() {
    if (!targetPlayer) return;
    const float toPlayer = DegreesTo(position, targetPlayer->position);
    if (direction == FACING_LEFT) {
        // The ranges turn with the body. On level floor, a player from about -45 to 90 degrees
        // turns it right and one from 90 to 225 turns it left; in the quarter straight below,
        // neither facing changes.
        if (WithinDegreeRange(angle - 45, false, angle + 90, false, toPlayer)) direction = FACING_RIGHT;
    } else if (WithinDegreeRange(angle + 90, true, angle + 225, true, toPlayer)) {
        direction = FACING_LEFT;
    }
}

void Bonecrawler::State_Climbing() {
    if (!targetLadder) {
        velocity = {};
        animator->speed = 0;
        animator->Play("Default");
        state = &Bonecrawler::State_Default;
        return;
    }
    bool atLeft = false;
    bool atRight = false;
    // The order matters: the fit finds which sides it has reached, the test for letting go needs
    // them, and the new climbing velocity must be set before the movement pass.
    FitToLadder(atLeft, atRight);
    bool gettingOff = WantsOffLadder(atLeft, atRight);
    FollowUpLadder();
    Process360Movement();
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
    }
    animator->Play("Climbing");
    animator->speed = 1;
    const HXLadderTrigger& ladder = *targetLadder;
    if (position.y > ladder.position.y + ladder.ladderDimensions.top) {
        // Stands the box exactly on the top: with halfHeight 16 and the top at 200, position.y
        // becomes 217 and the box's bottom 200.
        position.y = ladder.position.y + ladder.ladderDimensions.top + halfHeight + 1;
        gettingOff = true;
    }
    // It stays on only while airborne, not below the ladder's foot and with no reason to leave.
    if (!onGround && position.y >= ladder.position.y + ladder.ladderDimensions.bottom && !gettingOff) {
        InteractWithObjects();
        return;
    }
    StepOffLadder();
}

void Bonecrawler::FitToLadder(bool& atLeft, bool& atRight) {
    const HXLadderTrigger& ladder = *targetLadder;
    const HXHitBox& rungs = ladder.ladderDimensions;
    // A ladder narrower than the body leaves no room sideways, so it is centred and counts as
    // being at both sides, free to let go either way.
    if (rungs.Width() < hbTouch.Width()) {
        position.x = ladder.position.x;
        atLeft = atRight = true;
        return;
    }
    if (position.x + hbTouch.right > ladder.position.x + rungs.right) {
        velocity.x = 0;
        position.x = ladder.position.x + rungs.right - hbTouch.right;
        atRight = true;
    }
    if (position.x + hbTouch.left < ladder.position.x + rungs.left) {
        velocity.x = 0;
        position.x = ladder.position.x + rungs.left - hbTouch.left;
        atLeft = true;
    }
}

// At a side of the ladder with the player down and away on that side, it lets go.
bool Bonecrawler::WantsOffLadder(bool atLeft, bool atRight) const {
    if (!targetPlayer || HXCollision::CheckOOBB(*this, hbTouch, *targetPlayer, targetPlayer->hbTouch))
        return false;
    // Wrapped because the ranges below are written in 0 to 360: a player at -150 degrees becomes
    // 210 and passes on the left.
    const float toPlayer = Wrap(DegreesTo(position, targetPlayer->position), 360);
    return (atLeft && Between(toPlayer, 185, 225)) || (atRight && Between(toPlayer, 315, 355));
}

void Bonecrawler::FollowUpLadder() {
    if (!targetPlayer) {
        // With nobody to follow, it climbs down.
        velocity.y = -climbSpeed;
        return;
    }
    const Vec2 player = targetPlayer->position;
    // With the player level with the box, neither branch runs and the last vertical speed carries
    // on.
    if (player.y > position.y + hbTouch.top) {
        velocity.y = climbSpeed;
    } else if (player.y < position.y + hbTouch.bottom) {
        velocity.y = -climbSpeed;
    }
    if (!targetLadder->allowXMovement) {
        velocity.x = 0;
    } else if (player.x > position.x + hbTouch.right) {
        velocity.x = climbSpeed;
    } else if (player.x < position.x + hbTouch.left) {
        velocity.x = -climbSpeed;
    }
}

void Bonecrawler::StepOffLadder() {
    velocity = {};
    // The zero speed lasts only until State_Default sets it from groundVel.
    animator->speed = 0;
    animator->Play("Default");
    Action_FacePlayer();
    state = &Bonecrawler::State_Default;
}

void Bonecrawler::State_IntroClimbing() {
    animator->Play("Climbing");
    angle = 0;
    velocity = {0, climbSpeed};
    // Moves the position directly, without Process360Movement, so the terrain does not hold it
    // back. The first tick on which the box overlaps no terrain ends the climb.
    position.y += climbSpeed * HXStage::deltaTime;
    if (!HXCollision::CheckTerrainOOBB(*this, hbTouch)) {
        velocity.y = 0;
        Action_FacePlayer();
        state = &Bonecrawler::State_Default;
    }
    InteractWithObjects();
}

void Bonecrawler::OnHit(DamageResult result) {
    if (result == KILLED) ShowWhite();
}

void Bonecrawler::ShapeDebris(Debris& piece, int /*sprite*/) {
    piece.gravityStrength = kDebrisGravity;
    // A quarter turn at random: 0, 90, 180 or 270 degrees.
    piece.angle = 90.0f * static_cast<float>(Random::Int(0, 4));
}

// It stays in the scene, hidden at its start.
void Bonecrawler::EndDeath() {
    HXAudio::PlaySfx(Random::Pick(sfxExplodeVariety));
    state = &Bonecrawler::State_Inactive;
}

void Bonecrawler::State_Inactive() {
    animator->Play("Hide");
    position = start;
    if (!respawnEnabled) return;
    // Only the unscripted return waits for the place to be out of sight.
    if (!scriptedRespawnOnly && StartIsInSight()) return;
    ComeBack();
}

bool Bonecrawler::StartIsInSight() const {
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec2 margin = activationRange + Vec2(kReturnMargin);
    // Tests the start, not the body. With an activation range of 200 the margin is 300, so a start
    // 300 pixels past the view's edge still counts as in sight.
    return start.x >= camera.left - margin.x && start.x <= camera.right + margin.x &&
           start.y >= camera.bottom - margin.y && start.y <= camera.top + margin.y;
}

void Bonecrawler::ComeBack() {
    Thaw();  // a kill in the ice must not leave it frozen, nor its box grown
    angle = 0;
    // A kill in mid-spit leaves phase at 1, and State_Shoot would then skip braking and wait on
    // the clip.
    phase = 0;
    genericTimer = 0;
    velocity = {};
    groundVel = 0;
    activationMode = XY_RANGE;
    health = startHealth;
    shootCounter = 0;
    animator->speed = 1;
    if (climbFromWall) {
        state = &Bonecrawler::State_IntroClimbing;
        genericTimer = shootInterval;
    } else {
        state = &Bonecrawler::State_Shoot;  // it stops and spits first
    }
    // Must follow the XY_RANGE set above, which it replaces.
    if (scriptedRespawnOnly) activationMode = NEVER_ACTIVE;
}

}  // namespace headlong
