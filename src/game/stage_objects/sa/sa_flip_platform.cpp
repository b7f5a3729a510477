/*
 * Turns the stage's shared clock into a phase in degrees and holds the panel open for the last
 * openDuration degrees of each cycle. The phase is not accumulated, so a panel that was switched
 * off comes back in step with the others. Flip has to run before the warning and the clip choice,
 * since both read isOpen.
 */
#include "game/stage_objects/sa/sa_flip_platform.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWarning = 40;    ///< Degrees of its cycle before it opens, when it blinks.
constexpr float kFlashTicks = 3;  ///< A blink: lit, then plain for its last tick.
constexpr float kFlashPlain = 1;

}  // namespace

DESCRIBE_CLASS(SAFlipPlatform, HXBaseObject) {
    FIELDS(retractSpeed, retractOffset, openDuration, parts, sfxOpen, sfxClose);
}

void SAFlipPlatform::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->HasState("Open") || !clips->HasState("Close"))
        where.Report("its animator needs \"Open\" and \"Close\", which carry its floor");
}

void SAFlipPlatform::Begin() {
    animator = object->Get<Animator>();
    StageObject::Begin();
    // It runs only while the stage's range activation has it on.
    object->SetActive(false);
}

void SAFlipPlatform::Tick() {
    flipTimer = Remainder(HXStage::platformTimer * retractSpeed + retractOffset, 360);
    Flip();
    WarnBeforeOpening();
    if (animator) animator->Play(isOpen ? "Open" : "Close");
}

void SAFlipPlatform::Flip() {
    // With the default values this is 180, so the panel opens at clock 60 and shuts at 120.
    // Testing isOpen as well plays each sound once per change.
    const float opensAt = 360 - openDuration;
    if (flipTimer >= opensAt && !isOpen) {
        isOpen = true;
        HXAudio::PlayStaticSfx(sfxOpen);
    } else if (flipTimer < opensAt && isOpen) {
        isOpen = false;
        HXAudio::PlayStaticSfx(sfxClose);
    }
}

void SAFlipPlatform::WarnBeforeOpening() {
    // By default the warning covers 140 to 180 degrees. In one-tick steps the timer reads 3 and 2
    // while lit, 1 and 0 while plain, then it lights again.
    if (flipTimer >= 360 - openDuration - kWarning && !isOpen && flashTimer <= 0) {
        flashTimer = kFlashTicks;
        Paint(HXResources::MATERIAL_LOWFLASH);
    } else if (flashTimer > 0) {
        // Also runs once the panel is open, so a blink cut off by the opening still returns to the
        // plain material.
        flashTimer -= HXStage::deltaTime;
        if (flashTimer <= kFlashPlain) Paint(HXResources::MATERIAL_DEFAULT);
    }
}

void SAFlipPlatform::Paint(int material) {
    for (const Ref<Renderer>& part : parts) part->material = HXResources::material[material];
}

}  // namespace headlong
