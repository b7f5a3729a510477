// The walls' parting and the second phase: hops across the floor, the ground punch, and the crystal that
// spikes from the four corners charge and that bursts in rings of boulders; and what a pilot's fall takes.

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav_pilot.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

constexpr float kPoseRate = 0.05f;   ///< Of the pose a tick, either way.
constexpr float kPlantRate = 0.04f;  ///< The ground punch's last rise.
constexpr float kUprightRate = 2;    ///< Degrees a tick, as the walls part.
constexpr float kQuakeShake = 4;
/// Pixels a tick on each axis, of the walls parting once a pilot is down: so fast that no hero who runs out
/// through the widening gaps can reach the slot beside the hall's walls before the corners close it.
constexpr float kOpeningPace = 32;
/// A wall that reaches this far into a hero, of their half size on each axis, has caught them against the
/// terrain beyond;
constexpr float kCaughtDepth = 0.5f;
/// and they are set down clear of it, looked for this far each way in steps of this.
constexpr float kWayOutReach = 320;
constexpr float kWayOutStep = 4;
constexpr float kWayOutTouch = 1;  ///< Pixels of the hero's size on each side that may touch the terrain.
constexpr int kOverlapsLooked = 8;
constexpr float kLandShake = 10;
constexpr float kHopFistsBack = 12;  ///< Pixels a tick, of the fists in the air.
constexpr float kPushRate = 0.5f;    ///< Of the fists, times the push's timer, a tick,
constexpr float kPushLift = 0.4f;    ///< and of the machine.
constexpr float kPushedEnough = 80;  ///< Pixels of the left fist, at which it may attack,
constexpr float kBombBelowFist = 8;
constexpr float kHopSpeed = 10;
constexpr float kHopLeast = 2;  ///< Pixels a tick across, toward the middle,
constexpr float kHopMost = 6;
constexpr int kHopsBeforeAttack = 1;  ///< With Vezar up; three without.
constexpr int kHopsWithoutVezar = 3;
constexpr Vec2 kBounceFromRest{3, 8};  ///< Pixels a tick, of the armless machine's first bounce.
constexpr float kWalkSpeed = 3;
constexpr float kWithdrawAtEnd = 18;
constexpr float kSpikeLaunchRate = 0.3f;  ///< Groups a tick.
constexpr float kSpikeGrowth = 0.07f;     ///< Of a spike's speed a tick,
constexpr float kSpikeLeastSpeed = 0.5f;  ///< from at least this,
constexpr float kSpikeTopSpeed = 20;      ///< up to this.
constexpr float kSpikeScatterRange = 160;
constexpr Vec2 kCrystalAim{128, -120};     ///< From its rest, ahead of Vezar and below.
constexpr float kCrystalEase = 5;          ///< Ticks to come a step of the way as it charges,
constexpr float kCrystalSpendEase = 3.5f;  ///< and as it is spent.
constexpr float kBurstsFrom = 20;          ///< Ticks into the attack.
constexpr float kBurstSpacing = 5;         ///< Ticks.
constexpr float kBurstShrink = 0.05f;      ///< Of the crystal's scale, with each burst.
constexpr float kArmBlastSpacing = 8;
constexpr Vec2 kArmScatter{20, 40};
constexpr float kArmBlastsBelow = 80;  ///< The blasts reach this far down each arm, and half as far up.
constexpr float kArmBlastShake = 10;
constexpr float kEndStateTicks = 60;
constexpr float kArmlessHalfHeight = 80;
constexpr float kArmlessSensor = -40;
constexpr float kRingsWiden = 3;       ///< Pixels a tick, as the boulders scatter.
constexpr Vec2 kLandingSign{320, 48};  ///< Flat on the floor, as wide as its fists and their bombs.
constexpr float kLandingSignUp = 16;   ///< Pixels of it above the floor.
constexpr float kFloorReach = 720;     ///< Pixels below it, within which it looks for the floor.
constexpr float kFloorStep = 8;
constexpr Vec2 kCrystalSign{96, 96};
/// A burst's boulders fly out at 20 pixels a tick from 40 out, and strike the terrain within this reach,
/// felt for by a circle this big at each step.
constexpr float kBoulderPace = 20;
constexpr float kBoulderReach = 1200;
constexpr float kBoulderStep = 16;
constexpr float kBoulderProbe = 8;
constexpr int kBurstsInFlight =
    12;  ///< Bursts whose landings a way's sign spans: 60 ticks, the longest flight.
