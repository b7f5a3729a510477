#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kGuardWindow = 15;  ///< Ticks of guard, within which a hero is not stunned.
constexpr float kBodyStun = 10;

constexpr float kBackUp = 7;  ///< Pixels per tick.
constexpr float kBackUpRadius = 96;
constexpr float kBackUpTicks = 120;
constexpr float kShadowAhead = 50;  ///< Ticks that the afterimage flies ahead.
constexpr float kShadowSpeed = 32;
constexpr float kShadowRadius = 128;
constexpr float kStrikeSpeed = 120;
constexpr float kBodyFrom = 54;
// Its dash is signed from soon after its afterimage sets off: a hero who leaps as the sign shows, or a
// moment later, is over the band it strikes through as it passes.
constexpr float kDashSignFrom = 12;
constexpr float kDashEnd = 100;
constexpr float kRecoil = 10;
constexpr float kRecoilDrag = 0.1f;
constexpr float kJumpBack = 6;
constexpr float kJumpGravity = 0.7f;
constexpr float kLowBelow = 50;

constexpr float kLaserInset = 120;
constexpr float kLaserAim = 60;
constexpr float kLaserFire = 80;
constexpr float kLaserSpeed = 40;
constexpr float kLaserOff = 800;
constexpr float kLaserFirstEnd = 130;
constexpr float kLaserFirstDone = 150;
constexpr float kLaserBackEnd = 80;
constexpr float kLaserBackDone = 100;
constexpr float kLaserShrink = 0.05f;
constexpr float kDropFrom = 1200;
// The beam's line is signed from late in its aim, when it has nearly come to the hero's height: a hero who
// leaps at the sign is in the air as the beam comes on.
constexpr float kBeamSignFrom = 40;
constexpr float kBeamSignHeight = 56;  ///< Pixels, over the beam's 40.
constexpr int kBehindOrder = -2;

constexpr float kLowLanding = 180;
constexpr float kDeepLanding = 500;
constexpr float kFallSpeed = 24;

constexpr float kLanceInset = 160;
// Its first row's first spark waits until a hero who was at the far wall as the sign showed, and took a
// moment to read it, has run the hall's length to the side of it that the sign leaves open.
constexpr float kFirstSparkAfter = 75;
constexpr float kSparkEvery = 40;  ///< Of its timer, which each spark sets back by 7 ticks.
constexpr int kSparks = 8;
constexpr Vec2 kSparkMuzzle{64, -12};
constexpr float kSparkSpeed = 20;
constexpr float kClimbRadius = 32;
constexpr float kWallInset = 40;
constexpr float kHangTop = 392;
constexpr float kHangStep = 80;
constexpr float kFlameReach = 128;
constexpr float kSparkSignHeight = 64;  ///< Pixels, over the floor that the sparks roll along.
constexpr float kFlameTopSpeed = 6;

constexpr float kTearTicks = 60;
constexpr float kTearSpread = 10;
constexpr float kLiftSpeed = 6;
constexpr float kLiftHeight = 100;
constexpr float kHoldTicks = 300;
constexpr float kRiseOut = 900;
constexpr float kSlamOnto = 420;
constexpr float kBarrageTicks = 220;
constexpr float kBombSpacing = 10;
constexpr float kGunTicks = 60;
constexpr float kGunSpacing = 5;
constexpr float kGunSpeed = 16;
constexpr float kGunPower = 5;
constexpr float kHologramSpeed = 10;
constexpr float kHologramKnockback = 4;
constexpr float kBeamSpacing = 20;

}  // namespace

void ZEV2000::CollisionCheck_Body() {
    if (!dashShadow || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0) continue;
        for (const HXHitBox& box : dashShadow->hbTouch) {
            if (!HXCollision::CheckOOBB(*dashShadow, box, player, player.hbTouch)) continue;
            if (player.guardTime <= kGuardWindow) player.hitStun = kBodyStun;
            player.hurtKnockbackX = Facing() * kRecoil;
            PendingHurt{.damage = 0.5f}.On(player, HurtSource::Box(*dashShadow, box));
            player.Action_HitSpark(*this);
            HXSaveManager::previousBoss = kBoss.name;
            break;
        }
    }
}

