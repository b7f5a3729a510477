/*
 * Runs a boss fight as a loop of states, then a scripted hand-over to the next boss. Action_Dash
 * is the hub: a dash leads to a skid, the skid to StartAttack, and each attack ends in Action_Dash
 * again. Shots come from the Action_Fire events, while the states decide when an attack is over,
 * by clip, timer or bullet count. After the knock-out, FinishFrame diverts him into State_Recover,
 * ChargeUp, PutInPlace and the two phase transitions, which end by destroying him. The states
 * share genericTimer, genericFlag and animationFlag, so whoever changes the state must leave them
 * as the next one expects.
 */
#include "game/rivals/sivarod/player_boss_sivarod.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_flash.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kFlinchInvincibility = 60;
constexpr float kDashSpeed = 14;
constexpr float kDashGuard = 20;  ///< Invincible ticks as a dash sets off.
constexpr float kDashLeast = 20;  ///< Ticks before passing the hero ends a dash.
constexpr float kDashLongest = 120;
constexpr float kSkidTicks = 20;
constexpr float kAttackSettle = 3;  ///< Ticks an attack lasts at least, whatever its clip.
constexpr float kTurnAtWallWithin = 16;
constexpr float kJumpSpeed = 12;
constexpr float kBarrageAfter = 20;  ///< Ticks of a jump, falling, before the hover.
constexpr float kBarrageTicks = 120;
constexpr float kNoSecondBarrage = -999;
constexpr float kHoverDrift = 0.5f;
constexpr float kHoverDriftMost = 8;
constexpr float kHoverLift = 2;
constexpr float kPullIn = 2;  ///< Of a hurt hero beside the dual crash, pixels a tick.
constexpr float kPullInWithin = 32;
constexpr float kRainAbove = 600;
// At kRainRate 3 a tick, 10 units a shot make one falling bullet about every 3.3 ticks.
constexpr float kRainPerShot = 10;  ///< Of the rain's timer.
constexpr float kRainRate = 3;      ///< Of the rain's timer a tick.
constexpr float kRainFall = -32;
constexpr float kBlasterSpeed = 20;
constexpr Vec2 kBlasterMuzzle{56, 16};
constexpr float kSkyShotSpeed = 30;
constexpr float kSkyShotAbove = 64;
constexpr float kDownShotSpeed = 20;
constexpr float kRocketAbove = 24;
constexpr float kRocketPower = 10;
constexpr float kRocketDrop = -0.375f;
constexpr Vec2 kRocketSignFrom{-800, 800};
constexpr float kShardGravity = -0.375f;

// The hand-over.
constexpr float kLineAt = 20;  ///< Ticks into the knock-out when he speaks from the floor.
constexpr float kRisesAfter = 120;
constexpr float kRiseTicks = 30;
constexpr float kRiseSpeed = 4;
constexpr float kGlowGrowth = 0.05f;
constexpr float kGlowAbove = -64;
constexpr float kChargeShake = 5;
constexpr float kBlastsFrom = 100;
constexpr float kBlastPeriod = 7;
constexpr int kBlastsAtOnce = 4;
constexpr float kBlastShake = 15;
constexpr int kShardsAtOnce = 12;
constexpr float kFlashAfter = 200;
constexpr float kChargeEnds = 230;
constexpr float kDiveAfter = 50;
constexpr float kDiveSpeed = 30;
constexpr int kDiveShards = 8;
// The burst timer is set back to kBurstBack, not to zero: the first burst waits for more than 45
// ticks, later ones for more than 5.
constexpr float kBurstFrom = 45;
constexpr float kBurstBack = 40;
constexpr float kSinkGlowGrowth = 0.005f;
constexpr float kSinkGlowMost = 2;
constexpr float kSinkSpeed = 8;
constexpr float kSinkShake = 10;
constexpr float kWakesNextAt = 200;  ///< Below the next fight's start.
constexpr float kFadesFrom = 400;
constexpr float kQuakeFade = 0.02f;

// Indices into vaExtra. CheckContent asks for kExtraLines entries, because these lines are read
// without a bounds check.
constexpr int kMissileLine = 0;
constexpr int kFloorLine = 1;
constexpr int kRiseLine = 2;
constexpr int kSinkLine = 3;
constexpr int kExtraLines = 4;

}  // namespace

