/*
 * Runs a stack of plates that walks a set range, carries riders and burns from its top. Tick runs
 * the base tick first, then places flame, boxes and upper plates from the position that results.
 * The moving states share one order: keep the position in platformDelta, set the speed, React, and
 * only then move and pass the move on to riders. A kill with plates to spare goes to
 * State_FakeDeath, which leads through State_Default and State_WakeUp back to State_Move.
 */
#include "game/enemies/walkers/hot_plate.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// platformDelta ends as the old position less the new, so the minus turns it forward again: a move
// of 2 to the right gives -2, and a rider's platformVelocity of 1.
constexpr float kRiderShare = -0.5f;  ///< Of its move, which a rider keeps as its own speed.
constexpr float kRiseOnLoss = 3;      ///< Half plates that what is left rises as a plate is knocked off.
constexpr float kFlameBase = 1;       ///< Pixels over the stack.
constexpr float kBurstOfPace = 3;     ///< Of its acceleration, beyond which a tick's gain is held.

HazardHit Flame(const HXHitBox& box, float damage) {
    return HazardHit::Touch(
        box, {.damage = damage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE});
}

}  // namespace

DESCRIBE_CLASS(HotPlate, EnemyBase) {
    FIELDS(flame, hbFlame, dummyHotPlate, stackHeight, moveSpd, accel, amplitudeX, damageDelayMax,
           animationFlag);
}

void HotPlate::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (parts.Count() == 0)
        where.Report("a hot plate needs `parts`: the first gives the height of its bobbing");
    // Walk divides by moveSpd to set the clip's speed, so 0 would give no usable result there.
    if (moveSpd <= 0) where.Report("a hot plate needs a `moveSpd` above 0, by which its walk is paced");
}

void HotPlate::Begin() {
    start = Vec2(object->Position());
    isStarting = true;
    startHealth = health;
    stackHeight = Max(stackHeight, 1);
    flame = ChildSpriteOf(flame, *this);
    if (flame) flame->InitializeChildSprite();
    hbFlame.enabled = true;
    dummyHotPlates.clear();
    for (int i = 1; i < stackHeight; ++i) {
        Ref<HXChildSprite> plate = ChildSpriteOf(dummyHotPlate, *this);
        if (plate) plate->InitializeChildSprite();
        // Pushed even when null, so that the index still tells the plate's height.
        dummyHotPlates.push_back(plate);
    }
    collider = object->Get<BoxCollider>();
    RegularEnemy::Begin();
}

void HotPlate::Tick() {
    RegularEnemy::Tick();
    // Frozen, it neither carries nor pushes, but its flame still burns whoever stays in it.
    if (state == &EnemyBase::State_Frozen) LingeringFlame();
    LayOutTheStack();
}

// Works all heights out afresh from stackHeight, so State_FakeDeath need only change the count and
// the array. position is the middle of the lowest plate: with halfHeight 16 and 3 plates, top is
// 16 + 32 * 2 = 80, the collider is 96 high with its middle 32 up, and the upper plates sit at 32
// and 64, plus the bobbing in diff.
void HotPlate::LayOutTheStack() {
    const float h = halfHeight;
    const float w = halfWidth;
    const int n = stackHeight;
    const float diff = parts.Count() > 0 && parts[0] ? parts[0]->object->Position().y - position.y : 0;
    const float top = h + 2 * h * static_cast<float>(n - 1);
    hbFlame.top = diff + top + kFlameHeight;
    hbFlame.bottom = diff + top + kFlameBase;
    if (flame) flame->yOffset = diff + top + kFlameBase;
    hbSolid = {-w, top + h, w, -h, true};
    if (collider) {
        const Vec2 size{2 * w, 2 * h * static_cast<float>(n)};
        collider->SetSize(size);
        collider->SetOffset({0, size.y / 2 - h});
    }
    for (int i = 0; i < n - 1 && i < dummyHotPlates.Count(); ++i) {
        if (dummyHotPlates[i]) dummyHotPlates[i]->yOffset = diff + 2 * h * static_cast<float>(i + 1);
    }
}

bool HotPlate::React() {
    // Kept until the flame has had its turn, which it gets even on a tick that ends early. Callers
    // return on true, without moving or carrying.
    const bool ended = InteractWithObjects();
    LingeringFlame();
    return ended;
}

void HotPlate::OnHit(DamageResult result) {
    // Each plate but the last is only knocked off.
    if (result == KILLED && stackHeight > 1) EndTickIn(&HotPlate::State_FakeDeath);
}

void HotPlate::LingeringFlame() {
    contact.Strike(*this, Flame(hbFlame, kLingeringDamage), damageDelayMax);
}

// Speeds the drop up by kGravity a tick: from rest, at a deltaTime of 1, the cap of 24 is reached
// in 64 ticks.
void HotPlate::Fall() {
    groundVel = 0;
    velocity.y = Max(velocity.y - kGravity * HXStage::deltaTime, -kTopFallSpeed);
}

void HotPlate::MoveAndCarry() {
    Process360Movement();
    angle = groundAngle;
    CollisionCheck();
}

