#include "game/enemies/sentries/traumagotcha.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kRingSize = 4;       ///< Orbs on each half of the ring.
constexpr float kRingHalf = 180;   ///< Degrees between the two halves.
constexpr float kRingStep = 30;    ///< Degrees between neighbours.
constexpr float kRingTurn = -8;    ///< Degrees per tick of the volley count.
constexpr float kRingBehind = 16;  ///< Pixels behind its middle.
constexpr float kTremble = 3;      ///< Pixels either way across the beam.
constexpr float kTrembleTicks = 6;
constexpr float kOrbZ = 1;
constexpr float kOrbZStep = 0.1f;

// What a sweeping laser of another side does to an enemy.
DamageResult DamageCheck_Traumagotcha(HXBaseEnemy& enemy, Traumagotcha& eye) {
    if (&enemy == &eye || eye.faction == enemy.faction || !eye.Sweeping()) return NO_DAMAGE;
    for (const HXHitBox& laser : eye.hbLaser) {
        const Contact contact = enemy.ContactWith(eye, laser);
        if (!contact) continue;
        const float away = eye.direction == FACING_RIGHT ? 4.0f : -4.0f;
        return enemy.TakeHit(contact, {.from = eye.position,
                                       .damage = Traumagotcha::kLaserDamage,
                                       .invincibility = 10,
                                       .knockback = {away, 0},
                                       .spin = Max(Abs(1.5f * eye.velocity.x), 8.0f),
                                       .hitSfx = HXAudio::SFX_HIT_DEEP});
    }
    return NO_DAMAGE;
}

const FillsDamageSlot<Traumagotcha> check(DamageSlot::Traumagotcha, DamageCheck_Traumagotcha);

Vec2 OffsetOf(const HXChildSprite& child) {
    return {child.xOffset, child.yOffset};
}

void PutAt(HXChildSprite& child, Vec2 offset) {
    child.xOffset = offset.x;
    child.yOffset = offset.y;
}

}  // namespace

DESCRIBE_CLASS(Traumagotcha, EnemyBase) {
    FIELDS(patrolWidth, patrolHeight, childOrb, orbSpriteOff, orbSpriteOn, childLaser, targetCoordinates,
           hbLaser, targetEnemies, sfxShoot, sfxLaserSet, sfxLaserGo);
}

void Traumagotcha::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (childOrb.Count() != 2 * childLaser.Count())
        where.Report("it needs two of `childOrb` for each of `childLaser`");
    if (hbLaser.Count() != childLaser.Count() || targetCoordinates.Count() != childLaser.Count())
        where.Report("each of `childLaser` needs one of `hbLaser` and one of `targetCoordinates`");
}

bool Traumagotcha::Sweeping() const {
    return state == &Traumagotcha::State_Shooting && shootTimer >= kSweepAt && shootTimer < kHoldAt;
}

bool Traumagotcha::Upright(int laser) const {
    return childLaser[laser] && childLaser[laser]->angle != 0;
}

void Traumagotcha::Begin() {
    startPos = Vec2(object->Position());
    ChildSpritesOf(childOrb, *this);
    ChildSpritesOf(childLaser, *this);
    for (const Ref<HXChildSprite>& laser : childLaser) {
        if (!laser) continue;
        laser->childSprite = laser->object->Get<SpriteRenderer>();
        if (laser->childSprite) laser->childSprite->SetEnabled(false);
    }
    originalActivationMode = activationMode;
    start.assign(childOrb.size(), Vec2(0));
    end.assign(childOrb.size(), Vec2(0));
    targetVelocity.assign(childLaser.size(), Vec2(0));
    RegularEnemy::Begin();
}

void Traumagotcha::State_Default() {
    Patrol();
    TurnTheRing();
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kVolleyEvery && (targetPlayer || targetEnemy)) StartVolley();
    FindTargets();
    InteractWithObjects();
}

void Traumagotcha::Patrol() {
    velocity.x = direction == FACING_RIGHT ? kPatrolSpeed : -kPatrolSpeed;
    if (position.x < startPos.x - patrolWidth) direction = FACING_RIGHT;
    if (position.x > startPos.x + patrolWidth) direction = FACING_LEFT;
    position.x += velocity.x * HXStage::deltaTime;
    position.y = startPos.y + SinDeg(patrolStep) * patrolHeight;
    patrolStep += kBobRate * HXStage::deltaTime;
    if (patrolStep >= 360) patrolStep -= 360;
}

