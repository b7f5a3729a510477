/*
 * Shocks whoever touches the panel for a short time after Trigger is called. Trigger fills
 * zapTimer and switches to State_Active, which counts it down, strikes during the first half and
 * then falls back to State_Inactive. Begin has to run first, because Trigger plays its clip
 * through anim.
 */
#include "game/stage_objects/lt/lt_electric_panel.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kSparkles = 8;  ///< Along the bottom of its box.

}  // namespace

DESCRIBE_CLASS(LTElectricPanel, HXBaseObject) {
    FIELDS(hbTouch, zapTime, sfxSpark);
}

void LTElectricPanel::CheckContent(const Node& where) const {
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "a panel whose box is off shocks no one");
    // With 0, the first active tick would end the zap before it could strike.
    if (zapTime <= 0) where.ReportAt("zapTime", "a zap must last some time");
    if (!object->Get<Animator>()) where.Report("a panel shows its zap by its clips: it needs an animator");
}

void LTElectricPanel::Begin() {
    state = &LTElectricPanel::State_Inactive;
    zapTimer = zapTime;
    anim = object->Get<Animator>();
    StageObject::Begin();
    object->SetActive(false);
}

void LTElectricPanel::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void LTElectricPanel::Trigger() {
    state = &LTElectricPanel::State_Active;
    zapTimer = zapTime;
    anim->Play("Zap");
    HXAudio::PlayStaticSfx(sfxSpark);
    const float width = hbTouch.right - hbTouch.left;
    for (int i = 0; i < kSparkles; ++i) {
        // The 0.125 is one part in kSparkles, so the two change together. A box from -32 to 32
        // gets sparkles at -32, -24 and so on up to 24.
        const Vec2 at =
            position + Vec2(hbTouch.left + width * 0.125f * static_cast<float>(i), hbTouch.bottom);
        if (const Ref<Sparkle> sparkle = Sparkle::Spawn(at))
            sparkle->velocity.y = static_cast<float>(Random::Int(0, 4));
    }
}

void LTElectricPanel::State_Active() {
    // deltaTime counts ticks and zapTimer seconds. At the default zapTime of 2, the strike lasts
    // while more than 1 second is left.
    zapTimer -= HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (zapTimer > zapTime / 2) {
        HazardHit::Touch(hbTouch,
                         {.damage = kShock, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_METAL})
            .Strike(*this);
    }
    if (zapTimer > 0) return;
    anim->Play("Idle");
    state = &LTElectricPanel::State_Inactive;
}

void LTElectricPanel::State_Inactive() {
    anim->Play("Idle");
}

}  // namespace headlong
