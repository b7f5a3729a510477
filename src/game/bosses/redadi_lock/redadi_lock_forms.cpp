// Its shield changes and the forms that follow: the earth boulder, the retreat under the floor and the rise,
// and in the shaft the metal form's lightning sweeps and the drop to the next level.

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/redadi_lock/redadi_lock.hpp"
#include "game/gimmicks/rotating/rotating_sprite.hpp"
#include "game/gimmicks/rotating/rotating_terrain.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kChangePace = 0.1f;  ///< Of the change, a tick: it chooses at 1 and takes its form at 2.
constexpr float kJustFlinched = 60;  ///< Ticks of the weak point's invincibility.
constexpr float kToTheMiddle = 12;   ///< Frames' share of the way to the middle, in the shaft.
constexpr float kPassEase = 18;
constexpr float kOutOfTheChange = 3;  ///< Pixels a tick, up, from a plain shield change.
constexpr float kBoulderDrop = 0.5f;
constexpr float kRollAccel = 0.1f, kRollTop = 15;
constexpr float kRollSpin = 10000;  ///< Degrees of the bubble's turn for each pixel a tick, over its size.
constexpr float kRubbleEvery = 30;  ///< Pixels rolled.
constexpr float kRubbleScatter = 32, kRubbleAbove = 16;
constexpr float kWallProbe = 32;  ///< Radius, and its height above the middle.
constexpr float kWallProbeIn = 16;
constexpr float kWallHop = 6, kWallHopBack = -0.25f;
constexpr float kRockShake = 10;
constexpr float kOnTheGroundBeforeSinking = 45;
constexpr float kRetreatStill = 30;
constexpr float kLaughAt = 30;  ///< Ticks, counted at half pace, before it laughs and starts to sink.
constexpr float kSinkSpeed = 3;
constexpr float kSunk = 180;
constexpr float kSwitchRetreatFrom = 160;
constexpr float kRiseScatter = 400;
constexpr float kRisenAfter = 60;
constexpr float kRiseQuickening = 0.05f;  ///< Degrees a tick of the stage piece's turn, after each retreat.
constexpr float kSpin = 1000;
constexpr float kShedEvery = 100, kShedPaceCap = 20;
constexpr float kShardScatter = 40, kShardReach = 40, kShardBelow = 90, kShardSpeed = 8;
constexpr float kHoldBeforeSweep = 30, kSweepFrom = 60;
constexpr float kRiseAccel = 0.3f;
constexpr float kAboveTheView = 800;
constexpr float kLightningFrom = 120, kLightningLead = 160, kSweepMoveFrom = 150, kSweepSpeed = 3;
constexpr float kTurnToHero = 16;
constexpr float kPassDrop = 240;  ///< Pixels it comes down for its return pass, within a blow from the floor.
constexpr float kPassBlowFrom = 30, kPassClimbFrom = 60, kPassSpeed = 3;
constexpr float kLightningShake = 8;
constexpr float kLevelBelow = 400;      ///< Pixels above a level's height where it leaves that level,
constexpr float kNextLevelAbove = 600;  ///< and above the next floor where it falls in again.

}  // namespace

// Starts a change from rest. genericTimer has to go back to 0 here, because State_Transform finds
// its two marks by watching it climb. bubbleSize goes to 150, and Roll and SpinAndShed later
// divide by it, so it must not be 0 while they run.
void RedadiLock::Action_Transform() {
    velocity = {};
    groundVel = 0;
    angle = 0;
    BubbleReset();
    bounceOffset = 0;
    bounces = 0;
    shook = false;
    genericTimer = 0;
    shootDelay = 0;
    bubbleSize = 150;
    state = &RedadiLock::State_Transform;
}

