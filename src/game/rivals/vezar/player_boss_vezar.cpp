/*
 * Runs Vezar as a rival around a hub, State_Transition, which lets the current clip finish and
 * then picks the next move from nextAttack. The usual round is a few jumps that end in ground
 * pounds and then a dash, and `dashes` turns each dash into the next of three punches. Falling
 * health brings in the rock cloud, the spires and the storm, which reuse the same jump, dash and
 * pound states. Tick moves the rocks and applies touch damage apart from the states, reading
 * grabbedRocks, rockPattern and attackStats as they left them. genericTimer is shared, so a state
 * that hands over decides what the next one starts with.
 */
#include "game/rivals/vezar/player_boss_vezar.hpp"

#include <array>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/vezar/vezar_attacks.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kFlinchStep = 25;
constexpr float kIntroDrop = 500;
constexpr float kSpireSunk = 120;  ///< Below the floor until summoned.
constexpr float kHubSettle = 3;    ///< Ticks in the hub before it chooses.
constexpr float kBeginAfter = 180;
constexpr float kFirstJumpWait = 200;
constexpr float kLaterJumpWait = 150;
constexpr float kStanceWait = 120;
constexpr float kOpeningInvincibility = 80;
constexpr float kJumpHeight = 10;
constexpr float kRockCloudJump = 11;
constexpr float kJumpFallAfter = 20;
constexpr float kPoundFall = -20;
constexpr float kPoundShake = 20;
constexpr float kBombBelowFeet = 12;
constexpr float kDashSpeed = 12;
constexpr float kBackdashNear = 180;
constexpr float kBackdashReach = 224;
constexpr float kBackdashLong = 14;
constexpr float kBackdashLongRise = 3;
constexpr float kBackdashShort = 12;
constexpr float kBackdashShortRise = 5.625f;
constexpr float kBackdashTicks = 15;
constexpr float kBackdashSlowest = 3;
constexpr float kHookPunchTicks = 100;
constexpr float kHookPunchTurns = 15;  ///< Ticks of the hook punch in which it still turns to the hero.
constexpr float kHookPunchAirTicks = 120;
constexpr float kStormTicks = 150;
constexpr float kStormShakeFrom = 20;
constexpr float kSpireSummonTicks = 150;
constexpr float kSpireFlash = 40;
// At this rate the leap covers the whole way in a little over 15 ticks.
constexpr float kSpireLeapRate = 0.065f;  ///< Of the way to the spire, per tick.
constexpr float kRockCloudFrom = 40;
constexpr float kRockCloudEvery = 5;
constexpr float kRockCloudEnd = 100;
constexpr int kRockCloudSize = 12;
constexpr float kWarningTicks = 120;
constexpr Vec2 kWarningSize{64, 64};
constexpr int kSparkleOrder = 5;

// The hook punch draws its victim in, and catches it again as its invincibility runs low.
constexpr float kCatchAgainBelow = 57;
constexpr float kHoldPull = 5;
constexpr float kHoldDamage = 0.1f;
constexpr float kTouchDamage = 0.5f;
constexpr float kTouchStun = 4;
constexpr float kFreshGuard = 15;

// One throw per clip, found by comparing `clip` with currentAnimation, so the names must match
// those the states play. The horizontal speed is halved on launch: the 26 of the jab leaves at 13
// a tick.
struct ThrowRow {
    std::string_view clip;
    Vec2 velocity;
    float gravity;
};
constexpr std::array kThrows{
    ThrowRow{"GroundPound_End", {0, 8}, -0.4f},
    ThrowRow{"JabCombo", {26, 4}, -0.7f},
    ThrowRow{"DashPunch", {36, 4}, -0.7f},
    ThrowRow{"HookPunch", {36, 3}, -0.7f},
};
// Used for clips without a row, and then without gravity.
constexpr Vec2 kOtherThrow{26, 4};

float Side(HXDirection direction) {
    return direction == FACING_RIGHT ? 1.0f : -1.0f;
}

}  // namespace

DESCRIBE_CLASS(PlayerBossVezar, PlayerBoss) {
    FIELDS(useIntro, waitUntilTimeEnables, pillars, arenaCenter, pillarTime, rockSpires, rockStorm, pfRock,
           projectileAnimator, spikesAnimator, healthToSpawnRocks, phaseBHealth, phaseCHealth, stormInterval,
           sfxWarp, sfxProjectileHit, sfxRockStorm);
    EVENTS(Action_ThrowRocks, Action_Spikes, Action_WarnSparkle, Action_Shake, Action_Backdash,
           Action_BackdashTo, Action_BackdashAt);
}

// The spires and the storm are only asked for when their health threshold is above zero.
// State_RockSpire indexes `rockSpires` directly, so an empty list would leave it nothing to read.
void PlayerBossVezar::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    if (!pfRock) where.Report("`pfRock` names no rock");
    if (!arenaCenter && phaseBHealth > 0)
        where.Report(
            "`arenaCenter` is needed while `phaseBHealth` > 0: his dash to the spires ends only there");
    if (rockSpires.empty() && phaseBHealth > 0)
        where.Report("`rockSpires` needs one spire while `phaseBHealth` > 0");
    if (!rockStorm && phaseCHealth > 0) where.Report("`rockStorm` is needed while `phaseCHealth` > 0");
}

