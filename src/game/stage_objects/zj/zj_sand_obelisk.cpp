/*
 * Keeps a pillar standing until a blow hurts it, then starts its platform and its sand and removes
 * it. Begin sets the state that Tick runs; each Tick counts down invincibility, runs that state
 * and mirrors the pillar to its facing. The state looks for a blow first and updates the flash
 * after it.
 */
#include "game/stage_objects/zj/zj_sand_obelisk.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ZJSandObelisk, HXBaseEnemy) {
    FIELDS(flashTime, descendingPlatform, spriteScroller, sfxExplode);
}

void ZJSandObelisk::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!descendingPlatform)
        where.ReportAt("descendingPlatform", "its fall sets a `descendingPlatform` going");
    if (!spriteScroller)
        where.ReportAt("spriteScroller", "its fall starts a `spriteScroller`, its running sand");
    if (!hbWeakpoint.enabled)
        where.ReportAt("hbWeakpoint", "an obelisk without a weak point cannot be brought down");
}

void ZJSandObelisk::Begin() {
    // Detached, the platform is no longer a child of the pillar, which despawns when it falls.
    if (descendingPlatform) descendingPlatform->object->SetParent(nullptr);
    state = &ZJSandObelisk::State_Default;
    animator = object->Get<Animator>();
    render = object->GetInParents<Renderer>();
    isHarmless = true;
    StageObject::Begin();
}

void ZJSandObelisk::ResetStaticVars() {
    HXBaseEnemy::ResetStaticVars();
    classID = -1;
}

void ZJSandObelisk::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    state.Run(*this);
    scale.x = direction == FACING_RIGHT ? 1 : -1;
}

void ZJSandObelisk::State_Default() {
    InteractWithObjects();
    ShaderUpdate();
}

void ZJSandObelisk::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    // `DAMAGED` is enough, so the first blow that hurts brings the pillar down, whatever health it
    // has left.
    if (result != DAMAGED && result != KILLED) return;
    if (descendingPlatform) {
        descendingPlatform->SetEnabled(true);
        descendingPlatform->Activate();
    }
    if (spriteScroller) spriteScroller->SetEnabled(true);
    HXAudio::PlaySfx(sfxExplode);
    ResetSensorsDebugCollision();
    Explosion::Spawn(position);
    Despawn();
}

void ZJSandObelisk::ShaderUpdate() {
    if (flashTime > 0 && render) {
        flashTime -= HXStage::deltaTime;
        // Swapped only as a flash begins. With `flashTime` 3 and a `deltaTime` of 1, the material
        // is set on the first tick, stays through the third and is put back on the fourth.
        if (!flashing) render->material = HXResources::material[HXResources::MATERIAL_LOWFLASH];
        flashing = true;
    } else if (flashing && render) {
        render->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        flashing = false;
    }
}

}  // namespace headlong
