/*
 * Tests the players against a rectangular zone in each unpaused tick and, once one is inside,
 * copies the run's progress into HXStage's static fields. The stored checkpointPos also tells
 * which checkpoint is current: the one standing exactly there skips the player test and, in its
 * first ticks, may apply a restart to its two object lists instead.
 */
#include "game/player/hx_checkpoint.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

DESCRIBE_CLASS(HXCheckpoint, Component) {
    FIELDS(range, offset, faceLeft, deleteObjects, enableObjects, removeOnActivation, startOfStageCheck);
}

void HXCheckpoint::Tick() {
    if (HXStage::IsPaused()) return;
    // Exact equality works because Set_Checkpoint stores Position() unchanged; a checkpoint that
    // moves afterwards stops being current.
    const bool isCurrent = HXStage::checkpointPos == Position();
    if (startOfStageCheck > 0) {
        --startOfStageCheck;
        // This can hold in several ticks of the countdown, so ApplyRestart has to bear being
        // repeated.
        if (isCurrent && !HXStage::timeEnabled && HXStage::NumberOfPlayers(true) > 0) ApplyRestart();
    }
    if (!isCurrent && LiesAhead()) PlayerCheck();
}

Vec2 HXCheckpoint::Position() const {
    return Vec2(object->Position());
}

bool HXCheckpoint::LiesAhead() const {
    switch (HXStage::currentStage->checkpointProgression) {
        // Strict, so with the current checkpoint at x 500, one at 500 or 300 is ignored and one at
        // 501 counts.
        case HXCheckpointType::RIGHT: return Position().x > HXStage::checkpointPos.x;
        case HXCheckpointType::LEFT: return Position().x < HXStage::checkpointPos.x;
        default: return true;
    }
}

void HXCheckpoint::ApplyRestart() {
    for (const Ref<HXBaseObject>& passed : deleteObjects) {
        if (passed) passed->Despawn();
    }
    for (const Ref<HXBaseObject>& waiting : enableObjects) {
        if (waiting) waiting->activationMode = XY_RANGE;
    }
}

void HXCheckpoint::PlayerCheck() {
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 fromCentre = player.position - (Position() + offset);
        // The range is a full size: 64 reaches less than 32 to either side, and the edge itself is
        // outside.
        if (Abs(fromCentre.x) < range.x / 2 && Abs(fromCentre.y) < range.y / 2) Set_Checkpoint();
    }
}

void HXCheckpoint::Set_Checkpoint() {
    for (HXPlayer& player : HXPlayer::Active()) {
        player.lastGround = HXStage::checkpointPos = Position();
        HXStage::checkpointCrystals = player.crystals;
        HXStage::checkpointTotalCrystals = player.totalCrystals;
        HXStage::checkpointCores = player.cores;
        HXStage::checkpointLives = player.lives;
        HXStage::checkpointHasSpecialItem = player.hasSpecialItem;
        HXStage::checkpointFaceLeft = faceLeft;
        HXStage::checkpointEnabled = true;
        if (HXStage::currentStage->checkpointProgression == HXCheckpointType::HUB) {
            HXStage::hubCheckpointPos = Position();
        } else if (startOfStageCheck <= 0) {
            // Held back during the opening countdown, so a player who starts inside the zone sets
            // it without a HUD update.
            HXStage::checkpointHudUpdate = true;
        }
        if (removeOnActivation) Destroy(object);
    }
}

}  // namespace headlong