void PlayerBossVezar::Begin() {
    healthToFlinch = health - kFlinchStep;
    // The rocks are made once and kept inactive. Later code only switches them on and off, so a
    // slot index stays valid for the whole fight and childRockOffset can run beside it.
    if (pfRock) {
        for (int i = 0; i < kRocks; ++i) {
            const Ref<Object> rock = Instantiate(pfRock, {.position = object->Position()});
            rock->SetActive(false);
            childRocks.push_back(rock);
        }
    }
    childRockOffset.assign(kRocks, Vec2(0, 0));
    // The floor height is taken before the intro lifts him, because the sunken spires and the
    // storm are measured from it. Lifting him first would put both kIntroDrop too high.
    start.y = position.y;
    for (const Ref<HXBaseObject>& spire : rockSpires) {
        // Keeps the height at which the spire was placed, so RaiseSpires knows where to bring it
        // back to after it is sunk here.
        rockSpireOffset.push_back(spire->position.y);
        rockSpireFlashTimer.push_back(0);
        spire->position.y = start.y - kSpireSunk;
        spire->object->SetPosition(spire->position);
    }
    Rival::Begin();
    if (useIntro) position.y += kIntroDrop;
}

// Answers false for a slot beyond the pool, so it may be asked about any non-negative slot even
// when no rocks were made.
bool PlayerBossVezar::RockInPlay(int slot) const {
    return slot < static_cast<int>(childRocks.size()) && childRocks[slot] && childRocks[slot]->IsActive();
}

// After the base update it replaces the base's first state with his own: the hub if the fight is
// already on, else the wait for a hero. Then come touch damage, rocks and storm, so they see what
// this frame's update left behind.
void PlayerBossVezar::Tick() {
    if (!HXStage::objectsRegistered) return;
    PlayerBossUpdate();
    if (state == &PlayerBoss::State_Init) {
        SetPlayerAnimation(onGround ? "Idle" : "Jumping", onGround ? AnimationOptions{} : kFromEnd);
        state = bossActivated ? HXObjectState(&PlayerBossVezar::State_Transition)
                              : HXObjectState(&PlayerBossVezar::State_Default);
    }
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (HXPlayer::IsRegistered() && !IsOutOfTheFight()) {
        // attackStats also decides how his touch works: with the hook punch row a hero is held,
        // with another row it is struck and knocked the way he faces. The row stays in force until
        // a state sets another one.
        if (attackStats == HXObjectState(&PlayerBossVezar::AttackStats_HookPunch)) {
            HoldCaughtPlayers();
        } else {
            ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) {
                if (player.invincibilityTime > 0) return;
                // A hero whose guardTime is above kFreshGuard gets no stun but still takes the
                // knockback and the damage.
                if (player.guardTime <= kFreshGuard) player.hitStun = kTouchStun;
                player.hurtKnockbackX = attackKnockback.x * Side(direction);
                player.hurtKnockbackY = attackKnockback.y;
                player.healthDamage += kTouchDamage;
                player.Action_HitSpark(*this);
            });
        }
    }
    MoveRocks();
    if (IsStormFalling()) DropStormRock();
}

// A caught hero is drawn in and struck again each time its invincibility runs low.
void PlayerBossVezar::HoldCaughtPlayers() {
    ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) {
        // A hero without invincibility is caught anew; one that has some is caught again only when
        // it is down to 57 or less, the hero is alive and it is in one of the three states named.
        // At 58, or in another state, it is left alone.
        const bool fresh = player.invincibilityTime <= 0;
        const bool fighting = player.state == &HXPlayer::State_Hurt ||
                              player.state == &HXPlayer::State_Ground ||
                              player.state == &HXPlayer::State_InAir;
        const bool again =
            !fresh && player.invincibilityTime <= kCatchAgainBelow && player.health > 0 && fighting;
        if (!fresh && !again) return;
        player.superArmor = false;
        player.superArmorTimer = 0;
        if (player.guardTime <= kFreshGuard) player.hitStun = kTouchStun;
        const Vec2 apart = player.position - position;
        // A hero exactly at his position gives a length of zero, so the division is skipped and no
        // sideways knockback is set.
        player.hurtKnockbackX = kHoldPull * (Length(apart) > 0 ? apart.x / Length(apart) : 0);
        player.hurtKnockbackY = 1;
        player.healthDamage += kHoldDamage;
        if (again) player.invincibilityTime = 0;
        player.Action_HitSpark(*this);
    });
}

// Eases each rock in play towards its place: the first grabbedRocks of them into his grip, the
// others to their offset around him. Only active rocks use up the count, so gaps in the pool do no
// harm.
void PlayerBossVezar::MoveRocks() {
    int held = grabbedRocks;
    const float side = Side(direction);
    for (int i = 0; i < static_cast<int>(childRocks.size()); ++i) {
        if (!RockInPlay(i)) continue;
        Object& rock = *childRocks[i];
        Vec2 target;
        float k;
        if (held >= 1) {
            --held;
            // With three held, the rocks get the numbers 2, 1 and 0. Pattern 0 puts them in a row
            // 96 above him at +48, 0 and -48; pattern 1 stacks them 64 in front of him at +24, 0
            // and -24.
            target = rockPattern == 0 ? Vec2(position.x - 48 + 48.0f * held, position.y + 96)
                                      : Vec2(position.x + 64 * side, position.y - 24 + 24.0f * held);
            k = 10 * HXStage::frameScale;
        } else {
            const Vec2 offset = childRockOffset[i];
            target = Vec2(position.x + offset.x * side, position.y + offset.y);
            // The slot number gives each rock its own pull, between 5 and 15, so the cloud trails
            // behind him unevenly instead of moving as one block.
            k = (10 + 5 * std::sin(static_cast<float>(i))) * HXStage::frameScale;
        }
        const Vec3 at = rock.Position();
        rock.SetPosition(Vec3(EaseToward(Vec2(at), target, k), at.z));
    }
}