constexpr float kBurstSignMargin = 40;  ///< Pixels round the landings, for the blasts.

}  // namespace

// The machine turns upright while the four walls slide apart, one pixel on each axis a tick.
void VazizaRorirav::State_PhaseChange() {
    const float dt = HXStage::deltaTime;
    if (genericTimer < 0) {
        genericTimer = Min(genericTimer + dt, 0);
        if (genericTimer >= 0) {
            if (!topWeakpoint->vaSpecialA.empty())
                topWeakpoint->Action_PlayVoice(topWeakpoint->vaSpecialA[0]);
            HXAudio::PlaySfx(sfxQuake);
        }
        return;
    }
    if (genericTimer < terrainRetractionLength) {
        currentAnimation = Max(currentAnimation - kPoseRate * dt, 0);
        RotateTowards(0, kUprightRate);
        genericTimer = Min(genericTimer + dt, terrainRetractionLength);
        HXCamera::Shake(kQuakeShake);
        PartWalls(genericTimer);
        RetractPlatforms();
        return;
    }
    currentAnimation = Min(currentAnimation + kPoseRate * dt, 1);
    if (currentAnimation >= 1) {
        genericTimer = 0;
        genericFlag = false;
        state = &VazizaRorirav::State_Hopping;
    }
}

// Each wall slides diagonally outward from the room's middle, `g` pixels on each axis.
// A pilot down before the walls have parted leaves the machine hopping, or bouncing armless, in a room too
// small for it: it would leap through the roof and bounce through the walls into the hall, out of the
// hero's reach and the room's view. So the walls part then as they would have, and as it dies, so that its
// card comes down to the hall's floor, which the hero can reach, and not inside the closed room's. They part
// at a rush: moved, the corners do not push a hero along, and one that ran out between them as they crept
// apart was shut inside a corner as it closed on the hall's wall.
void VazizaRorirav::OpenTheRoom() {
    if (wallsParted >= terrainRetractionLength) return;
    if (wallsParted <= 0) HXAudio::PlaySfx(sfxQuake);
    HXCamera::Shake(kQuakeShake);
    PartWalls(Min(wallsParted + kOpeningPace * HXStage::deltaTime, terrainRetractionLength));
}

// Parted, the corners open the room's way in onto the hall, and the door goes to shut the hall's.
void VazizaRorirav::PartWalls(float g) {
    wallsParted = g;
    if (doorShut && bossDoorParted && g > 0) bossDoor->SetPosition(bossDoorParted->Position());
    const Vec2 apart[kWalls] = {{-g, g}, {-g, -g}, {g, -g}, {g, g}};
    for (int i = 0; i < kWalls && i < terrain.Count(); ++i) {
        if (terrain[i]) terrain[i]->SetPosition(Vec3(start + apart[i], 0));
    }
    for (HXPlayer& hero : HXPlayer::Active()) {
        if (hero.terrainCollision && CaughtByAWall(hero)) SetClearOfTheWalls(hero);
    }
}

// Each corner ends flush against the hall's walls, floor and roof, so a hero who has left the room while
// the walls crept apart, and stands in the narrowing slot beyond a corner or under its floor, is caught there
// as it closes: the hero's own push out of terrain has nowhere to go.
bool VazizaRorirav::CaughtByAWall(const HXPlayer& hero) const {
    const Vec2 core = Vec2(hero.halfWidth, hero.halfHeight) * (2 * kCaughtDepth);
    std::array<CastHit, kOverlapsLooked> hits;
    Physics::BoxCast(hero.position, core, 0, {}, 0, hero.collisionLayer, hits);
    return std::ranges::any_of(hits, [&](const CastHit& hit) { return IsAWall(hit); });
}