DESCRIBE_CLASS(PlayerBossSivarod, PlayerBoss) {
    FIELDS(hbTerrainCheck, projectileAnimator, rocketAnimator, bulletsToFire, bulletSpacing,
           desperationAttackHealth, eventSequence);
    FIELDS(sfxDash, sfxCharge, sfxShoot, sfxRapidShoot, sfxBulletHit, sfxRocketLaunch, sfxRocketHit,
           sfxRocketWarning);
    FIELDS(sfxSurpriseAttack, sfxEarthquake, enablePhaseTransition, nextBoss, terrainToMove, objectsToDelete,
           chargeGlow, phaseTransitionStartPosition, playerTeleportPosition, playerInputPauseDuration);
    EVENTS(Action_Dash, Action_DualCrash, Action_FireBlaster, Action_FireSkyBullet, Action_FireDownBullet,
           Action_FireRocket, Action_RocketWarning, Action_AnimationFlag);
}

void PlayerBossSivarod::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    if (bulletsToFire < 1) where.Report("`bulletsToFire` must be at least 1, or the dual crash never ends");
    if (vaExtra.size() < kExtraLines) where.Report("`vaExtra` needs 4 lines: rockets, floor, rise, sinking");
    if (debrisSprites.size() < 2)
        where.Report("`debrisSprites` needs 2 or more: the last one is never thrown");
    // Without the hand-over these objects may be missing: InterceptKnockOut is never called then,
    // so the states that dereference chargeGlow and terrainToMove are not entered.
    if (!enablePhaseTransition) return;
    if (hasStarCard)
        where.Report("with `enablePhaseTransition` the next fight leaves the card: no `hasStarCard`");
    if (!nextBoss) where.Report("`enablePhaseTransition` needs `nextBoss`");
    if (!terrainToMove) where.Report("`enablePhaseTransition` needs `terrainToMove`");
    if (!chargeGlow) where.Report("`enablePhaseTransition` needs `chargeGlow`");
    if (!phaseTransitionStartPosition || !playerTeleportPosition)
        where.Report(
            "`enablePhaseTransition` needs `phaseTransitionStartPosition` and `playerTeleportPosition`");
}

void PlayerBossSivarod::Begin() {
    quakeChannel = AudioCheck::CreateSource("QuakeAudioSource", object);
    quakeChannel->volume = HXSaveManager::volumeSfx;
    if (eventSequence && HXSaveManager::gameMode != HXGameMode::CLASSIC) activationMode = NEVER_ACTIVE;
    // The next boss's starting place is noted now, because State_PhaseTransition2 measures its
    // sinking against it, wherever that boss may be by then.
    if (nextBoss) nextBossStart = Vec2(nextBoss->object->Position());
    Rival::Begin();
}

// The knock-out state belongs to the base class, so it is watched from here each frame. The
// quake's volume is also rebuilt each frame from the player's setting and the fade, so a change to
// either is heard at once.
void PlayerBossSivarod::FinishFrame() {
    TouchPlayers();
    if (playerInputPauseEnabled && targetPlayer) ReleaseInputLock();
    if (enablePhaseTransition && state == &PlayerBoss::State_KO) InterceptKnockOut();
    quakeChannel->volume = HXSaveManager::volumeSfx * quakeChannelIntensity;
}

void PlayerBossSivarod::FinishLateStep() {
    // While State_DualCrash runs, currentSkyBullet counts up the shots fired. Only afterwards may
    // the rain count the same number down, or the crash would never reach its total.
    if (state != &PlayerBossSivarod::State_DualCrash) RainSkyBullets();
}

void PlayerBossSivarod::OnActivation(bool /*byTheHero*/) {
    // Held from the start of this fight until State_PhaseTransition2 wakes it.
    HandOver::Hold(nextBoss);
    Action_Dash();
}

// Damage.

bool PlayerBossSivarod::TakeHits() {
    // Read before InteractWithObjects, so the flinch is judged on the health he had before this
    // call's contacts.
    const bool flinches = health <= flinch.next;
    const HXObjectState was = state;
    InteractWithObjects();
    if (flinches && state != &PlayerBoss::State_KO) {
        invincibility = kFlinchInvincibility;
        Action_PlayVoice(vaHit.empty() ? Asset<AudioClip>{} : vaHit[Random::Int(0, vaHit.size())]);
        // Only a dash that the contacts left running is broken off by a flinch. In other states he
        // gets the invincibility and the voice, and the attack goes on.
        if (was == &PlayerBossSivarod::State_Dash && state == was) Action_Hurt();
    }
    return state != was;
}