void PlayerBossVezar::LateTick() {
    if (!HXStage::objectsRegistered) return;
    PlayerBossLateUpdate();
    // The setting only governs this object. The falling rocks come from DropStormRock, which does
    // not read it.
    if (rockStorm) rockStorm->SetActive(Settings::bgEffects != 0 && rockStormSummoned);
    FlashSpires();
}

// A running timer lights the spire for half of every 5 ticks: 39 leaves 4 and is plain, 37 leaves
// 2 and is lit. At zero the plain material is set again.
void PlayerBossVezar::FlashSpires() {
    for (std::size_t i = 0; i < rockSpires.size(); ++i) {
        float& timer = rockSpireFlashTimer[i];
        if (timer > 0) timer -= HXStage::deltaTime;
        const bool lit = timer > 0 && std::fmod(timer, 5.0f) < 2.5f;
        if (!rockSpires[i]) continue;
        if (const Ref<Renderer> look = rockSpires[i]->object->GetInChildren<Renderer>()) {
            look->material =
                HXResources::material[lit ? HXResources::MATERIAL_PLAYERHIT : HXResources::MATERIAL_DEFAULT];
        }
    }
}

// The storm's rocks fall from above the view, each on its own slant; they stop with the knock-out.
void PlayerBossVezar::DropStormRock() {
    stormTimer += HXStage::deltaTime;
    if (stormTimer < stormInterval) return;
    // Subtracting the interval instead of clearing the timer keeps the remainder, so the average
    // rate holds when frames are uneven. One call drops at most one rock.
    stormTimer -= stormInterval;
    // Spreads the rocks over the width of `walkRange` around the arena's centre: for a range of
    // -200 to 200 they start up to 200 to either side.
    const float x = ArenaCenterX() + Random::Float(-1, 1) * Abs(walkRange.right - walkRange.left) * 0.5f;
    const Ref<ProjectileBasic> rock =
        SpawnShot({.at = {x, start.y + 420},
                   .velocity = {Random::Float(-1.5f, 1.5f), Random::Float(-5, -3)},
                   .look = projectileAnimator,
                   .ending = HXExplodeType::EXPLOSION,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .element = 1});
    if (rock) rock->gravityStrength = -0.15f;
}

// Clears his held and circling rocks and the shots he owns, each with a puff of smoke. Shots of
// other owners stay. grabbedRocks goes to zero so that no rock counts as held any more.
void PlayerBossVezar::OnKnockOut() {
    for (const Ref<Object>& rock : childRocks) {
        if (!rock || !rock->IsActive()) continue;
        SmokeBlast::Spawn(Vec2(rock->Position()));
        rock->SetActive(false);
    }
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject.Get() != this) continue;
        SmokeBlast::Spawn(shot.position);
        HXStage::DestroyStageObject(shot);
    }
    start.x = position.x;
    grabbedRocks = 0;
}

// The attack rows: whoever of another faction touches `hbAttack` is struck by these.
void PlayerBossVezar::AttackStats_GroundPound() {
    SetAttack(VezarAttacks::kGroundPound);
}
void PlayerBossVezar::AttackStats_Jab() {
    SetAttack(VezarAttacks::kJab);
}
void PlayerBossVezar::AttackStats_DashPunch() {
    SetAttack(VezarAttacks::kDashPunch);
}
void PlayerBossVezar::AttackStats_HookPunch() {
    SetAttack(VezarAttacks::kHookPunch);
}

// ---- Clip actions

void PlayerBossVezar::Action_ThrowRocks(int amount) {
    Vec2 speed = kOtherThrow;
    float gravity = 0;
    for (const ThrowRow& row : kThrows) {
        if (currentAnimation != row.clip) continue;
        speed = row.velocity;
        gravity = row.gravity;
        // The rock thrown is the first active one, which is also the one with the highest grip
        // number. Lowering the count with it leaves the others in place: slots 1 and 2 hold
        // numbers 1 and 0 both before and after slot 0 is thrown.
        if (row.clip == "JabCombo") grabbedRocks = Max(grabbedRocks - 1, 0);
    }
    if (currentAnimation == "HookPunchAir" && targetPlayer) {
        const Vec2 to = targetPlayer->position - position;
        const float a = std::atan2(to.y, to.x);
        // Aimed at the hero, with some lift added. For a hero 100 to the right and 100 below, the
        // angle is -45 degrees and the speed about (21.2, -5.7), of which half the horizontal part
        // is used. The sign of x is dropped here because his facing supplies it on launch.
        speed = Vec2(Abs(30 * std::cos(a)), 25 * std::sin(a) + 12);
        gravity = 0;
    }
    int thrown = 0;
    for (const Ref<Object>& rock : childRocks) {
        if (rock && rock->IsActive()) {
            const Ref<ProjectileBasic> shot =
                SpawnShot({.at = Vec2(rock->Position()),
                           .velocity = {0.5f * speed.x * Side(direction), speed.y},
                           .direction = direction,
                           .look = projectileAnimator,
                           .ending = HXExplodeType::EXPLOSION,
                           .sfxExplode = sfxProjectileHit,
                           .owner = this,
                           .faction = faction,
                           .element = 1});
            if (shot) shot->gravityStrength = gravity;
            // The rock goes back to the pool even if no shot could be made, so a slot is never
            // thrown twice.
            rock->SetActive(false);
            ++thrown;
        }
        // A positive amount goes on past empty slots until that many are thrown. Zero or less
        // looks at the first slot only.
        if (amount <= 0 || thrown >= amount) break;
    }
}

