// Dizuz's sword moves, her dragon boosts with the clash against the hero's, and her roar.

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"
#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlashSpeed = 9;
constexpr float kSlashPower = 5;
// At 9 pixels a tick a shot flies 720 pixels.
constexpr float kSlashLife = 80;  ///< Ticks, some way past the screen's edge.
// Added to the distance she needs for braking, while the slash from a stand uses its 100 alone.
constexpr float kStrikeReach = 180;
constexpr float kSlashReach = 100;
constexpr float kRunSlashX = 140, kRunSlashY = 20;
constexpr float kSlashX = 80;
constexpr float kAirComboRise = 7, kFastComboRise = 9;
constexpr float kAirComboFall = 60;
constexpr int kFastSlashes = 5;
// Degrees for a slash to the right, from almost straight down to almost level.
constexpr float kFastSlashFrom = 275, kFastSlashTo = 355, kFastSlashApart = 20;
constexpr float kCrashWindup = 30;
constexpr Color kGhostColor{1, 0, 1, 1};
constexpr float kGhostLife = 0.3f;

constexpr float kFirstBoostWindup = 50, kNextBoostWindup = 20;
constexpr int kFlurryBoosts = 3, kAuraFlurryBoosts = 5;
constexpr float kBoostTicks = 20;
constexpr float kBoostLeastSpeed = 15;
constexpr float kBoostInvincibility = 15;
constexpr float kTrailSpeed = 9;
// Pixels between the two, nearest and farthest, then degrees to either side of her heading.
constexpr float kClashNear = 40, kClashFar = 80, kClashCone = 30;
constexpr float kClashTicks = 40;
constexpr float kClasherBoostTicks = 34;  ///< The hero's boost, past which it no longer clashes.
constexpr float kClashSpent = 50;         ///< The hero's boost timer, once a clash has spent it.
constexpr float kClashAhead = 40, kClashHold = 80;
constexpr float kLandingTicks = 20;
constexpr float kBlastPower = 4;

constexpr float kFallGravity = 0.375f;
// The first two share one count: the crouch clip changes at 20 and the crouch is over at 40. The
// 70 are counted from 0 again.
constexpr float kRoarCrouchEnd = 20, kRoarCrouchTicks = 40, kRoarTicks = 70;
// Amounts a tick: the glow falls from 0.8 to 0.3 in about 17 ticks and climbs back in 25, with a
// rest of 15 at either end.
constexpr float kGlowFade = 0.03f, kGlowRise = 0.02f, kGlowLow = 0.3f, kGlowHigh = 0.8f, kGlowPause = 15;

// Two turns are added because `std::fmod` keeps the sign of its input: -30 becomes 690 and then
// 330. The input must not be below -720, or the result is negative.
float Wrap360(float degrees) {
    return std::fmod(degrees + 720, 360.0f);
}

}  // namespace

Vec2 PlayerBossDizuz::Offset(float xOffset, float yOffset) const {
    // At angle 0 the offsets are simply added. They aren't mirrored, so a caller passes a negative
    // x when she faces left.
    const float b = angle * kDegToRad;
    return position +
           Vec2(std::cos(b) * xOffset + std::sin(b) * yOffset, std::cos(b) * yOffset + std::sin(b) * xOffset);
}

// Attack rows.

void PlayerBossDizuz::AttackStats_RunAttack() {
    SetAttack({.hitstun = 4, .power = 1, .enemyInvTime = 10, .knockback = {10, 7}, .sfx = 6});
    multiHit = false;
}

void PlayerBossDizuz::AttackStats_Slash() {
    SetAttack({.hitstun = 3, .power = 0.5f, .enemyInvTime = 4, .knockback = {1, 1}, .sfx = 6});
    multiHit = true;
}

void PlayerBossDizuz::AttackStats_Dragonboost() {
    // The shared row is loaded first and then partly overwritten; loaded last, it would undo the
    // values below.
    SetAttack(AttackMove::Dragonboost);
    attackHitstun = 6;
    attackPower = 0.5f;
    // The push is made positive before it is cut to a fifth, whatever sign it had.
    attackKnockback.x = Abs(attackKnockback.x) / 5;
    multiHit = true;
    // With `auraMode2` the boost has twice the power and less hit stun, but no longer hits many
    // times.
    if (!auraMode2) return;
    attackHitstun = 1;
    attackPower = 1;
    multiHit = false;
}

// Shots and signs.

void PlayerBossDizuz::Action_SlashProjectile(float xOffset, float yOffset, float projectileAngle) {
    // The angle is in the world's degrees, 0 to the right and 90 up, and takes no account of her
    // own tilt or side.
    SpawnShot({.at = Offset(xOffset, yOffset),
               .velocity = Direction(projectileAngle) * kSlashSpeed,
               .angle = projectileAngle,
               .look = slashProjectileAnimator,
               .ending = HXExplodeType::NONE,
               .owner = this,
               .faction = faction,
               .attackPower = kSlashPower,
               .destroyOnHit = true,
               .ignoreTerrain = true,
               .lifeTicks = kSlashLife});
}