HXObjectState PlayerBossSivarod::AfterThaw() {
    // Lets the next bullet of a volley start the rapid-fire sound again. The clip still set then
    // tells which state to go back to; a clip not listed here, such as Jumping or Hover, leads to
    // State_Init.
    rapidShoot = false;
    if (currentAnimation == "Shooting") return &PlayerBossSivarod::State_Shooting;
    if (currentAnimation == "Missile") return &PlayerBossSivarod::State_Missile;
    if (currentAnimation == "Dual_Ground") return &PlayerBossSivarod::State_DualCrash;
    if (currentAnimation == "Dual_Air") return &PlayerBossSivarod::State_DualCrashAir;
    if (currentAnimation == "Skidding") return &PlayerBossSivarod::State_Skid;
    if (currentAnimation == "TopSpeed") return &PlayerBossSivarod::State_Dash;
    return &PlayerBoss::State_Init;
}

// Moving.

void PlayerBossSivarod::MoveByForces() {
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        angle = groundAngle;
    } else {
        MoveInAir(Steering::Obeyed);
    }
}

void PlayerBossSivarod::Move() {
    Process360Movement();
    RotatePlayerUpright();
}

void PlayerBossSivarod::TurnAway() {
    direction = Opposite(direction);
}

bool PlayerBossSivarod::TouchesWall() const {
    return static_cast<bool>(colliderWall);
}

// The fight.

void PlayerBossSivarod::Action_Dash() {
    animationFlag = genericFlag = false;
    // He must face the hero before the speed is worked out, since Facing() gives it its sign: 14
    // to the right, -14 to the left. It then goes into groundVel on the ground and into velocity.x
    // in the air.
    Action_FacePlayer();
    const float speed = Facing() * kDashSpeed;
    onGround ? groundVel = speed : velocity.x = speed;
    genericTimer = 0;
    SetPlayerAnimation("TopSpeed");
    state = &PlayerBossSivarod::State_Dash;
}

void PlayerBossSivarod::State_Dash() {
    SetPlayerAnimation("TopSpeed");
    // The wind-up: he can be hit, but neither moves nor counts time until animationFlag is up.
    if (!animationFlag) {
        TakeHits();
        return;
    }
    if (!genericFlag) {
        genericFlag = true;
        GuardFlash::SpawnOn(*this);
        // Max keeps a longer guard: with 60 ticks left from a flinch the dash leaves 60, not 20.
        invincibility = Max(invincibility, kDashGuard);
        Action_PlaySoundUninterruptable(sfxDash);
    }
    Move();
    genericTimer += HXStage::deltaTime;
    // The forces obey the input, so he holds his own direction key for the whole dash. Both keys
    // are let go when it ends, so that the skid is not driven on.
    input.right = direction == FACING_RIGHT;
    input.left = !input.right;
    MoveByForces();
    // The sign tells whether the hero is behind him: facing right at x 110 with the hero at 100
    // gives -10, so he has passed. The first 20 ticks do not count, or a dash begun on top of the
    // hero could end at once.
    const bool passedHero =
        targetPlayer && genericTimer > kDashLeast && (targetPlayer->position.x - position.x) * Facing() < 0;
    if (passedHero || TouchesWall() || genericTimer > kDashLongest) {
        genericTimer = 0;
        input.left = input.right = false;
        state = &PlayerBossSivarod::State_Skid;
    }
    TakeHits();
}

void PlayerBossSivarod::State_Skid() {
    Process360Movement();
    MoveByForces();
    SetPlayerAnimation("Skidding");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kSkidTicks) {
        genericTimer = 0;
        // The timer is zeroed first because the attack states count from it. TakeHits comes after,
        // so a hit can still replace the state just chosen.
        StartAttack();
    }
    TakeHits();
}