// Fires three shots in a fan below him. The directions are stretched to twice the height: 270
// degrees gives (0, -10) and 230 degrees about (-3.2, -7.7).
void PlayerBossVezar::Action_Spikes() {
    for (const float degrees : {230.0f, 270.0f, 310.0f}) {
        const float a = degrees * kDegToRad;
        const Vec2 way(std::cos(a), std::sin(a));
        SpawnShot({.at = position + Vec2(5 * way.x, 10 * way.y),
                   .velocity = {5 * way.x, 10 * way.y},
                   .direction = direction,
                   .look = spikesAnimator,
                   .ending = HXExplodeType::EXPLOSION,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .element = 1});
    }
}

// Brings the whole pool into play, including rocks already out. They start at his position and
// MoveRocks draws them out into a spiral, each 55 degrees further round and 3 further out: slot 2
// goes to 110 degrees at a distance of 46.
void PlayerBossVezar::Action_SummonAllRocks() {
    for (int i = 0; i < static_cast<int>(childRocks.size()); ++i) {
        const float a = 55.0f * i * kDegToRad;
        const float r = 40 + 3.0f * i;
        childRocks[i]->SetPosition(position);
        childRocks[i]->SetActive(true);
        childRockOffset[i] = Vec2(r * std::cos(a), r * std::sin(a));
    }
}

void PlayerBossVezar::Action_WarnSparkle() {
    const Ref<Sparkle> sparkle = Sparkle::Spawn(position + Vec2(0, 20));
    if (!sparkle) return;
    sparkle->object->SetLocalScale(Vec3(2, 2, 1));
    sparkle->followParent = object;
    sparkle->xOffset = 0;
    sparkle->yOffset = 20;
    if (const Ref<SpriteRenderer> look = sparkle->object->Get<SpriteRenderer>())
        look->sortingOrder = kSparkleOrder;
}

void PlayerBossVezar::Action_Shake(float amount) {
    HXCamera::Shake(amount);
}

// The side is the opposite of his facing, so he leaps backwards.
void PlayerBossVezar::Action_Backdash() {
    Backdash(-static_cast<int>(Side(direction)), kBackdashLong, kBackdashLongRise);
}
void PlayerBossVezar::Action_BackdashTo(int backdashDirection) {
    Backdash(backdashDirection, kBackdashLong, kBackdashLongRise);
}
void PlayerBossVezar::Action_BackdashAt(float xVel, float yVel) {
    Backdash(-static_cast<int>(Side(direction)), xVel, yVel);
}

// ---- Steps that the states share

void PlayerBossVezar::FaceX(float x) {
    if (position.x > x) direction = FACING_LEFT;
    if (position.x < x) direction = FACING_RIGHT;
}

// Process360Movement settles whether he is on the ground, so it has to run before the forces are
// chosen.
void PlayerBossVezar::MoveAndFall() {
    Process360Movement();
    RotatePlayerUpright();
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
    } else {
        ApplyAirForces(Steering::Obeyed);
        ApplyGravityForce();
    }
}

// Without an `arenaCenter` the place where he started stands in for it.
float PlayerBossVezar::ArenaCenterX() const {
    return arenaCenter ? arenaCenter->Position().x : start.x;
}

// Tells whether he has reached or passed the centre in the direction he faces. With the centre at
// 500 and facing right, 480 is false and 505 is true, so a fast step over the exact point still
// counts. It needs him to face the centre at first, which Action_Dash(true) sees to; facing away,
// it would be true at once.
bool PlayerBossVezar::AtArenaCenter() const {
    const float center = ArenaCenterX();
    return direction == FACING_RIGHT ? position.x >= center : position.x <= center;
}

void PlayerBossVezar::RequestCloseView() {
    if (targetPlayer && HXCamera::stageCamera) {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    }
}

void PlayerBossVezar::CreateWarning() {
    AttackWarning{.parent = object,
                  .size = kWarningSize,
                  .ticks = kWarningTicks,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT}
        .Show();
}

// Takes the spire closest to the hero along x, and the lower index on a tie. Without a hero the
// distances are zero, so the first spire is chosen.
void PlayerBossVezar::SelectSpire() {
    currentSpire = 0;
    float nearest = kTargetRange;
    for (int i = 0; i < static_cast<int>(rockSpires.size()); ++i) {
        const float apart = targetPlayer ? Abs(rockSpires[i]->position.x - targetPlayer->position.x) : 0;
        if (apart < nearest) {
            nearest = apart;
            currentSpire = i;
        }
    }
}

// ---- The move set

void PlayerBossVezar::State_Default() {
    SetPlayerAnimation("FightStance");
    if (bossActivated || HXStage::eventIsActive || !targetPlayer) return;
    const Vec2 apart = targetPlayer->position - position;
    // The hero has to be inside the activation box on both axes; being on its edge does not wake
    // him.
    if (HXPlayer::IsRegistered() && (Abs(apart.x) >= bossActivation.x || Abs(apart.y) >= bossActivation.y))
        return;
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    isTalking = true;
    voiceTimer = kTalkTicks;
    if (useIntro) {
        state = &PlayerBossVezar::State_Intro;
        for (const Ref<DescendingPlatform>& pillar : pillars) {
            pillar->activationMode = XY_RANGE;
            pillar->Activate();
        }
    } else {
        state = &PlayerBossVezar::State_Transition;
    }
}

