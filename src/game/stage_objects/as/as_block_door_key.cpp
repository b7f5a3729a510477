/*
 * Slides a solid block along a fixed height after each knock until it meets its door. Each tick
 * takes damage first, then applies friction and wall bounces, moves, returns to the rail, and
 * deals with players by the distance really covered. Reaching parentDoor snaps the block into
 * place, raises the door's count and leaves the block in a state that does nothing more.
 */
#include "game/stage_objects/as/as_block_door_key.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/solid_body.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/as/as_block_door.hpp"

namespace headlong {
namespace {

constexpr float kStill = 0.1f;     ///< Pixels per tick under which a knock does not count, nor a slide.
constexpr float kLeastBounce = 5;  ///< Pixels per tick off a wall.
constexpr float kBounceTicks = 5;
constexpr float kPulseWait = 60;  ///< Ticks of rest, and as long again after each ring.
constexpr float kPulseRadius = 200;
constexpr float kPulseWidth = 2;

}  // namespace

DESCRIBE_CLASS(ASBlockDoorKey, HXBaseEnemy) {
    FIELDS(parentDoor, sprites, sfxHit, sfxDoor);
}

void ASBlockDoorKey::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    if (sprites.Count() < 2) where.ReportAt("sprites", "`sprites` needs the key loose and locked in");
}

void ASBlockDoorKey::Begin() {
    noLifesteal = true;
    isHarmless = true;
    cannotBeFrozen = true;
    enablePhysics = true;
    startY = object->Position().y;
    state = &ASBlockDoorKey::State_Default;
    spriteRenderer = object->Get<SpriteRenderer>();
    colliderPlatform = object->Get<Collider>();
    hbSolid = SolidBody::SolidBoxOf(*object);
    StageObject::Begin();
}

void ASBlockDoorKey::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (HXStage::objectsRegistered) state.Run(*this);
}

void ASBlockDoorKey::InteractWithObjects() {
    // A strike counts as a knock just when it would kill; health goes back to 1 below, so that the
    // next one can do so again.
    if (DamageCheck() != KILLED) return;
    HXAudio::PlaySfx(sfxHit);
    // Weak knocks the way it faces are raised to the least speed: 3 becomes 7, while 9 stays 9.
    // Speeds of 0.1 or less are left for friction.
    if (direction == FACING_RIGHT && velocity.x > kStill && velocity.x < kLeastKnock)
        velocity.x = kLeastKnock;
    if (direction == FACING_LEFT && velocity.x < -kStill && velocity.x > -kLeastKnock)
        velocity.x = -kLeastKnock;
    // A knock is not the end of it.
    health = 1;
    activationMode = XY_RANGE;
}

void ASBlockDoorKey::State_Default() {
    // Kept from before the move, so that CarryAndBlock gets the whole shift of this tick, the
    // return to the rail included.
    const Vec2 old = position;
    InteractWithObjects();
    onGround = false;
    velocity.y = 0;
    SlowDown();
    BounceOffWalls();
    Process360Movement();
    position.y = startY;
    // Its collider goes with it before the players take their steps on it.
    UpdateTransform();
    CarryAndBlock({position.x - old.x, startY - old.y});
    if (HasReachedTheDoor()) LockIn();
    Pulse();
}

// Against its facing side, a knock is undone on the same tick.
void ASBlockDoorKey::SlowDown() {
    const float step = kFriction * HXStage::deltaTime;
    // Stopping at 0 keeps friction from turning the slide round. At 0.2 a tick, a knock of 7 dies
    // out in about 35 ticks.
    velocity.x = direction == FACING_RIGHT ? Max(velocity.x - step, 0.0f) : Min(velocity.x + step, 0.0f);
}

void ASBlockDoorKey::BounceOffWalls() {
    if (wallCollisionTimer > 0) {
        wallCollisionTimer -= HXStage::deltaTime;
        return;
    }
    if (!colliderWall) return;
    // Comes after SlowDown, so the rebound lasts through this tick's move. A right-facing block
    // that hits at 3 leaves at -5, and the next SlowDown brings that to 0.
    if (velocity.x != 0) velocity.x = -Sign(velocity.x) * Max(Abs(velocity.x), kLeastBounce);
    wallCollisionTimer = kBounceTicks;
}

void ASBlockDoorKey::CarryAndBlock(Vec2 moved) {
    SolidBody{.body = *this, .platform = colliderPlatform, .solid = hbSolid, .shovesOnlyAhead = true}
        .MeetPlayers(moved);
}

bool ASBlockDoorKey::HasReachedTheDoor() const {
    if (!parentDoor) return false;
    // A door that faces left is reached from smaller x, the other from larger x. Passing it counts
    // too, since a fast block can step over the exact spot.
    return parentDoor->direction == FACING_LEFT ? position.x >= parentDoor->position.x
                                                : position.x <= parentDoor->position.x;
}

// Needs a parentDoor, which HasReachedTheDoor has checked. The state change makes each block count
// once.
void ASBlockDoorKey::LockIn() {
    velocity.x = 0;
    position.x = parentDoor->position.x;
    // UpdateTransform has already run this tick, so the object is moved here as well.
    object->SetPosition(Vec2(position.x, object->Position().y));
    if (sprites.Count() > 1) spriteRenderer->sprite = sprites[1];
    state = &ASBlockDoorKey::State_Door;
    HXAudio::PlaySfx(sfxDoor);
    ++parentDoor->keysCollected;
}

void ASBlockDoorKey::Pulse() {
    if (Abs(velocity.x) >= kStill) return;
    pulseTimer += HXStage::deltaTime;
    if (pulseTimer <= kPulseWait) return;
    // Starting below zero makes later waits longer: at one per tick, the first ring comes on tick
    // 61 of rest and the next 121 ticks later. A slide pauses the count without clearing it.
    pulseTimer = -kPulseWait;
    const Ref<LinePulse> ring = LinePulse::Spawn(position);
    if (!ring) return;
    ring->spawnCrystals = false;
    ring->maxRadius = kPulseRadius;
    ring->line->SetWidth(kPulseWidth);
}

}  // namespace headlong