// The cycle: shot, shot, dual crash, shot or rockets, shot, jump, shot, shot or rockets.
void PlayerBossSivarod::StartAttack() {
    // At this health or below, steps 3 and 7 of the cycle become rockets; the other steps stay as
    // they are.
    const bool desperate = health <= desperationAttackHealth;
    switch (nextAttack) {
        case 2:
            direction = FACING_RIGHT;
            SetPlayerAnimation("Dual_Ground");
            rapidShoot = false;
            state = &PlayerBossSivarod::State_DualCrash;
            nextAttack = 3;
            return;
        case 3:
        case 7:
            // The cycle moves on before the branch, so shot and rockets alike lead to step 4 from
            // 3, and to step 0 from 7.
            nextAttack = nextAttack == 3 ? 4 : 0;
            if (!desperate) return StartShot();
            TouchesWall() ? TurnAway() : Action_FacePlayer();
            SetPlayerAnimation("Missile");
            state = &PlayerBossSivarod::State_Missile;
            // exchange returns the old value while setting the flag, so this line is spoken at the
            // first volley of rockets only.
            if (!std::exchange(missileVoicePlayed, true)) Action_PlayVoice(vaExtra[kMissileLine]);
            return;
        case 5:
            // onGround must be cleared here, or State_Jumping would take him for landed on its
            // first tick and dash off. animationFlag holds back Move until the clip is ready.
            onGround = animationFlag = false;
            velocity.y = kJumpSpeed;
            SetPlayerAnimation("Jumping");
            state = &PlayerBossSivarod::State_Jumping;
            Action_PlaySound(sfxJump);
            nextAttack = 6;
            return;
        default: nextAttack = (nextAttack + 1) % 8; return StartShot();
    }
}

void PlayerBossSivarod::StartShot() {
    // He turns his back only when he touches a wall and the hero is within 16 pixels of him;
    // otherwise he faces the hero.
    const bool heroAtWall = targetPlayer && Abs(targetPlayer->position.x - position.x) < kTurnAtWallWithin;
    TouchesWall() && heroAtWall ? TurnAway() : Action_FacePlayer();
    SetPlayerAnimation("Shooting");
    state = &PlayerBossSivarod::State_Shooting;
    Action_PlaySoundUninterruptable(sfxCharge);
}

void PlayerBossSivarod::State_Shooting() {
    Process360Movement();
    MoveByForces();
    SetPlayerAnimation("Shooting");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kAttackSettle && ClipAt(1)) return Action_Dash();
    TakeHits();
}

void PlayerBossSivarod::State_Missile() {
    Process360Movement();
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        // Unlike MoveByForces, which tilts him to the ground's angle, this keeps him upright on a
        // slope, and he goes on turning towards the hero.
        angle = 0;
        Action_FacePlayer();
    } else {
        MoveInAir(Steering::Obeyed);
    }
    SetPlayerAnimation("Missile");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kAttackSettle && ClipAt(1)) return Action_Dash();
    TakeHits();
}

void PlayerBossSivarod::State_DualCrash() {
    angle = 0;
    if (targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Hurt) &&
        Abs(targetPlayer->position.x - position.x) < kPullInWithin) {
        // A hurt hero closer than 32 pixels is drawn towards him from either side: one on his left
        // gets +2, one on his right -2.
        targetPlayer->velocity.x = targetPlayer->position.x < position.x ? kPullIn : -kPullIn;
    }
    // Action_FireSkyBullet raises the count, so the crash ends by shots fired and not by its clip.
    if (currentSkyBullet >= bulletsToFire) {
        // The rain's origin is fixed before he dashes off, so the bullets fall on the marked spots
        // and not where he has gone. With 8 bullets the timer starts at 80. One tick makes it 77,
        // and 7.7 is below 8, so the first falls at once; the second waits until the timer is
        // under 70.
        skyBulletSpawnLocation = position + Vec2(0, kRainAbove);
        skyBulletTimer = static_cast<float>(bulletsToFire) * kRainPerShot;
        return Action_Dash();
    }
    TakeHits();
}

void PlayerBossSivarod::State_Jumping() {
    if (animationFlag) Move();
    genericTimer += HXStage::deltaTime;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        DropGroundFallbackTimer();
        return Action_Dash();
    }
    MoveInAir(Steering::Obeyed);
    // Both are needed: more than 20 ticks in the air, and already falling. So the hover begins
    // past the top of the jump.
    if (genericTimer > kBarrageAfter && velocity.y < 0) {
        genericTimer = 0;
        rapidShoot = false;
        SetPlayerAnimation("Dual_Air");
        state = &PlayerBossSivarod::State_DualCrashAir;
        if (const Ref<Warning> sign =
                AttackWarning{.parent = object, .size = {64, 64}, .ticks = 120, .everyEdge = true}.Show()) {
            sign->SetupLayer();
            sign->SetupPosition();
        }
    }
    TakeHits();
}