void HotPlate::State_Default() {
    // Only the first tick after Begin passes here, so a newly placed stack walks at once. After a
    // lost plate the flag is already false, and the stack falls and wakes instead.
    if (isStarting) {
        isStarting = false;
        state = &HotPlate::State_Move;
        return;
    }
    hbWeakpoint.enabled = false;
    platformDelta = position;
    if (onGround) {
        velocity = {0, 0};
        state = &HotPlate::State_WakeUp;
    } else {
        Fall();
    }
    if (React()) return;
    MoveAndCarry();
}

void HotPlate::State_WakeUp() {
    hbWeakpoint.enabled = true;
    animator->Play("Appear");
    platformDelta = position;
    // Cleared as it is read, so that the next waking waits for its own clip to end.
    if (animationFlag) {
        animationFlag = false;
        animator->Play("Walking");
        state = &HotPlate::State_Move;
    }
    if (onGround) {
        velocity = {0, 0};
    } else {
        Fall();
    }
    if (React()) return;
    MoveAndCarry();
}

void HotPlate::State_Move() {
    hbWeakpoint.enabled = true;
    animator->Play("Walking");
    platformDelta = position;
    if (onGround) {
        Walk();
    } else {
        Fall();
    }
    if (React()) return;
    MoveAndCarry();
}

void HotPlate::Walk() {
    const float t = HXStage::deltaTime;
    if (direction == FACING_RIGHT) {
        groundVel += accel * t;
        // Holds a sudden gain: with accel 0.1 and prevGroundVel 1, a groundVel of 1.4 is above the
        // limit of 1.3 and becomes 1.1.
        if (groundVel > prevGroundVel + kBurstOfPace * accel) groundVel = prevGroundVel + accel;
        groundVel = Min(groundVel, moveSpd);
        // Only the direction turns here; the speed wears down through 0, so it runs on past the
        // end. At moveSpd 2 and accel 0.1, with a deltaTime of 1, it needs 20 ticks to stop.
        if (position.x > start.x + amplitudeX) direction = FACING_LEFT;
    } else {
        groundVel -= accel * t;
        if (groundVel < prevGroundVel - kBurstOfPace * accel) groundVel = prevGroundVel - accel;
        groundVel = Max(groundVel, -moveSpd);
        if (position.x < start.x - amplitudeX) direction = FACING_RIGHT;
    }
    animator->speed = Abs(groundVel) / moveSpd;
    velocity = {0, 0};
}

void HotPlate::CollisionCheck() {
    // A null collider would match any player whose colliderGround is null too, and carry them
    // along.
    if (!collider) return;
    platformDelta -= position;
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    const HazardHit touch = Flame(hbFlame, kFlameDamage);
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == collider) {
            player.position -= platformDelta;
            player.platformVelocity = platformDelta * kRiderShare;
        }
        if (solid && !player.IsKOd(false)) {
            // A dragon boost is pushed out of it, but keeps its speed.
            const bool stops = !player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2);
            const HXCollision::Side side = HXCollision::SolidAABB(*this, hbSolid, player, player.hbTouch,
                                                                  {.allowAlteringVelocity = stops});
            if (stops) {
                // Only speed into the touched side is stopped, so a player already moving away, or
                // jumping off the top, is not held.
                switch (side) {
                    case HXCollision::SIDE_TOP:
                        if (player.velocity.y <= 0) {
                            player.groundAngle = 0;
                            player.mustRotate = true;
                            player.onGround = true;
                            player.velocity.y = 0;
                        }
                        break;
                    case HXCollision::SIDE_LEFT:
                        if (player.velocity.x > 0) {
                            player.velocity.x = 0;
                            if (player.onGround) player.groundVel = 0;
                        }
                        break;
                    case HXCollision::SIDE_RIGHT:
                        if (player.velocity.x < 0) {
                            player.velocity.x = 0;
                            if (player.onGround) player.groundVel = 0;
                        }
                        break;
                    case HXCollision::SIDE_BOTTOM:
                        if (player.velocity.y > 0) player.velocity.y = 0;
                        break;
                    case HXCollision::SIDE_NONE: break;
                }
            }
        }
        if (HXCollision::CheckOOBB(*this, hbFlame, player, player.hbTouch)) touch.On(player, *this);
    }
}

// Turns a kill into the loss of the lowest plate. With halfHeight 16 and no tilt the rest rises
// 48, while the plate above was 32 up, so it starts 16 over its old place. start is left alone, so
// the range walked does not shift.
void HotPlate::State_FakeDeath() {
    BreakApart();
    Explosion::Spawn(position);
    HXAudio::PlaySfx(sfxExplode);
    stackHeight -= 1;
    if (dummyHotPlates.Count() > 0) {
        if (dummyHotPlates[0]) Destroy(dummyHotPlates[0]->object);
        dummyHotPlates.erase(dummyHotPlates.begin());
    }
    // What is left rises over the place of the lost plate, and falls from there.
    position += Direction(angle + 90) * (kRiseOnLoss * HalfStep());
    animator->Play("Default");
    // Walk leaves this at its share of full speed, near 0 at a turn, and "Appear" must run to its
    // end to set animationFlag.
    animator->speed = 1;
    velocity = {0, 0};
    groundVel = 0;
    health = startHealth;
    state = &HotPlate::State_Default;
}

void HotPlate::DropReward() {
    ItemCore::Drop(position, velocity);
    Shade::Spawn(position);
}

}  // namespace headlong