bool VazizaRorirav::IsAWall(const CastHit& hit) const {
    if (!hit || IsPlatform(hit)) return false;
    for (Ref<Object> part = hit.collider->object; part; part = part->Parent()) {
        if (std::ranges::find(terrain, part) != terrain.end()) return true;
    }
    return false;
}

// Out the nearest way, straight up, back toward the room, out toward the hall or down, to where the hero
// fits clear of all terrain: through the corners only, never through the hall's own walls, floor or roof, so
// mostly onto the corner that closed on them, or back toward the room.
void VazizaRorirav::SetClearOfTheWalls(HXPlayer& hero) const {
    const Vec2 body = (Vec2(hero.halfWidth, hero.halfHeight) - Vec2(kWayOutTouch)) * 2.0f;
    const float inward = hero.position.x > start.x ? -1.0f : 1.0f;
    const Vec2 ways[] = {{0, 1}, {inward, 0}, {-inward, 0}, {0, -1}};
    float open[std::size(ways)];
    std::array<CastHit, kOverlapsLooked> hits;
    for (size_t i = 0; i < std::size(ways); ++i) {
        Physics::RayCast(hero.position, ways[i], kWayOutReach, hero.collisionLayer, hits);
        open[i] = kWayOutReach;
        for (const CastHit& hit : hits) {
            if (hit && !IsPlatform(hit) && !IsAWall(hit)) open[i] = Min(open[i], hit.distance);
        }
    }
    const auto fits = [&](Vec2 at) {
        Physics::BoxCast(at, body, 0, {}, 0, hero.collisionLayer, hits);
        return std::ranges::none_of(hits, [](const CastHit& hit) { return hit && !IsPlatform(hit); });
    };
    for (float d = kWayOutStep; d <= kWayOutReach; d += kWayOutStep) {
        for (size_t i = 0; i < std::size(ways); ++i) {
            if (d > open[i] || !fits(hero.position + ways[i] * d)) continue;
            hero.position += ways[i] * d;
            hero.lastSafePosition = hero.position;
            return;
        }
    }
}

void VazizaRorirav::RetractPlatforms() {
    if (Top().health <= 0) return;
    const float dt = HXStage::deltaTime;
    const auto toward = [&](float& amplitude) {
        amplitude = amplitude > 0 ? Max(amplitude - dt, platformRetractionLength)
                                  : Min(amplitude + dt, -platformRetractionLength);
    };
    for (const Ref<HXMovingPlatform>& platform : platforms) {
        if (!platform) continue;
        toward(platform->amplitudeX);
        toward(platform->amplitudeY);
    }
}

// Each of the six ways that the boulders fly turns a little with each burst, so each way's sign spans where
// the boulders still in flight that way will strike, and lasts until the last of them has.
void VazizaRorirav::SignBurst(float a, Vec2 source) {
    if (!targetPlayer) return;
    if (burstLandings.Count() >= kBurstWays * kBurstsInFlight)
        burstLandings.erase(burstLandings.begin(), burstLandings.begin() + kBurstWays);
    float longest = 0;
    for (int k = 0; k < kBurstWays; ++k) {
        const Vec2 way = Direction(a + 90 + VazizaRoriravPilot::kBurstSpacing * static_cast<float>(k));
        float d = VazizaRoriravPilot::kLeaveAt;
        while (d < kBoulderReach && !HXCollision::CheckTerrainCircle(
                                        source + way * d, targetPlayer->collisionLayer, kBoulderProbe))
            d += kBoulderStep;
        burstLandings.push_back(source + way * d);
        longest = Max(longest, d);
    }
    for (int k = 0; k < kBurstWays; ++k) {
        Vec2 lo = burstLandings[k];
        Vec2 hi = lo;
        for (int i = k; i < burstLandings.Count(); i += kBurstWays) {
            lo = {Min(lo.x, burstLandings[i].x), Min(lo.y, burstLandings[i].y)};
            hi = {Max(hi.x, burstLandings[i].x), Max(hi.y, burstLandings[i].y)};
        }
        const Vec2 size = hi - lo + Vec2(2 * kBurstSignMargin);
        HoldSign(burstSigns[k], (lo + hi) / 2.0f, size);
        if (!burstSigns[k]) continue;
        burstSigns[k]->duration = longest / kBoulderPace + kBurstSpacing;
        burstSigns[k]->warningBoxSize = size;
        burstSigns[k]->SetupLayer();
    }
}

