// Its dash series, and what ends it: the charge that kills whoever stays on its line, or, in its second
// phase, three holograms of its master.
#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/zazivire.hpp"
#include "game/bosses/zazivire/zoredi_hologram.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost_rt.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kDashChargeEvery = 0.01f;
constexpr float kDashChargeRadius = 256;
constexpr float kDashLength = 2000;  ///< Pixels: out of the arena, whichever way.
constexpr float kTrailEvery = 0.01f;
constexpr Color kTrailFrom{0, 1, 1, 1};
constexpr Color kTrailTo{1, 0, 1, 0};
constexpr float kDiveSpread = 320;
/// Seconds from when a dive's sign goes up until its body can come down to a standing hero's height: time to
/// see the sign and step out of it.
constexpr float kDiveSignedFor = 1.0f;
constexpr float kRiseSpread = 3;
/// Pixels beyond the arena at which a dash sets off, and, past them the other way, has gone by: so that it
/// is in sight from the moment it comes until it has crossed, and never far out of it.
constexpr float kAboveArena = 200;
constexpr float kBelowArena = 250;
constexpr float kBesideArena = 150;
constexpr float kPhase2DashSpeedUp = 1.5f;

/// Of the arena's height, where it gathers its charge: in sight, and over the reach of a hero's jump.
constexpr float kChargesFrom = 0.75f;
constexpr Color kRedFrom{1, 0, 0, 0};
constexpr Color kRedTo{1, 0.1f, 0.1f, 0.5f};
constexpr float kChargeShake = 15;
constexpr float kChargeShakeBase = 5;
constexpr float kWarnLength = -100;
constexpr float kWarnWide = 20;
constexpr Vec2 kKillLine{1, 1};
/// The sign on the hero while the kill line builds, and where it was drawn until it strikes: leaving it is
/// all that the charge asks.
constexpr Vec2 kKillSignSize{56, 56};
constexpr Vec2 kStrikeReach{32, 32};
constexpr float kStrikeSpeedUp = 10;
constexpr float kStrikeSlowdown = 0.0625f;
constexpr float kStrikeSlowTicks = 6;
/// The sign where a dash will cross the hero's height, from its wind-up until its body has gone by: as wide
/// as its body sweeps at that height, so that a step out of it is a step out of the dash.
constexpr float kDashSignHeight = 48;
constexpr float kDashSignPassed = 60;  ///< Pixels past the hero's height, after which the dash has gone by.

constexpr float kDarkenUntil = 0.9f;
constexpr float kHologramChargeEvery = 0.01f;
constexpr float kHologramChargeRadius = 200;
constexpr float kFirstHologramAfter = 0.5f;
constexpr float kNextHologramAfter = 0.25f;
constexpr float kFirstHologramReach = 320;  ///< Pixels to either side, within which the hero must come.
constexpr float kFloorSearch = 500;
constexpr float kAboveFloor = 80;

}  // namespace

void Zazivire::DashTrail() {
    if (particleTimer < kTrailEvery) return;
    particleTimer = 0;
    Ghost(kTrailFrom, kTrailTo, 0.5f, 0);
}

void Zazivire::State_Dash1() {
    if (!Fights()) return;
    genericTimer += Seconds();
    particleTimer += Seconds();
    if (genericCount == 0) FaceX(targetPlayer->position.x);
    SignTheDash(Normalized(Vec2(direction == FACING_RIGHT ? 1 : -1, 1)));
    if (genericTimer < dashWindupTime && particleTimer >= kDashChargeEvery) {
        particleTimer = 0;
        ChargeParticle::DrawInto(position, kDashChargeRadius);
    }
    if (genericTimer >= 0.5f * dashWindupTime && genericCount == 0) {
        genericCount = 1;
        const bool right = direction == FACING_RIGHT;
        if (const Ref<SpriteGhostRT> ghost = Ghost(kWhite, 0.2f, 0)) {
            ghost->moveDir = Normalized(Vec2(right ? 1 : -1, 1));
            ghost->speed = dashSpeed;
        }
        dashDir = right ? 1 : -1;
        HXAudio::PlaySfx(sfxDash);
        hbAttack.enabled = true;
    } else if (genericTimer >= dashWindupTime) {
        if (targetPos == Vec2()) targetPos = Local() + kDashLength * Normalized(Vec2(dashDir, 1));
        DashTrail();
        if (!MoveTowards(targetPos, dashSpeed) && !PastTheArena(Normalized(Vec2(dashDir, 1)))) return;
        EnterStep(&Zazivire::State_Dash2);
        targetPos = {};
    }
}

