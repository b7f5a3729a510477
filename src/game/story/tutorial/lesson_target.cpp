/*
 * Takes hits through `DamageCheck`, tinting the sprite for 8 ticks after each, and breaks when
 * killed or out of health, which sets its flag in the tutorial manager.
 */
#include "game/story/tutorial/lesson_target.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(LessonTarget, HXBaseEnemy) {
    FIELDS(tutMan, barrierFlag, sfxHit, sfxBreak);
}

void LessonTarget::Begin() {
    if (!tutMan) tutMan = TutorialManager::OfScene();
    StageObject::Begin();
    // At zero health the first running tick would break it unhit.
    health = std::max(health, 1.0f);
}

void LessonTarget::Tick() {
    if (!HXStage::objectsRegistered || HXStage::state == HXStageState::STATE_PAUSED) return;
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    const DamageResult result = DamageCheck();
    if (result == KILLED || health <= 0) {
        // Returns at once, as the target has been given up for destruction.
        Break();
        return;
    }
    if (result == DAMAGED) {
        flashTimer = kFlashTicks;
        HXAudio::PlaySfx(sfxHit);
    }
    flashTimer = std::max(0.0f, flashTimer - HXStage::deltaTime);
    object->Get<SpriteRenderer>()->color = flashTimer > 0 ? Color(1, 0.6f, 0.6f, 1) : kWhite;
}

void LessonTarget::Break() {
    tutMan->barrierFlags[barrierFlag] = true;
    // Six sparkles from 20 left to 20 right, 8 apart, every second one 10 higher.
    for (int i = 0; i < 6; ++i) Sparkle::SpawnSmall(position + Vec2(-20 + 8 * i, 10 * (i % 2)));
    HXAudio::PlaySfx(sfxBreak);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
