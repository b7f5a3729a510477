/*
 * Slides a block between `start.x` and FarEnd() and passes its movement on to a linked object.
 * Begin records the start and builds the push box, on which the later steps rely. Each Tick notes
 * the old x, lets players push the block or a crusher creep, then hands the old x to
 * UpdateMoveableObject, so that all the movement of one tick reaches the linked object as a single
 * share. The push sound is started by a push that moves the block and stopped by a timer that such
 * pushes reset.
 */
#include "game/stage_objects/sa/sa_switch.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kPushMargin =
    8;  ///< `hbPush` reaches this far past the sides, and this short of top and bottom.
constexpr float kPushingPose = 2;    ///< Of the player's `pushTimer`.
constexpr float kPushSoundTail = 4;  ///< Ticks the push sound goes on after the last push.
constexpr float kPushShake = 5;

}  // namespace

DESCRIBE_CLASS(SASwitch, HXBaseObject) {
    FIELDS(objectToMove, objectMoveDistance, switchMoveDistance, switchPushVelocity, sfxPush, isCrusher,
           reverseSpeed);
}

void SASwitch::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // A negative length would put FarEnd() left of `start.x` and swap the bounds that the clamping
    // relies on.
    if (switchMoveDistance == 0)
        where.ReportAt("switchMoveDistance",
                       "a `switchMoveDistance` of 0 divides the linked object's move by nothing");
    else if (switchMoveDistance < 0)
        where.ReportAt("switchMoveDistance",
                       "the track runs rightward: `switchMoveDistance` must be above 0");
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID)
        where.Report("a switch not tagged \"Terrain Solid\" can be neither stood on nor pushed");
}

void SASwitch::Begin() {
    if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
        const Vec2 half = box->Size() / 2.0f;
        const Vec2 at = box->Offset();
        // The order is left, top, right, bottom, with y upward. A 64 by 64 collider with no offset
        // gives -40, 24, 40, -24: wide enough to meet a player at its side, too short to catch one
        // standing on top.
        hbPush = {at.x - half.x - kPushMargin, at.y + half.y - kPushMargin, at.x + half.x + kPushMargin,
                  at.y - half.y + kPushMargin, true};
    }
    start = Vec2(object->Position());
    if (sfxPush) {
        audioChannel = AudioCheck::CreateSource("SwitchAudioSource", object);
        audioChannel->clip = sfxPush;
        audioChannel->playOnEnable = false;
        audioChannel->loop = true;
        // It starts silent; Tick sets the volume from the saved setting, so a change is heard
        // while the loop plays. Without `sfxPush` there is no channel, hence the null tests
        // elsewhere.
        audioChannel->volume = 0;
    }
    colliderBlock = object->Get<Collider>();
    StageObject::Begin();
}

void SASwitch::Tick() {
    if (audioChannel) audioChannel->volume = HXSaveManager::volumeSfx;
    // Taken before any player moves the block, since UpdateMoveableObject needs the whole tick's
    // difference.
    const float x0 = position.x;
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (IsPushing(player)) {
                Push(player);
            } else if (isCrusher && position.x < FarEnd()) {
                // A crusher creeps back for each player who is not pushing it.
                position.x = Min(position.x + reverseSpeed * HXStage::deltaTime, FarEnd());
            }
        }
    }
    QuietenWhenLeft();
    UpdateMoveableObject(x0);
}

bool SASwitch::IsPushing(const HXPlayer& player) const {
    return player.onGround && !player.IsKOdOrRecovering() && player.pushTimer >= kPushingPose &&
           player.currentAnimation == "Pushing" &&
           HXCollision::CheckOOBB(*this, hbPush, player, player.hbTouch);
}

// A push counts only toward the block and while track is left on that side. With a start of 100
// and a track of 64, a step of 2 from 163 ends at 164, not 165.
void SASwitch::Push(HXPlayer& player) {
    const float step = switchPushVelocity * HXStage::deltaTime;
    if (player.input.right && player.position.x < position.x && position.x < FarEnd()) {
        if (!colliderWall) {
            position.x = Min(position.x + step, FarEnd());
            MoveWithPusher(player, switchPushVelocity);
        }
    } else if (player.input.left && player.position.x > position.x && position.x > start.x) {
        if (!colliderWall) {
            position.x = Max(position.x - step, start.x);
            MoveWithPusher(player, -switchPushVelocity);
        }
    }
    // This holds even when the block did not move, so a player at the end of the track or against
    // a blocked switch is stopped by it like a wall. It must follow MoveWithPusher, which needs
    // `groundVel` for the player's step.
    player.groundVel = 0;
    player.velocity.x = 0;
    player.colliderWall = colliderBlock;
}

void SASwitch::MoveWithPusher(HXPlayer& player, float speed) {
    player.pushTimer += 2;
    sfxTimer = 0;
    if (audioChannel && !audioChannel->IsPlaying()) audioChannel->Play();
    // The block's collider must stand where the block now is before the pusher walks after it.
    UpdateTransform();
    // Lent for this one step; Push clears it again afterwards.
    player.groundVel = speed;
    player.Process360Movement();
    HXCamera::Shake(kPushShake);
}

void SASwitch::QuietenWhenLeft() {
    if (!audioChannel || !audioChannel->IsPlaying()) return;
    // This runs in the same Tick as the push that zeroed the timer. At a deltaTime of 1 the
    // pushing tick ends at 1, and the sound stops on the third tick after it, when the timer
    // reaches 4.
    sfxTimer += HXStage::deltaTime;
    if (sfxTimer < kPushSoundTail) return;
    sfxTimer = 0;
    audioChannel->Stop();
}

// Only the difference is passed on, so the linked object keeps its own starting place, and a block
// moving back takes it back too. On a track of 100 with an `objectMoveDistance` of (0, 200), a
// move of 2 is a share of 0.02 and shifts the object by (0, 4).
void SASwitch::UpdateMoveableObject(float previousSwitchPositionX) {
    if (!objectToMove) return;
    // Clamped before comparing, so movement past either end is never passed on.
    position.x = Clamp(position.x, start.x, FarEnd());
    if (position.x == previousSwitchPositionX) return;
    const float share = (position.x - previousSwitchPositionX) / switchMoveDistance;
    const Vec2 offset = share * objectMoveDistance;
    const Ref<HXBaseObject> stageObject = objectToMove->Get<HXBaseObject>();
    // The offset goes either to the stage object's `position` or straight to the object, never to
    // both, or it would count twice.
    if (stageObject && !stageObject->allowFloatPositions) {
        stageObject->position += offset;
    } else {
        objectToMove->SetPosition(objectToMove->Position() + Vec3(offset, 0));
    }
}

// Short of its far end, right ahead, it is leaned on rather than leapt.
bool SASwitch::LeanedOnBy(const HXPlayer& hero) {
    constexpr float kShoveReach = 96;  ///< From the hero's middle to the switch's.
    constexpr float kShoveBand = 48;   ///< Above or below.
    const Vec2 offset = position - hero.position;
    // The limits are strict and only a switch to the hero's right counts: one 80 ahead at the same
    // height qualifies, one 96 ahead or behind does not.
    return position.x < FarEnd() && offset.x > 0 && offset.x < kShoveReach && Abs(offset.y) < kShoveBand;
}

}  // namespace headlong
