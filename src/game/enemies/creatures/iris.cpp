/*
 * Cycles a flyer between a perch, free flight and a dive in stages. State_Default roosts,
 * State_FlightStart drops off the perch, and State_Flying steers until it either roosts again or
 * hands over to State_Dive, State_Dive2 and State_Dive3, which lead back to flying. The states
 * share genericTimer, so each change of state clears it for the next one. flightTimer runs
 * separately, through flying and the dive proper, and decides when it may go home.
 */
#include "game/enemies/creatures/iris.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSettle = 12;     ///< Ticks over which it eases onto its perch.
constexpr float kRestless = 120;  ///< Ticks on the perch after which a player near sends it off.
constexpr float kNear = 100;
constexpr float kDropFall = 0.1f;  ///< Of its drop, each tick.
constexpr float kDropAtLeast = 3;  ///< Ticks.
constexpr float kChaseRange = 300;
constexpr float kBelowBy = 100;    ///< A player lower than this over it is chased.
constexpr float kDiveMargin = 60;  ///< Pixels inside the view, within which its dive clock runs.
constexpr float kWindUp = 40;      ///< Ticks backing off before a dive.
constexpr float kBackOff = 0.5f;   ///< Pixels per tick.
constexpr float kDiveAim = 800;
constexpr float kDiveSpeed = 8.5f;
constexpr float kBlindDive = 3;  ///< Pixels per tick across, with nobody to dive at.
constexpr float kRecover = 10;   ///< Ticks.
constexpr float kClimbFrom = 6;  ///< Pixels per tick upward, at random up to
constexpr float kClimbTo = 10;

}  // namespace

DESCRIBE_CLASS(Iris, EnemyBase) {
    FIELDS(walkRange, perchTime, descentSpeed, flightSpeed, flightAcceleration, flightTime, diveRange,
           diveFrequency, diveDuration, perchWidth, soundRange, sfxWingFlap, sfxDive);
    EVENTS(WingFlap);
}

void Iris::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    // The field starts at 0, so the content has to set it.
    if (soundRange <= 0) where.Report("its wings need a `soundRange` above 0 to be heard in");
}

void Iris::Begin() {
    wings = NearSound::Make("IrisAudioSource", *this, sfxWingFlap);
    start = Vec2(object->Position());
    // Starts part of the way through the wait, so that several placed together don't leave at
    // once. With a perchTime of 180 it begins between 90 and 135; later roosts begin at 0.
    genericTimer = Random::Float(perchTime * 0.5f, perchTime * 0.75f);
    RegularEnemy::Begin();
}

void Iris::State_Default() {
    const float k = kSettle * HXStage::frameScale;
    // Covers one part in k of the remaining way, which slows it as it nears. At a frameScale of 1,
    // a gap of 24 pixels closes by 2, then by a twelfth of the 22 left.
    position = (start + position * (k - 1)) / k;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > perchTime || (genericTimer > kRestless && HXStage::FindNearestPlayer(*this, kNear))) {
        genericTimer = 0;
        velocity.y = descentSpeed;
        animator->Play("Drop");
        state = &Iris::State_FlightStart;
    }
    InteractWithObjects();
}

void Iris::State_FlightStart() {
    // The fall weakens: from -5 it is about -4 after ten ticks.
    velocity.y += kDropFall * HXStage::deltaTime;
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kDropAtLeast && animator->Finished()) {
        genericTimer = 0;
        state = &Iris::State_Flying;
    }
    InteractWithObjects();
}

