/*
 * Moves a player through a tube by setting its position tick by tick. The states form a ring:
 * State_Default watches both openings, State_TravelStraight slides the player to the centre line,
 * State_TravelCurve walks it around a circle about the object, and State_ExitStraight carries it
 * past the far opening and shoots it out. The travelling states go through Hold, which drops the
 * pipe back to State_Default once the rider is gone. reverseTravel, set on entry, picks the
 * opening to leave by. currentMovementAngle is a heading on the straights but a place on the
 * circle in the bend.
 */
#include "game/gimmicks/rides/pipe_tunnel.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSmokeTicks = 10;
constexpr float kSmokeEvery = 3;
constexpr float kInSpeed = 18;    ///< Pixels per tick, from the opening to the centre line.
constexpr float kOutSpeed = 20;   ///< From the bend to the opening.
constexpr float kBendSpeed = 15;  ///< Degrees per tick at a radius of 100.
constexpr float kCentreSlack = 5;
constexpr float kLift = 4;  ///< The ball rides this far above the tube's middle.
constexpr float kGuard = 5;

bool IsLevel(float openingAngle) {
    return openingAngle == 0 || openingAngle == 180;
}

// Compares without wrapping, so 360 or -90 does not count as straight, though Heading would accept
// it.
bool IsStraight(float openingAngle) {
    return IsLevel(openingAngle) || openingAngle == 90 || openingAngle == 270;
}

/// Exact for the four straight directions, where the tube is built.
Vec2 Heading(float degrees) {
    // The second fmod brings negative angles into range: -90 becomes 270. The way out is an
    // opening's angle plus 180, so 270 arrives here as 450 and wraps to 90, straight up.
    const float a = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    if (a == 0) return {1, 0};
    if (a == 90) return {0, 1};
    if (a == 180) return {-1, 0};
    if (a == 270) return {0, -1};
    return Direction(degrees);
}

float MiddleX(const HXHitBox& box) {
    return (box.left + box.right) / 2;
}

float MiddleY(const HXHitBox& box) {
    return (box.top + box.bottom) / 2;
}

/// The player's pose leads while it slides through the tube, between pixels.
void Slide(HXPlayer& player, Vec2 by) {
    player.position += by;
    player.object->SetPosition(player.position);
}

}  // namespace

DESCRIBE_CLASS(PipeTunnel, HXBaseObject) {
    FIELDS(hbPipeEntry, hbPipeExit, entryAngle, exitAngle, entryInputLock, exitInputLock, curveLength,
           curveRadius, launchSpeed, changeLayers, entryLayer, exitLayer, transitionLayer, changeSpriteOrder,
           entrySpriteOrder, exitSpriteOrder, sfxEntry, sfxExit);
}

void PipeTunnel::CheckContent(const Node& where) const {
    // The travel states compare angles by equality. An exit at 45 degrees would never count as
    // passed, and the player would slide on without end.
    if (!IsStraight(entryAngle) || !IsStraight(exitAngle))
        where.Report("a pipe's openings face 0, 90, 180 or 270 degrees");
    // State_TravelCurve divides by the radius.
    if (curveRadius <= 0) where.Report("a pipe's bend needs a radius");
}

void PipeTunnel::Begin() {
    state = &PipeTunnel::State_Default;
    StageObject::Begin();
}

void PipeTunnel::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
}

void PipeTunnel::Reset() {
    state = &PipeTunnel::State_Default;
    hold = {};
}

void PipeTunnel::State_Default() {
    PuffSmoke();
    timeSinceExit += HXStage::deltaTime;
    // Keeps a player who was just shot out, and may still touch the opening, from being swallowed
    // again. timeSinceExit starts at the full delay, so a fresh pipe takes players at once.
    if (timeSinceExit < kReentryDelay) return;
    TakeEntering();
}

// Draws smoke once State_ExitStraight has set particleTimer to 0. The timer starts at 99, so a
// pipe that nobody has left puffs nothing. With a deltaTime of 1 the puffs come at 0, 3, 6 and 9,
// each further along particleVelocity.
void PipeTunnel::PuffSmoke() {
    if (particleTimer >= kSmokeTicks) {
        activationMode = XY_RANGE;
        return;
    }
    if (std::fmod(particleTimer, kSmokeEvery) < 1)
        SmokeBlast::Spawn(particleSpawn + particleVelocity * particleTimer);
    particleTimer += HXStage::deltaTime;
}