void RedadiLock::State_Transform() {
    // The timer's value before this tick lets the next test catch the one tick on which it passes
    // 1, the tenth at a deltaTime of 1. A second choice would step the cycle again, since
    // ChooseShield counts on from currentShield.
    const float before = genericTimer;
    genericTimer += kChangePace * HXStage::deltaTime;
    const float t = genericTimer;
    if (before < 1 && t >= 1) {
        currentShield = ChooseShield();
        if (sfxShield.HasIndex(currentShield)) HXAudio::PlaySfx(sfxShield[currentShield]);
    }
    // The flash and the pull to the middle run on the tick it takes its form too.
    if (t >= 2) EnterShieldForm();
    // The flash grows to full size by t = 1 and fades out by t = 2. At 0.5 it stands at half size
    // with colour 1.5, at 1 it is full size with colour 1, and at 1.5 it keeps its size with
    // colour 0.5.
    if (bubbleFlash) {
        const float grown = Min(t, 1.0f);
        bubbleFlash->object->SetLocalScale(Vec3(grown, grown, 1));
        bubbleFlash->color = Color{2 - t, 2 - t, 2 - t, 1};
    }
    if (freefallMode) EaseToTheMiddle(kToTheMiddle);
    ShaderUpdate();
}

// The next shield, by where the cycle ends: a flinch always gives earth, to retreat in.
int RedadiLock::ChooseShield() const {
    // The shield after the present one, used as it is unless a case below overrides it. In
    // freefall the count does not matter: metal is given each time.
    const int n = currentShield + 1;
    if (freefallMode) return SHIELD_METAL;
    // EnterShieldForm tests the same invincibility mark again, and there it decides whether earth
    // means the retreat or the rolling boulder.
    if (childWeakpoint->invincibility > kJustFlinched || n == 0) return SHIELD_EARTH;
    const bool hasTop = freefallHeight.HasIndex(0);
    const float top = hasTop ? freefallHeight[0] : 0;
    // From the third step of the cycle on, the place decides. Right of the walking range gives
    // fire, and left of it gives fire too unless n is 3; the rest gives wood. In a freefall arena
    // this holds just above the first height, and lower down the last line decides.
    if (n >= 2 && (!freefallArena || position.y > top)) {
        const bool right = position.x > start.x + walkRange.right;
        const bool left = position.x < start.x + walkRange.left;
        return right || (left && n != 3) ? SHIELD_FIRE : SHIELD_WOOD;
    }
    // Reached with n at 1, or in a freefall arena at or below the first height. There n of 4 or
    // more becomes water if a height is set; otherwise n stands.
    return n >= 4 && hasTop && position.y <= top ? SHIELD_WATER : n;
}

// Each case sets a new state, so State_Transform comes here once for a change. genericTimer is not
// cleared: the boulder and the lightning count on from about 2.
void RedadiLock::EnterShieldForm() {
    switch (currentShield) {
        case SHIELD_EARTH:
            if (childWeakpoint->invincibility > kJustFlinched) {
                // The retreat's count starts at 15 of the 45 ticks that State_RetreatA asks for,
                // which leaves about 30 before it may sink.
                genericTimer = 15;
                state = &RedadiLock::State_RetreatA;
            } else {
                velocity.x = 0;
                groundVel = 0;
                velocity.y += kBoulderDrop;
                state = &RedadiLock::State_Boulder;
            }
            break;
        case SHIELD_WATER:
        case SHIELD_FIRE: state = &RedadiLock::State_InAir; break;
        case SHIELD_METAL:
            if (rotatingTerrain.HasIndex(currentTerrain) && rotatingTerrain[currentTerrain])
                rotatingTerrain[currentTerrain]->Rotate();
            // State_Lightning builds its climb up from this speed, so it has to start from 0.
            velocity.y = 0;
            state = &RedadiLock::State_Lightning;
            break;
        default:
            // A shield with no form of its own ends here: the bubble is turned back to 0, the
            // shield is dropped, and it leaves the change moving gently upwards.
            TurnTheBubble(0);
            currentShield = SHIELD_NONE;
            velocity = {0, kOutOfTheChange};
            state = &RedadiLock::State_InAir;
    }
}

// Moves x by one part in f of what is left, so it slows as it nears. With f at 12 and 120 pixels
// to go, the first step is 10 and leaves 110, the next about 9.2. Height is left alone.
void RedadiLock::EaseToTheMiddle(float frames) {
    const float f = frames * HXStage::frameScale;
    position.x = (start.x + position.x * (f - 1)) / f;
}