// Magenta after-images behind each of her slash shots.
void PlayerBossDizuz::GhostSlashes() {
    // Without a look to compare with, a null would match each shot that has none, so it leaves
    // early.
    if (!slashProjectileAnimator || !ProjectileBasic::IsRegistered()) return;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        // Her shots are told by their look alone, so a shot of the same look from another owner
        // gets a ghost too.
        if (shot.animatorController != slashProjectileAnimator) continue;
        const Ref<SpriteRenderer> look = shot.object->Get<SpriteRenderer>();
        if (!look || !look->sprite) continue;
        if (const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*look, Vec2(look->object->Position())))
            ghost->SetUp(look->sprite, kGhostColor, Color{0, 0, 0, 0}, kGhostLife, 0);
    }
}

void PlayerBossDizuz::Action_Warning(Object& marked, float ticks) {
    AttackWarning{.parent = &marked, .size = {64, 64}, .ticks = ticks, .everyEdge = true}.Show();
}

void PlayerBossDizuz::Action_BoostBreakerBlast(float xOffset, float yOffset) {
    // Earlier blasts are faded before the new one is spawned; the other way round, FadeAll would
    // take in the new one as well.
    Action_DestroyBoostBreakerBlast();
    const Ref<DizuzBoostBreakerBlast> blast = DizuzBoostBreakerBlast::Spawn(Offset(xOffset, yOffset));
    if (!blast) return;
    blast->parentObject = this;
    blast->faction = faction;
    blast->attackPower = kBlastPower;
    // The sign hangs on the blast, not on her, and gets the blast's fade time as its own.
    Action_Warning(*blast->object, blast->fadeTimer);
}

void PlayerBossDizuz::Action_DestroyBoostBreakerBlast() {
    DizuzBoostBreakerBlast::FadeAll();
}

// The run attack.

bool PlayerBossDizuz::BeyondReach(float tx, float px, float reach) const {
    // True while she should run on: the hero is ahead, its foreseen place lies past the reach, and
    // the arena's edge is more than a pixel away. Facing right at 100 with a reach of 180, a
    // foreseen 300 is past 280, so she runs on. A hero who has slipped behind her gives false,
    // which lets her strike instead of chasing an empty stretch.
    if (direction == FACING_RIGHT)
        return tx > position.x && px > position.x + reach && position.x < ArenaRight() - 1;
    return tx < position.x && px < position.x - reach && position.x > ArenaLeft() + 1;
}

void PlayerBossDizuz::RunAttackEnds() {
    // A run begun by State_AttackPattern moves the pattern on; with another `returnState`,
    // `subPhase` stays as it is.
    if (returnState == HXObjectState(&PlayerBossDizuz::State_AttackPattern)) subPhase = phase != 0 ? 2 : 1;
}

// The run's progress is held in flags: `setupFlag` once it has begun, `genericFlag` once she
// swings and brakes, `animationFlag` when the clip is over. `genericFlag2` keeps the last step's
// `slashProjectileFlag`, so that the shots leave on the step where it rises.
void PlayerBossDizuz::State_RunAttack() {
    attackStats = &PlayerBossDizuz::AttackStats_RunAttack;
    const float dt = HXStage::deltaTime;
    const float facing = Facing();
    if (!setupFlag) {
        ShowClip("Running");
        Action_FacePlayer();
        setupFlag = true;
    }
    if (genericFlag) {
        // Striking, she brakes.
        groundVel = groundVel * facing > 0 ? groundVel - facing * 2 * deceleration * dt : 0;
        // A step can brake past 0, as from 0.5 with a step of 1, and would send her backward.
        if (groundVel * facing < 0) groundVel = 0;
    } else {
        if (groundVel * facing < topSpeed) {
            groundVel += facing * acceleration * dt;
        } else {
            groundVel = facing * topSpeed;
            ShowClip("TopSpeed");
        }
        // Braking takes off 2 * `deceleration` a tick, so from speed s she stops in s / (2 *
        // `deceleration`) ticks, over t * s / 2 pixels. A speed of 10 with a deceleration of 0.5
        // gives 10 ticks and 50 pixels. The braking above has to keep the same factor, or this
        // forecast no longer fits it.
        const float s = Abs(groundVel);
        const float t = deceleration > 0 ? s / (2 * deceleration) : 0;
        const float stopping = t * s / 2;
        if (targetPlayer) {
            const float tx = targetPlayer->position.x;
            // Where the hero will be by the time she has stopped, if it keeps its speed.
            const float px = tx + t * targetPlayer->velocity.x;
            // At full speed, or in a persistent chase, she swings while braking: in the example
            // above, once the hero is foreseen within 50 + 180 = 230 pixels. Still short of full
            // speed, she closes in to 100 and slashes from a stand. Touching a wall sets off
            // either one.
            if ((s >= topSpeed || persistentChase) &&
                (!BeyondReach(tx, px, stopping + kStrikeReach) || colliderWall)) {
                ShowClip("AttackRun");
                genericFlag = true;
            } else if (!persistentChase && (!BeyondReach(tx, px, kSlashReach) || colliderWall)) {
                groundVel = 0;
                // State_GroundSlashCombo uses `genericFlag` to know its own first step, so it has
                // to find it cleared.
                setupFlag = genericFlag = animationFlag = false;
                state = &PlayerBossDizuz::State_GroundSlashCombo;
                RunAttackEnds();
                return;
            }
        }
    }
    if (!animationFlag) {
        // One shot goes up and one down, both from the same side of her and 40 pixels apart.
        if (auraMode && slashProjectileFlag && !genericFlag2) {
            const float x = direction == FACING_RIGHT ? kRunSlashX : -kRunSlashX;
            Action_SlashProjectile(x, kRunSlashY, 90);
            Action_SlashProjectile(x, -kRunSlashY, 270);
        }
        genericFlag2 = slashProjectileFlag;
        Process360Movement();
        angle = groundAngle;
        // Looked at after the movement, which may have brought her to a stop before she ever
        // swung. The run then ends as if it had been completed.
        if (!genericFlag && onGround && groundVel == 0) {
            RunAttackEnds();
            state = returnState;
            ShowClip("Idle");
            setupFlag = genericFlag = genericFlag2 = false;
        }
        TakeHits();
        return;
    }
    RunAttackEnds();
    ShowClip("Idle");
    state = returnState;
    setupFlag = genericFlag = animationFlag = false;
}

