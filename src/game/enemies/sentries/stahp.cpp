#include "game/enemies/sentries/stahp.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWingLift = 1;     ///< Pixels above its middle.
constexpr float kHalfSwoop = 25;   ///< Ticks, after which it brakes.
constexpr float kSwoopTicks = 25;  ///< That its acceleration is worked out over.
constexpr float kCrystalSpeed = 5;
constexpr Fan kCrystalFan{.count = 3, .first = 55, .last = 125};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kDark{0, 0, 0, 1};
constexpr float kFlareZ = -1;

}  // namespace

DESCRIBE_CLASS(Stahp, EnemyBase) {
    FIELDS(trackDistX, trackDistY, animationFlag, pfWingSprite, pfChildLaser, lensFlare, hbLaser, sfxCharge,
           sfxShoot);
}

void Stahp::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (!pfChildLaser) where.Report("it needs its laser, `pfChildLaser`");
}

void Stahp::Begin() {
    wingSprite = ChildSpriteOf(pfWingSprite, *this);
    if (wingSprite) wingSprite->yOffset = kWingLift;
    childLaser = ChildSpriteOf(pfChildLaser, *this);
    if (childLaser) {
        childLaser->object->SetParent(object);
        childLaser->childSprite = childLaser->object->Get<SpriteRenderer>();
        ShowLaser(false);
    }
    RegularEnemy::Begin();
}

void Stahp::Tick() {
    if (state == &EnemyBase::State_Death) UpdateLensFlare();
    RegularEnemy::Tick();
    if (childLaser) childLaser->angle = direction == FACING_RIGHT ? -90.0f : 90.0f;
    const HXCamera& view = *HXCamera::stageCamera;
    offScreen = position.x < view.left - activationRange.x + kOffSides ||
                position.x > view.right + activationRange.x - kOffSides ||
                position.y > view.top + activationRange.y + kOffEnds ||
                position.y < view.bottom - activationRange.y - kOffEnds;
}

bool Stahp::InDefaultClip() const {
    return animator && animator->IsPlaying("Default");
}

void Stahp::ShowLaser(bool shown) {
    if (childLaser && childLaser->childSprite) childLaser->childSprite->SetEnabled(shown);
}

// Flares drop from its lamp as each one counts down, in the lamp's colour, and fade.
void Stahp::UpdateLensFlare() {
    const bool tracking = state == &Stahp::State_Track;
    const bool counting = tracking || state == &Stahp::State_Laser;
    Color color = kRed;
    if (tracking) color = phase == 0 ? kGreen : phase == 1 ? kYellow : phase == 2 ? kRed : kDark;
    const float alpha = counting ? kFlareAlpha * (1 - Min(genericTimer, kFlareFade) / kFlareFade) : 0;
    for (int i = 0; i < lensFlare.Count(); ++i) {
        const Ref<SpriteRenderer>& flare = lensFlare[i];
        if (!flare) continue;
        flare->color = color.WithAlpha(alpha);
        flare->object->SetLocalPosition(Vec3(0, -genericTimer * static_cast<float>(i + 1), kFlareZ));
    }
}

void Stahp::LaserOff() {
    ShowLaser(false);
    hbLaser.enabled = false;
    animationFlag = false;
    if (animator) animator->Play("RedToGreen");
}

void Stahp::State_Default() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kSpotRange);
    if (targetPlayer && !offScreen) {
        // Ahead of where the hero is going.
        const bool heroGoesRight = targetPlayer->velocity.x >= 1 || targetPlayer->direction == FACING_RIGHT;
        direction = heroGoesRight ? FACING_LEFT : FACING_RIGHT;
        state = &Stahp::State_Reposition;
    }
    if (!InDefaultClip()) genericTimer2 += HXStage::deltaTime;
    UpdateLensFlare();
    InteractWithObjects();
}