// The boulder.

void RedadiLock::State_Boulder() {
    terrainCollision = true;
    genericTimer += HXStage::deltaTime;
    // On the ground it rolls until a wall throws it back into the air; in the air it falls until
    // it lands or the cycle runs out. Each branch hands over to the other through onGround.
    if (onGround) {
        Move();
        Roll();
        ThrowRubble();
        if (MeetsAWall()) {
            onGround = false;
            velocity.y = kWallHop;
            // The hop takes a quarter of the rolling speed and turns it round: rolling right at
            // 12, it comes back at -3. onGround is cleared above so that the next tick takes the
            // air branch and lets the hop fly.
            velocity.x = prevGroundVel * kWallHopBack;
            animator->Play("Turn");
            ScreenShake(kRockShake);
            HXAudio::PlaySfx(sfxBounceRock);
            ++bounces;
        }
    } else {
        if (!HeldByAHit()) Move();
        if (onGround) {
            ScreenShake(kRockShake);
            HXAudio::PlaySfx(sfxBounceRock);
            if (const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position - Vec2(0, halfHeight))) {
                wave->angle = angle;
                wave->scale = Vec3(direction == FACING_RIGHT ? 1 : -1, 1, 1);
                wave->faction = faction;
            }
        } else if (genericTimer >= kCycleTicks && velocity.y > -1 && velocity.y <= 1) {
            // The change waits for the top of a hop, with the upward speed above -1 and at most 1.
            // A cycle that runs out while it rolls, or on the tick it lands, is held over until a
            // later hop.
            Action_Transform();
        }
    }
    BubbleReset();
    Fight();
}

void RedadiLock::Roll() {
    const bool right = direction == FACING_RIGHT;
    const float dt = HXStage::deltaTime;
    // From a standstill it takes 150 ticks at 0.1 a tick to reach the top speed of 15. The clamp
    // is on the side it rolls to, since groundVel is negative when it rolls left.
    groundVel =
        right ? Min(groundVel + kRollAccel * dt, kRollTop) : Max(groundVel - kRollAccel * dt, -kRollTop);
    // groundVel carries a sign and so does the factor, so the product is negative rolling either
    // way and the bubble's angle falls in both cases.
    TurnTheBubble(BubbleTurn() + groundVel * (right ? -kRollSpin : kRollSpin) / bubbleSize);
}

// Rolling right it turns only where the ground reports a wall as well; rolling left the probe alone turns it.
bool RedadiLock::MeetsAWall() const {
    // The probe's middle is 32 above the boulder's and its radius is 32, so its lowest point is
    // level with the boulder's middle and the floor it rolls on does not count as a wall. Sideways
    // it reaches 16 pixels past halfHeight.
    const bool right = direction == FACING_RIGHT;
    const float reach = halfHeight - kWallProbeIn;
    const Vec2 probe = position + Vec2(right ? reach : -reach, kWallProbe);
    const bool touches = HXCollision::CheckTerrainCircle(probe, collisionLayer, kWallProbe);
    return right ? colliderWall && touches : touches;
}

void RedadiLock::ThrowRubble() {
    // shootTimer counts pixels rolled here, not ticks. At the top speed of 15 a piece flies every
    // second tick, and what is left over 30 is carried on, so the spacing holds at uneven tick
    // lengths.
    shootTimer += Abs(groundVel) * HXStage::deltaTime;
    while (shootTimer >= kRubbleEvery) {
        shootTimer -= kRubbleEvery;
        const float r = Random::Float(-kRubbleScatter, kRubbleScatter);
        const bool right = direction == FACING_RIGHT;
        // One random number sets both the place and the sideways speed. With r at 20 the piece
        // starts 20 pixels right of the middle and flies at 2 when rolling left, or at -2 when
        // rolling right.
        const float across = r / 10;
        const int blast = HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)];
        // Its rubble is drawn one way whichever way it rolls; only the throw is turned.
        SpawnShot(
            {.at = position + Vec2(r, -halfHeight + kRubbleAbove),
             .velocity = {right ? -across : across, Random::Float(3, 7)},
             .direction = FACING_RIGHT,
             .look = projectileAnimator.HasIndex(2) ? projectileAnimator[2] : Asset<AnimatorController>{},
             .ending = HXExplodeType::SMOKEBLAST,
             .sfxExplode = HXAudio::GetSfx(blast),
             .faction = faction,
             .element = SHIELD_EARTH});
    }
}