// The ground slash: one swing where she stands.
void PlayerBossDizuz::State_GroundSlashCombo() {
    attackStats = &PlayerBossDizuz::AttackStats_Slash;
    if (!genericFlag) {
        genericFlag = true;
        Action_FacePlayer();
        ShowClip("AttackGround1");
    }
    if (animationFlag) {
        ShowClip("Idle");
        // The run that led here left `returnState` alone, so the slash goes back to where the run
        // would have gone.
        state = returnState;
        genericFlag = didSlashProjectile = false;
    }
    // Compared with the last step's flag, so a swing throws one shot although the flag may stay up
    // for several steps.
    if (auraMode && slashProjectileFlag && !didSlashProjectile) {
        const bool right = direction == FACING_RIGHT;
        Action_SlashProjectile(right ? kSlashX : -kSlashX, 0, right ? 0 : 180);
    }
    didSlashProjectile = slashProjectileFlag;
    TakeHits();
}

// The shared step of both air combos after a slash: the shot, and a push forward that the next slash keeps.
static void AfterAirSlash(PlayerBossDizuz& self) {
    const float facing = self.Facing();
    // The count is read before it is raised: the first slash sends her up at 6 and ahead at 5,
    // later ones up at 2 and ahead at 8.
    self.velocity = self.genericCounter == 0 ? Vec2(5 * facing, 6) : Vec2(8 * facing, 2);
    self.genericCounter += 1;
}

// A swing that ends while she is stunned has thrown no shot, and the combo would wait for one for ever: it
// counts as thrown, and the combo goes on to the next.
static bool CountASwingEndedUnseen(PlayerBossDizuz& self, std::string_view swing) {
    // The clip's name is compared because `animationFlag` may stand for the end of another clip.
    if (!self.genericFlag2 || !self.animationFlag || self.currentAnimation != swing) return false;
    AfterAirSlash(self);
    return true;
}

// The air combo: a leap away from the hero, a turn at the top and two slashes down at it.
void PlayerBossDizuz::State_AirSlashCombo() {
    attackStats = &PlayerBossDizuz::AttackStats_Slash;
    if (!genericFlag) {
        groundVel = 0;
        onGround = false;
        velocity.y = kAirComboRise;
        genericFlag = true;
        Action_FacePlayer();
        direction = Opposite(direction);
        ShowClip("Jumping");
    }
    // A thrown shot would have cleared `genericFlag2`; here the count has to do it, or she would
    // hang in the swing.
    if (genericCounter == 1 && CountASwingEndedUnseen(*this, "AttackAir2")) genericFlag2 = false;
    if (genericFlag2) {
        // Halved on each step, so she all but hangs in the air while she swings: 8, 4, 2.
        velocity = velocity / 2.0f;
    } else if (genericCounter == 0) {
        (direction == FACING_RIGHT ? input.right : input.left) = true;
        // At the top of the leap she turns to the hero and lets go of the direction that carried
        // her away.
        if (velocity.y <= 0) {
            genericFlag2 = true;
            ShowClip("AttackAir1");
            input.left = input.right = false;
            Action_FacePlayer();
        }
    } else if (genericCounter == 1) {
        if (animationFlag) {
            genericFlag2 = true;
            ShowClip("AttackAir2");
        }
    } else {
        genericTimer += HXStage::deltaTime;
        // After both slashes she falls until she lands or for about 60 ticks, then hands over with
        // the shared flags and counters cleared for the next move.
        if (genericTimer > kAirComboFall || onGround) {
            genericFlag = genericFlag2 = false;
            genericTimer = 0;
            genericCounter = 0;
            didSlashProjectile = false;
            groundVel = 0;
            velocity = {};
            state = returnState;
            ShowClip("Crouching_Loop");
            return;
        }
        if (animationFlag) ShowClip("Jumping_Loop");
    }
    if (animationFlag && genericCounter == 0) {
        // The first swing ended with the count still at 0, so it threw no shot. The count goes on
        // here without the push.
        genericCounter = 1;
        genericFlag2 = false;
    }
    if (slashProjectileFlag && !didSlashProjectile) {
        // The swing's hold ends with its shot; otherwise the push from AfterAirSlash would be
        // halved away from the next step on.
        genericFlag2 = false;
        const bool right = direction == FACING_RIGHT;
        Action_SlashProjectile(right ? kSlashX : -kSlashX, 0, right ? 315 : 225);
        AfterAirSlash(*this);
    }
    didSlashProjectile = slashProjectileFlag;
    Process360Movement();
    angle = groundAngle;
    if (onGround) {
        velocity = {};
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= 0.375f * HXStage::deltaTime;
    }
    // Steering waits until the swing is over, as it would work against the hold.
    if (!genericFlag2) {
        ApplyAirForces(Steering::Obeyed);
        RotatePlayerUpright();
        if (onGround) ApplyGroundForces(Steering::Obeyed);
    }
    TakeHits();
}

