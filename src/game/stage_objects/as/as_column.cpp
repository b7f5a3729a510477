/*
 * Builds a column of stacked pieces and telescopes it by a single number, yOffset. Whenever
 * targetOffset differs from it, each tick moves yOffset nearer, lays all the pieces out afresh,
 * then carries the players on the top piece by the same change. The moving sound loops until the
 * target is met, and a shake and a slam mark the arrival.
 */
#include "game/stage_objects/as/as_column.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kSlamShake = 4;

}  // namespace

DESCRIBE_CLASS(ASColumn, HXBaseObject) {
    FIELDS(pfColumnPiece, numberOfPieces, yOffset, moveSpeed, checkpoint, checkpointOffset, sfxMove, sfxSlam);
}

void ASColumn::Begin() {
    // A restart from this column's checkpoint, known by an exactly equal x, begins at the other
    // offset. The target is set to the same value below, so nothing moves or slams at the start.
    if (checkpoint && checkpoint->object->Position().x == HXStage::checkpointPos.x)
        yOffset = checkpointOffset;
    targetOffset = yOffset;
    parts.clear();
    for (int i = 0; i < numberOfPieces; ++i) {
        const float n = static_cast<float>(i);
        const Ref<Object> piece = Instantiate(pfColumnPiece, {.parent = object});
        piece->SetLocalPosition({0, kPieceStep * n + kBase, n});
        parts.push_back(piece);
    }
    // The last piece made is the top one, the one players can ride.
    if (!parts.empty()) colliderPlatform = parts.back()->Get<Collider>();
    if (sfxMove) {
        audioChannel = AudioCheck::CreateSource("SwitchColumnAudioSource", object);
        audioChannel->clip = sfxMove;
        audioChannel->playOnEnable = false;
        audioChannel->loop = true;
    }
    Lay();
    StageObject::Begin();
}

void ASColumn::Tick() {
    const float before = yOffset;
    Move();
    Lay();
    Carry(yOffset - before);
}

void ASColumn::UpdateAudio() {
    if (!audioChannel) return;
    audioChannel->volume = HXSaveManager::volumeSfx;
    if (!audioChannel->IsPlaying()) audioChannel->Play();
}

void ASColumn::Move() {
    if (yOffset == targetOffset) return;
    // Lands exactly on the target instead of passing it, so the equality tests hold and the slam
    // plays once per move.
    yOffset = MoveTowards(yOffset, targetOffset, moveSpeed * HXStage::deltaTime);
    UpdateAudio();
    if (yOffset != targetOffset) return;
    HXCamera::Shake(kSlamShake);
    HXAudio::PlaySfx(sfxSlam);
    if (audioChannel) audioChannel->Stop();
}

// Each piece follows the drawing out up to its full reach, so that the column telescopes from the bottom.
void ASColumn::Lay() {
    for (int i = 0; i < parts.Count(); ++i) {
        const float n = static_cast<float>(i);
        // Piece n rises with yOffset between its folded height and its full reach. With a step of
        // 10 and a reach of 30, say, piece 1 stops at an offset of 20 and piece 2 at 40, while
        // piece 0 stays at the base. A negative offset leaves them folded.
        const float y = Max(kPieceStep * n, Min(kPieceStep * n + yOffset, kPieceReach * n)) + kBase;
        const Vec3 was = parts[i]->LocalPosition();
        parts[i]->SetLocalPosition({0, y, was.z});
    }
}

// Runs after Lay, so the pieces already stand at their new heights when riders are moved.
void ASColumn::Carry(float dy) {
    if (dy == 0 || !colliderPlatform) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform) Riders::CarryRider(player, {0, dy});
    }
}

}  // namespace headlong