// The retreat: it rolls up, sinks into the floor with a laugh, and rises somewhere else.

void RedadiLock::State_RetreatA() {
    genericTimer += HXStage::deltaTime;
    const bool forGood = LeavesForGood();
    if (forGood) childWeakpoint->invincibility = Max(childWeakpoint->invincibility, kJustFlinched);
    velocity.x = 0;
    // The retreat belongs to the earth shield. If the shield has become another one meanwhile, the
    // retreat is given up and a new change starts from rest.
    if (currentShield != SHIELD_EARTH) {
        velocity.y = 0;
        Action_Transform();
        return ShaderUpdate();
    }
    if (onGround) {
        groundVel = 0;
        // The timer runs during the fall as well, so after a long fall it sinks on the next tick
        // on the ground. It is cleared because State_RetreatB counts its own phases from 0.
        if (genericTimer > kOnTheGroundBeforeSinking) {
            genericTimer = 0;
            if (forGood) childWeakpoint->RemoveHealthDrain();
            state = &RedadiLock::State_RetreatB;
        }
    } else {
        Move();
        if (onGround) {
            ScreenShake(kRockShake);
            HXAudio::PlaySfx(sfxBounceRock);
        }
    }
    if (genericTimer > kRetreatStill) animator->Play("Default");
    ShaderUpdate();
}

// Runs in two phases on genericTimer, which t refers to. The first 30 are counted at half pace and
// take 60 ticks, standing still. The rest, up to 180, take 150 ticks at 3 pixels each, about 450
// pixels down.
void RedadiLock::State_RetreatB() {
    float& t = genericTimer;
    const bool forGood = LeavesForGood();
    if (forGood) childWeakpoint->invincibility = Max(childWeakpoint->invincibility, kJustFlinched);
    if (t < kLaughAt) {
        t += 0.5f * HXStage::deltaTime;
        if (t >= kLaughAt) {
            animator->Play("Laugh");
            Action_PlayVoice(vaLaugh);
            StartTheRumble();
        }
    } else {
        t += HXStage::deltaTime;
        // The position is written directly instead of through Move, so the floor does not hold it
        // up.
        position.y -= kSinkSpeed * HXStage::deltaTime;
        if (t >= kSunk) {
            StopTheRumble();
            animator->Play("Default");
            if (forGood) {
                retreatedForGood = true;
                // The object is given up for destruction here, so the method returns at once and
                // does nothing more with it.
                HXStage::DestroyStageObject(this);
                return;
            }
            if (rotatingSprite) rotatingSprite->rotationSpeed += kRiseQuickening;
            t = 0;
            state = &RedadiLock::State_Rise;
            return ShaderUpdate();
        }
        // Runs on each of the last ticks from 160 to 180, setting the same values again, so the
        // repeats change nothing.
        if (t > kSwitchRetreatFrom) {
            for (const Ref<HXBaseObject>& woken : activateOnRetreat) {
                if (woken) woken->activationMode = XY_RANGE;
            }
            for (const Ref<HXBaseObject>& parked : deactivateOnRetreat) {
                if (parked) parked->activationMode = NEVER_ACTIVE;
            }
        }
    }
    // While it sinks, the added height makes up for the depth, so the shards keep coming from
    // floor level. At t = 100 it has sunk 210 and the offset is 300 - 90 = 210 above its bottom
    // edge. During the wait the source climbs from 90 below that edge up to it.
    SpinAndShed(t, -halfHeight - kShardBelow + kSinkSpeed * t);
    ShaderUpdate();
}