// The fast air combo of her aura: five slashes from a hover, each at a new angle, then a crash dive.
void PlayerBossDizuz::State_SuperAirSlashCombo() {
    attackStats = &PlayerBossDizuz::AttackStats_Slash;
    // AuraStep ends the aura on a step that finds its timer already at 0. Topping it up to 2 in
    // between keeps the aura alive until this move is over; the boost states below do the same.
    if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
    if (!genericFlag) {
        groundVel = 0;
        onGround = false;
        velocity.y = kFastComboRise;
        genericFlag = true;
        Action_FacePlayer();
        direction = Opposite(direction);
        ShowClip("Jumping");
    }
    // Even counts swing with the first clip and odd ones with the second. The choice of clips
    // further down follows the same rule, and the two have to agree.
    CountASwingEndedUnseen(*this, genericCounter % 2 == 0 ? "AttackAirFast1" : "AttackAirFast2");
    // One pixel a tick ahead and no fall, for as long as a swing lasts.
    const Vec2 hover(Facing(), 0);
    if (genericCounter == 0) {
        if (!genericFlag2) {
            (direction == FACING_RIGHT ? input.right : input.left) = true;
            if (velocity.y <= 0) {
                genericFlag2 = true;
                ShowClip("AttackAirFast1");
                input.left = input.right = false;
                Action_FacePlayer();
            }
        } else {
            velocity = hover;
        }
    } else {
        if (genericCounter >= kFastSlashes) {
            genericFlag = genericFlag2 = didSlashProjectile = false;
            genericCounter = 0;
            // The dive is a boost like the others, told apart by `dragonBoostCrash`.
            // State_DragonBoostPt1 reads this wind-up.
            dragonBoostWindup = kCrashWindup;
            state = &PlayerBossDizuz::State_DragonBoostPt1;
            dragonBoostCrash = true;
            return;
        }
        if (animationFlag) {
            genericFlag2 = true;
            ShowClip(genericCounter % 2 == 1 ? "AttackAirFast2" : "AttackAirFast1");
        }
        if (genericFlag2) velocity = hover;
    }
    if (slashProjectileFlag && !didSlashProjectile) {
        float a = 0;
        // Drawn again until it is at least 20 degrees from the last one. The range can't run dry:
        // after 315, the stretches from 275 to 295 and from 335 up are still open.
        do {
            a = static_cast<float>(
                Random::Int(static_cast<int>(kFastSlashFrom), static_cast<int>(kFastSlashTo)));
        } while (a > targetAngle - kFastSlashApart && a < targetAngle + kFastSlashApart);
        targetAngle = a;
        if (direction == FACING_RIGHT) {
            Action_SlashProjectile(kSlashX, 0, a);
        } else {
            // Mirrors the angle to her left: 300 becomes 240.
            Action_SlashProjectile(-kSlashX, 0, std::fmod(540 - a, 360.0f));
        }
        AfterAirSlash(*this);
    }
    didSlashProjectile = slashProjectileFlag;
    Process360Movement();
    FallStep(false);
    if (!genericFlag2) {
        ApplyAirForces(Steering::Obeyed);
        RotatePlayerUpright();
        if (onGround) ApplyGroundForces(Steering::Obeyed);
    }
    TakeHits();
}

// Dragon boosts.

void PlayerBossDizuz::State_DragonBoostFlurry() {
    // A pass through here starts one boost, and that boost ends by going to `returnState`, so the
    // count has to last in `genericCounter` from one to the next. `subPhase` moves on after the
    // last boost, once she is on the ground.
    attackStats = &PlayerBossDizuz::AttackStats_Dragonboost;
    if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
    const int boosts = auraMode ? kAuraFlurryBoosts : kFlurryBoosts;
    if (genericCounter < boosts) {
        velocity = velocity / 3.0f;
        // The first boost is announced for 50 ticks, the ones after it for 20.
        dragonBoostWindup = genericCounter == 0 ? kFirstBoostWindup : kNextBoostWindup;
        // The fifth boost of an aura flurry carries the blast: when its time is up,
        // State_DragonBoostPt2 breaks it instead of letting it run out.
        if (auraMode && genericCounter == kAuraFlurryBoosts - 1) boostBreakerProjectile = true;
        genericCounter += 1;
        state = &PlayerBossDizuz::State_DragonBoostPt1;
    } else {
        genericFlag = true;
        if (onGround) {
            subPhase += 1;
            genericFlag = false;
            genericCounter = 0;
            state = returnState;
        } else {
            ShowClip("Jumping");
        }
    }
    Process360Movement();
    FallStep(false);
    if (genericFlag) {
        RotatePlayerUpright();
        ApplyAirForces(Steering::Obeyed);
        ApplyGroundForces(Steering::Obeyed);
    }
    TakeHits();
}