// Straight down from above the arena, near the hero.
void Zazivire::SetUpDive() {
    const float x =
        Clamp(Random::Float(targetPlayer->position.x - kDiveSpread, targetPlayer->position.x + kDiveSpread),
              minX, maxX);
    animator->Play("Dash_Verticle");
    animator->Update(0);
    TeleportTo({x, maxY + kAboveArena});
    targetPos = Local() + Vec2(0, -kDashLength);
    if (const Ref<SpriteGhostRT> ghost = Ghost(kWhite, 0.5f, 0)) {
        ghost->moveDir = {0, -1};
        ghost->speed = 1.2f * dashSpeed;
    }
}

// Up a diagonal from below, under the hero, which crosses the arena's height inside its width.
void Zazivire::SetUpRise() {
    animator->Play("Dash", 1);
    animator->Update(0);
    const float x =
        Clamp(Random::Float(targetPlayer->position.x - kRiseSpread, targetPlayer->position.x + kRiseSpread),
              minX, maxX);
    dashDir = Random::Float(0, 100) > 50 ? 1 : -1;
    const float height = maxY - minY;
    if (dashDir == 1 && x > maxX - height)
        dashDir = -1;
    else if (dashDir == -1 && x < minX + height)
        dashDir = 1;
    TeleportTo({x, minY - kBelowArena});
    targetPos = Local() + kDashLength * Normalized(Vec2(dashDir, 1));
    direction = dashDir == 1 ? FACING_RIGHT : FACING_LEFT;
    const float facing = dashDir == 1 ? -1 : 1;
    scale.x = facing;
    object->SetLocalScale(facing, 1, 1);
    const bool right = direction == FACING_RIGHT;
    if (const Ref<SpriteGhostRT> ghost = Ghost(kWhite, 0.5f, 0)) {
        ghost->moveDir = Normalized(Vec2(right ? 1 : -1, 1));
        ghost->speed = (right ? 1.2f : 2.0f) * dashSpeed;
    }
    HXAudio::PlaySfx(sfxDashStart);
}

void Zazivire::State_Dash2() {
    if (!Fights()) return;
    if (targetPos == Vec2()) {
        if (genericCount % 2 == 0) {
            SetUpDive();
        } else {
            SetUpRise();
        }
    }
    const Vec2 along = Normalized(targetPos - Local());
    SignTheDash(along);
    genericTimer += Seconds();
    particleTimer += Seconds();
    if (genericTimer < HangBeforeDash()) return;
    if (Distance(Local(), targetPos) > kDashLength - 1) HXAudio::PlaySfx(sfxDash);
    DashTrail();
    if (!MoveTowards(targetPos, dashSpeed * (phase2 ? kPhase2DashSpeedUp : 1)) && !PastTheArena(along))
        return;
    EndDash();
}

// Each later dash hangs a moment where it sets off; a dive hangs on, out of sight above the arena, until its
// sign on the floor will have stood long enough before its body comes down to the hero's height.
float Zazivire::HangBeforeDash() const {
    const float hang = dashInterval * (phase2 ? 0.5f : 1);
    if (genericCount % 2 != 0) return hang;
    const float speed = dashSpeed * (phase2 ? kPhase2DashSpeedUp : 1);
    const float heroTop = FloorUnderHero() + targetPlayer->halfHeight + targetPlayer->hbTouch.top;
    const float drop = Max(position.y + hbAttack.bottom - heroTop, 0.0f);
    return Max(hang, kDiveSignedFor - drop / speed);
}

// A dash heading `along` has crossed the arena once it is as far beyond it, on the side it heads for, as
// the dashes set off from.
bool Zazivire::PastTheArena(Vec2 along) const {
    return (along.y > 0 && position.y > maxY + kAboveArena) ||
           (along.y < 0 && position.y < minY - kBelowArena) ||
           (along.x > 0 && position.x > maxX + kBesideArena) ||
           (along.x < 0 && position.x < minX - kBesideArena);
}

// Where its path crosses the hero's height, at her feet, while it has still to get there; for a hero in the
// air, on the floor where she will land.
void Zazivire::SignTheDash(Vec2 along) {
    if (Abs(along.y) < 0.01f) return;
    const Vec2 at = Vec2(object->Position());
    const float feet = FloorUnderHero();
    const float toHero = feet + targetPlayer->halfHeight - at.y;
    if (toHero * along.y < -kDashSignPassed) return;
    const float width = hbAttack.right - hbAttack.left +
                        Abs(along.x / along.y) * (hbAttack.top - hbAttack.bottom) +
                        2 * targetPlayer->halfWidth;
    HoldSign(dashSign, {.parent = object,
                        .size = {width, kDashSignHeight},
                        .snap = false,
                        .at = Vec2(at.x + along.x / along.y * toHero, feet + kDashSignHeight / 2)});
}

