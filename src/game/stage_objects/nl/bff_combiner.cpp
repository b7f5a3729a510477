#include "game/stage_objects/nl/bff_combiner.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kPulseAfter = 60;  ///< Ticks of waiting before it sends out a ring, and every 120 after.
constexpr float kPulseGap = 120;
constexpr float kPulseRadius = 200;
constexpr float kPulseWidth = 2;
constexpr float kRiseEasing = 20;    ///< It closes a twentieth of the way to its height each tick.
constexpr float kPartRestart = 35;   ///< Its clock as each further part leaves.
constexpr float kClimb = 0.2f;       ///< Of its flight's clock, pixels a tick.
constexpr float kDoneAfter = 50;     ///< Ticks of flight before its section counts it done.
constexpr float kCatchHeight = 240;  ///< Pixels over it, higher than any leap from the sand.

}  // namespace

DESCRIBE_CLASS(BFFCombiner, HXBaseObject) {
    FIELDS(doorFlagID, groundParts, arrow, platformHeight, partHeight, partSpread, moveSpeed, sfxRise,
           sfxPartAttach, sfxFlyAway);
}

void BFFCombiner::CheckContent(const Node& where) const {
    if (doorFlagID < 0 || doorFlagID > 9) where.ReportAt("doorFlagID", "a stage has doors 0 to 9");
    if (groundParts.empty()) where.ReportAt("groundParts", "it gathers its `groundParts`: at least one");
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "its parts fly at `moveSpeed`, which must be above 0");
    if (!object->Get<Collider>()) where.Report("a hero stands on its collider, which it needs");
}

void BFFCombiner::Begin() {
    startOffset.clear();
    endOffset.clear();
    movementTimer.clear();
    for (const Ref<Object>& part : groundParts) {
        const Vec3 placed = part->LocalPosition();
        startOffset.push_back(Vec3(placed.x * partSpread, partHeight, placed.z));
        endOffset.push_back(placed);
        movementTimer.push_back(0);
        part->SetLocalPosition(startOffset.back());
    }
    colliderPlatform = object->Get<Collider>();
    startY = position.y;
    CombinerActivated.Subscribe(this, &BFFCombiner::OnCombinerActivated_Self);
    state = &BFFCombiner::State_Default;
    StageObject::Begin();
}

void BFFCombiner::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

bool BFFCombiner::IsDone(const Ref<BFFCombiner>& combiner) {
    return !combiner ||
           (combiner->state == &BFFCombiner::State_FlyAway && combiner->genericTimer > kDoneAfter);
}

void BFFCombiner::State_Default() {
    if (!colliderPlatform) return;
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            const bool landed = player.colliderGround == colliderPlatform;
            if (!player.IsKOdOrRecovering() && (landed || IsPassedOver(player))) Activate();
        }
    }
    if (state == &BFFCombiner::State_Default) Pulse();
}

void BFFCombiner::Activate() {
    genericTimer = 0;
    activationMode = ALWAYS_ACTIVE;
    state = &BFFCombiner::State_Rise;
    if (arrow) Destroy(arrow);
    GuardFlash::Spawn(position);
    HXAudio::PlaySfx(sfxRise);
    CombinerActivated.Fire(*this);
}

// A hero who leaps it sets it off as she passes over, as one who runs onto it does: else she would come to
// the island's far wall with the mech never coming.
bool BFFCombiner::IsPassedOver(const HXPlayer& player) {
    const Rect platform = colliderPlatform->Bounds();
    const Vec2 at = player.position;
    return at.x >= platform.min.x && at.x <= platform.max.x && at.y >= platform.max.y &&
           at.y <= platform.max.y + kCatchHeight;
}

// A ring goes out from it now and then while it waits, to be noticed.
void BFFCombiner::Pulse() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kPulseAfter) return;
    genericTimer = kPulseAfter - kPulseGap;
    if (const Ref<LinePulse> ring = LinePulse::Spawn(position)) {
        ring->spawnCrystals = false;
        ring->maxRadius = kPulseRadius;
        ring->line->SetWidth(kPulseWidth);
    }
}

void BFFCombiner::State_Rise() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kRiseAfter) return;
    colliderPlatform->SetEnabled(false);
    RiseTowardsItsHeight();
    if (currentPart < groundParts.Count() && genericTimer > kNextPartAt) {
        genericTimer = kPartRestart;
        ++currentPart;
    } else if (genericTimer > kFlyOffAt) {
        genericTimer = 0;
        state = &BFFCombiner::State_FlyAway;
        if (HXSaveManager::stageDoorFlags.HasIndex(doorFlagID))
            HXSaveManager::stageDoorFlags[doorFlagID] = true;
        HXAudio::PlaySfx(sfxFlyAway);
    }
}

// Parts not yet flying keep their height in the world as it rises.
void BFFCombiner::RiseTowardsItsHeight() {
    const float c = kRiseEasing * HXStage::frameScale;
    const float was = position.y;
    position.y = (was * (c - 1) + startY + platformHeight) / c;
    const float rose = was - position.y;
    for (int i = 0; i < groundParts.Count(); ++i) {
        const Vec3 at = groundParts[i]->LocalPosition();
        groundParts[i]->SetLocalPosition(at.x, at.y + rose, at.z);
        startOffset[i].y += rose;
        if (i <= currentPart) FlyPart(i);
    }
}

void BFFCombiner::FlyPart(int i) {
    const Vec2 from(startOffset[i]);
    const Vec2 to(endOffset[i]);
    const float distance = Distance(from, to);
    if (movementTimer[i] < 1) {
        const float was = movementTimer[i];
        movementTimer[i] = distance > 0 ? Clamp01(was + moveSpeed / distance * HXStage::deltaTime) : 1.0f;
        if (movementTimer[i] == 1) HXAudio::PlaySfx(sfxPartAttach);
    }
    const Vec2 at = Lerp(from, to, movementTimer[i]);
    groundParts[i]->SetLocalPosition(at.x, at.y, groundParts[i]->LocalPosition().z);
}

void BFFCombiner::State_FlyAway() {
    genericTimer += HXStage::deltaTime;
    position.y += genericTimer * kClimb * HXStage::deltaTime;
    if (genericTimer > kGoneAfter) HXStage::DestroyStageObject(this);
}

}  // namespace headlong