// The wind-up: she curls up, sparkling, and chooses one of four ways toward the hero.
void PlayerBossDizuz::State_DragonBoostPt1() {
    if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
    const float dt = HXStage::deltaTime;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        angle = 0;
    } else {
        // In the air she brakes on both axes, so she slows toward a standstill while she curls up.
        velocity.x = MoveTowards(velocity.x, 0, deceleration * dt);
        velocity.y = MoveTowards(velocity.y, 0, deceleration * dt);
        Action_FacePlayer();
    }
    // Tested before the direction is chosen again, so she launches the way picked on the step
    // before.
    if (genericTimer >= dragonBoostWindup) return LaunchBoost();
    // A timer of 0 marks the first step, so whatever enters this state has to leave it at 0, or
    // neither the sound nor the sign comes.
    if (genericTimer == 0) {
        HXAudio::PlaySfx(sfxBoostStart);
        // As she curls up a sign stands on her until she launches, so that every boost is told before it
        // comes.
        Action_Warning(*object, dragonBoostWindup);
    }
    genericTimer += dt;
    if (dragonBoostCrash) {
        // A crash takes no account of the hero: 3 is straight down, 1 is down and ahead.
        specialAttackDirection = auraMode2 ? 3 : 1;
    } else {
        Action_FacePlayer();
        const bool right = direction == FACING_RIGHT;
        const float toward = targetPlayer ? AimAngle(position, targetPlayer->position) : (right ? 0 : 180);
        targetAngle = Wrap360(toward);
        // Level is a band of 11.25 degrees to either side of the horizontal. Facing right, a hero
        // at 45 gives 0 for up, one at 300 gives 1 for down and one at 5 gives 2 for level. Facing
        // left, the same band lies around 180.
        if (right) {
            specialAttackDirection = targetAngle > 11.25f && targetAngle < 270     ? 0
                                     : targetAngle >= 270 && targetAngle < 348.75f ? 1
                                                                                   : 2;
        } else {
            specialAttackDirection = targetAngle < 168.75f ? 0 : targetAngle > 191.25f ? 1 : 2;
        }
    }
    ShowClip("Rolling");
    // With ticks of 1, a sparkle comes on one step in four.
    if (std::fmod(genericTimer, 4.0f) < 1) Sparkle::Spawn(position + Scatter(24));
    attackStats = &PlayerBoss::AttackStats_Idle;
    if (direction == FACING_LEFT) attackKnockback.x = -attackKnockback.x;
    TakeHits();
    Process360Movement();
}

// Turns the chosen way into speed and hands over to State_DragonBoostPt2, whose 20 ticks count
// from the 0 set here. The ways that go up or down also clear `onGround`, so that she is handled
// as airborne from the start; a level launch from the ground stays on it.
void PlayerBossDizuz::LaunchBoost() {
    const float facing = Facing();
    switch (specialAttackDirection) {
        case 0:
            velocity = {16 * facing, 6};
            onGround = false;
            break;
        case 1:
            velocity = dragonBoostCrash ? Vec2(12 * facing, -12) : Vec2(16 * facing, -6);
            onGround = false;
            break;
        case 2:
            if (onGround) {
                // 18 is the least: a run at 22 isn't slowed down, nor is one at -22 when she faces
                // left.
                groundVel = facing > 0 ? Max(18, groundVel) : Min(-18, groundVel);
            } else {
                velocity = {18 * facing, 0};
            }
            break;
        default: velocity = {0, -24}; onGround = false;
    }
    DragonBoost::Light(*this);
    genericTimer = 0;
    Action_PlaySoundUninterruptable(sfxBoostLaunch);
    state = &PlayerBossDizuz::State_DragonBoostPt2;
    attackStats = &PlayerBossDizuz::AttackStats_Dragonboost;
}

// Judged by the name of the clip shown, so a renamed clip would put the flame out. Rolling counts
// from an energy of 100 up.
bool PlayerBossDizuz::KeepsBoostFlame() const {
    constexpr float kFullEnergy = 100;
    const bool ablaze = currentAnimation == "Dragonboost" || currentAnimation == "Wings_Loop" ||
                        (currentAnimation == "Rolling" && energy >= kFullEnergy);
    return ablaze && activationMode != NEVER_ACTIVE;
}