// He hangs in the falling pose while the pillars come down, then drops. bossActivated is still
// false, so his landing in State_GroundPoundB makes no blast.
void PlayerBossVezar::State_Intro() {
    SetPlayerAnimation("GroundPound_Loop");
    genericTimer += HXStage::deltaTime;
    if (genericTimer < pillarTime) return;
    genericTimer = 0;
    Action_FacePlayer();
    velocity = Vec2(0, kPoundFall);
    state = &PlayerBossVezar::State_GroundPoundB;
}

// The hub between moves. Several closing clips, such as the jab combo, the end of the hook punch
// and the skid, are started by the state before and play out here; that is why it takes on the
// jab's attack row and waits for the clip to finish.
void PlayerBossVezar::State_Transition() {
    attackStats = &PlayerBossVezar::AttackStats_Jab;
    // A health phase overrides the move that was due. If both are due at once the storm wins, as
    // its test comes last, and the spires follow on a later visit because rockSpiresSummoned is
    // still false.
    if (!rockSpiresSummoned && health <= phaseBHealth) nextAttack = 2;
    if (!rockStormSummoned && health <= phaseCHealth) nextAttack = 3;
    // Whatever brought it here, it settles for a few ticks before it chooses.
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    if (onGround) {
        groundVel = 0;
        Process360Movement();
    } else {
        MoveAndFall();
    }
    if (genericTimer <= kHubSettle || !ClipAt(1)) return;
    genericTimer = 0;
    rockPattern = 0;
    grabbedRocks = 0;
    switch (nextAttack) {
        case 0:
            state = &PlayerBossVezar::State_BeginFight;
            input.left = input.right = false;
            if (fightOpened) {
                SetPlayerAnimation("FightStance");
                // State_BeginFight acts once the timer is above 180, so a higher start means a
                // shorter wait: 200 lets it act at once, 150 leaves about 30 ticks and kStanceWait
                // about 60.
                genericTimer = jumps < JUMP_THRESHOLD ? kFirstJumpWait : kLaterJumpWait;
            } else {
                SetPlayerAnimation(recoverAfterKO ? "FightStance" : "Uppercut");
                if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
                genericTimer = kStanceWait;
                invincibility = kOpeningInvincibility;
                Action_PlayVoiceArray("Start");
                fightOpened = true;
            }
            break;
        case 1:
            // Comes after the hook punch. Starting at 1 makes the next round one jump shorter,
            // since State_BeginFight counts up to JUMP_THRESHOLD from here.
            jumps = 1;
            if (health > healthToSpawnRocks) {
                SetPlayerAnimation("FightStance");
                genericTimer = kStanceWait;
                nextAttack = 0;
                state = &PlayerBossVezar::State_BeginFight;
            } else {
                SetPlayerAnimation("Uppercut");
                state = &PlayerBossVezar::State_SpawnRocks;
            }
            break;
        case 2:
            // A value of -1 matches no punch in State_Dash, so he runs on to the centre without
            // striking.
            dashes = -1;
            Action_Dash(true);
            break;
        case 3:
            SetPlayerAnimation("Uppercut");
            state = &PlayerBossVezar::State_RockStorm;
            // Lasts as long as kStormTicks, so it covers him while he calls the storm.
            invincibility = 150;
            nextAttack = 0;
            rockStormSummoned = true;
            if (!vaExtra.empty()) Action_PlayVoice(vaExtra[0]);
            HXAudio::PlaySfx(sfxRockStorm);
            break;
        default: break;
    }
}

// Waits out the stance and then jumps or dashes. Until the fight is on, it can also be held back
// by the stage clock; the first move then starts that clock and marks the fight as active.
void PlayerBossVezar::State_BeginFight() {
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    Process360Movement();
    if (onGround) ApplyGroundForces(Steering::Obeyed);
    const bool clockAllows = bossActivated || !waitUntilTimeEnables || HXStage::timeEnabled;
    if (!clockAllows || genericTimer <= kBeginAfter || !targetPlayer) return;
    Action_FacePlayer();
    if (!bossActivated) {
        bossActivated = true;
        HXStage::timeEnabled = true;
    }
    genericTimer = 0;
    if (jumps < JUMP_THRESHOLD) {
        Action_Jump(kJumpHeight);
        ++jumps;
        return;
    }
    jumps = 0;
    // Only the dash that leads to the dash punch is preceded by a backdash, and only with the hero
    // closer than 180. He has just turned to the hero, which ChooseBackdash relies on in its last
    // line.
    if (dashes == 1 && Abs(targetPlayer->position.x - position.x) < kBackdashNear) return ChooseBackdash();
    Action_Dash(false);
    CreateWarning();
}