void PlayerBossSivarod::State_DualCrashAir() {
    onGround = false;
    Move();
    direction = FACING_RIGHT;
    if (targetPlayer) {
        const float toward = targetPlayer->position.x < position.x ? -kHoverDrift : kHoverDrift;
        // From rest it takes 16 ticks at 0.5 a tick to reach the limit of 8. He therefore lags
        // behind a hero who changes sides, instead of stopping above him.
        velocity.x = Clamp(velocity.x + toward * HXStage::deltaTime, -kHoverDriftMost, kHoverDriftMost);
    }
    // Terrain inside hbTerrainCheck lifts him by 2; otherwise he holds his height, so the barrage
    // is not fired from inside the ground.
    velocity.y = HXCollision::CheckTerrainOOBB(*this, hbTerrainCheck) ? kHoverLift : 0;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kBarrageTicks) {
        // Drops whatever the rain has left to fall, so the next dual crash starts counting from
        // zero.
        currentSkyBullet = 0;
        // State_Jumping needs more than 20 for a hover, so from -999 another would take over 1,000
        // ticks; he lands well before that.
        genericTimer = kNoSecondBarrage;
        if (velocity.x < 0) direction = FACING_LEFT;
        SetPlayerAnimation("Hover");
        // Raised by hand, because State_Jumping would otherwise withhold Move as it does at
        // take-off.
        animationFlag = true;
        state = &PlayerBossSivarod::State_Jumping;
    }
    TakeHits();
}

// Weapons.

void PlayerBossSivarod::Action_FireBlaster(float angleOffset) {
    const float a = angle;
    const float across = Facing() * kBlasterMuzzle.x;
    const Vec2 at = position + Vec2(across * CosDeg(a) + kBlasterMuzzle.y * SinDeg(a),
                                    kBlasterMuzzle.y * CosDeg(a) + across * SinDeg(a));
    // Facing() reverses the whole velocity: a heading of 0 flies at (20, 0) to the right and (-20,
    // 0) to the left. The shot's angle stays 0, and its direction carries the side.
    const float heading = a + angleOffset;
    SpawnShot({.at = at,
               .velocity = Vec2(CosDeg(heading), SinDeg(heading)) * (Facing() * kBlasterSpeed),
               .direction = direction,
               .angle = heading,
               .look = projectileAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = sfxBulletHit,
               .owner = this,
               .faction = faction,
               .attackPower = Projectile::kDefaultPower});
    Action_PlaySound(sfxShoot);
}

// The n-th spot of a volley lies a spacing further out each pair, left first.
Vec2 PlayerBossSivarod::RainSpot(int n) const {
    // The whole-number division pairs the spots: n of 0, 1, 2, 3 gives k of -1, 1, -2, 2, so a
    // spacing of 32 marks -32, 32, -64 and 64.
    const float k = static_cast<float>(n / 2 + 1) * (n % 2 == 0 ? -1.0f : 1.0f);
    return {bulletSpacing * k, 0};
}

void PlayerBossSivarod::Action_FireSkyBullet(float xOffset) {
    const float a = angle;
    const Vec2 at = position + Vec2(xOffset * CosDeg(a) + kSkyShotAbove * SinDeg(a),
                                    kSkyShotAbove * CosDeg(a) + xOffset * SinDeg(a));
    if (const Ref<ProjectileBasic> shot = SpawnShot({.at = at,
                                                     .velocity = Direction(a + 90) * kSkyShotSpeed,
                                                     .direction = direction,
                                                     .angle = a + 90,
                                                     .look = projectileAnimator,
                                                     .ending = HXExplodeType::WHITEBURST,
                                                     .owner = this,
                                                     .faction = faction})) {
        shot->ignoreInvincibility = true;
        // It climbs for ever with nothing to meet, and the rain is made afresh: once out of sight it goes
        // back to the pool, which a long fight would otherwise empty.
        shot->destroyWhenOffscreenFor = 1;
    }
    if (const Ref<Warning> sign =
            AttackWarning{.parent = object, .size = {32, 64}, .ticks = 100, .snap = false, .bottom = true}
                .Show()) {
        // The mark uses the count before it is raised, which makes it the same index that
        // RainSkyBullets later works out for the falling bullet.
        sign->position = position + RainSpot(currentSkyBullet);
        sign->SetupLayer();
        sign->SetupPosition();
    }
    // Counted even when no shot or sign could be had, or the dual crash would wait for a bullet
    // that never comes.
    ++currentSkyBullet;
    Action_StopSound();
    // The rapid-fire sound starts with the first bullet of a volley only. StartAttack,
    // State_Jumping and AfterThaw clear rapidShoot for the next one.
    if (!std::exchange(rapidShoot, true)) HXAudio::PlaySfx(sfxRapidShoot);
}