// Two half rings of four, each orb a little farther out than the last, turning with the volley count.
void Traumagotcha::TurnTheRing() {
    const float behind = direction == FACING_RIGHT ? -kRingBehind : kRingBehind;
    for (int i = 0; i < childOrb.Count(); ++i) {
        if (!childOrb[i]) continue;
        const int e = i % kRingSize;
        const int k = i / kRingSize;
        const float phi =
            kRingHalf * static_cast<float>(k) + kRingStep * static_cast<float>(e) + kRingTurn * shootTimer;
        childOrb[i]->xOffset = (24 + 6 * static_cast<float>(e)) * CosDeg(phi) + behind;
        childOrb[i]->yOffset = (32 + 8 * static_cast<float>(e)) * SinDeg(phi);
        childOrb[i]->zOffset = kOrbZ + kOrbZStep * static_cast<float>(i);
    }
}

void Traumagotcha::StartVolley() {
    shootTimer = 0;
    if (animator) animator->Play("Shooting");
    for (int i = 0; i < childOrb.Count(); ++i) {
        start[i] = childOrb[i] ? OffsetOf(*childOrb[i]) : Vec2(0);
        end[i] = Vec2(0);
    }
    for (int j = 0; j < targetCoordinates.Count() && j < static_cast<int>(targetVelocity.size()); ++j) {
        targetVelocity[j] = kSweepShare * targetCoordinates[j];
    }
    state = &Traumagotcha::State_Shooting;
    originalActivationMode = activationMode;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlayStaticSfx(sfxShoot);
}

void Traumagotcha::FindTargets() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kPlayerRange);
    if (!targetEnemies) return;
    targetEnemy = HXStage::FindNearestEnemy(*this, kEnemyRange, faction);
    if (targetEnemy && targetEnemy->faction != faction) targetPlayer = nullptr;
}

// A target lost mid-volley sends it back to its patrol at once, leaving orbs and lasers where they are.
void Traumagotcha::State_Shooting() {
    const HXBaseObject* target = targetPlayer ? static_cast<HXBaseObject*>(targetPlayer.Get())
                                              : static_cast<HXBaseObject*>(targetEnemy.Get());
    if (!target) {
        state = &Traumagotcha::State_Default;
        activationMode = originalActivationMode;
        return;
    }
    shootTimer += HXStage::deltaTime;
    if (shootTimer < kSetAt) {
        Aim(*target);
    } else if (shootTimer < kSweepAt) {
        SetLasers();
    } else if (shootTimer < kHoldAt) {
        Sweep();
    }
    HurtHeroes();
    if (shootTimer > kRetractAt) {
        Retract();
    } else {
        snapRatio = Min(snapRatio + kSnapRate * HXStage::deltaTime, 1.0f);
    }
    InteractWithObjects();
}

// The orbs glide from the ring to either end of each laser, which shows once they are there.
void Traumagotcha::Aim(const HXBaseObject& target) {
    for (int i = 0; i < LaserCount(); ++i) {
        const Ref<HXChildSprite>& laser = childLaser[i];
        if (!laser) continue;
        const Vec2 aim = target.position - position + targetCoordinates[i];
        PutAt(*laser, aim);
        if (snapRatio >= 1) {
            if (const Ref<Animator> look = laser->object->Get<Animator>()) {
                look->Play(shootTimer < kFireLookAt ? "Laser" : "Laser_Fire");
            }
            ShowLaser(i, true);
        }
        const Vec2 along{CosDeg(laser->angle), SinDeg(laser->angle)};
        const Vec2 ends[2] = {aim - kLaserHalf * along, aim + kLaserHalf * along};
        for (int side = 0; side < 2; ++side) {
            const int orb = 2 * i + side;
            end[orb] = ends[side] * snapRatio + start[orb] * (1 - snapRatio);
            if (childOrb[orb]) PutAt(*childOrb[orb], end[orb]);
        }
    }
    playSound = false;
}