void PipeTunnel::TakeEntering() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // The entry wins if both openings touch. Takes has already moved the player when it
        // returns true, so the exit is tried only after a refusal.
        bool taken = Takes(player, hbPipeEntry, entryAngle);
        if (taken) {
            reverseTravel = false;
        } else if (Takes(player, hbPipeExit, exitAngle)) {
            reverseTravel = true;
            taken = true;
        }
        if (!taken) continue;
        PipeEnter(player);
        currentMovementAngle = reverseTravel ? exitAngle : entryAngle;
        state = &PipeTunnel::State_TravelStraight;
        return;
    }
}

// On success the player is already lined up with the tube. An upright opening refuses a player
// moving against its inward direction, such as one rising out of an opening at 270; level openings
// do not look at velocity.
bool PipeTunnel::Takes(HXPlayer& player, const HXHitBox& opening, float openingAngle) {
    if (!HXCollision::CheckOOBB(*this, opening, player, player.hbTouch)) return false;
    if (openingAngle == 90 && player.velocity.y < 0) return false;
    if (openingAngle == 270 && player.velocity.y > 0) return false;
    if (!IsStraight(openingAngle)) return false;
    AlignWith(player, opening, openingAngle);
    return true;
}

// Sets only the coordinate across the tube, so the player slides in from where it touched. For a
// level opening with the object at y 200 and a box from 20 to 60, y becomes 200 + 40 + 4 = 244.
void PipeTunnel::AlignWith(HXPlayer& player, const HXHitBox& opening, float openingAngle) {
    if (IsLevel(openingAngle)) {
        player.position.y = position.y + MiddleY(opening) + kLift;
    } else {
        player.position.x = position.x + MiddleX(opening);
    }
}

void PipeTunnel::PipeEnter(HXPlayer& player) {
    if (changeLayers) player.collisionLayer = MaskOf(transitionLayer);
    if (changeSpriteOrder) SetSpriteOrder(player, entrySpriteOrder);
    player.onGround = false;
    player.Action_StopSound();
    player.hitStun = 0;
    hold.Take(player);
    // Kept beside hold because hold.Rider() turns null when the player is taken away, and Hold
    // must still reset allowFloatPositions on it.
    carried = &player;
    curveDistanceTravelled = 0;
    // The rider moves only by the pipe's own ticks, so the pipe must keep running while someone is
    // inside.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxEntry);
}

void PipeTunnel::SetSpriteOrder(HXPlayer& player, int order) {
    if (player.childAnimator) player.childAnimator->object->SetActive(true);
    for (const Ref<SpriteRenderer>& sprite :
         player.object->GetAllInChildren<SpriteRenderer>(Inactive::Include))
        sprite->sortingOrder = order;
}

HXPlayer* PipeTunnel::Hold() {
    HXPlayer* const player = hold.Rider();
    if (!player) {
        if (carried) carried->allowFloatPositions = false;
        carried = nullptr;
        state = &PipeTunnel::State_Default;
        activationMode = XY_RANGE;
        return nullptr;
    }
    // Renewed on each held tick, so a pose or jump flag changed in between does not last.
    // State_TravelCurve turns float positions off again right after.
    player->allowFloatPositions = true;
    player->SetPlayerAnimation("Rolling");
    player->jumpReleaseFlag = false;
    player->jumpAbilityFlag = false;
    Riders::GrantLaunchGuard(*player, kGuard);
    return player;
}

void PipeTunnel::State_TravelStraight() {
    HXPlayer* const rider = Hold();
    if (!rider) return;
    HXPlayer& player = *rider;
    // Whatever took it out of the ball on the way in, the pipe has it.
    player.Hold(HXPlayer::HoldFor::Ride);
    Slide(player, Heading(currentMovementAngle) * (kInSpeed * HXStage::deltaTime));

    const float a = currentMovementAngle;
    // With the object at x 500, a player going right bends from 495 on and one going left from 505
    // down. An upright run has to cross the middle itself.
    const bool levelPassed = (a == 0 && player.position.x >= position.x - kCentreSlack) ||
                             (a == 180 && player.position.x <= position.x + kCentreSlack);
    const bool uprightPassed =
        (a == 90 && player.position.y > position.y) || (a == 270 && player.position.y < position.y);
    if (levelPassed || uprightPassed) StartBend(player);
}

// Turns the heading into a starting place on the circle and a sense of turning that carries on the
// same way. Going right below the centre starts at 270 and counts up; going right above it starts
// at 90 and counts down. Going left flips the sign through travel.x.
void PipeTunnel::StartBend(HXPlayer& player) {
    const Vec2 travel = Heading(currentMovementAngle);
    float start = 0;
    if (IsLevel(currentMovementAngle)) {
        const bool below = player.position.y < position.y;
        start = below ? 270 : 90;
        movementVelocity = (below ? kBendSpeed : -kBendSpeed) * travel.x;
    } else {
        const bool left = player.position.x < position.x;
        start = left ? 180 : 0;
        movementVelocity = (left ? -kBendSpeed : kBendSpeed) * travel.y;
    }
    currentMovementAngle = start;
    state = &PipeTunnel::State_TravelCurve;
    player.allowFloatPositions = false;
}