// It speeds up for the first half of the way to its spot beside the hero and brakes for the second.
void Stahp::State_Reposition() {
    if (!InDefaultClip()) genericTimer2 += HXStage::deltaTime;
    const Vec2 goal{-trackDistX * scale.x, trackDistY};
    if (phase == 0) {
        if (targetPlayer) {
            offset = position - targetPlayer->position;
            moveAngle = AimAngle(offset, goal);
            distToMove = Length(goal - offset);
            offsetAccel = (distToMove / kSwoopTicks - 2 * offsetVelocity) / kSwoopTicks;
            phase = 1;
        }
    } else if (phase == 1) {
        genericTimer += HXStage::deltaTime;
        offsetVelocity += offsetAccel * HXStage::deltaTime;
        offset += offsetVelocity * Vec2(CosDeg(moveAngle), SinDeg(moveAngle)) * HXStage::deltaTime;
        distMoved += offsetVelocity * HXStage::deltaTime;
        if (!genericFlag && (genericTimer >= kHalfSwoop || distMoved >= distToMove / 2)) {
            genericFlag = true;
            offsetAccel = -offsetAccel;
        }
        const bool arrived = genericTimer > repositionTime || distMoved >= distToMove;
        if (arrived && (InDefaultClip() || genericTimer2 > repositionTime)) {
            phase = 0;
            genericTimer = 0;
            offset = goal;
            moveAngle = distMoved = distToMove = offsetVelocity = offsetAccel = genericTimer2 = 0;
            genericFlag = false;
            state = &Stahp::State_Track;
            HXAudio::PlayStaticSfx(sfxCharge);
        }
    }
    if (phase > 0) Ride();
    UpdateLensFlare();
    InteractWithObjects();
}

void Stahp::Ride() {
    if (targetPlayer) position = targetPlayer->position + offset;
}

// Each lamp waits for its clip to raise the flag, the green and the yellow a further 50 ticks.
void Stahp::State_Track() {
    UpdateLensFlare();
    if (animationFlag) {
        genericTimer += HXStage::deltaTime;
        if (phase == 2) {
            genericTimer = 0;
            animationFlag = false;
            phase = 3;
        } else if (genericTimer >= lightTime) {
            if (phase == 0) HXAudio::PlayStaticSfx(sfxCharge);
            genericTimer = 0;
            animationFlag = false;
            ++phase;
        }
    }
    static constexpr const char* kLamps[] = {"GreenToGreen", "GreenToYellow", "YellowToRed"};
    if (phase < 3) {
        if (animator) animator->Play(kLamps[phase]);
    } else {
        state = &Stahp::State_Laser;
        phase = 0;
    }
    Ride();
    InteractWithObjects();
}

// It holds still while the laser burns, and goes back to hunting once its cool-down clip is over.
void Stahp::State_Laser() {
    if (phase == 0) {
        if (childLaser) {
            if (const Ref<Animator> look = childLaser->object->Get<Animator>()) look->Play("Laser_Fire");
        }
        ShowLaser(true);
        HXAudio::PlayStaticSfx(sfxShoot);
        phase = 1;
        UpdateLensFlare();
    } else if (phase == 1) {
        if (childLaser) {
            hbLaser = HXHitBox{.left = childLaser->xOffset - kLaserHalfWidth,
                               .top = childLaser->yOffset + kLaserHalfLength,
                               .right = childLaser->xOffset + kLaserHalfWidth,
                               .bottom = childLaser->yOffset - kLaserHalfLength,
                               .enabled = true};
        }
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= laserTime) {
            LaserOff();
            genericTimer = 0;
            phase = 2;
        }
        UpdateLensFlare();
    } else if (phase == 2 && animationFlag) {
        phase = 0;
        state = &Stahp::State_Default;
    }
    if (targetPlayer) BurnTarget();
    if (offScreen) {
        activationMode = XY_RANGE;
        LaserOff();
        phase = 0;
        genericTimer = 0;
        state = &Stahp::State_Default;
    }
    InteractWithObjects();
}

// Only the hero it tracks, and every mech that can take the blow.
void Stahp::BurnTarget() {
    if (HXCollision::CheckOOBB(*this, hbLaser, *targetPlayer, targetPlayer->hbTouch)) {
        HazardHit::Touch(hbLaser, {.damage = kLaserDamage, .rule = PendingHurt::ADD})
            .On(*targetPlayer, *this);
    }
    MechBlow{.box = hbLaser, .knockback = {4, 5}, .sparkToEnemy = 0.25f, .sparkScatter = 20}.Strike(*this);
}

// A laser destroyed with it is forgotten, so that nothing in its fall turns or hides one that has gone.
void Stahp::OnHit(DamageResult result) {
    if (result == FROZEN) {
        ShowLaser(false);
    } else if (result == KILLED) {
        if (childLaser) Destroy(childLaser->object);
        childLaser = nullptr;
        hbLaser.enabled = false;
    }
}

void Stahp::DropReward() {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = position, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