void PlayerBossSivarod::Action_FireDownBullet(float xOffset) {
    const float a = angle;
    if (const Ref<ProjectileBasic> shot = SpawnShot({.at = position + Direction(a) * xOffset,
                                                     .velocity = Direction(a + 270) * kDownShotSpeed,
                                                     .direction = direction,
                                                     .angle = a + 270,
                                                     .look = projectileAnimator,
                                                     .ending = HXExplodeType::EXPLOSION,
                                                     .owner = this,
                                                     .faction = faction})) {
        shot->ignoreInvincibility = true;
    }
    // No count is kept here: the hover ends by kBarrageTicks, however many of these are fired.
    Action_StopSound();
    if (!std::exchange(rapidShoot, true)) HXAudio::PlaySfx(sfxRapidShoot);
}

void PlayerBossSivarod::Action_FireRocket() {
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(position + Vec2(0, kRocketAbove));
    // With no rocket to be had the event ends here, without the sign or the launch sound.
    if (!rocket) return;
    rocket->SetLook(rocketAnimator);
    rocket->direction = FACING_RIGHT;
    rocket->explodeType = HXExplodeType::BIGEXPLOSION;
    rocket->attackPower = kRocketPower;
    rocket->dropGravity = kRocketDrop;
    rocket->rocketType = HXRocketType::NORMAL;
    rocket->angle = direction == FACING_RIGHT ? 0 : 180;
    rocket->sfxLaunch = sfxRocketLaunch;
    rocket->parentObject = this;
    rocket->sfxExplode = sfxRocketHit;
    rocket->faction = faction;
    rocket->targetObject = targetPlayer ? targetPlayer->object : nullptr;
    rocket->addSmokeTrail = true;
    if (const Ref<Warning> sign =
            AttackWarning{.parent = rocket->object, .size = {64, 64}, .ticks = 120, .everyEdge = true}
                .Show()) {
        sign->position = kRocketSignFrom;
        sign->SetupLayer();
        sign->SetupPosition();
    }
    Action_PlaySound(sfxRocketLaunch);
}

void PlayerBossSivarod::Action_RocketWarning() {
    if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                .size = {256, 256},
                                                .ticks = 100,
                                                .snap = false,
                                                .left = true,
                                                .right = true}
                                      .Show()) {
        sign->SetupLayer();
        sign->SetupPosition();
    }
    Action_PlaySoundUninterruptable(sfxRocketWarning);
}

// One bullet of the rain at most a frame, on the spots in the order they were marked.
void PlayerBossSivarod::RainSkyBullets() {
    if (skyBulletTimer > 0) skyBulletTimer -= kRainRate * HXStage::deltaTime;
    // A bullet falls once the timer, in shots, drops below the number still to come. Since one at
    // most goes each frame, a long frame delays bullets but does not bunch them.
    if (currentSkyBullet <= 0 || skyBulletTimer / kRainPerShot >= static_cast<float>(currentSkyBullet))
        return;
    // Turns the countdown into the order of marking: of 8 bullets, 8 left gives spot 0 and 7 left
    // gives spot 1.
    const int marked = bulletsToFire - currentSkyBullet;
    SpawnShot({.at = skyBulletSpawnLocation + RainSpot(marked),
               .velocity = {0, kRainFall},
               .direction = direction,
               .angle = 270,
               .look = projectileAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = sfxBulletHit,
               .owner = this,
               .faction = faction});
    --currentSkyBullet;
}

// The hand-over.

void PlayerBossSivarod::InterceptKnockOut() {
    if (genericTimer >= kLineAt && !genericFlag) {
        genericFlag = true;
        Action_PlayVoice(vaExtra[kFloorLine]);
    }
    // Past 120 ticks the knock-out is cut short. Leaving State_KO also stops FinishFrame from
    // calling this again, and the timer and flag are cleared for the states that follow.
    if (genericTimer <= kRisesAfter) return;
    genericTimer = 0;
    genericFlag = false;
    state = &PlayerBossSivarod::State_Recover;
    Action_PlayVoice(vaExtra[kRiseLine]);
    GuardFlash::SpawnOn(*this);
    activationMode = ALWAYS_ACTIVE;
}