// Waits 60 ticks below, then moves to a random place up to 400 pixels either side of its start and
// climbs 3 pixels a tick.
void RedadiLock::State_Rise() {
    float& t = genericTimer;
    if (t < kLaughAt) {
        t += 0.5f * HXStage::deltaTime;
        if (t >= kLaughAt) {
            position.x = start.x + Random::Float(-kRiseScatter, kRiseScatter);
            position.y = start.y + (freefallHeight.HasIndex(0) ? freefallHeight[0] : 0);
            StartTheRumble();
        }
    } else {
        t += HXStage::deltaTime;
        position.y += kSinkSpeed * HXStage::deltaTime;
        // It has to climb for at least 30 ticks and then on until its whole circle is clear, or
        // the boulder would start inside the terrain. genericTimer is kept, so the boulder's cycle
        // has already used more than 60 ticks.
        if (t > kRisenAfter && !HXCollision::CheckTerrainCircle(position, collisionLayer, halfHeight)) {
            StopTheRumble();
            onGround = false;
            state = &RedadiLock::State_Boulder;
        }
    }
    SpinAndShed(t, -halfHeight - kShardBelow);
    ShaderUpdate();
}

// The bubble spins as it digs, throwing up shards of rock; `shardsFrom` is their height from its middle.
void RedadiLock::SpinAndShed(float t, float shardsFrom) {
    TurnTheBubble(BubbleTurn() - kSpin * t / bubbleSize);
    // The pace grows with t up to 20 a tick, so at full pace three shards fly every 5 ticks.
    shootTimer += Min(t, kShedPaceCap) * HXStage::deltaTime;
    while (shootTimer >= kShedEvery) {
        shootTimer -= kShedEvery;
        for (int i = 1; i <= 3; ++i) {
            // The three shards leave at 45, 90 and 135 degrees, which puts them about 28 pixels
            // right, in the middle and 28 left before the scatter.
            const float a = 45.0f * static_cast<float>(i);
            const Vec2 at{position.x + Random::Float(-kShardScatter, kShardScatter) + kShardReach * CosDeg(a),
                          position.y + shardsFrom};
            const Vec2 flight{kShardSpeed * CosDeg(a) + Random::Float(-5, 5),
                              kShardSpeed * SinDeg(a) + Random::Float(3, 6)};
            const Asset<Sprite> look = rockDebrisSprite.empty()
                                           ? Asset<Sprite>{}
                                           : rockDebrisSprite[Random::Int(0, rockDebrisSprite.Count())];
            Glass::Throw(at, flight, look);
        }
    }
}

// The clip loops, so whichever state starts it must call StopTheRumble before it hands over, as
// both the sinking and the rise do.
void RedadiLock::StartTheRumble() {
    audioChannel->clip = sfxMoveRock;
    audioChannel->loop = true;
    audioChannel->Play();
}

void RedadiLock::StopTheRumble() {
    audioChannel->Stop();
}

// The shaft.

float RedadiLock::LevelHeight() const {
    return start.y + (freefallHeight.HasIndex(currentTerrain) ? freefallHeight[currentTerrain] : 0);
}

void RedadiLock::State_Lightning() {
    float& t = genericTimer;
    const float w = freefallWidth;
    const float level = LevelHeight();
    const float dt = HXStage::deltaTime;
    if (t < kSweepFrom) {
        EaseToTheMiddle(kToTheMiddle);
        velocity.y += kRiseAccel * dt;
        position.y += velocity.y * dt;
        // The clock stands still until this level's pusher has started, while the climb goes on. A
        // level without a pusher does not wait.
        const bool waits = pushers.HasIndex(currentTerrain) && pushers[currentTerrain] &&
                           !pushers[currentTerrain]->pusherActivated;
        if (!waits) t += dt;
        if (t >= kHoldBeforeSweep) {
            // From 30 to 60 it is put back here on each tick, at the left edge and 800 above the
            // level, whatever speed the climb has gathered.
            position = {start.x - w / 2, level + kAboveTheView};
            animator->Play("Default");
        }
    } else {
        t += dt;
        const float f = kToTheMiddle * HXStage::frameScale;
        position.y = (position.y * (f - 1) + level) / f;
        // The sweep starts at 150 and moves 3 pixels a tick, so a width of w takes w / 3 ticks.
        // With w at 600 it reaches the right edge at 350, and the lightning ends 10 ticks later at
        // 360.
        const float lightningEnds = w / 3 + kLightningLead;
        if (t >= lightningEnds) {
            if (lightning) lightning->SetActive(false);
            t = 0;
            animator->Play("Default");
            direction = FACING_LEFT;
            state = &RedadiLock::State_Lightning2;
            return;
        }
        // The test for being inactive makes the shake and the sound come once, when the lightning
        // is switched on.
        if (t > kLightningFrom && lightning && !lightning->IsActive()) {
            lightning->SetActive(true);
            ScreenShake(kLightningShake);
            HXAudio::PlaySfx(sfxLightning);
        }
        if (t > kSweepMoveFrom) position.x = Min(position.x + kSweepSpeed * dt, start.x + w / 2);
    }
    if (targetPlayer) {
        // It turns only once it is more than 16 pixels past the hero, so it does not flip back and
        // forth while right over him.
        const bool right = direction == FACING_RIGHT;
        const float hero = targetPlayer->position.x;
        if ((right && position.x > hero + kTurnToHero) || (!right && position.x < hero - kTurnToHero))
            animator->Play("Turn");
    }
    Fight();
}