void VazizaRorirav::StartCrystalAttack() {
    burstLandings.clear();
    topAnimator->Play("HookPunch");
    topWeakpoint->rockType = 2;
    topWeakpoint->Action_PlayVoiceArray("SpecialB");
    state = &VazizaRorirav::State_CrystalSpike;
}

// Off the floor, a flat sign on the floor below it, where its bombs go off as it lands. It drops through the
// platforms that cross the hall, so the sign does too.
void VazizaRorirav::WarnOfLanding() {
    Vec2 floor = position - Vec2(0, kFloorReach);
    for (float d = 0; d < kFloorReach; d += kFloorStep) {
        const Vec2 at = position - Vec2(0, d);
        const Ref<Collider> ground = HXCollision::GetTerrainAtPoint(at, collisionLayer, kFloorStep);
        if (ground && !ground->HasTag(HXResources::STR_TAG_TERRAINPLATFORM)) {
            floor = at;
            break;
        }
    }
    HoldSign(landingSign, floor + Vec2(0, kLandingSignUp), kLandingSign);
}

// Pushing off the floor with an attack due: a sign under each fist for the ground punch, or on the crystal
// when that is charged and all its spikes are in.
void VazizaRorirav::WarnOfAttack() {
    if (!AllSpikesClear() || Top().health <= 0) {
        SignFists(handOffsetL / kPushedEnough, 0);
    } else {
        HoldSign(crystalSign, Vec2(chargeCrystal->object->Position()), kCrystalSign);
    }
}