void Zazivire::EndDash() {
    EnterStep(&Zazivire::State_Dash2, genericCount + 1);
    targetPos = {};
    hbAttack.enabled = false;
    if (genericCount < numCharges) return;
    genericFlag = false;
    assistActive = true;
    // Spent by its series, it comes back from beyond the arena to rest in its middle.
    TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, 0.25f)});
    Rest();
}

// From its rest it goes up out of reach for its charge, or to the middle of its arena for its holograms.
void Zazivire::StartChargeOrHolograms() {
    NextAttack(Attack::TeleportsAndLaser);
    if (phase2) {
        animator->Play("Front");
        EnterStep(&Zazivire::State_HologramSetup);
        TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, 0.25f)});
        ResetBodySortingOrder(true);
    } else {
        EnterStep(&Zazivire::State_ChargeDash);
        TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, kChargesFrom)});
        HXAudio::PlaySfx(sfxInstakillWarn);
    }
}

// The charge: the screen reddens, a line marks where the hero stands, and a hero still on it is taken.

void Zazivire::State_ChargeDash() {
    genericTimer += Seconds() / buildUpTime;
    redFlash->color = Lerp(kRedFrom, kRedTo, Clamp01(genericTimer));
    HXCamera::Shake(kChargeShake * genericTimer + kChargeShakeBase);
    FaceX(maxX + 1000);
    HoldSign(killSign,
             {.parent = object, .size = kKillSignSize, .snap = false, .at = targetPlayer->position});
    if (genericTimer < 1) return;
    EnterStep(&Zazivire::State_ChargeDash2);
    dBWarn->SetPosition(targetPlayer->position);
    dBWarn->SetActive(true);
    killOrigin = targetPlayer->position;
    SetShadowColor(outlineColor);
    animator->Play("Dash", 1);
    HXAudio::PlaySfx(sfxBoostStart);
}

void Zazivire::State_ChargeDash2() {
    FaceX(maxX + 1000);
    genericTimer = Min(genericTimer + Seconds() / dodgeTime, 1.0f);
    dBWarn->SetLocalScale(kWarnLength, Lerp(kWarnWide, 1.0f, genericTimer), 1);
    HoldSign(killSign, {.parent = object, .size = kKillSignSize, .snap = false, .at = killOrigin});
    if (genericTimer < 1) return;
    DrawKillLine();
}

void Zazivire::DrawKillLine() {
    HXPlayer& player = *targetPlayer;
    DropSign(killSign, *object);
    dBWarn->SetActive(false);
    dbWarn2->SetActive(true);
    redFlash->color = kClear;
    darken->SetActive(true);
    closestPointOnPlane = NearestPointOnLine(killOrigin, kKillLine, player.position);
    // Its strike is drawn, and signed, where the line was drawn: a hero who has run on along the line, up a
    // wall or in a leap, is out of its sign and spared.
    const Rect hero{player.position + Vec2(player.hbTouch.left, player.hbTouch.bottom),
                    player.position + Vec2(player.hbTouch.right, player.hbTouch.top)};
    didHitPlayer = Distance(player.position, closestPointOnPlane) < lethalDistance &&
                   hero.Overlaps(Rect::Around(killOrigin, kKillSignSize));
    if (HXSaveManager::assistRevive && player.IsIn(&HXPlayer::State_KO)) didHitPlayer = false;
    // A hero still flashing from a blow is spared, as from every other blow.
    if (player.invincibilityTime > 0) didHitPlayer = false;
    if (didHitPlayer) {
        player.SetPlayerAnimation("Hide");
        player.Hold(HXPlayer::HoldFor::Catch);
        players->SetActive(true);
        HXAudio::PlaySfx(sfxInstakillSuccess);
        HXAudio::PlaySfx(sfxInstakillSuccess2);
    } else {
        SetPlayerOutline(player);
        players->SetActive(false);
        HXAudio::PlaySfx(sfxInstakillMiss);
        HXAudio::PlaySfx(sfxInstakillMiss2);
    }
    instakillSlowdown = GameSpeed::SetRequestGameSpeedChange(
        this, kStrikeSlowdown, kStrikeSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
    object->SetPosition(killOrigin - kStrikeReach);
    position = killOrigin - kStrikeReach;
    EnterStep(&Zazivire::State_ChargeDash3);
}

void Zazivire::State_ChargeDash3() {
    genericTimer += kStrikeSpeedUp * Seconds();
    const Vec2 at = Lerp(killOrigin - kStrikeReach, killOrigin + kStrikeReach, Clamp01(genericTimer));
    object->SetPosition(at);
    position = at;
    if (genericTimer < 1) return;
    EndCharge();
}

void Zazivire::EndCharge() {
    HXPlayer& player = *targetPlayer;
    dbWarn2->SetActive(false);
    players->SetActive(false);
    darken->SetActive(false);
    SetShadowColor(kClear);
    if (!didHitPlayer) {
        SetPlayerNormal(player);
    } else if (HXSaveManager::assistRevive) {
        // Its hurt step turns a guarding or invincible hero's blow away, which would leave it curled up
        // and hidden for good.
        SetPlayerNormal(player);
        player.invincibilityTime = 0;
        player.guardTime = 0;
        player.shieldHealth = 0;
        player.health = 0;
        player.Action_Hurt();
    } else {
        player.health = 0;
        player.position = Vec2(players->Position());
        player.Action_Crush();
    }
    GameSpeed::ResetRequestGameSpeedChange(instakillSlowdown);
    // Spent by its charge, it comes back from the end of its sweep to the middle of its arena to rest.
    TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, 0.25f)});
    Rest();
}