// The boost: ablaze for 20 ticks, or until a crash dive lands, rebounding from walls and ceilings.
void PlayerBossDizuz::State_DragonBoostPt2() {
    if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
    // Renewed on each step of the boost, without cutting short a longer protection.
    invincibility = Max(invincibility, kBoostInvincibility);
    const float facing = Facing();
    if (genericTimer < kBoostTicks || dragonBoostCrash) {
        // In a clash or a hit stun, neither the clip nor the boost's time goes on.
        if (!boostClasher && hitStun <= 0) {
            ShowClip("Dragonboost");
            genericTimer += HXStage::deltaTime;
        }
        if (onGround) {
            if (dragonBoostCrash) {
                // `specialPress` serves as a signal within this step: it is set here, at a level
                // hit on a wall and when the blast is due. BreakBoost answers it below and clears
                // it.
                input.specialPress = true;
            } else {
                if (!boostClasher && groundVel * facing < kBoostLeastSpeed)
                    groundVel = facing * kBoostLeastSpeed;
                if (colliderWall && onGroundLastFrame) {
                    // Taken from the speed of the step before, as the wall may already have
                    // changed this step's.
                    groundVel = -prevGroundVel;
                    direction = Opposite(direction);
                    // A level hit breaks the boost, while one with some rise or fall rebounds.
                    // This has to be read before the speed is cleared below.
                    if (velocity.y == 0) input.specialPress = true;
                    Action_PlaySoundUninterruptable(sfxBoostRebound);
                }
                velocity.y = 0;
                angle = groundAngle;
            }
        } else {
            const bool intoWall = colliderWall && ((destination.x <= 0 && direction == FACING_LEFT) ||
                                                   (destination.x >= 0 && direction == FACING_RIGHT));
            if (intoWall) {
                // The same rebound in the air. If the step before had no sideways speed, the
                // present one is turned instead.
                velocity.x = -(prevVelocity.x != 0 ? prevVelocity.x : velocity.x);
                direction = Opposite(direction);
                if (velocity.y == 0) input.specialPress = true;
                Action_PlaySoundUninterruptable(sfxBoostRebound);
            } else if (colliderRoof) {
                velocity = {prevVelocity.x, -prevVelocity.y};
                Action_PlaySoundUninterruptable(sfxBoostRebound);
            }
            // Facing left, her angle is half a turn from her heading: flying left at 180 degrees
            // gives an angle of 0.
            if (velocity != Vec2() && state == &PlayerBossDizuz::State_DragonBoostPt2)
                angle = Wrap360(AngleOf(velocity) + (direction == FACING_RIGHT ? 0 : 180));
        }
        if (hitStun <= 0 && std::fmod(genericTimer, 2.0f) < 1) {
            const Vec2 back = Direction(angle) * (kTrailSpeed * -Facing());
            if (const Ref<BoostFlameTrail> trail = BoostFlameTrail::Spawn(position + Scatter(24))) {
                trail->parentObject = nullptr;
                trail->velocity = velocity + back;
                trail->angle = angle;
            }
        }
        if (!boostClasher && !cancelClash) SearchForClash();
        if (boostClasher && !cancelClash) HoldClash();
        // HoldClash may have ended the boost through ClashExplosion, which sets a new state and
        // speed. What follows belongs to a boost still under way.
        if (state != &PlayerBossDizuz::State_DragonBoostPt2) return;
    } else if (boostBreakerProjectile) {
        input.specialPress = true;
    } else {
        // Time is up and there is no blast to give. The timers, the saved values and the cancelled
        // clash are cleared, so the next boost can clash again.
        genericTimer = 0;
        angle = 0;
        ShowClip("Jumping", {0.25f, 0.25f});
        dragonBoostCrash = false;
        state = returnState;
        genericTimer2 = genericData = genericData2 = 0;
        cancelClash = false;
    }
    if (input.specialPress) BreakBoost();
    TakeHits();
    Process360Movement();
}

// A boost break: she bursts out of her boost into a guard, with sparks and an explosion.
void PlayerBossDizuz::BreakBoost() {
    genericTimer = 0;
    onGround = false;
    angle = 0;
    energy /= 2;
    Action_Guard();
    // Changed after the guard has begun. A fall at -12 turns into a rise of 5, and a rise at 6 is
    // cut to 2.
    velocity.x /= 2;
    velocity.y = velocity.y > 0 ? velocity.y - 4 : velocity.y * 0.25f + 8;
    DragonBoost::Burst(position);
    Action_PlaySoundUninterruptable(sfxBoostExplosion);
    if (const Ref<BoostExplosion> blast = BoostExplosion::Spawn(position)) {
        blast->attackKnockback = attackKnockback / 2.0f;
        blast->attackEnemyInvTime = attackEnemyInvTime;
        blast->parentObject = this;
        blast->faction = faction;
    }
    if (boostBreakerProjectile) {
        Action_BoostBreakerBlast(0, 0);
        // Cleared once used, or the next boost would carry a blast too.
        boostBreakerProjectile = false;
    }
    if (dragonBoostCrash) {
        // A broken crash dive throws one shot to either side, and with `auraMode2` three more
        // upward.
        Action_SlashProjectile(0, 0, 0);
        Action_SlashProjectile(0, 0, 180);
        if (auraMode2) {
            for (const float a : {45, 90, 135}) Action_SlashProjectile(0, 0, a);
        }
        dragonBoostCrash = false;
    }
    Action_StopVoice();
    input.specialPress = false;
}

// A hero boosting head-on into her, near and level enough, locks with her in a clash.
void PlayerBossDizuz::SearchForClash() {
    // Searching goes on while no clash is held, so the clock of the hold starts from 0.
    genericTimer2 = 0;
    // Facing left, her heading is half a turn from her angle, and the cone has to lie around the
    // heading.
    const float forward = angle + (direction == FACING_LEFT ? 180 : 0);
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.faction == faction) continue;
        const float d = Length(player.position - position);
        if (d < kClashNear || d > kClashFar) continue;
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbAttack)) continue;
        const float b = Wrap360(AimAngle(position, player.position));
        if (!WithinDegreeRange(Wrap360(forward - kClashCone), true, Wrap360(forward + kClashCone), true, b))
            continue;
        if (!player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2) || player.genericTimer >= kClasherBoostTicks)
            continue;
        if (player.direction == direction) continue;
        // `std::remainder` takes the short way round, so 355 and 5 are 10 degrees apart and not
        // 350.
        const float apart = Abs(std::remainder(player.angle - angle, 360.0f));
        const bool tilted = player.angle < -5 || player.angle > 5;
        const bool level = !tilted || player.onGround;
        // A hero tilted by more than 5 degrees may differ from her by up to 25, a level or
        // grounded one by up to 5. At 20 against her 0 they lock; at 4 in the air against her 12
        // they don't. If several heroes fit, the last one found is taken.
        if ((tilted && apart <= 25) || (level && apart <= 5)) boostClasher = &player;
    }
}