void PipeTunnel::State_TravelCurve() {
    HXPlayer* const rider = Hold();
    if (!rider) return;
    HXPlayer& player = *rider;
    player.allowFloatPositions = false;
    player.position = position + Direction(currentMovementAngle) * curveRadius + Vec2(0, kLift);

    // Dividing by k keeps the speed along the arc equal for all radii: at 100 the player turns 15
    // degrees a tick and needs 12 ticks for 180 degrees, at 200 it turns 7.5 and needs 24.
    const float k = curveRadius * 0.01f;
    currentMovementAngle += movementVelocity / k * HXStage::deltaTime;
    curveDistanceTravelled += kBendSpeed / k * HXStage::deltaTime;
    if (curveDistanceTravelled < curveLength) return;

    const HXHitBox& opening = reverseTravel ? hbPipeEntry : hbPipeExit;
    const float openingAngle = reverseTravel ? entryAngle : exitAngle;
    // An opening's angle points inwards, so leaving adds 180: an opening at 0 is left going left.
    // AlignWith then removes any offset across the tube that the bend's last step left.
    currentMovementAngle = openingAngle + 180;
    AlignWith(player, opening, openingAngle);
    state = &PipeTunnel::State_ExitStraight;
}

void PipeTunnel::State_ExitStraight() {
    // Shoot cleared carried on the tick before, so the launch is done and the smoke and sound
    // begin. This has to come before Hold, which would find no rider and end the ride without
    // them.
    if (!carried) {
        state = &PipeTunnel::State_Default;
        particleTimer = 0;
        HXAudio::PlaySfx(sfxExit);
        timeSinceExit = 0;
        return;
    }
    HXPlayer* const rider = Hold();
    if (!rider) return;
    HXPlayer& player = *rider;
    const HXHitBox& opening = reverseTravel ? hbPipeEntry : hbPipeExit;
    const float openingAngle = reverseTravel ? entryAngle : exitAngle;
    Slide(player, Heading(currentMovementAngle) * (kOutSpeed * HXStage::deltaTime));
    player.genericTimer = reverseTravel ? entryInputLock : exitInputLock;
    timeSinceExit = 0;
    if (!PastFarEdge(player, opening, openingAngle)) return;

    Shoot(player, openingAngle);
    player.allowFloatPositions = false;
    carried = nullptr;
}

// The far edge lies against the opening's angle: a player leaving an opening at 0 moves left and
// is out beyond its left edge.
bool PipeTunnel::PastFarEdge(const HXPlayer& player, const HXHitBox& opening, float openingAngle) const {
    if (openingAngle == 0) return player.position.x < position.x + opening.left;
    if (openingAngle == 180) return player.position.x > position.x + opening.right;
    if (openingAngle == 90) return player.position.y < position.y + opening.bottom;
    if (openingAngle == 270) return player.position.y > position.y + opening.top;
    return false;
}

// PipeExit runs first so that the velocity and animation set here have the last word.
void PipeTunnel::Shoot(HXPlayer& player, float openingAngle) {
    PipeExit(player);
    if (IsLevel(openingAngle)) {
        const float sign = openingAngle == 0 ? -1.0f : 1.0f;
        (player.onGround ? player.groundVel : player.velocity.x) = sign * launchSpeed;
        player.velocity.y = 0;
        player.direction = sign < 0 ? FACING_LEFT : FACING_RIGHT;
    } else if (openingAngle == 90) {
        player.velocity = {0, -launchSpeed};
        player.SetPlayerAnimation("Rolling");
    } else {
        player.velocity = {0, launchSpeed};
        player.SetPlayerAnimation("Spring");
    }
}

void PipeTunnel::PipeExit(HXPlayer& player) {
    if (changeLayers) player.collisionLayer = MaskOf(reverseTravel ? entryLayer : exitLayer);
    if (changeSpriteOrder) SetSpriteOrder(player, exitSpriteOrder);
    // Saved across the release and the new hold, so that neither can change how long the player
    // stays an inert ball.
    const float lock = player.genericTimer;
    hold.Release();
    player.Hold(HXPlayer::HoldFor::Throw);
    player.inertBallDealsDamage = true;
    player.genericTimer = lock;
    particleSpawn = player.position;
    particleVelocity = player.velocity;
    timeSinceExit = 0;
}

}  // namespace headlong