// On its fists it pushes itself up ever faster and hops toward the middle; after a hop it attacks.
void VazizaRorirav::State_Hopping() {
    const float dt = HXStage::deltaTime;
    currentAnimation = Min(currentAnimation + kPoseRate * dt, 1);
    SpikeCharge();
    RetractPlatforms();
    if (Bottom().health <= 0) {
        UpdateHopPhysics();
        if (AllSpikesClear() && chargeCrystal->object->LocalScale().x >= kCrystalCharged)
            StartCrystalAttack();
        InteractWithObjects();
        return ShaderUpdate();
    }
    if (Bottom().invincibility <= 0) {
        bottomAnimator->Play("Default");
        Action_AvuFacePlayer();
    }
    if (!genericFlag) {
        UpdateHopPhysics();
        handOffsetL = Max(handOffsetL - kHopFistsBack * dt, 0);
        handOffsetR = Max(handOffsetR - kHopFistsBack * dt, 0);
        WarnOfLanding();
        if (onGround) {
            DropSign(landingSign);
            velocity.x = 0;
            genericFlag = true;
            for (const int hand : {PART_HANDL, PART_HANDR}) {
                if (!parts[hand]) continue;
                const Vec2 at = Vec2(parts[hand]->object->Position()) +
                                Vec2(SinDeg(angle), -CosDeg(angle)) * kBombBelowFist;
                // Its flames run out from under the fist, away from the machine: the floor between its
                // fists, under the pilots, is the way out of them.
                const float outward = Sign(at.x - position.x);
                if (const Ref<StingerBomb> bomb = StingerBomb::Spawn(at)) {
                    bomb->explodeTimer = StingerBomb::kInstant;
                    bomb->faction = faction;
                    bomb->SendWavesOnlyTo(outward);
                    SignFlames(bomb->position, outward);
                }
            }
            HXCamera::Shake(kLandShake);
            if (!sfxGroundPound.empty()) HXAudio::PlayStaticSfx(sfxGroundPound[0]);
        }
        InteractWithObjects();
        return ShaderUpdate();
    }
    const bool bothHeld = HeldByAHit(Top().invincibility, Top().flash.time) &&
                          HeldByAHit(Bottom().invincibility, Bottom().flash.time);
    if (!bothHeld) {
        genericTimer += dt;
        handOffsetL = Min(handOffsetL + genericTimer * kPushRate * dt, kFistReach);
        handOffsetR = Min(handOffsetR + genericTimer * kPushRate * dt, kFistReach);
        position.y += genericTimer * kPushLift * dt;
    }
    const float hopsDue = Top().health <= 0 ? kHopsWithoutVezar : kHopsBeforeAttack;
    if (genericTimerB >= hopsDue) WarnOfAttack();
    if (handOffsetL >= kPushedEnough && genericTimerB >= hopsDue) {
        genericTimer = 0;
        genericTimerB = 0;
        onGround = false;
        genericFlag = false;
        if (!AllSpikesClear() || Top().health <= 0) {
            state = &VazizaRorirav::State_GroundPunch;
        } else {
            EndFistSigns();
            StartCrystalAttack();
        }
        InteractWithObjects();
        return ShaderUpdate();
    }
    if (handOffsetL >= kFistReach) {
        genericTimer = 0;
        onGround = false;
        genericFlag = false;
        genericTimerB += 1;
        velocity.y = kHopSpeed;
        velocity.x =
            position.x <= start.x ? Random::Float(kHopLeast, kHopMost) : Random::Float(-kHopMost, -kHopLeast);
        if (Top().health > 0) topAnimator->Play("Uppercut");
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Along the floor and through the air under its gravity; without its arms it bounces off whatever it meets
// at the speed that it had, under a lighter gravity.
void VazizaRorirav::UpdateHopPhysics() {
    const float dt = HXStage::deltaTime;
    if (HeldByAHit(Top().invincibility, Top().flash.time) &&
        HeldByAHit(Bottom().invincibility, Bottom().flash.time))
        return;
    Process360Movement();
    if (Bottom().health > 0) {
        if (onGround) {
            velocity.y = 0;
        } else {
            position.y += velocity.y * dt;
            velocity.y -= kHopGravity * dt;
        }
        return;
    }
    const bool landed = onGround;
    onGround = false;
    if (velocity.y == 0) velocity.y = kBounceFromRest.y;
    if (velocity.x == 0) velocity.x = kBounceFromRest.x;
    if (colliderWall) velocity.x = -prevVelocity.x;
    if ((colliderRoof && velocity.y > 0) || (landed && velocity.y < 0)) velocity.y = -prevVelocity.y;
    velocity.y -= kBounceGravity * dt;
}

// It walks to and fro across the middle, hammering the floor.
void VazizaRorirav::State_GroundPunch() {
    const float dt = HXStage::deltaTime;
    currentAnimation = Min(currentAnimation + kPoseRate * dt, 1);
    if (Bottom().health <= 0) {
        EndFistSigns();
        genericTimer = 0;
        state = &VazizaRorirav::State_Hopping;
        return;
    }
    bottomAnimator->Play("Pose4");
    bottomAnimator->object->SetLocalScale(Vec3(direction == FACING_RIGHT ? 1 : -1, 1, 1));
    if (direction == FACING_RIGHT) {
        position.x += kWalkSpeed * dt;
        if (position.x > start.x + walkRange) direction = FACING_LEFT;
    } else {
        position.x -= kWalkSpeed * dt;
        if (position.x < start.x - walkRange) direction = FACING_RIGHT;
    }
    if (Bottom().invincibility <= 0) bottomAnimator->Play("Pose5");
    if (currentAnimation < 1) currentAnimation = Min(currentAnimation + kPlantRate * dt, 1);
    if (currentAnimation >= 1) {
        if (genericTimer < kPunchingTicks) {
            FistCycle(false);
        } else {
            WithdrawFists(kWithdrawAtEnd);
        }
    }
    if (genericTimer < kPunchingTicks) {
        SignFists(0, 0);
    } else {
        EndFistSigns();
    }
    genericTimer += dt;
    if (genericTimer > kPunchTicks) {
        genericTimer = 0;
        if (!AllSpikesClear() || Top().health <= 0) {
            state = &VazizaRorirav::State_Hopping;
        } else {
            StartCrystalAttack();
        }
    }
    SpikeCharge();
    InteractWithObjects();
    ShaderUpdate();
}

Vec2 VazizaRorirav::CrystalAim() const {
    const bool right = Top().direction == FACING_RIGHT;
    return Vec2(chargeCrystalStart) + Vec2(right ? kCrystalAim.x : -kCrystalAim.x, kCrystalAim.y);
}

// A step of the way to the aim point, `k` ticks to a step at this frame rate.
void VazizaRorirav::EaseCrystal(float k) {
    Object& crystal = *chargeCrystal->object;
    const Vec3 now = crystal.LocalPosition();
    const Vec2 aim = CrystalAim();
    crystal.SetLocalPosition(Vec3((aim.x + (k - 1) * now.x) / k, (aim.y + (k - 1) * now.y) / k, now.z));
}

// Launches a group of four spikes, one from each corner, every few ticks; charged, Vezar holds the
// crystal out ahead, facing the middle.
void VazizaRorirav::SpikeCharge() {
    BossWeakpoint& vezar = Top();
    if (vezar.health <= 0) return;
    if (chargeCrystal->object->LocalScale().x >= kCrystalCharged) {
        if (!AllSpikesClear()) return;
        topAnimator->Play("FightStance");
        const bool left = vezar.position.x > start.x;
        vezar.direction = left ? FACING_LEFT : FACING_RIGHT;
        vezar.object->SetLocalScale(Vec3(left ? -1 : 1, 1, 1));
        EaseCrystal(kCrystalEase * HXStage::frameScale);
        return;
    }
    currentSpike += kSpikeLaunchRate * HXStage::deltaTime;
    if (currentSpike >= static_cast<float>(chargeSpikeDensity - 1)) currentSpike = 0;
    const int n = static_cast<int>(currentSpike);
    for (int i = 4 * n; i < 4 * n + 4 && i < spikeState.Count(); ++i) {
        if (spikeState[i] == 0) spikeState[i] = 1;
    }
}

bool VazizaRorirav::AllSpikesClear() const {
    for (const int flying : spikeState) {
        if (flying != 0) return false;
    }
    return true;
}

// Each spike flies from its corner, a little off the diagonal, faster and faster, toward the crystal as it
// moves; each that arrives grows the crystal while Vezar holds it.
void VazizaRorirav::FlySpikes() {
    const float dt = HXStage::deltaTime;
    for (int i = 0; i < spikes.Count(); ++i) {
        if (!spikes[i]) continue;
        if (spikeState[i] == 0) {
            spikes[i]->SetPosition(Vec3(-kSpikeParked, kSpikeParked, 0));
            continue;
        }
        const float r = static_cast<float>((i + 44) * i % static_cast<int>(kSpikeScatterRange)) - 80;
        const Vec2 sign[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        const Vec2 s = sign[i % 4];
        const Vec2 from = start + Vec2(chargeSpikeDistance + r, chargeSpikeDistance - r) * s;
        const Vec2 to = Vec2(chargeCrystal->object->Position()) + Vec2(0.5f * r, 0.3f * r) * s;
        const float v = spikeSpeed[i];
        spikeSpeed[i] = Min(v + Max(v, kSpikeLeastSpeed) * kSpikeGrowth * dt, kSpikeTopSpeed);
        spikeTrail[i] = Clamp01(spikeTrail[i] + v / Max(Distance(from, to), 1.0f) * dt);
        spikes[i]->SetPosition(Vec2(from + (to - from) * spikeTrail[i]));
        spikes[i]->SetAngle(static_cast<float>(i) * 90);
        if (spikeTrail[i] < 1) continue;
        spikeState[i] = 0;
        spikeSpeed[i] = 0;
        spikeTrail[i] = 0;
        if (Top().health <= 0) continue;
        const float grown = Min(chargeCrystal->object->LocalScale().x + chargeSpeed, 1);
        chargeCrystal->object->SetLocalScale(Vec3(grown, grown, 1));
        chargeCrystal->hbBlock.enabled = true;
    }
}

// Floating, it spends the crystal in bursts of six boulders every few ticks, each turned a little further.
void VazizaRorirav::State_CrystalSpike() {
    const float dt = HXStage::deltaTime;
    EaseCrystal(kCrystalSpendEase * HXStage::frameScale);
    currentAnimation = Max(currentAnimation - kPoseRate * dt, 0);
    genericTimer += dt;
    Object& crystal = *chargeCrystal->object;
    if (genericTimer <= kBurstsFrom) {
        HoldSign(crystalSign, Vec2(crystal.Position()), kCrystalSign);
    } else {
        DropSign(crystalSign);
    }
    if (genericTimer > kBurstsFrom) {
        genericTimerB += dt;
        while (genericTimerB > 0 && crystal.LocalScale().x > 0) {
            SignBurst(-animTimerB, Vec2(crystal.Position()));
            topWeakpoint->Action_RaiseRocks(-animTimerB, Vec2(crystal.Position()));
            genericTimerB -= kBurstSpacing;
            const float left = Max(crystal.LocalScale().x - kBurstShrink, 0);
            crystal.SetLocalScale(Vec3(left, left, 1));
        }
    }
    if (crystal.LocalScale().x <= 0) {
        topAnimator->Play("Uppercut");
        genericTimer = 0;
        genericTimerB = 0;
        crystal.SetLocalPosition(chargeCrystalStart);
        chargeCrystal->hbBlock.enabled = false;
        state = &VazizaRorirav::State_Hopping;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Avu down: its arms burst for a second and fall away, and it fights on without them.
void VazizaRorirav::State_DestroyArms() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    explodeTimer += dt;
    if (explodeTimer > kArmBlastSpacing) {
        explodeTimer = Random::Float(-2, 1);
        flash.time = kArmBlastSpacing / 2;
        for (const int arm : {PART_ARML, PART_ARMR}) {
            if (!parts[arm]) continue;
            Explosion::Spawn(Vec2(parts[arm]->object->Position()) +
                             Vec2(Random::Float(-kArmScatter.x, kArmScatter.x),
                                  Random::Float(-kArmBlastsBelow, kArmScatter.y)));
        }
        HXAudio::PlayStaticSfx(sfxBigExplode);
        HXCamera::Shake(kArmBlastShake);
    }
    if (genericTimer > kEndStateTicks) {
        for (const int arm : {PART_ARML, PART_ARMR}) {
            if (!parts[arm]) continue;
            const Ref<Object> piece = parts[arm]->object;
            Explosion::Spawn(Vec2(piece->Position()));
            piece->SetParent(nullptr);
            HXStage::DismantleBoss(*piece);
            parts[arm] = {};
        }
        parts[PART_HANDL] = {};
        parts[PART_HANDR] = {};
        HXAudio::PlaySfx(sfxBigExplode);
        velocity = {};
        groundVel = 0;
        halfHeight = kArmlessHalfHeight;
        sensorOffsetY = kArmlessSensor;
        onGround = false;
        genericTimer = 0;
        explodeTimer = 0;
        if (genericFlag) {
            topAnimator->Play("HookPunch");
            topWeakpoint->rockType = 2;
            state = &VazizaRorirav::State_CrystalSpike;
        } else {
            topAnimator->Play("Uppercut");
            state = &VazizaRorirav::State_Hopping;
        }
    }
    FallStepOf(*this, kHopGravity);
    ShaderUpdate();
}

// Vezar down: it lies where it fell while the rings widen, and then the boulders and the platforms go.
void VazizaRorirav::State_DestroyRocks() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    rockRadius += kRingsWiden * dt;
    VezarFalls();
    if (Top().onGround && genericTimer > kEndStateTicks) {
        for (Array<Ref<Object>>* ring : {&rocksL, &rocksR}) {
            for (Ref<Object>& rock : *ring) {
                Destroy(rock);
                rock = {};
            }
        }
        DestroyPlatforms();
        genericTimer = 0;
        state = &VazizaRorirav::State_Hopping;
    }
    FallStepOf(*this, kHopGravity);
    ShaderUpdate();
}

}  // namespace headlong
