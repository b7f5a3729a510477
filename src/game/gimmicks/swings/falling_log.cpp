/*
 * Runs a log through a chain of states: waiting, an optional straight drop, toppling, and lying
 * still. A player's touch or a ball's strike goes from waiting right to toppling through
 * StartFall, while tree mode goes by way of the drop and skips StartFall, so the two paths cut the
 * collider down to a thin walkway at different moments. The speed field is shared by drop and
 * topple in different units, and is therefore zeroed between them. Range activation is overridden
 * while the log moves and restored when it lies.
 */
#include "game/gimmicks/swings/falling_log.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/hazards/proto_pincer_ball.hpp"
#include "game/gimmicks/swings/wire_tree.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStrikeStun = 5;       ///< Ticks that the ball stops for.
constexpr float kDropGravity = -0.3f;  ///< Pixels per tick per tick.
constexpr float kTopTurnSpeed = 3;     ///< Degrees per tick.
constexpr float kSlamShake = 7;
constexpr int kSlamPuffs = 3;
constexpr float kPuffSpacing = 48;
constexpr float kWalkwayThickness = 16;
constexpr float kFallingWalkwayY = 40;  ///< While it falls.
constexpr float kDroppedWalkwayY = 88;  ///< Once a dropped log lies.
constexpr float kUpright = 90;
// How near the view a fall is heard: up and down, on the side it falls to, and on the other.
constexpr float kHearHeight = 320;
constexpr float kHearAhead = 1920;
constexpr float kHearBehind = 160;

}  // namespace

DESCRIBE_CLASS(FallingLog, HXBaseObject) {
    FIELDS(scriptedFallOnly, parentTree, hbTouch, fallSpeed, endAngle, sfxFall, sfxSlam, treeMode,
           parentBreakable, fallDistance);
}

void FallingLog::Begin() {
    startY = object->Position().y;
    colliderSeesaw = object->Get<Collider>();
    useRotation = true;
    state = &FallingLog::State_Default;
    StageObject::Begin();
    // It runs once the stage's activation by range switches it on.
    object->SetActive(false);
}

void FallingLog::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    if (!HXPlayer::IsRegistered() || !colliderSeesaw) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Set anew on each tick for players standing on the log's collider, whatever state the log
        // is in.
        if (player.colliderGround == colliderSeesaw) player.mustRotate = true;
    }
}

void FallingLog::ShrinkToWalkway(float offsetY) {
    // From here on the log is tagged as a platform and not as whatever it was before. Only the
    // height and vertical offset of the box change; its width stays, and without a box collider
    // just the tag does.
    object->tag = HXResources::STR_TAG_TERRAINPLATFORM;
    if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
        box->SetOffset({box->Offset().x, offsetY});
        box->SetSize({box->Size().x, kWalkwayThickness});
    }
}

void FallingLog::StartFall() {
    ShrinkToWalkway(kFallingWalkwayY);
    state = &FallingLog::State_Fall;
    // Keeps the topple running to its end even if the view moves out of range.
    activationMode = ALWAYS_ACTIVE;
}