void Zazivire::SetPlayerOutline(HXPlayer& player) {
    for (const Ref<SpriteRenderer>& look : {player.render, player.childRender}) {
        if (!look) continue;
        look->material = shadowMat;
        look->color = outlineColor;
    }
}

void Zazivire::SetPlayerNormal(HXPlayer& player) {
    for (const Ref<SpriteRenderer>& look : {player.render, player.childRender}) {
        if (!look) continue;
        look->material = sprites.empty() ? nullptr : sprites[0]->material;
        look->color = kWhite;
    }
}

// The holograms, one at a time, under a darkened sky.

void Zazivire::State_HologramSetup() {
    if (!Fights()) return;
    genericTimer += Seconds();
    darkenBG->color = {0, 0, 0, Min(genericTimer, kDarkenUntil)};
    if (genericTimer < kDarkenUntil) return;
    EnterStep(&Zazivire::State_Hologram);
    eyeLightning->SetPosition(eyeFront->Position());
    eyeLightning->SetActive(true);
    genericFlag = false;
    HXAudio::PlaySfx(sfxSpawnHologram);
}

void Zazivire::State_Hologram() {
    if (!Fights()) return;
    if (genericCount >= maxHolograms) {
        EnterStep(&Zazivire::State_StopHologram, 0, kDarkenUntil);
        genericFlag = false;
        dizuzSpawned = false;
        return;
    }
    if (genericFlag) return;
    genericTimer += Seconds();
    particleTimer += Seconds();
    if (particleTimer >= kHologramChargeEvery) {
        particleTimer = 0;
        ChargeParticle::DrawInto(Eye(), kHologramChargeRadius);
    }
    if (genericTimer < (genericCount == 0 ? kFirstHologramAfter : kNextHologramAfter)) return;
    if (!zorediSpawnedFirstTime && Abs(targetPlayer->position.x - position.x) > kFirstHologramReach) return;
    CastHologram();
}

void Zazivire::CastHologram() {
    if (!dizuzSpawned && zorediSpawnedFirstTime && !targetPlayer->IsKOd()) {
        Assist_Dizuz();
        dizuzSpawned = true;
    }
    genericFlag = true;
    const CastHit floor = Physics::RayCast(position, {0, -1}, kFloorSearch, terrainMask);
    const Vec2 at = floor ? floor.point + Vec2(0, kAboveFloor) : Vec2(position.x, minY + kAboveFloor);
    if (const Ref<ZorediHologram> hologram = ZorediHologram::Spawn(at)) {
        hologram->activationMode = ALWAYS_ACTIVE;
        hologram->parentBoss = this;
        hologram->targetPlayer = targetPlayer;
        hologram->clampBlend = genericCount > 0;
        hologram->FaceX(targetPlayer->position.x);
    }
    reactToDamage = true;
    zorediSpawnedFirstTime = true;
}

void Zazivire::State_StopHologram() {
    genericTimer -= Seconds();
    darkenBG->color = {0, 0, 0, Max(genericTimer, 0.0f)};
    eyeLightning->SetActive(false);
    if (genericTimer > 0) return;
    ResetBodySortingOrder(false);
    Rest();
}

}  // namespace headlong
