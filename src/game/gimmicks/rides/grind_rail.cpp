/*
 * Watches which active players stand on one collider and makes them grind along it. Each tick,
 * Land settles the hold, direction, speed and sounds, then ThrowParticle sends sparks or splashes
 * from those in the grinding state. railHit marks a landing as answered and is cleared when a
 * player checked is not on the collider.
 */
#include "game/gimmicks/rides/grind_rail.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/spark.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeelDepth = 28;  ///< Below the player's middle, along its up.

}  // namespace

DESCRIBE_CLASS(GrindRail, Component) {
    FIELDS(hollowFunctional, sfxRailStart, sfxRailLoop, forceDirection, targetDirection, forceVelocity,
           targetVelocity, isWater);
}

void GrindRail::Begin() {
    collider = object->GetInChildren<Collider>(Inactive::Include);
}

void GrindRail::Tick() {
    if (hollowFunctional || StageTime::IsPaused() || !collider) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround != collider) {
            railHit = false;
            continue;
        }
        Land(player);
        player.onGrindRail = true;
        if (player.IsIn(&HXPlayer::State_GrindRail)) ThrowParticle(player);
    }
}

void GrindRail::Land(HXPlayer& player) {
    // A player already grinding stops here, so the code below is for arrivals and for players
    // finishing a move on the rail.
    if (player.grindrailCooldownTimer > 0 || player.IsKOdOrRecovering() ||
        player.IsIn(&HXPlayer::State_GrindRail, &HXPlayer::State_Victory, &HXPlayer::State_Ball_Inert))
        return;
    const bool finishesItsMove =
        player.IsIn(&HXPlayer::State_Vadod_JumpDiscWarp, &HXPlayer::State_Rerir_AttackNeutral,
                    &HXPlayer::State_Rerir_AttackNeutralPt2, &HXPlayer::State_Rerir_Freeze,
                    &HXPlayer::State_Rerir_AttackForward);
    if (!finishesItsMove) player.Hold(HXPlayer::HoldFor::Rail);
    // A player finishing its move comes through here tick after tick without being held; the flag
    // is what keeps the loop from starting over.
    if (!railHit) {
        Riders::RefreshAirMoves(player);
        AudioSource& channel = *player.audioChannel[HXPlayer::CHANNEL_GRINDRAIL];
        channel.clip = sfxRailLoop;
        channel.loop = true;
        channel.Play();
        if (!forceDirection && player.prevVelocity.x != 0)
            player.direction = player.prevVelocity.x < 0 ? FACING_LEFT : FACING_RIGHT;
        if (forceVelocity) {
            // targetVelocity carries its sign. Facing left with -8, a groundVel of -3 becomes -8
            // and -12 stays; facing right with 8, 3 becomes 8 and 12 stays.
            player.groundVel = targetDirection == FACING_LEFT ? std::min(player.groundVel, targetVelocity)
                                                              : std::max(player.groundVel, targetVelocity);
        }
        HXAudio::PlaySfx(sfxRailStart);
        railHit = true;
    }
    if (forceDirection) player.direction = targetDirection;
}

void GrindRail::ThrowParticle(HXPlayer& player) {
    // Time left over is kept for the next tick: a deltaTime of 5 on an empty timer throws two
    // particles and leaves 1.
    for (genericTimer += HXStage::deltaTime; genericTimer >= kTicksPerParticle;
         genericTimer -= kTicksPerParticle) {
        const float speed = Random::Float(5, 10);
        const bool left = player.direction == FACING_LEFT;
        float heading = player.angle + Random::Float(130, 170);
        const float along = left ? Random::Float(8, 12) : Random::Float(-12, -8);
        // Before the player's angle is added, headings of 130 to 170 degrees point up and back for
        // a player facing right; 120 less gives 10 to 50, up and back for one facing left.
        if (left) heading -= 120;
        const Vec2 offset = Rotated({along, -kHeelDepth}, player.angle);
        const Vec2 flight = Direction(heading) * speed;
        if (isWater) {
            const Ref<TinySplash> drop = TinySplash::Spawn(player.position + offset);
            if (!drop) continue;
            drop->parentObject = &player;
            drop->xOffset = offset.x;
            drop->yOffset = offset.y;
            drop->velocity = flight;
        } else {
            Spark::Launch(player.position + offset, flight, Spark::kGrinding);
        }
    }
}

}  // namespace headlong