void PlayerBossSivarod::ReleaseInputLock() {
    // Runs only while the lock is on and a target is set, which FinishFrame checks. The hero is
    // freed in the same frame that the timer reaches zero.
    if (playerInputPauseTimer > 0) playerInputPauseTimer -= HXStage::deltaTime;
    if (playerInputPauseTimer > 0) return;
    targetPlayer->LockInput(false);
    playerInputPauseEnabled = false;
}

void PlayerBossSivarod::State_Recover() {
    SetPlayerAnimation("KO_Recover");
    onGround = false;
    angle = 0;
    genericTimer += HXStage::deltaTime;
    // At 4 pixels a tick for 30 ticks he rises some 120 pixels, then hangs until the clip ends.
    // The timer is not reset, so the times in ChargeUp count from the start of the recovery.
    if (genericTimer < kRiseTicks) {
        position.y += kRiseSpeed * HXStage::deltaTime;
        return;
    }
    if (ClipAt(1)) ChargeUp();
}

void PlayerBossSivarod::ChargeUp() {
    // An inactive glow marks the first call, so the set-up and the sound happen once.
    if (!chargeGlow->IsActive()) {
        chargeGlow->SetActive(true);
        chargeGlow->SetLocalScale(Vec3(0, 0, 1));
        HXAudio::PlaySfx(sfxSurpriseAttack);
    }
    // Full size comes after 20 ticks. The glow is lowered in step with its scale, down to 64 below
    // its parent's origin.
    const float glow = Min(chargeGlow->LocalScale().x + kGlowGrowth * HXStage::deltaTime, 1.0f);
    chargeGlow->SetLocalScale(Vec3(glow, glow, 1));
    chargeGlow->SetLocalPosition(Vec3(0, kGlowAbove * glow, 0));
    HXCamera::Shake(kChargeShake);
    const HXCamera& camera = *HXCamera::stageCamera;
    // At one tick a frame this holds once in every seven, first at 105, then at 112 and 119.
    if (genericTimer > kBlastsFrom && Remainder(genericTimer, kBlastPeriod) < 1) {
        HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
        const float width = camera.right - camera.left;
        const float height = camera.top - camera.bottom;
        for (int i = 0; i < kBlastsAtOnce; ++i) {
            Explosion::Spawn(
                {camera.left + Random::Float(0, width), camera.bottom + Random::Float(0, height)});
            HXCamera::Shake(kBlastShake);
        }
        for (int i = 0; i < kShardsAtOnce; ++i) {
            const Vec2 at{camera.left + Random::Float(0, width), camera.bottom};
            const Vec2 flight{Random::Float(-10, 10), Random::Float(8, 20)};
            // Random::Int leaves out its upper bound, so size - 1 also excludes the last sprite:
            // with two sprites, only index 0 is thrown.
            Glass::Throw(at, flight, debrisSprites[Random::Int(0, debrisSprites.size() - 1)]);
        }
    }
    // genericFlag limits the flash to one, some 30 ticks before PutInPlace moves everybody.
    if (genericTimer > kFlashAfter && !genericFlag) {
        genericFlag = true;
        WhiteFlash::Spawn({camera.xCenter, -camera.yCenter});
    }
    if (genericTimer > kChargeEnds) PutInPlace();
}

void PlayerBossSivarod::PutInPlace() {
    for (const Ref<Object>& doomed : objectsToDelete) {
        if (doomed) Destroy(doomed);
    }
    chargeGlow->SetActive(false);
    SetPlayerAnimation("Hover");
    if (targetPlayer && playerTeleportPosition) {
        if (playerInputPauseDuration > 0) {
            playerInputPauseTimer = playerInputPauseDuration;
            playerInputPauseEnabled = true;
        }
        HXPlayer& hero = *targetPlayer;
        hero.onGround = false;
        // Speed and slope are cleared along with the position, so the hero does not carry his old
        // momentum into the new place.
        hero.groundVel = hero.groundAngle = 0;
        hero.velocity = {0, 0};
        hero.position = Vec2(playerTeleportPosition->Position());
        hero.object->SetPosition(Vec3(hero.position, hero.object->Position().z));
        if (!hero.IsKOdRecoverablyOrRecovering()) hero.SetPlayerAnimation("Jumping", kFromMiddle);
        hero.ReturnToGeneralState(false);
        // Locked last, after the hero has been put back into his general state. FinishFrame counts
        // the lock down from here.
        if (playerInputPauseEnabled) hero.LockInput(true);
    }
    if (phaseTransitionStartPosition) {
        position = Vec2(phaseTransitionStartPosition->Position());
        object->SetPosition(Vec3(position, object->Position().z));
    }
    genericTimer = 0;
    // State_PhaseTransition1 leaves this flag alone, and State_PhaseTransition2 needs it false to
    // start the quake.
    genericFlag = false;
    state = &PlayerBossSivarod::State_PhaseTransition1;
}