void Traumagotcha::SetLasers() {
    if (!playSound) {
        playSound = true;
        HXAudio::PlayStaticSfx(sfxLaserSet);
    }
    const float tremble = -kTremble + Remainder(shootTimer, kTrembleTicks);
    for (int i = 0; i < LaserCount(); ++i) {
        const Ref<HXChildSprite>& laser = childLaser[i];
        if (!laser) continue;
        ShowLaser(i, true);
        PlaceBox(i);
        HXChildSprite* const orbs[2] = {childOrb[2 * i].Get(), childOrb[2 * i + 1].Get()};
        if (Upright(i)) {
            laser->xOffset = end[2 * i].x + tremble;
            for (int side = 0; side < 2; ++side) {
                if (orbs[side]) orbs[side]->xOffset = end[2 * i + side].x + tremble;
            }
        } else {
            laser->yOffset = end[2 * i].y + tremble;
            for (int side = 0; side < 2; ++side) {
                if (orbs[side]) orbs[side]->yOffset = end[2 * i + side].y + tremble;
            }
        }
        ShowOrbs(i, orbSpriteOn);
    }
}

void Traumagotcha::Sweep() {
    if (playSound) {
        playSound = false;
        HXAudio::PlayStaticSfx(sfxLaserGo);
    }
    for (int i = 0; i < LaserCount(); ++i) {
        const Ref<HXChildSprite>& laser = childLaser[i];
        if (!laser) continue;
        const Vec2 step = targetVelocity[i] * HXStage::deltaTime;
        PutAt(*laser, OffsetOf(*laser) + step);
        for (int side = 0; side < 2; ++side) {
            const int orb = 2 * i + side;
            if (!childOrb[orb]) continue;
            PutAt(*childOrb[orb], OffsetOf(*childOrb[orb]) + step);
            end[orb] = OffsetOf(*childOrb[orb]);
        }
        ShowLaser(i, true);
        PlaceBox(i);
    }
}

void Traumagotcha::Retract() {
    for (int i = 0; i < LaserCount(); ++i) {
        ShowLaser(i, false);
        hbLaser[i].enabled = false;
    }
    for (int orb = 0; orb < childOrb.Count(); ++orb) {
        if (!childOrb[orb]) continue;
        PutAt(*childOrb[orb], start[orb] * (1 - snapRatio) + end[orb] * snapRatio);
        if (childOrb[orb]->childSprite) childOrb[orb]->childSprite->sprite = orbSpriteOff;
    }
    snapRatio = Max(snapRatio - kSnapRate * HXStage::deltaTime, 0.0f);
    if (snapRatio > 0) return;
    shootTimer = 0;
    if (animator) animator->Play("Default");
    state = &Traumagotcha::State_Default;
    activationMode = originalActivationMode;
}

// The box lies on it, so it is mirrored with its art, while the laser's offset is not.
void Traumagotcha::PlaceBox(int laser) {
    const HXChildSprite& beam = *childLaser[laser];
    const float x = direction == FACING_RIGHT ? beam.xOffset : -beam.xOffset;
    const float y = beam.yOffset;
    const float along = kLaserHalf;
    const float across = kLaserWidth;
    hbLaser[laser] =
        Upright(laser)
            ? HXHitBox{.left = x - across, .top = y + along, .right = x + across, .bottom = y - along}
            : HXHitBox{.left = x - along, .top = y + across, .right = x + along, .bottom = y - across};
    hbLaser[laser].enabled = true;
}

void Traumagotcha::ShowLaser(int laser, bool shown) {
    if (childLaser[laser] && childLaser[laser]->childSprite)
        childLaser[laser]->childSprite->SetEnabled(shown);
}

void Traumagotcha::ShowOrbs(int laser, const Asset<Sprite>& sprite) {
    for (int side = 0; side < 2; ++side) {
        const Ref<HXChildSprite>& orb = childOrb[2 * laser + side];
        if (orb && orb->childSprite) orb->childSprite->sprite = sprite;
    }
}

// A hero in two lasers at once is hurt as by one.
void Traumagotcha::HurtHeroes() {
    for (const HXHitBox& laser : hbLaser) {
        HazardHit::Touch(laser, {.damage = 1, .rule = PendingHurt::RAISE}).Strike(*this);
    }
}

// Its lasers go out with it, and are forgotten, so that a freeze or a second kill in its fall finds none.
void Traumagotcha::OnHit(DamageResult result) {
    if (result == FROZEN) {
        for (int i = 0; i < LaserCount(); ++i) ShowLaser(i, false);
    } else if (result == KILLED) {
        for (const Ref<HXChildSprite>& laser : childLaser) {
            if (laser) Destroy(laser->object);
        }
        childLaser.clear();
        for (HXHitBox& box : hbLaser) box.enabled = false;
        LetGo(childOrb, *this);
    }
}

}  // namespace headlong
