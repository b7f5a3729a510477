/*
 * Turns clips chosen by a story scene into motion. Each tick runs one state; the resting state
 * watches for two clips and hands over to the rise or the leap, and both lead back to it. A leap
 * passes from its wind-up to flight and landing. The states share one timer, which holds a height
 * for the rise and ticks for the clips.
 */
#include "game/bosses/monster_cube/monster_cube_cutscene_dummy.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/monster_cube/cube_moves.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// With one tick added per frame, the counts 1, 2 and 3 are refused, so the fourth is the first
// that can end a clip.
constexpr float kClipsFrom = 3;  ///< Ticks before a clip that has played through moves it on.

}  // namespace

DESCRIBE_CLASS(MonsterCubeCutsceneDummy, HXBaseObject) {
    FIELDS(faction, startInHidingPosition, sfxStart, sfxLand);
}

void MonsterCubeCutsceneDummy::CheckContent(const Node& where) const {
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller())
        return where.Report("the scene poses it by its clips, which it needs");
    for (const char* clip : {"Default", "Rise", "JumpStart", "Jump", "Land"}) {
        if (!clips->HasState(clip)) where.Report(fmt::format("it needs the clip \"{}\"", clip));
    }
}

void MonsterCubeCutsceneDummy::Begin() {
    CheckFirstActivation();
    StageObject::Begin();
}

void MonsterCubeCutsceneDummy::OnActivation() {
    StageObject::OnActivation();
    CheckFirstActivation();
}

void MonsterCubeCutsceneDummy::CheckFirstActivation() {
    // The exchange lets only the first caller through; a second pass could take the lowered place
    // for the start and bury it deeper.
    if (std::exchange(firstActivationReceived, true)) return;
    start = Vec2(object->Position());
    position = {start.x, startInHidingPosition ? start.y - CubeMoves::HiddenDepth(*this) : start.y};
    UpdateTransform();
    animator = object->Get<Animator>();
    state = &MonsterCubeCutsceneDummy::State_Default;
}

void MonsterCubeCutsceneDummy::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    SetScale({Facing(), 1, 1});
}

void MonsterCubeCutsceneDummy::State_Default() {
    // The leap's states use the animator unchecked, since they are reached only past this test.
    if (!animator) return;
    if (animator->IsPlaying("JumpStart")) {
        animator->Play("Jump");
        state = &MonsterCubeCutsceneDummy::State_Jumping;
    } else if (animator->IsPlaying("Rise")) {
        // Replacing the scene's clip uses up the request, so the rise is not begun again on
        // returning to rest.
        animator->Play("Default");
        genericTimer = -CubeMoves::HiddenDepth(*this);
        state = &MonsterCubeCutsceneDummy::State_Rise;
        HXAudio::PlaySfx(sfxStart);
    }
}

void MonsterCubeCutsceneDummy::State_Rise() {
    if (!CubeMoves::Rise(*this, start, genericTimer)) return;
    state = &MonsterCubeCutsceneDummy::State_Default;
}

void MonsterCubeCutsceneDummy::State_Jumping() {
    animator->Play("Jump");
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kClipsFrom || !animator->Finished()) return;
    // Cleared so that the flight does not begin as already landed.
    onGround = false;
    genericTimer = 0;
    genericFlag = false;
    velocity.y = CubeMoves::kLeapSpeed;
    state = &MonsterCubeCutsceneDummy::State_Falling;
}

void MonsterCubeCutsceneDummy::State_Falling() {
    CubeMoves::Fall(*this);
    if (!onGround) return;
    // The flag limits the landing to once per leap, though this state runs on while the clip
    // plays.
    if (!std::exchange(genericFlag, true)) CubeMoves::Land(*this, faction, sfxLand);
    animator->Play("Land");
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kClipsFrom || !animator->Finished()) return;
    genericTimer = 0;
    animator->Play("Default");
    state = &MonsterCubeCutsceneDummy::State_Default;
}

}  // namespace headlong
