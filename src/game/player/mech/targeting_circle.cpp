/*
 * Grows a ring around its owner and puts a reticle on each target that the ring has reached.
 * `FixedTick` handles growth, drawing and expiry, while `Tick` follows the owner and brings the
 * marks into line with `targets`, which others fill. The radius outlives the growth, so marking
 * goes on at full size after the ring is hidden.
 */
#include "game/player/mech/targeting_circle.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

constexpr int kPointCount = 16;
// The 16 points lie at 0, 22 and so on up to 330 degrees, which leaves 30 for the side that closes
// the loop.
constexpr float kDegreesPerPoint = 22;  ///< The closing side is a little longer than the others.

// Null handles are skipped, so a reticle that is gone does not keep its enemy from being marked
// again.
bool AnyFollows(const ReticleList& reticles, const HXBaseEnemy& enemy) {
    return std::ranges::any_of(
        reticles, [&](const auto& reticle) { return reticle && reticle->parentObject == &enemy; });
}

}  // namespace

DESCRIBE_CLASS(TargetingCircle, HXBaseObject) {
    FIELDS(sfxTargetLock, width, startColour, endColour, growSpeed, lifeTime);
}

void TargetingCircle::Begin() {
    line = object->Get<LineRenderer>();
    if (line) {
        line->SetEnabled(false);
        line->sortingOrder = 1;
    }
    StageObject::Begin();
}

// Circles are pooled, so whatever the last use left behind is cleared here. The reticle handles
// are merely forgotten, not despawned.
void TargetingCircle::ObjectCreated() {
    StageObject::ObjectCreated();
    isReadyToBeFreed = isRequestedToBeDestroyed = false;
    radius = timeAlive = 0;
    targets.clear();
    reticles.clear();
}

void TargetingCircle::FixedTick() {
    if (active) {
        radius += Time::fixedDeltaTime * growSpeed;
        timeAlive += Time::fixedDeltaTime;
        // At a speed of 32 and a lifetime of 1 the radius stops near 32. A circle that is never
        // made active does not age either.
        active = timeAlive < lifeTime;
    }
    BuildCircle();
    // Being fully grown is not enough: it must also have been released or told to go, or have lost
    // its owner. A request made earlier waits for the growth to end.
    if (timeAlive >= lifeTime && (isRequestedToBeDestroyed || isReadyToBeFreed || !parentObject)) Expire();
}

void TargetingCircle::Tick() {
    if (parentObject) position = parentObject->position;
    MarkTheTargets();
}

void TargetingCircle::MarkTheTargets(bool markAllTargets) {
    if (isRequestedToBeDestroyed) return;
    // An empty list withdraws the marks, except those that missiles are still following.
    if (targets.empty()) return ReleaseReticles();
    UnmarkFormerTargets();
    for (const Ref<HXBaseEnemy>& enemy : targets) {
        if (!enemy || IsMarked(*enemy)) continue;
        // Strictly nearer than the radius: at 100, a target 100 away has to wait. `markAllTargets`
        // ignores the distance, but not the check for existing marks.
        if (markAllTargets || Distance(position, enemy->position) < radius) Mark(*enemy);
    }
}

void TargetingCircle::RequestDestroy() {
    isRequestedToBeDestroyed = true;
    targets.clear();
    ReleaseReticles();
}

void TargetingCircle::BuildCircle() {
    if (!line) return;
    line->SetEnabled(active && radius > 0);
    if (!line->IsEnabled()) return;
    line->useWorldSpace = false;
    line->loop = true;
    line->SetWidth(width);
    line->startColor = line->endColor = Lerp(startColour, endColour, timeAlive / lifeTime);
    line->points.clear();
    for (int i = 0; i < kPointCount; ++i)
        line->points.emplace_back(Rotated({0, radius}, static_cast<float>(i) * kDegreesPerPoint), 0);
}

void TargetingCircle::UnmarkFormerTargets() {
    for (const auto& reticle : reticles) {
        if (reticle && !targets.Contains(reticle->parentObject.As<HXBaseEnemy>())) reticle->Despawn();
    }
    // Done after the loop, because erasing inside it would upset the iteration.
    std::erase_if(reticles, [](const auto& reticle) { return !reticle; });
}

bool TargetingCircle::IsMarked(const HXBaseEnemy& enemy) const {
    return AnyFollows(reticles, enemy) || (parentsOtherReticles && AnyFollows(*parentsOtherReticles, enemy));
}

void TargetingCircle::Mark(HXBaseEnemy& enemy) {
    const Ref<TargetingReticle> reticle = TargetingReticle::Spawn(enemy.position);
    reticle->parentObject = &enemy;
    // Otherwise the reticle would remove itself once its clip has finished.
    reticle->persist = true;
    reticles.push_back(reticle);
    HXAudio::PlaySfx(sfxTargetLock);
}

// Reticles bound to missiles are left to end by themselves, but their handles are dropped too, so
// this circle can no longer reach them.
void TargetingCircle::ReleaseReticles() {
    for (const auto& reticle : reticles) {
        if (reticle && !reticle->IsBoundToMissiles()) reticle->Despawn();
    }
    reticles.clear();
}

void TargetingCircle::Expire() {
    targets.clear();
    ReleaseReticles();
    Despawn();
}

}  // namespace headlong