void Iris::State_Flying() {
    const float t = HXStage::deltaTime;
    animator->Play("Fly");
    animator->speed = 1;
    Process360Movement();
    // Keeps it upright whatever angle the movement step left.
    angle = 0;
    Vec2 target{start.x, start.y + walkRange.top};
    const Ref<HXPlayer> prey = HXStage::FindNearestPlayer(*this, kChaseRange);
    // Replaces the point above the perch as the target, so walkRange is then measured from the
    // player.
    if (prey && prey->position.y < position.y + kBelowBy) target = prey->position;

    velocity.x = direction == FACING_RIGHT ? Min(velocity.x + flightAcceleration * t, flightSpeed)
                                           : Max(velocity.x - flightAcceleration * t, -flightSpeed);
    // It turns only once past the edge of walkRange, then has to brake first. From 5 to -5 at 0.3
    // a tick takes about 34 ticks, so it swings well beyond the edge.
    if (position.x > target.x + walkRange.right) {
        direction = FACING_LEFT;
    } else if (position.x < target.x + walkRange.left) {
        direction = FACING_RIGHT;
    }
    // It climbs twice as hard as it sinks.
    velocity.y = target.y > position.y ? Min(velocity.y + flightAcceleration * t, flightSpeed)
                                       : Max(velocity.y - 0.5f * flightAcceleration * t, -flightSpeed);
    if (OnScreen(-kDiveMargin, kDiveMargin, -kDiveMargin, kDiveMargin)) genericTimer += t;

    flightTimer += t;
    // Only the distance across counts. State_Default's easing brings it to the right height.
    if (flightTimer > flightTime && start.x - perchWidth < position.x && position.x < start.x + perchWidth) {
        animator->speed = 1;
        animator->Play("Perch");
        velocity = {0, 0};
        // Also keeps the dive test below from passing on this same tick and overriding the return
        // to the perch.
        genericTimer = 0;
        flightTimer = 0;
        state = &Iris::State_Default;
    }
    const Ref<HXPlayer> below = HXStage::FindNearestPlayer(*this, diveRange);
    if (below && genericTimer > diveFrequency && position.y > below->position.y) {
        genericTimer = 0;
        direction = position.x <= below->position.x ? FACING_RIGHT : FACING_LEFT;
        state = &Iris::State_Dive;
    }
    InteractWithObjects();
}

void Iris::State_Dive() {
    const float t = HXStage::deltaTime;
    animator->Play("Bite");
    animator->speed = 1;
    genericTimer += t;
    // Over the 40 ticks of the wind-up it rises 40 pixels and backs away 20.
    position.y += t;
    position.x -= kBackOff * t * Facing();
    if (genericTimer >= kWindUp) {
        genericTimer = 0;
        // Aims at the end of the wind-up, at where the player is by then, and searches much
        // farther than diveRange in case they ran. The velocity is not corrected afterwards.
        if (const Ref<HXPlayer> prey = HXStage::FindNearestPlayer(*this, kDiveAim)) {
            velocity = Direction(AimAngle(position, prey->position)) * kDiveSpeed;
            direction = velocity.x > 0 ? FACING_RIGHT : FACING_LEFT;
        } else {
            velocity = {kBlindDive * Facing(), -kDiveSpeed};
        }
        state = &Iris::State_Dive2;
        HXAudio::PlaySfx(sfxDive);
    }
    InteractWithObjects();
}

void Iris::State_Dive2() {
    const float t = HXStage::deltaTime;
    animator->Play("Bite");
    genericTimer += t;
    flightTimer += t;
    position += velocity * t;
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            // A player still invincible is passed over, and touching them doesn't end the dive.
            if (player.invincibilityTime > 0 ||
                !HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch))
                continue;
            PendingHurt{
                .damage = kBiteDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_METAL}
                .On(player, HurtSource::Box(*this, hbWeakpoint));
            player.Action_HitSpark(*this);
            // Adding the full duration to time already run puts the timer over the limit below.
            // The loop goes on, so a second player touched on this tick is bitten too.
            genericTimer += diveDuration;  // a bite ends the dive
        }
    }
    // Without a bite, 24 ticks at 8.5 carry it about 204 pixels.
    if (genericTimer > diveDuration) {
        genericTimer = 0;
        velocity = {0, 0};
        state = &Iris::State_Dive3;
    }
    InteractWithObjects();
}

void Iris::State_Dive3() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kRecover) {
        // May exceed flightSpeed. State_Flying cuts it to that speed if the target is above, and
        // otherwise wears it down by half of flightAcceleration a tick.
        velocity.y = Random::Float(kClimbFrom, kClimbTo);
        genericTimer = 0;
        state = &Iris::State_Flying;
    }
    InteractWithObjects();
}

void Iris::WingFlap() {
    wings.Play(position, {.range = soundRange});
}

void Iris::DropReward() {
    EnemyBase::DropReward();
    SmokeBlast::Spawn(position);
}

}  // namespace headlong