void PlayerBossDizuz::HoldClash() {
    // She is stopped here once the hero's energy and timer have been saved, so not on the first
    // step of a hold.
    if (genericTimer2 > 0 && genericData != 0 && genericData2 != 0) {
        velocity = {};
        groundVel = 0;
    }
    // Her own clock runs backward during the hold, so the boost can't reach its 20 ticks while she
    // is locked.
    genericTimer -= HXStage::deltaTime;
    // Saved for ClashHold, which writes both back while the hero boosts, so that the hold doesn't
    // use up its boost.
    genericData = boostClasher->energy;
    genericData2 = boostClasher->genericTimer;
    genericTimer2 += HXStage::deltaTime;
    const bool left = !boostClasher->IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2);
    if (genericTimer2 < kClashTicks && !left) return;
    if (left) {
        // One explosion within 100 pixels sideways of the hero makes way for the one she is about
        // to set off.
        for (BoostExplosion& blast : BoostExplosion::Active()) {
            if (Abs(blast.position.x - boostClasher->position.x) < 100) {
                blast.Despawn();
                break;
            }
        }
    } else {
        boostClasher->genericTimer = kClashSpent;
    }
    ClashExplosion();
}

void PlayerBossDizuz::ClashExplosion() {
    Action_PlaySoundUninterruptable(sfxBoostExplosion);
    const float ahead = direction == FACING_RIGHT ? kClashAhead : -kClashAhead;
    if (const Ref<BoostExplosion> blast = BoostExplosion::Spawn(position + Direction(angle) * ahead)) {
        blast->attackKnockback = attackKnockback / 2.0f;
        blast->attackEnemyInvTime = attackEnemyInvTime;
        blast->parentObject = this;
        blast->faction = faction;
        // No power of its own; the push set above remains.
        blast->attackPower = 0;
    }
    // `boostClasher` isn't cleared along with these: ClashHold still needs it to throw the hero,
    // and lets go of it then.
    genericTimer = angle = genericTimer2 = genericData = genericData2 = 0;
    dragonBoostCrash = boostBreakerProjectile = false;
    state = &PlayerBossDizuz::State_DragonBoostPt3;
    groundVel = 0;
    onGround = false;
    velocity = {-6 * Facing(), 5};
    ShowClip("Jumping", {0.25f, 0.25f});
}

// After a clash: she lands and crouches a moment.
void PlayerBossDizuz::State_DragonBoostPt3() {
    if (auraMode && auraModeTimer <= 0) auraModeTimer = 2;
    // The 20 ticks run while she is on the ground, so the fall before them doesn't shorten the
    // crouch.
    if (onGround) {
        ShowClip("Crouching_Loop");
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kLandingTicks) {
            genericTimer = 0;
            state = returnState;
        }
    } else {
        ShowClip("Jumping", {0.25f, 0.25f});
    }
    Process360Movement();
    FallStep(true);
}

// The clash holds the hero's boost nose to nose with hers, and lets it go with a throw once either ends.
void PlayerBossDizuz::ClashHold() {
    if (cancelClash || !boostClasher) return;
    HXPlayer& hero = *boostClasher;
    // The hero is moved first and tested against the terrain afterwards, so its old place and
    // speed are kept to be put back.
    const float savedGroundVel = hero.groundVel, savedAngle = hero.angle;
    const Vec2 savedVelocity = hero.velocity, savedPosition = hero.position;
    hero.groundVel = 0;
    hero.velocity = {};
    hero.position = position + Direction(angle) * (direction == FACING_RIGHT ? kClashHold : -kClashHold);
    hero.angle = angle;
    if (HXCollision::CheckTerrainBoxThroughPlatforms(hero, Vec2(hero.halfWidth, hero.halfHeight))) {
        hero.groundVel = savedGroundVel;
        hero.velocity = savedVelocity;
        hero.position = savedPosition;
        hero.angle = savedAngle;
        boostClasher = nullptr;
        // Stays set until State_DragonBoostPt2 runs out, so this boost doesn't lock again on the
        // next step only to be blocked once more.
        cancelClash = true;
        return;
    }
    const bool boosting = state == &PlayerBossDizuz::State_DragonBoostPt2;
    const bool landing = state == &PlayerBossDizuz::State_DragonBoostPt3;
    bool released = false;
    if (hero.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) {
        hero.energy = genericData;
        hero.genericTimer = genericData2;
    }
    if (boosting) {
        velocity = {};
        groundVel = 0;
    }
    // Out of its boost, the hero is thrown back from the way it faces, as she is by
    // ClashExplosion. If she is already landing from the clash, it pays with half its energy; if
    // not, one explosion within 50 pixels sideways of it is taken away.
    if (!hero.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) {
        hero.ReleaseIntoAir();
        hero.velocity = {-6 * hero.Facing(), 5};
        hero.groundVel = 0;
        hero.onGround = false;
        if (!landing) {
            for (BoostExplosion& blast : BoostExplosion::Active()) {
                if (Abs(blast.position.x - hero.position.x) < 50) {
                    blast.Despawn();
                    break;
                }
            }
        } else {
            hero.energy /= 2;
        }
        boostClasher = nullptr;
        released = true;
    }
    if ((!boosting && !landing) || (boosting && released)) {
        // She has left the boost by some other way while the hero is still in its own, so the
        // clash is brought to its end from here.
        if (boostClasher && boostClasher->IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2)) {
            boostClasher->genericTimer = kClashSpent;
            ClashExplosion();
        }
    }
}

