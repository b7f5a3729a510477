#include "game/items/pickups/item_core.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kEnemySpeedKept = 0.2f;
constexpr float kDropLift = 5;

}  // namespace

DESCRIBE_CLASS(ItemCore, MagnetPickup) {
    FIELDS(sfxCoreGet, sfxCoreBlink);
    EVENTS(Action_Get);
}

Ref<ItemCore> ItemCore::Drop(Vec2 at, Vec2 enemyVelocity) {
    const Ref<ItemCore> core = Spawn(at);
    if (!core) return nullptr;
    core->state = &ItemCore::State_Released;
    core->velocity = {kEnemySpeedKept * enemyVelocity.x, kDropLift};
    return core;
}

// One that is placed only serves as the pool's original.
void ItemCore::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

// A stage may have no cores at all: enemies still drop them, but nobody sees or takes one.
void ItemCore::ObjectCreated() {
    if (HXStage::currentStage->disableCoreSpawning) {
        activationMode = NEVER_ACTIVE;
        object->SetActive(false);
        return;
    }
    ResetMagnet();
    angle = 0;
    activationMode = ALWAYS_ACTIVE;
    allowFloatPositions = false;
    if (object->Parent()) object->SetParent(nullptr);
}

void ItemCore::Tick() {
    state.Run(*this);
}

void ItemCore::Take(HXPlayer& player) {
    Action_Get();
    ++player.cores;
}

void ItemCore::Action_Get() {
    StartSpinOut(*animator, "CoreBit", sfxCoreGet);
}

void ItemCore::Collected() {
    SpinOut(sfxCoreBlink);
}

}  // namespace headlong