// speedX and speedY are not vectors but ranges, lowest first: {-10, 10} and {6, 16} throw a shard
// up to 10 to either side and 6 to 16 upwards.
void PlayerBossSivarod::ShowerGlass(Vec2 at, float spreadX, Vec2 speedX, Vec2 speedY, float gravity) {
    for (int i = 0; i < kDiveShards; ++i) {
        const Vec2 from = at + Vec2(Random::Float(-spreadX, spreadX), 0);
        const Vec2 flight{Random::Float(speedX.x, speedX.y), Random::Float(speedY.x, speedY.y)};
        Glass::Throw(from, flight, debrisSprites[Random::Int(0, debrisSprites.size() - 1)], gravity);
    }
}

void PlayerBossSivarod::State_PhaseTransition1() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kDiveAfter) return;
    SetPlayerAnimation("TopSpeed_Loop");
    direction = FACING_RIGHT;
    angle = 270;
    position.y -= kDiveSpeed * HXStage::deltaTime;
    const Vec2 floor(terrainToMove->Position());
    if (position.y >= floor.y) return;
    ShowerGlass(position, 0, {-10, 10}, {6, 16}, kShardGravity);
    // A step of up to 30 can carry him through the floor: from 110 over a floor at 100 he gets to
    // 80, and is set back to 100. The sinking needs this, because it gives the terrain his height.
    position.y = floor.y;
    velocity = {0, 0};
    if (nextBoss) position.x = nextBoss->position.x;
    genericTimer = 0;
    state = &PlayerBossSivarod::State_PhaseTransition2;
}

void PlayerBossSivarod::State_PhaseTransition2() {
    const float dt = HXStage::deltaTime;
    SetPlayerAnimation("Hide");
    genericTimer += dt;
    if (genericTimer > kBurstFrom) {
        genericTimer = kBurstBack;
        // The first burst also starts the sinking: the glow, the voice and the quake are set off
        // once, and the flag opens the block below.
        if (!std::exchange(genericFlag, true)) {
            chargeGlow->SetActive(true);
            chargeGlow->SetLocalScale(Vec3(0, 0, 1));
            Action_PlayVoice(vaExtra[kSinkLine]);
            quakeChannel->clip = sfxEarthquake;
            quakeChannel->loop = true;
            quakeChannel->Play();
        }
        ShowerGlass(position, 100, {-15, 15}, {4, 14}, kShardGravity);
    }
    if (genericFlag) {
        const float glow = Min(chargeGlow->LocalScale().x + kSinkGlowGrowth * dt, kSinkGlowMost);
        chargeGlow->SetLocalScale(Vec3(glow, glow, 1));
        position.y -= kSinkSpeed * dt;
        const Vec3 floor = terrainToMove->Position();
        // The floor takes his height, and the hero is lowered by the same step, so all three sink
        // together.
        terrainToMove->SetPosition(Vec3(floor.x, position.y, floor.z));
        if (targetPlayer) targetPlayer->position.y -= kSinkSpeed * dt;
        HXCamera::Shake(kSinkShake);
    }
    const float below = nextBossStart.y - position.y;
    // Called on each tick from 200 below the next boss's start, and once more at the end, so Wake
    // has to bear being repeated.
    if (below >= kWakesNextAt) HandOver::Wake(nextBoss);
    if (below < kFadesFrom) return;
    // At 0.02 a tick a full intensity of 1 takes 50 ticks to fade. He sinks on meanwhile, and is
    // not removed until the quake is silent.
    quakeChannelIntensity = Max(quakeChannelIntensity - kQuakeFade * dt, 0.0f);
    if (quakeChannelIntensity > 0) return;
    quakeChannel->Stop();
    HandOver::Wake(nextBoss);
    // A hero still locked must be freed now, because the countdown in FinishFrame ends with this
    // object.
    if (targetPlayer && playerInputPauseEnabled) targetPlayer->LockInput(false);
    // Out of the stage's lists first, so that its activation pass does not find him gone.
    HXStage::DestroyStageObject(this);
    Destroy(object);
}

}  // namespace headlong