void ZEV2000::CollisionCheck_Lance(ZEV2000Dash& lance, float knockback, bool stun) {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 ||
            !HXCollision::CheckOOBB(lance, lance.hbAttack, player, player.hbTouch))
            continue;
        if (stun && player.guardTime <= kGuardWindow) player.hitStun = kBodyStun;
        player.hurtKnockbackX = Facing() * knockback;
        PendingHurt{.damage = 1}.On(player, HurtSource::Box(lance, lance.hbAttack));
        player.Action_HitSpark(lance);
        HXSaveManager::previousBoss = kBoss.name;
    }
}

// The beam keeps striking a hero who reels in it, so that nobody passes through it on a hurt's invincibility.
void ZEV2000::CollisionCheck_Laser() {
    if (!hbLaser.enabled) return;
    const HazardHit beam{
        .box = hbLaser,
        .hurt = {.damage = 1, .rule = PendingHurt::RAISE, .knockbackX = velocity.x, .knockbackY = velocity.y},
        .rehitDamage = 0.1f,
        .rehitRule = PendingHurt::RAISE,
        .rehitWindow = 54,
        .rehitsOnlyWhileHurt = true,
        .velocityShare = std::nullopt,
        .breaksSuperArmor = false};
    if (beam.Strike(*this)) HXSaveManager::previousBoss = kBoss.name;
}

void ZEV2000::CreateWarning() {
    if (!Warning::IsRegistered()) return;
    AttackWarning{.parent = object,
                  .size = {64, 120},
                  .ticks = 120,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT}
        .Show();
}

// A sign over the stretch of the hall between `from` and `to`, at `y`, held while the attack is coming.
void ZEV2000::SignAlong(Ref<Warning>& sign, float from, float to, float y, float height) {
    const float a = Clamp(from, start.x + leftBoundary, start.x + rightBoundary);
    const float b = Clamp(to, start.x + leftBoundary, start.x + rightBoundary);
    if (Abs(b - a) < 1) return;
    HoldSign(sign,
             {.parent = object, .size = {Abs(b - a), height}, .snap = false, .at = Vec2((a + b) / 2, y)});
}

// Along the band that its dash strikes through, from behind it to the wall ahead, where it will pass.
void ZEV2000::SignTheDash() {
    if (!dashShadow) return;
    float back = 0, top = 0, bottom = 0;
    bool first = true;
    auto take = [&](const HXHitBox& box) {
        back = first ? box.left : Min(back, box.left);
        top = first ? box.top : Max(top, box.top);
        bottom = first ? box.bottom : Min(bottom, box.bottom);
        first = false;
    };
    take(dashShadow->hbAttack);
    for (const HXHitBox& box : dashShadow->hbTouch) take(box);
    const float wall = direction == FACING_RIGHT ? start.x + rightBoundary : start.x + leftBoundary;
    SignAlong(dashSign, position.x + Facing() * back, wall, position.y + (top + bottom) / 2, top - bottom);
}

// Along a charging hologram's way, from behind its lance to the wall it runs at.
void ZEV2000::SignTheLance(const ZEV2000Dash& hologram, Ref<Warning>& sign, float ahead) {
    const HXHitBox& lance = hologram.hbAttack;
    const float wall = ahead > 0 ? start.x + rightBoundary : start.x + leftBoundary;
    SignAlong(sign, hologram.position.x - ahead * lance.Width() / 2, wall,
              hologram.position.y + (lance.top + lance.bottom) / 2, lance.Height());
}

// A hero in the air is aimed at where she left the ground, so that a leap takes her out of its shot.
float ZEV2000::AimHeight() const {
    return targetPlayer->onGround || !heroFooting ? targetPlayer->position.y : *heroFooting;
}