// The roar and her aura.

void PlayerBossDizuz::AuraStep() {
    const float dt = HXStage::deltaTime;
    // While this holds, the aura's time stands still: it neither runs down nor ends, and
    // `auraMode` keeps its value.
    const bool rageFlinched = biggerRage && flinch.next < auraRoarHealth;
    if (!rageFlinched) {
        if (auraModeTimer > 0) {
            auraMode = true;
            auraModeTimer -= dt;
        } else {
            auraModeTimer = 0;
            auraMode = false;
            // Sends the glow downward and cuts short its rest, so that it begins to fade at once.
            auraGlowBackward = true;
            auraGlowTimer = 0;
        }
    }
    // The wait for the next roar normally runs while the aura is off. With `biggerRage` and
    // `flinch.next` below 0 it runs during the aura too.
    if (!auraMode || (biggerRage && flinch.next < 0)) auraRoarTimer = Max(auraRoarTimer - dt, 0);
    if (auraGlowTimer > 0) {
        auraGlowTimer -= dt;
    } else {
        auraGlowTimer = 0;
        // With the aura on, the glow swings between 0.3 and 0.8 and rests at each end. With it
        // off, the glow passes 0.3 without a stop, and at 0 the trail and the glow object are
        // switched off.
        if (auraGlowBackward) {
            auraGlowAmount -= kGlowFade * dt;
            if (auraMode && auraGlowAmount <= kGlowLow) {
                auraGlowAmount = kGlowLow;
                auraGlowTimer = kGlowPause;
                auraGlowBackward = false;
            } else if (!auraMode && auraGlowAmount <= 0) {
                if (trailEffect) trailEffect->isEmitting = false;
                if (auraGlow) auraGlow->SetActive(false);
                auraGlowAmount = auraGlowTimer = 0;
                auraGlowBackward = false;
            }
        } else if (auraMode) {
            auraGlowAmount += kGlowRise * dt;
            if (auraGlowAmount >= kGlowHigh) {
                auraGlowAmount = kGlowHigh;
                auraGlowTimer = kGlowPause;
                auraGlowBackward = true;
            }
        }
    }
    if (auraMask) {
        auraMask->color = Color{1, 1, 1, auraGlowAmount};
        // Copied on each step, so that the mask keeps the shape of the frame she shows.
        if (spriteRenderer) auraMask->sprite = spriteRenderer->sprite;
    }
}

void PlayerBossDizuz::State_AuraRoar() {
    const float dt = HXStage::deltaTime;
    groundVel = 0;
    velocity.x = 0;
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * dt;
        velocity.y -= kFallGravity * dt;
    }
    RotatePlayerUpright();
    ApplyGroundForces(Steering::Obeyed);
    ApplyAirForces(Steering::Obeyed);
    // With `setupFlag` set she crouches before the roar: the loop for 20 ticks, then the end clip
    // up to 40. Without it she roars as soon as she stands on the ground. In the air neither count
    // goes on.
    if (setupFlag) {
        if (!onGround) {
            ShowClip("Jumping_Loop");
        } else {
            if (genericTimer == 0) ShowClip("Crouching_Loop");
            genericTimer += dt;
            if (genericTimer >= kRoarCrouchEnd) ShowClip("Crouching_End");
            if (genericTimer >= kRoarCrouchTicks) {
                genericTimer = 0;
                setupFlag = false;
            }
        }
    } else if (!onGround) {
        ShowClip("Jumping_Loop");
        // Otherwise the end of the jump clip would pass for the end of the roar.
        animationFlag = false;
    } else {
        if (!genericFlag) {
            ShowClip("Roar");
            animationFlag = false;
            genericFlag = true;
            if (vaExtra.size() > 1) Action_PlaySound(vaExtra[1]);
        }
        if (animationFlag) {
            // Switched on in the same step that fills the aura's timer below; with that timer at
            // 0, AuraStep would take the glow down and switch both off again.
            if (!genericFlag2 && trailEffect) {
                trailEffect->SetEnabled(true);
                trailEffect->isEmitting = true;
                if (auraGlow) auraGlow->SetActive(true);
            }
            genericFlag2 = true;
            ShowClip("Roar_Loop");
        }
        if (genericFlag2) {
            auraMode = true;
            // Filled again on each step of the roar's loop, so the aura still has its full length
            // ahead when she moves on.
            auraModeTimer = auraModeDuration;
            genericTimer += dt;
            if (genericTimer > kRoarTicks) {
                genericTimer = 0;
                flash.time = 0;
                genericFlag = genericFlag2 = false;
                auraRoarTimer = auraRoarCooldown;
                state = returnState;
            }
        }
    }
    Process360Movement();
    angle = groundAngle;
    TakeHits();
}

}  // namespace headlong