// Back across the level, low enough for a blow from the floor, blowing shots down as it goes.
void RedadiLock::State_Lightning2() {
    float& t = genericTimer;
    const float w = freefallWidth;
    const float level = LevelHeight();
    const float dt = HXStage::deltaTime;
    const float g = kPassEase * HXStage::frameScale;
    // t at exactly 0 marks the way down, and the clock is not advanced until the drop is done. The
    // drop of 240 pixels takes 80 ticks at 3, and then t is set to 1 to start the pass.
    if (t == 0) {
        position.x = (start.x + w / 2 + position.x * (g - 1)) / g;
        if (position.y > level - kPassDrop) {
            position.y = Max(position.y - kPassSpeed * dt, level - kPassDrop);
            animator->Play("Blow");
        } else {
            t = 1;
            animator->Play("Turn");
        }
    } else {
        position.x = (start.x - w / 2 + position.x * (g - 1)) / g;
        t += dt;
        if (t > kPassBlowFrom) animator->Play("Blow");
        if (t > kPassClimbFrom) {
            position.y = Min(position.y + kPassSpeed * dt, level);
            // The clamp above lands on the level exactly, so this test is met. Going back with t
            // at 60 skips the climb and the hold, and the next sweep starts from the left side
            // that this pass has eased it towards.
            if (position.y >= level) {
                t = kSweepFrom;
                animator->Play("Turn");
                state = &RedadiLock::State_Lightning;
            }
        }
    }
    Fight();
}

void RedadiLock::State_EndFreefall() {
    const int i = currentTerrain;
    const float dt = HXStage::deltaTime;
    const float leaveAt = (freefallHeight.HasIndex(i) ? freefallHeight[i] : 0) + kLevelBelow;
    if (position.y < leaveAt) {
        velocity.y += kRiseAccel * dt;
        position.y += velocity.y * dt;
        if (position.y >= leaveAt) {
            position = {start.x, 0};
            currentShield = SHIELD_WATER;
            if (pushers.HasIndex(i) && pushers[i]) pushers[i]->StopScrollingAndDeactivate(true);
        }
    }
    // It waits until the hero has fallen below the next terrain. Without a next entry it stays in
    // this state.
    if (targetPlayer && rotatingTerrain.HasIndex(i + 1) && rotatingTerrain[i + 1] &&
        targetPlayer->position.y < rotatingTerrain[i + 1]->position.y) {
        onGround = false;
        position.y = rotatingTerrain[i + 1]->position.y + kNextLevelAbove;
        animator->Play("Default");
        velocity.y = introVelocity;
        freefallMode = false;
        // Advanced after the next terrain's height has been read through i. From here on
        // LevelHeight and the pushers answer for the new level, and with freefallMode off
        // ChooseShield follows its cycle again.
        ++currentTerrain;
        state = &RedadiLock::State_Intro;
    }
    ShaderUpdate();
}

}  // namespace headlong