// Looks along the ground on both sides for a wall, then compares how far the hero is from each end
// of the free space. As a rule he leaps towards the end further from the hero. With little room
// there he makes a shorter, higher leap instead, which may go over the hero.
void PlayerBossVezar::ChooseBackdash() {
    float s, c;
    HXCommon::GetCleanSinCos(groundAngle * kDegToRad, s, c);
    const Vec2 along(c, s);
    const float reach = halfWidth + kBackdashReach;
    const CastHit leftHit = Physics::RayCast(position, -along, reach, collisionLayer);
    const CastHit rightHit = Physics::RayCast(position, along, reach, collisionLayer);
    // Without a hit the end of the ray stands in for the wall, so both sides always have an end to
    // compare.
    const float leftEnd = leftHit ? leftHit.point.x : position.x - reach;
    const float rightEnd = rightHit ? rightHit.point.x : position.x + reach;
    const float px = targetPlayer->position.x;
    const float dL = Abs(leftEnd - px);
    const float dR = Abs(rightEnd - px);
    const bool L = static_cast<bool>(leftHit);
    const bool R = static_cast<bool>(rightHit);
    constexpr int kLeft = -1, kRight = 1;
    // With a halfWidth of 20 the reach is 244. For him at 0 and a hero at -100 in the open, dL is
    // 144 and dR 344, so he leaps long to the right. With a wall at 60 on the right dR is only
    // 160, below 180, so he makes the short leap to the left.
    if (dL < dR) {
        if (!L && R && dR < kBackdashNear) return Backdash(kLeft, kBackdashShort, kBackdashShortRise);
        if (!R && dR < kBackdashNear) return Backdash(kRight, kBackdashShort, kBackdashShortRise);
        return Backdash(kRight, kBackdashLong, kBackdashLongRise);
    }
    if (dL > dR) {
        if (L && !R && dL < kBackdashNear) return Backdash(kRight, kBackdashShort, kBackdashShortRise);
        if (!L && dL < kBackdashNear) return Backdash(kLeft, kBackdashShort, kBackdashShortRise);
        return Backdash(kLeft, kBackdashLong, kBackdashLongRise);
    }
    if (L && !R && dL < kBackdashNear) return Backdash(kRight, kBackdashShort, kBackdashShortRise);
    if (!L && R && dR < kBackdashNear) return Backdash(kLeft, kBackdashShort, kBackdashShortRise);
    Backdash(-static_cast<int>(Side(direction)), kBackdashLong, kBackdashLongRise);
}

void PlayerBossVezar::Backdash(int side, float xVel, float yVel) {
    DropGroundFallbackTimer();
    // He faces against the movement, so the leap looks like a step back.
    direction = side > 0 ? FACING_LEFT : FACING_RIGHT;
    onGround = false;
    float s, c;
    HXCommon::GetCleanSinCos(groundAngle * kDegToRad, s, c);
    // Keeps a speed he already has in that direction if it is greater. To the left with an xVel of
    // 14, a groundVel of -16 stays -16, while 5 becomes -14.
    const float v = side > 0 ? Max(groundVel, xVel) : Min(groundVel, -xVel);
    // Turns the speed along the ground and the rise away from it into world axes. On level ground
    // this is simply (v, yVel).
    velocity = Vec2(v * c - yVel * s, v * s + yVel * c);
    input.left = input.right = false;
    HXAudio::PlaySfx(sfxJump);
    SetPlayerAnimation("BackdashAir");
    genericTimer = 0;
    state = &PlayerBossVezar::State_Backdash;
}

// The timer is cleared on each run in the air, so it counts the slide from landing. The slide ends
// after 15 ticks, or sooner once he is slow, and goes straight into a dash.
void PlayerBossVezar::State_Backdash() {
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    if (!onGround) {
        ApplyAirForces(Steering::Ignored);
        ApplyGravityForce();
        SetPlayerAnimation("BackdashAir");
        genericTimer = 0;
        return;
    }
    ApplyGroundForces(Steering::Ignored);
    SetPlayerAnimation("Backdash");
    if (genericTimer >= kBackdashTicks || Abs(groundVel) <= kBackdashSlowest) {
        Action_Dash(false);
        CreateWarning();
    } else {
        genericTimer += HXStage::deltaTime;
    }
}

void PlayerBossVezar::Action_Jump(float height) {
    onGround = false;
    SetPlayerAnimation("Jumping");
    velocity.x = Random::Float(7, 9) * Side(direction);
    velocity.y = height;
    genericTimer = 0;
    state = &PlayerBossVezar::State_Jumping;
    HXAudio::PlaySfx(sfxJump);
}

// Until he has been up for more than 20 ticks and is falling, this only moves him. Then it turns
// the jump into a centre dash, a leap to a spire or a ground pound.
void PlayerBossVezar::State_Jumping() {
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    if (onGround) {
        // A jump that lands before it has begun to fall goes back to the hub.
        ApplyGroundForces(Steering::Ignored);
        genericTimer = 0;
        state = &PlayerBossVezar::State_Transition;
        return;
    }
    SetPlayerAnimation("Jumping");
    SetAnimatorSpeeds(1);
    ApplyAirForces(Steering::Ignored);
    ApplyGravityForce();
    if (genericTimer <= kJumpFallAfter || velocity.y >= 0) return;
    genericTimer = 0;
    if (hookPunchAir) {
        dashes = -1;
        Action_Dash(true);
    } else if (rockSpiresSummoned && jumps > 1) {
        velocity = Vec2(0, 0);
        state = &PlayerBossVezar::State_RockSpire;
        SelectSpire();
        savedPos = position;
        SetPlayerAnimation("AirShoot");
        HXAudio::PlaySfx(sfxWarp);
    } else {
        // MoveRocks now draws up to three rocks above his head, as the hub has set rockPattern to
        // 0.
        grabbedRocks = 3;
        state = &PlayerBossVezar::State_GroundPoundA;
        SetPlayerAnimation("GroundPound");
        velocity.x = 0;
    }
}

// Does not move him, so he hangs in the air until the clip is done. Only then is he given his
// falling speed.
void PlayerBossVezar::State_GroundPoundA() {
    attackStats = &PlayerBossVezar::AttackStats_GroundPound;
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    if (genericTimer <= kHubSettle || !ClipAt(1)) return;
    genericTimer = 0;
    velocity.y = kPoundFall;
    SetPlayerAnimation("GroundPound_Loop");
    state = &PlayerBossVezar::State_GroundPoundB;
}