// Along the beam's line from where it leaves the lance to the wall ahead: all that it burns or will burn as
// it sweeps on, so that a hero far ahead sees it coming as soon as one near it does.
void ZEV2000::SignTheBeam() {
    const float wall = direction == FACING_RIGHT ? start.x + rightBoundary : start.x + leftBoundary;
    SignAlong(beamSign, position.x + Facing() * hbLaser.left, wall, position.y, kBeamSignHeight);
}

// From just behind the muzzle, where the back of a spark leaving it reaches, along the floor of its low
// landing, where they roll: shown as it drops in too.
void ZEV2000::SignTheSparks() {
    const float muzzle = position.x + Facing() * (kSparkMuzzle.x + hbFireballTemplate.left);
    const float wall = direction == FACING_RIGHT ? start.x + rightBoundary : start.x + leftBoundary;
    SignAlong(sparkSign, muzzle, wall, start.y - kLowLanding + kSparkMuzzle.y, kSparkSignHeight);
}

// Glass off the wall it struck, flying back from the wall.
void ZEV2000::Action_ProjectileSpray(float x, float y) {
    if (Glass::IsRegistered()) {
        for (int i = 0; i < 11; ++i) {
            const Ref<Glass> shard = Glass::Spawn(x, y);
            if (!shard) continue;
            const float across = 9 - 0.7f * static_cast<float>(i);
            shard->velocity = {direction == FACING_RIGHT ? -across : across,
                               1.5f * static_cast<float>(i) + Random::Float(0, 5)};
            shard->gravityStrength = -0.5f;
            shard->debrisSprite = debrisSprite;
        }
    }
    Explosion::Spawn(Vec2(x, y));
}

