/*
 * Runs a ceiling hatch as a cycle of states, together with the floor switch that sets it off. A
 * press goes from the switch's Tick through SwitchPress to Dispense, which starts State_Open; that
 * swings the flaps and spawns the block, State_Wait holds them open and State_Close shuts them.
 * One timer serves these three states, so each hands it over at the value the next one starts
 * from. The switch also reads BlockIsLocked and stays down while it holds.
 */
#include "game/stage_objects/lt/lt_dispenser.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/lt/lt_circuit_block.hpp"

namespace headlong {
namespace {

constexpr float kOpenPace = 15;   ///< Degrees a tick.
constexpr float kClosePace = 3;   ///< Degrees a tick.
constexpr float kWaitTicks = 30;  ///< With the flaps open.
constexpr int kRingPuffs = 16;
constexpr float kRingSpeed = 5;
constexpr float kIdleFrameTicks = 5;
constexpr float kPulseTicks = 60;  ///< Half the time between two rings.
constexpr float kPulseRadius = 200;
constexpr float kPulseWidth = 2;

}  // namespace

DESCRIBE_CLASS(LTDispenser, HXBaseObject) {
    FIELDS(leftSide, rightSide, sfxSpawn);
}

void LTDispenser::CheckContent(const Node& where) const {
    if (!leftSide || !rightSide) where.Report("a dispenser needs both of its flaps, leftSide and rightSide");
}

void LTDispenser::Begin() {
    state = &LTDispenser::State_Idle;
    StageObject::Begin();
}

void LTDispenser::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

// Measures clockwise from straight up, so 0 gives (0, 1) and 90 gives (1, 0).
Vec2 LTDispenser::DirFromAngle(float angle) {
    const float radians = angle * kPi / 180;
    return {std::sin(radians), std::cos(radians)};
}

bool LTDispenser::BlockIsLocked() const {
    return block && block->IsPowered();
}

// A call in mid-cycle starts the opening over from closed flaps. At a tick length of 1 the cycle
// takes 5 + 30 + 25 = 60 ticks, well inside the switch's 120-tick pause.
void LTDispenser::Dispense() {
    if (BlockIsLocked()) return;
    state = &LTDispenser::State_Open;
    timer = 0;
}

// The flaps turn by the same degrees in opposite senses. The clamps matter because a tick can
// carry timer past either end: 80 still gives 75 and -75.
void LTDispenser::SetFlaps() {
    for (const auto& [flap, turn] : {std::pair{rightSide, std::clamp(timer, 0.0f, kFlapOpen)},
                                     std::pair{leftSide, std::clamp(-timer, -kFlapOpen, 0.0f)}}) {
        if (!flap) continue;
        flap->SetLocalAngle(turn);
    }
}

void LTDispenser::State_Open() {
    timer += HXStage::deltaTime * kOpenPace;
    SetFlaps();
    if (timer < kFlapOpen) return;
    timer = 0;
    state = &LTDispenser::State_Wait;
    SpawnBlock();
}

void LTDispenser::State_Wait() {
    timer += HXStage::deltaTime;
    if (timer < kWaitTicks) return;
    state = &LTDispenser::State_Close;
    // Closing counts down from the full angle, since SetFlaps reads timer as degrees again.
    timer = kFlapOpen;
}

void LTDispenser::State_Close() {
    timer -= HXStage::deltaTime * kClosePace;
    SetFlaps();
    if (timer > 0) return;
    timer = 0;
    state = &LTDispenser::State_Idle;
}

void LTDispenser::SpawnBlock() {
    HXAudio::PlaySfx(sfxSpawn);
    // The earlier block goes first, so the dispenser tracks one at a time. The 16 puffs stand 22.5
    // degrees apart, a full ring; a new kRingPuffs needs a new step.
    if (block) {
        const Vec2 at = Vec2(block->object->Position());
        for (int i = 0; i < kRingPuffs; ++i) {
            Dust::Blow({.at = at,
                        .velocity = DirFromAngle(22.5f * static_cast<float>(i)) * kRingSpeed,
                        .sortingOrder = -1});
        }
        block->Despawn();
        block = nullptr;
    }
    block = LTCircuitBlock::Spawn(Vec2(object->Position()) - Vec2(0, kDropBelow));
    if (block) {
        if (const Ref<BoxCollider> solid = block->object->Get<BoxCollider>()) solid->SetEnabled(true);
    }
}

DESCRIBE_CLASS(LTDispenserSwitch, HXBaseObject) {
    FIELDS(hbTouch, switchSprites, dispenser, sfxPress);
}

void LTDispenserSwitch::CheckContent(const Node& where) const {
    if (switchSprites.Count() <= kPressedFrame)
        where.ReportAt("switchSprites",
                       "a dispenser switch needs 5 switchSprites: 4 of its idle loop, then pressed");
    // A template may leave the link empty. A placed switch may not, because Tick and SwitchPress
    // follow it untested.
    if (!object->IsTemplate() && !dispenser)
        where.ReportAt("dispenser", "a dispenser switch needs the dispenser it calls");
}

void LTDispenserSwitch::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void LTDispenserSwitch::SwitchPress() {
    pressed = true;
    dispenser->Dispense();
    // The idle loop and the pressed pause share animTimer, so it restarts here to give the pause
    // its full 120 ticks.
    animTimer = 0;
}

void LTDispenserSwitch::Tick() {
    if (!HXStage::objectsRegistered) return;
    const float dt = HXStage::deltaTime;
    // Returning early keeps a pressed switch from reading touches, so a hero who stays on it calls
    // again only after the pause. By then animTimer is far past 5, and the first idle tick
    // replaces the pressed sprite at once.
    if (dispenser->BlockIsLocked() || pressed) {
        spriteRenderer->sprite = switchSprites[kPressedFrame];
        animTimer += dt;
        if (animTimer >= kPressedTicks) pressed = false;
        return;
    }
    animTimer += dt;
    if (animTimer >= kIdleFrameTicks) {
        animTimer = 0;
        currentFrame = currentFrame + 1 >= kIdleFrames ? 0 : currentFrame + 1;
        spriteRenderer->sprite = switchSprites[currentFrame];
    }
    pulseTimer += dt;
    if (pulseTimer > kPulseTicks) {
        // Restarting at -60 puts later rings 120 ticks apart, though the first comes after 60.
        pulseTimer = -kPulseTicks;
        if (const Ref<LinePulse> ring = LinePulse::Spawn(position)) {
            ring->spawnCrystals = false;
            ring->maxRadius = kPulseRadius;
            ring->line->SetWidth(kPulseWidth);
        }
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        // Only a grounded hero above the switch's own height presses it; a touch from below or in
        // the air does not.
        if (!player.onGround || player.position.y <= position.y ||
            !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        SwitchPress();
        HXAudio::PlaySfx(sfxPress);
    }
}

}  // namespace headlong