void PlayerBossVezar::State_GroundPoundB() {
    attackStats = &PlayerBossVezar::AttackStats_GroundPound;
    input.left = input.right = false;
    if (state != &PlayerBossVezar::State_Intro && bossActivated && InteractWithObjects()) return;
    if (!onGround) {
        // Set again on each run to keep the fall steady. If the movement below lands him, the
        // landing is handled in the same run.
        velocity.y = kPoundFall;
        Process360Movement();
        SetPlayerAnimation("GroundPound_Loop");
        if (!onGround) return;
    }
    SetPlayerAnimation("GroundPound_End");
    // The blast at his feet belongs to the fight, so the landing of the intro goes without it. It
    // carries his faction.
    if (bossActivated) {
        if (const Ref<StingerBomb> bomb =
                StingerBomb::Spawn(position.x, position.y - halfHeight + kBombBelowFeet)) {
            bomb->explodeTimer = StingerBomb::kInstant;
            bomb->faction = faction;
        }
    }
    HXCamera::Shake(kPoundShake);
    grabbedRocks = 0;
    genericTimer = 0;
    state = &PlayerBossVezar::State_Transition;
}

// Turns him first, since the speed takes its sign from his facing. It leaves `dashes` as it is;
// the caller has set what the run should lead to.
void PlayerBossVezar::Action_Dash(bool dashToCenter) {
    DropGroundFallbackTimer();
    if (dashToCenter) {
        FaceX(ArenaCenterX());
    } else {
        Action_FacePlayer();
    }
    if (onGround) {
        groundVel = kDashSpeed * Side(direction);
    } else {
        velocity.x = kDashSpeed * Side(direction);
    }
    SetPlayerAnimation("TopSpeed");
    genericTimer = 0;
    state = &PlayerBossVezar::State_Dash;
}

// Keeps the key of his facing pressed and runs until the punch chosen by `dashes` is due, by time
// or because the hero is close enough. The count goes 0, 1, 2 and back to 0: jab combo, dash
// punch, hook punch.
void PlayerBossVezar::State_Dash() {
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    input.left = direction == FACING_LEFT;
    input.right = direction == FACING_RIGHT;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
    } else {
        ApplyAirForces(Steering::Obeyed);
        ApplyGravityForce();
    }
    const auto playerWithin = [&](float range) {
        const Ref<HXPlayer> near = HXStage::FindNearestPlayer(*this, kTargetRange);
        return near && Abs(near->position.x - position.x) < range;
    };
    switch (dashes) {
        case 0:
            // Rocks are gathered in front of him during the run, so the jab clip, which plays in
            // the hub, has them ready to throw.
            rockPattern = 1;
            grabbedRocks = 3;
            if (genericTimer > 60 || playerWithin(130)) {
                genericTimer = 0;
                SetPlayerAnimation("JabCombo");
                state = &PlayerBossVezar::State_Transition;
                dashes = 1;
                Action_PlayVoiceArray("Attack");
            }
            break;
        case 1:
            if (genericTimer > 40 || playerWithin(280)) {
                SetPlayerAnimation("DashPunch");
                state = &PlayerBossVezar::State_DashPunch;
                dashes = 2;
                Action_PlayVoiceArray("HardAttack");
            }
            break;
        case 2:
            if (genericTimer > 60 || playerWithin(200)) {
                SetPlayerAnimation("HookPunch");
                genericTimer = 0;
                state = &PlayerBossVezar::State_HookPunch;
                dashes = 0;
                // Makes the hub offer the rock cloud after this punch.
                nextAttack = 1;
                Action_PlayVoiceArray("SpecialB");
            }
            break;
        default: break;
    }
    // An ordinary dash ends here; only a run to the centre goes on to the test below.
    if (dashes != -1 && !hookPunchAir && nextAttack != 2) return;
    if (!AtArenaCenter()) return;
    // Tested before the spires, so a punch in the air promised by State_SpawnRocks is done first.
    // The flag is cleared here so that it happens once for each promise.
    if (hookPunchAir) {
        dashes = 0;
        Action_FacePlayer();
        genericTimer = 0;
        state = &PlayerBossVezar::State_HookPunchAir;
        SetPlayerAnimation("HookPunchAir");
        velocity.x = 0;
        hookPunchAir = false;
        Action_PlayVoiceArray("SpecialB");
    } else if (nextAttack == 2) {
        SetPlayerAnimation("Uppercut");
        state = &PlayerBossVezar::State_RockSpireSummon;
        nextAttack = 0;
        dashes = 0;
        Action_PlayVoiceArray("Start");
    }
}

void PlayerBossVezar::State_DashPunch() {
    attackStats = &PlayerBossVezar::AttackStats_DashPunch;
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    // The key is held for the first half of the clip and released for the second, so he drives
    // forward and then slows down into the skid.
    const bool early = !ClipAt(0.5f);
    input.left = early && direction == FACING_LEFT;
    input.right = early && direction == FACING_RIGHT;
    MoveAndFall();
    if (genericTimer <= kHubSettle || !ClipAt(1)) return;
    groundVel = 0;
    genericTimer = 0;
    SetPlayerAnimation("Skidding");
    state = &PlayerBossVezar::State_Transition;
}

void PlayerBossVezar::State_HookPunch() {
    attackStats = &PlayerBossVezar::AttackStats_HookPunch;
    if (InteractWithObjects()) return;
    genericTimer += HXStage::deltaTime;
    // He follows the hero for the first 15 ticks only; after that a hero who gets behind him is
    // not tracked.
    if (genericTimer <= kHookPunchTurns) Action_FacePlayer();
    input.left = input.right = false;
    MoveAndFall();
    if (genericTimer <= kHookPunchTicks) return;
    genericTimer = 0;
    groundVel = 0;
    SetPlayerAnimation("HookPunch_End");
    state = &PlayerBossVezar::State_Transition;
}