void FallingLog::State_Default() {
    if (!scriptedFallOnly) {
        for (HXPlayer& player : HXPlayer::Active()) {
            // Touching is not enough: a player who jumps against the trunk does not fell it until
            // grounded there.
            if (!player.onGround || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
            StartFall();
            HXAudio::PlaySfx(sfxFall);
            break;
        }
    } else {
        for (ProtoPincerBall& ball : ProtoPincerBall::Active()) {
            // The test itself fells the log when it succeeds, so the loop must end at the first
            // hit.
            if (!StruckBy(ball, ball.hbTouch)) continue;
            ball.hitStun = kStrikeStun;
            break;
        }
    }
    // Comes after the checks above and overrides a topple they began in this tick. With no block
    // set, the condition holds at once and the log drops on its first tick.
    if (treeMode && (!parentBreakable || parentBreakable->broken)) {
        state = &FallingLog::State_TreeHit;
        activationMode = ALWAYS_ACTIVE;
    }
}

bool FallingLog::StruckBy(const HXBaseObject& striker, const HXHitBox& box) {
    if (!HXCollision::CheckOOBB(striker, box, *this, hbTouch)) return false;
    StartFall();
    // Distance silences the sound only; the fall and the knocked-off tree happen regardless.
    if (NearView()) HXAudio::PlaySfx(sfxFall);
    if (parentTree) parentTree->Action_KnockOff();
    return true;
}

bool FallingLog::NearView() const {
    const bool left = direction == FACING_LEFT;
    if (!parentTree) {
        return left ? OnScreen(kHearHeight, -kHearHeight, kHearAhead, -kHearAhead)
                    : OnScreen(kHearHeight, -kHearHeight, kHearBehind, -kHearBehind);
    }
    // With a parent tree the view is tested from the tree, its box and detach offsets shifting the
    // margins, and not from the log.
    const WireTree& tree = *parentTree;
    const HXHitBox& hb = tree.hbTouch;
    const float top = hb.bottom + tree.detachPointOffsetBottom + kHearHeight;
    const float bottom = -(hb.top + tree.detachPointOffsetTop + kHearHeight);
    return left ? tree.OnScreen(top, bottom, kHearAhead - hb.left, -(hb.right + kHearBehind))
                : tree.OnScreen(top, bottom, kHearBehind - hb.left, -(hb.right + kHearAhead));
}

void FallingLog::State_TreeHit() {
    const float t = HXStage::deltaTime;
    // Here the field is a vertical speed: the first ticks move the log by 0.3, 0.6 and 0.9 pixels,
    // 1.8 in all.
    rotationSpeed += kDropGravity * t;
    position.y += rotationSpeed * t;
    // A start at 200 with a fallDistance of -120 lands at 80. With zero or a positive distance the
    // log lands on the first tick.
    const float floor = startY + fallDistance;
    if (position.y > floor) return;
    // Must be cleared before State_Fall reads the same field as degrees per tick, or the topple
    // would begin with the speed of the drop.
    rotationSpeed = 0;
    position.y = floor;
    state = &FallingLog::State_Fall;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxSlam);
    HXAudio::PlaySfx(sfxFall);
    // Puffs at the log's x, then 48 and 96 pixels to its left, whichever way it will topple.
    for (int i = 0; i < kSlamPuffs; ++i)
        SmokeBlast::Spawn(position.x - kPuffSpacing * static_cast<float>(i), position.y);
    HXCamera::Shake(kSlamShake);
}

void FallingLog::State_Fall() {
    const float t = HXStage::deltaTime;
    const bool clockwise = direction == FACING_RIGHT;
    // Clockwise is negative. At the default fallSpeed, top speed would take 80 ticks, but a
    // quarter turn is done after 69, at about 2.6 degrees per tick.
    rotationSpeed = clockwise ? std::max(rotationSpeed - fallSpeed * t, -kTopTurnSpeed)
                              : std::min(rotationSpeed + fallSpeed * t, kTopTurnSpeed);
    // The comparison follows the direction, so endAngle must lie on the side the log turns to; on
    // the other side it counts as reached on the first tick, and the log snaps to it.
    if (clockwise ? angle <= endAngle : angle >= endAngle) {
        angle = endAngle;
        state = &FallingLog::State_Ground;
        activationMode = XY_RANGE;
        HXAudio::PlaySfx(sfxSlam);
        HXCamera::Shake(kSlamShake);
        // A dropped log reached this state without StartFall and still has its full box, so it
        // becomes a walkway only now, with its own offset. One that ends upright keeps its box.
        if (treeMode && endAngle != kUpright) ShrinkToWalkway(kDroppedWalkwayY);
    }
    // It comes to rest one step past where it lies.
    angle += rotationSpeed * t;
}

}  // namespace headlong