void ZEV2000::State_DashPt1() {
    if (animator) animator->Play("Dash_Start");
    genericTimer += HXStage::deltaTime;
    position.x -= Facing() * kBackUp * HXStage::deltaTime;
    const Vec2 behind{position.x - Facing() * 32, position.y};
    if (HXCollision::CheckTerrainCircle(behind, collisionLayer, kBackUpRadius) ||
        genericTimer > kBackUpTicks) {
        genericTimer = 0;
        genericFlag = false;
        if (dashShadow) {
            dashShadow->activationMode = ALWAYS_ACTIVE;
            if (!parts.empty() && dashShadow->spriteRenderer)
                dashShadow->spriteRenderer->sortingOrder = parts[0]->sortingOrder;
            dashShadow->TrailOff();
            dashShadow->direction = direction;
            dashShadow->position = position;
        }
        state = &ZEV2000::State_DashPt2;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_DashPt2() {
    if (animator) animator->Play("Dash");
    ZEV2000Dash* shadow = dashShadow.Get();
    if (genericTimer < kShadowAhead) {
        if (shadow && !genericFlag) {
            shadow->position.x += Facing() * kShadowSpeed * HXStage::deltaTime;
            if (HXCollision::CheckTerrainCircle(Vec2(shadow->position.x + Facing() * 64, start.y),
                                                collisionLayer, kShadowRadius))
                genericFlag = true;
        }
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kDashSignFrom) SignTheDash();
        if (genericTimer >= kShadowAhead) {
            targetX = shadow ? shadow->position.x : position.x;
            ScreenShake(20);
            if (shadow) shadow->TrailOn();
            HXAudio::PlaySfx(sfxDash);
        }
    } else {
        if (position.x != targetX) {
            if (genericTimer > kBodyFrom) CollisionCheck_Body();
            position.x = MoveTowards(position.x, targetX, kStrikeSpeed * HXStage::deltaTime);
            if (position.x != targetX) {
                SignTheDash();
                if (shadow) CollisionCheck_Lance(*shadow, kRecoil, true);
            } else {
                DropSign(dashSign, *object);
                // Its blow on the wall sets off the fireballs hanging on that half.
                for (int i = 0; i < FireballPool::kSize; ++i) {
                    if (!fireballs.InPlay(i) || fireballs.fireballState[i] != HANGING) continue;
                    const float x = fireballs.At(i).x;
                    if (direction == FACING_RIGHT ? x > centerX : x < centerX)
                        fireballs.fireballState[i] = BURSTING;
                }
                Action_ProjectileSpray(position.x + Facing() * 120, position.y - 75);
            }
        }
        if (shadow) shadow->position = position;
        genericTimer += HXStage::deltaTime;
        if (genericTimer > kDashEnd) {
            genericTimer = 0;
            if (shadow) shadow->activationMode = NEVER_ACTIVE;
            if (++attackCounter >= 2) {
                attackCounter = 0;
                if (animator) animator->Play("Dash_End");
                velocity.x = -Facing() * kRecoil;
                state = &ZEV2000::State_DashPt3;
            } else {
                direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
                state = &ZEV2000::State_DashPt1;
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_DashPt3() {
    if (velocity.x != 0) velocity.x = MoveTowards(velocity.x, 0, kRecoilDrag * HXStage::deltaTime);
    if (velocity.x == 0) {
        genericTimer = 0;
        genericFlag = false;
        direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        CreateWarning();
        if (position.y < start.y - kLowBelow) {
            // Back up towards the middle of the hall: a jump that always drifted left carried it from where
            // its low dashes left it into the left wall, where its next dashes struck nothing out of sight.
            velocity.x = position.x < centerX ? kJumpBack : -kJumpBack;
            state = &ZEV2000::State_Jump;
        } else {
            state = &ZEV2000::State_BeastLaserPt1;
        }
    }
    position.x += velocity.x * HXStage::deltaTime;
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_Jump() {
    position += velocity * HXStage::deltaTime;
    position.x = Clamp(position.x, start.x + leftBoundary + halfWidth, start.x + rightBoundary - halfWidth);
    velocity.y -= kJumpGravity * HXStage::deltaTime;
    if (velocity.y <= 0 && !genericFlag) {
        genericFlag = true;
        SetSortingOrder(0);
    }
    if (velocity.y < 0 && position.y <= start.y) {
        position.y = start.y;
        genericFlag = false;
        state = &ZEV2000::State_DashPt1;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::LaserOn(bool shown) {
    hbLaser.enabled = shown;
    if (!laser || !shown) return;
    if (!laser->IsActive()) laser->SetActive(true);
    const Vec3 scale = laser->LocalScale();
    laser->SetLocalScale(scale.x, 1, 1);
    ScreenShake(6);
}

void ZEV2000::ShrinkLaser() {
    hbLaser.enabled = false;
    if (!laser) return;
    const Vec3 scale = laser->LocalScale();
    laser->SetLocalScale(scale.x, Max(scale.y - kLaserShrink * HXStage::deltaTime, 0.0f), 1);
}

void ZEV2000::State_BeastLaserPt1() {
    if (animator) animator->Play("Charge");
    direction = FACING_RIGHT;
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    // Its signs are taken down as soon as they are done with, so that none outlasts its attack.
    if (t < kBeamSignFrom) {
        DropSign(beamSign, *object);
    } else if (t <= kLaserFirstEnd) {
        SignTheBeam();
    } else if (targetPlayer) {
        // It comes back along the hero's line across the whole hall, at the height she has as it turns.
        SignAlong(beamSign, start.x + leftBoundary, start.x + rightBoundary, AimHeight(), kBeamSignHeight);
    }
    if (t < kLaserAim) {
        hbLaser.enabled = false;
        const float k = 20 * HXStage::frameScale;
        position.x = (position.x * (k - 1) + start.x + leftBoundary + kLaserInset) / k;
        if (targetPlayer) position.y = (position.y * (k - 1) + AimHeight()) / k;
    } else if (t > kLaserFire) {
        if (hitStun <= 0)
            position.x =
                Min(position.x + kLaserSpeed * HXStage::deltaTime, start.x + rightBoundary + kLaserOff);
        if (!genericFlag) {
            genericFlag = true;
            HXAudio::PlaySfx(sfxFly);
        }
        if (t <= kLaserFirstEnd)
            LaserOn(true);
        else
            ShrinkLaser();
        if (t > kLaserFirstDone) {
            genericTimer = 0;
            genericFlag = false;
            if (targetPlayer) position.y = AimHeight();
            direction = FACING_LEFT;
            state = &ZEV2000::State_BeastLaserPt2;
            CreateWarning();
            HXAudio::PlaySfx(sfxFly);
        }
    }
    CollisionCheck_Laser();
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_BeastLaserPt2() {
    velocity = {-kRecoil, 0};
    if (hitStun <= 0) {
        genericTimer += HXStage::deltaTime;
        position.x = Max(position.x - kLaserSpeed * HXStage::deltaTime, start.x + leftBoundary - kLaserOff);
    }
    if (genericTimer <= kLaserBackEnd) {
        LaserOn(true);
        SignTheBeam();
    } else {
        DropSign(beamSign, *object);
        ShrinkLaser();
        if (genericTimer > kLaserBackDone) {
            genericTimer = 0;
            genericFlag = false;
            if (laser) laser->SetActive(false);
            direction = FACING_LEFT;
            // Low, it comes down where it fires its sparks from, so that their sign stands still from the
            // drop on, and a hero who runs for the side of it that the sign leaves open gets there.
            const bool deep = attackPhase % 2 == 1;
            position = {deep ? centerX : start.x + rightBoundary - kLanceInset, start.y + kDropFrom};
            velocity = {};
            state = &ZEV2000::State_Fall;
            SetSortingOrder(kBehindOrder);
        }
    }
    CollisionCheck_Laser();
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_Fall() {
    const bool deep = attackPhase % 2 == 1;
    const float landing = start.y - (deep ? kDeepLanding : kLowLanding);
    if (!deep) SignTheSparks();
    if (position.y > landing) {
        if (animator) animator->Play("Fall");
        position.y -= kFallSpeed * HXStage::deltaTime;
        if (position.y <= landing) {
            position.y = landing;
            ScreenShake(10);
            if (animator) animator->Play("Land");
            HXAudio::PlaySfx(sfxLand);
        }
    } else {
        genericTimer += HXStage::deltaTime;
        if (genericTimer > 20 && animator) animator->Play(deep ? "LiftAir" : "Shoot");
        if (genericTimer > 60) {
            genericTimer = 0;
            attackCounter = 0;
            if (deep) {
                state = &ZEV2000::State_LiftPlatformPt1;
                HXAudio::PlaySfx(sfxFloorTear);
            } else {
                state = &ZEV2000::State_LancePt1;
            }
            attackPhase = attackPhase + 1 >= 4 ? 0 : attackPhase + 1;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::State_LancePt1() {
    const float k = 20 * HXStage::frameScale;
    position.x = (position.x * (k - 1) + start.x + rightBoundary - kLanceInset) / k;
    SignTheSparks();
    genericTimer += HXStage::deltaTime;
    if (attackCounter < kSparks && genericTimer > (attackCounter == 0 ? kFirstSparkAfter : kSparkEvery)) {
        genericTimer = 33;
        Action_GroundSpark();
        ++attackCounter;
    } else if (genericTimer > 100) {
        if (animator) animator->Play("Shoot", 0);
        genericTimer = 0;
        attackCounter = 0;
        direction = FACING_RIGHT;
        state = &ZEV2000::State_LancePt2;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// It turns where it stands for its second row, rather than crossing the hall first: a hero who kept behind it
// for the first row steps back through it, and nobody could outrun it across the hall to get behind it again.
void ZEV2000::State_LancePt2() {
    SignTheSparks();
    genericTimer += HXStage::deltaTime;
    if (attackCounter < kSparks && genericTimer > 60) {
        genericTimer = 53;
        Action_GroundSpark();
        ++attackCounter;
    } else if (genericTimer > 120) {
        if (animator) animator->Play("Fall");
        DropSign(sparkSign, *object);
        genericTimer = 0;
        genericFlag = false;
        attackCounter = 0;
        // Turned to the hall, so that its dashes cross it from the wall it stands at.
        direction = FACING_LEFT;
        velocity.y = 24;
        state = &ZEV2000::State_DashPt1;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ZEV2000::Action_GroundSpark() {
    fireballs.Launch(position + Vec2(Facing() * kSparkMuzzle.x, kSparkMuzzle.y),
                     Vec2(Facing() * kSparkSpeed, 0));
    ScreenShake(8);
    HXAudio::PlaySfx(sfxGroundSpark);
}

void ZEV2000::FireballUpdate() {
    fireballs.Update(*this, hbFireballTemplate, kBoss.name, [&](int i, Vec2 p) { MoveFireball(i, p); });
}

// A spark rolls to a wall, climbs it to one of eight heights, and hangs there until a dash bursts it.
void ZEV2000::MoveFireball(int i, Vec2 p) {
    FireballPool& f = fireballs;
    switch (f.fireballState[i]) {
        case ROLLING:
            f.Place(i, p + f.fireballStart[i] * HXStage::deltaTime);
            if (HXCollision::CheckTerrainCircle(p, collisionLayer, kClimbRadius)) {
                f.fireballMovement[i] = 0;
                f.fireballState[i] = CLIMBING;
                f.fireballStart[i] = p;
                const float wall = direction == FACING_RIGHT ? start.x + rightBoundary - kWallInset
                                                             : start.x + leftBoundary + kWallInset;
                f.fireballEnd[i] = {wall, start.y + kHangTop - kHangStep * static_cast<float>(i % 8)};
            }
            break;
        case CLIMBING: {
            const float length = Max(Distance(f.fireballStart[i], f.fireballEnd[i]), 1.0f);
            f.fireballMovement[i] =
                Clamp01(f.fireballMovement[i] + kSparkSpeed / length * HXStage::deltaTime);
            const float m = f.fireballMovement[i];
            f.Place(i, f.fireballStart[i] * (1 - m) + f.fireballEnd[i] * m);
            if (m >= 1) {
                f.fireballMovement[i] = 0;
                f.fireballState[i] = HANGING;
            }
            break;
        }
        case HANGING: break;
        case BURSTING:
            FlameWalls(p);
            f.Hide(i);
            break;
        default:
            if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(p);
            f.Hide(i);
            break;
    }
}

void ZEV2000::FlameWalls(Vec2 at) {
    if (!ProjectileRocket::IsRegistered()) return;
    for (const float side : {1.0f, -1.0f}) {
        const Ref<ProjectileRocket> wall = ProjectileRocket::Spawn(at);
        if (!wall) continue;
        wall->SetLook(sparkAnimator);
        wall->direction = FACING_RIGHT;
        wall->explodeType = HXExplodeType::METALBURST;
        wall->damageElementType = HXResources::ELEMENT_METAL;
        wall->rocketType = HXRocketType::SMOOTH;
        wall->topSpeed = kFlameTopSpeed;
        wall->dropGravity = 0;
        wall->sfxLaunch = {};
        wall->sfxExplode = sfxFlameWall;
        wall->parentObject = this;
        wall->faction = faction;
        wall->launchAnimationName.clear();
        wall->startOffset = at + Vec2(side * kFlameReach, 0);
        wall->angle = side > 0 ? 0 : 180;
    }
}

void ZEV2000::State_LiftPlatformPt1() {
    if (genericTimer < kTearTicks) {
        genericTimer += HXStage::deltaTime;
        ScreenShake(20);
        if (Remainder(genericTimer, 2) < 1 && colliderFloor && SmokeBlast::IsRegistered()) {
            const Vec3 floor = colliderFloor->object->Position();
            for (const float side : {1.0f, -1.0f}) {
                SmokeBlast::Spawn(floor.x + side * genericTimer * kTearSpread + Random::Float(-50, 50),
                                  floor.y);
            }
        }
        if (genericTimer >= kTearTicks) {
            HXAudio::PlaySfx(sfxFloorLift);
            if (attackPhase == 2) {
                if (const Ref<Warning> warning =
                        AttackWarning{
                            .parent = object, .size = {200, 360}, .ticks = 90, .snap = false, .bottom = true}
                            .Show()) {
                    warning->position = position + Vec2(-32, 0);
                    warning->parentOffset = Vec2(-32, 256);
                }
                HXAudio::PlaySfx(sfxWarning);
            }
        }
    } else if (FloorY() < start.y + kLiftHeight) {
        genericTimer += HXStage::deltaTime;
        const Vec2 before = position;
        const float step = Min(kLiftSpeed * HXStage::deltaTime, start.y + kLiftHeight - FloorY());
        position.y += step;
        MoveFloor(step);
        CarryPlayers(before);
        LiftPlayersOntoTheFloor();
        if (FloorY() >= start.y + kLiftHeight) {
            genericTimer = 0;
            state = &ZEV2000::State_LiftPlatformPt2;
            ScreenShake(20);
        }
    }
    if (childWeakpoint) childWeakpoint->hbWeakpoint.enabled = false;
    ShaderUpdate();
}

void ZEV2000::Hologram(int i, bool shown) {
    if (rivalShadow.HasIndex(i) && rivalShadow[i])
        rivalShadow[i]->activationMode = shown ? ALWAYS_ACTIVE : NEVER_ACTIVE;
}

// Shown on every other pair of ticks while it fades in, or, with `shownHigh` off, out.
void ZEV2000::Flicker(int i, float t, bool shownHigh) {
    const bool high = Remainder(t, 4) >= 2;
    Hologram(i, shownHigh ? high : !high);
}

void ZEV2000::State_LiftPlatformPt2() {
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (attackPhase == 2)
        Barrage(t);
    else
        HologramLift(t);
    if (t > kHoldTicks) RiseOut();
    ShaderUpdate();
}

void ZEV2000::Barrage(float t) {
    if (t < kBarrageTicks && !homingProjectiles.empty()) {
        effectTimer += HXStage::deltaTime;
        while (effectTimer >= kBombSpacing) {
            effectTimer -= kBombSpacing;
            currentProjectile = WrapIndex(currentProjectile, homingProjectiles.Count());
            ProjectileHoming& bomb = *homingProjectiles[currentProjectile];
            bomb.activationMode = ALWAYS_ACTIVE;
            bomb.state = &ProjectileHoming::State_Fall;
            if (++currentProjectile >= homingProjectiles.Count()) currentProjectile = 0;
        }
    }
    // Twelve shots in the first 60 ticks, the last on the 60th.
    if (t <= kGunTicks && bulletSpawn.Count() >= 2) {
        topProjectilesFiringTimer += HXStage::deltaTime;
        while (topProjectilesFiringTimer >= kGunSpacing) {
            topProjectilesFiringTimer -= kGunSpacing;
            const Vec2 muzzle = Vec2(bulletSpawn[currentGun]->Position());
            // The part of the period already past, so that the shots stay evenly spaced at any frame rate.
            SpawnShot({.at = Vec2(muzzle.x, muzzle.y + topProjectilesFiringTimer * kGunSpeed),
                       .velocity = Vec2(0, kGunSpeed),
                       .direction = direction,
                       .angle = 0,
                       .look = projectileAnimator,
                       .ending = HXExplodeType::WHITEBURST,
                       .owner = this,
                       .faction = faction,
                       .attackPower = kGunPower});
            if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(muzzle);
            currentGun = currentGun == 0 ? 1 : 0;
        }
    }
}

// Three rival holograms: one dashes in from the left, one from the right, and one hovers and fires beams.
void ZEV2000::HologramLift(float t) {
    const Vec2 hero = targetPlayer ? targetPlayer->position : Vec2(centerX, start.y);
    auto place = [&](int i, Vec2 at) {
        if (rivalShadow.HasIndex(i) && rivalShadow[i]) rivalShadow[i]->position = at;
    };
    auto announce = [&](bool flagBefore) {
        if (genericFlag != flagBefore) return;
        genericFlag = !flagBefore;
        HXAudio::PlaySfx(sfxHologram);
    };
    auto charge = [&](int i, float speed) {
        if (!rivalShadow.HasIndex(i) || !rivalShadow[i]) return;
        Hologram(i, true);
        rivalShadow[i]->position.x += speed * HXStage::deltaTime;
        SignTheLance(*rivalShadow[i], lanceSigns[i], Sign(speed));
        CollisionCheck_Lance(*rivalShadow[i], kHologramKnockback, false);
    };
    if (t < 30) {
        place(0, {Max(hero.x - 380, start.x + leftBoundary + 64), start.y + 150});
        Flicker(0, t, true);
        announce(false);
    } else if (t < kHoldTicks) {
        charge(0, kHologramSpeed);
    }
    // The second is kept hidden and harmless until it has been placed.
    if (t > 50 && t < 80) {
        place(1, {Min(hero.x + 380, start.x + rightBoundary - 64), start.y + 260});
        Flicker(1, t, true);
        announce(true);
    } else if (t >= 80 && t < kHoldTicks) {
        charge(1, -kHologramSpeed);
    } else if (t <= 50) {
        Hologram(1, false);
    }
    if (t > 100 && t < 130) {
        place(2, {Max(hero.x - 400, start.x + leftBoundary + 160), start.y + 200});
        Flicker(2, t, true);
        announce(false);
    } else if (t > 130 && t < 240) {
        Hologram(2, true);
        effectTimer += HXStage::deltaTime;
        if (effectTimer > 0 && rivalShadow.HasIndex(2) && rivalShadow[2] && ChargeBeam::IsRegistered()) {
            effectTimer = -kBeamSpacing;
            const Vec2 from = rivalShadow[2]->position;
            const Vec2 at{from.x + Random::Float(-100, 20), from.y + 40 + 80 * std::sin(t)};
            if (const Ref<ChargeBeam> beam = ChargeBeam::Spawn(at)) {
                beam->direction = FACING_RIGHT;
                beam->faction = faction;
                beam->angle = 0;
                if (const Ref<Animator> look = beam->object->Get<Animator>()) look->speed = 10;
            }
            HXAudio::PlaySfx(sfxChargeBeam);
        }
    } else if (t > 270) {
        Flicker(2, t, false);
    }
}

void ZEV2000::RiseOut() {
    for (int i = 0; i < 3; ++i) Hologram(i, false);
    for (Ref<Warning>& sign : lanceSigns) DropSign(sign, *object);
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y += kJumpGravity * HXStage::deltaTime;
    if (position.y > start.y + kRiseOut) {
        genericTimer = 0;
        velocity.y = 0;
        if (animator) animator->Play("Fall");
        if (childWeakpoint) childWeakpoint->hbWeakpoint.enabled = true;
        state = &ZEV2000::State_LiftPlatformPt3;
        SetSortingOrder(0);
    }
}

void ZEV2000::State_LiftPlatformPt3() {
    if (position.y > start.y + kSlamOnto) {
        position.y -= kFallSpeed * HXStage::deltaTime;
        if (position.y <= start.y + kSlamOnto) {
            position.y = start.y + kSlamOnto;
            if (animator) animator->Play("CrouchRise");
            ScreenShake(20);
            HXAudio::PlaySfx(sfxHitFloor);
        }
    } else if (FloorY() > floorStartY) {
        const Vec2 before = position;
        const float step = Min(kFallSpeed * HXStage::deltaTime, FloorY() - floorStartY);
        position.y -= kFallSpeed * HXStage::deltaTime;
        MoveFloor(-step);
        if (FloorY() > floorStartY) CarryPlayers(before);
    } else {
        SetFloorY(floorStartY);
        genericTimer = 0;
        position.y = start.y;
        LandingSmoke();
        ScreenShake(20);
        state = &ZEV2000::State_Wait;
        HXAudio::PlaySfx(sfxLand);
    }
    InteractWithObjects();
    ShaderUpdate();
}

}  // namespace headlong
