/*
 * Keeps a wall standing until the tutorial manager's flag for it is set, then bursts it once and
 * narrows it until it is destroyed. Begin finds the wall's own parts and, where none is named, the
 * scene's manager; each Tick then asks IsOpen before it touches anything. The collider's enabled
 * state doubles as the record of whether the burst has happened.
 */
#include "game/story/tutorial/tutorial_barrier.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(TutorialBarrier, HXBaseEnemy) {
    FIELDS(tutMan, barrierFlag, flashMat, sfxBlock, sfxDestroy, collider, spriteRenderer, hbSolid);
}

void TutorialBarrier::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    collider = object->Get<BoxCollider>();
    if (!tutMan) tutMan = TutorialManager::OfScene();
    StageObject::Begin();
    object->SetActive(false);
}

void TutorialBarrier::Tick() {
    if (!IsOpen()) return;
    // The collider is still enabled on the first open tick, so sparkles, crystal and sound come
    // once. Disabling it before this test would lose them.
    if (collider->IsEnabled()) BurstOpen();

    collider->SetEnabled(false);
    spriteRenderer->material = flashMat;
    const Vec3 scale = object->LocalScale();
    // Only the width shrinks: from a scale of 1, at 0.1 a tick, it is gone in about ten ticks.
    object->SetLocalScale(scale.x - kShrinkPerTick * HXStage::deltaTime, scale.y, scale.z);
    if (object->LocalScale().x <= 0) HXStage::DestroyStageObject(this);
}

void TutorialBarrier::ResetStaticVars() {
    StageObject::ResetStaticVars();
    classID = -1;
}

bool TutorialBarrier::IsOpen() const {
    // The sign is tested first, so a negative flag never indexes the table.
    return barrierFlag >= 0 && tutMan->barrierFlags[barrierFlag];
}

void TutorialBarrier::BurstOpen() {
    for (int i = 0; i < kSparkles; ++i) {
        const float dx = Random::Float(-kSparkleSpread, kSparkleSpread);
        const float dy = Random::Float(-kSparkleSpread, kSparkleSpread);
        if (const Ref<Sparkle> sparkle = Sparkle::Spawn(position + Vec2(dx, dy))) {
            sparkle->xOffset = dx;
            sparkle->yOffset = dy;
            sparkle->velocity.x = Random::Float(-kSparkleSpeed, kSparkleSpeed);
            sparkle->decel = kSparkleDecel;
        }
    }
    ItemCrystal::Spawn(position);
    HXAudio::PlayStaticSfx(sfxDestroy);
}

}  // namespace headlong