// Fills the rock cloud and leaps. Before the storm the rocks appear one at a time; after it the
// whole pool comes at once and a punch in the air is set up.
void PlayerBossVezar::State_SpawnRocks() {
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    if (!rockStormSummoned) {
        for (int k = 0; k < kRockCloudSize && k < static_cast<int>(childRocks.size()); ++k) {
            // Rock 0 appears at tick 40 and rock 11 at 95, so a cloud of twelve is complete before
            // the state ends at 100. Slots already in play are passed over, so leftover rocks are
            // not moved.
            if (genericTimer < kRockCloudFrom + kRockCloudEvery * k || RockInPlay(k)) continue;
            const float a = 55.0f * k * kDegToRad;
            const float r = 10 + 3.0f * k;
            childRocks[k]->SetPosition(position + Vec2(0, -100));
            childRocks[k]->SetActive(true);
            // The same spiral as in Action_SummonAllRocks, but tighter and shifted 40 behind him
            // and 16 up; MoveRocks mirrors it with his facing.
            childRockOffset[k] = Vec2(r * std::cos(a) - 40, r * std::sin(a) + 16);
        }
    } else if (genericTimer > kRockCloudFrom && genericTimer < kRockCloudFrom + 10) {
        Action_SummonAllRocks();
        // Moves the timer out of the window tested above, so the rocks are summoned once and not
        // on each run.
        genericTimer = kRockCloudFrom + 10;
        hookPunchAir = true;
        return;
    }
    if (genericTimer < kRockCloudEnd) return;
    nextAttack = 0;
    Action_Jump(kRockCloudJump);
}

// Raises the spires for 150 ticks and then sends him to the one nearest the hero. The leap starts
// from savedPos, so that has to be taken before State_RockSpire first runs.
void PlayerBossVezar::State_RockSpireSummon() {
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    RaiseSpires();
    RequestCloseView();
    if (genericTimer < kSpireSummonTicks) return;
    genericTimer = 0;
    velocity = Vec2(0, 0);
    state = &PlayerBossVezar::State_RockSpire;
    SelectSpire();
    savedPos = position;
    SetPlayerAnimation("AirShoot", {.aniPos = 0.0f, .aniChildPos = 0.0f, .skipNameCheck = true});
    HXAudio::PlaySfx(sfxWarp);
}

// Spire i flashes until tick 40 + 20 * i and then rises, so the third one starts at 80.
void PlayerBossVezar::RaiseSpires() {
    const float k = 10 * HXStage::frameScale;
    for (int i = 0; i < static_cast<int>(rockSpires.size()); ++i) {
        HXBaseObject& spire = *rockSpires[i];
        if (genericTimer >= 40 + 20.0f * i) {
            spire.position.y = EaseToward(spire.position.y, rockSpireOffset[i], k);
            spire.object->SetPosition(spire.position);
        } else if (rockSpireFlashTimer[i] <= 35) {
            rockSpireFlashTimer[i] = kSpireFlash;
        }
    }
}

void PlayerBossVezar::State_RockSpire() {
    genericTimer += HXStage::deltaTime;
    // The end of the clip finishes the leap, not the arrival at the spire, with 10 ticks as the
    // least time. Only now does rockSpiresSummoned become true, which stops the hub from asking
    // for the spires again and opens the leap to later jumps.
    if (ClipAt(1) && genericTimer >= 10) {
        Action_FacePlayer();
        genericTimer = 0;
        nextAttack = 0;
        onGround = false;
        rockSpiresSummoned = true;
        SetPlayerAnimation("GroundPound");
        state = &PlayerBossVezar::State_GroundPoundA;
        return;
    }
    const HXBaseObject& spire = *rockSpires[currentSpire];
    if (rockSpireFlashTimer[currentSpire] <= 0) rockSpireFlashTimer[currentSpire] = 5;
    // Worked out from the saved start each time, not from where he is, so he moves evenly: 10
    // ticks give 65 per cent of the way, and the limit of 1 keeps him from overshooting.
    position = savedPos + (spire.position - savedPos) * Min(kSpireLeapRate * genericTimer, 1.0f);
    InteractWithObjects();
}

// Hangs in the air for 120 ticks, as nothing here moves him. He turns to the hero on each run,
// which keeps the rocks thrown by Action_ThrowRocks going to the right side. A ground pound brings
// him down.
void PlayerBossVezar::State_HookPunchAir() {
    attackStats = &PlayerBossVezar::AttackStats_HookPunch;
    Action_FacePlayer();
    if (InteractWithObjects()) return;
    input.left = input.right = false;
    RequestCloseView();
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kHookPunchAirTicks) return;
    genericTimer = 0;
    state = &PlayerBossVezar::State_GroundPoundA;
    SetPlayerAnimation("GroundPound");
}

// Shakes the view after the first 20 ticks and then goes on to State_SpawnRocks. rockStormSummoned
// is already set, so that state summons the whole pool. `jumps` starts from zero for the round
// that follows.
void PlayerBossVezar::State_RockStorm() {
    genericTimer += HXStage::deltaTime;
    if (InteractWithObjects()) return;
    if (genericTimer > kStormShakeFrom) HXCamera::Shake(kPoundShake);
    if (genericTimer < kStormTicks) return;
    Action_FacePlayer();
    genericTimer = 0;
    SetPlayerAnimation("Uppercut", {.aniPos = 0.0f, .aniChildPos = 0.0f, .skipNameCheck = true});
    state = &PlayerBossVezar::State_SpawnRocks;
    jumps = 0;
}

}  // namespace headlong
