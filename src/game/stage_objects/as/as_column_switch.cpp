/*
 * Splits a switch's tick by `pressed`. While up, it blinks, sends out rings and looks for a hero
 * or a faked star card to press it; while down, it shows the pressed frame and waits for its boss
 * to fall. A press gives the columns new targets and writes `pressed` on the linked switches
 * directly, so those change state without moving their own columns. No part of this runs until the
 * stage has registered its objects.
 */
#include "game/stage_objects/as/as_column_switch.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/as/as_column.hpp"

namespace headlong {
namespace {

constexpr float kBlinkTicks = 5;
constexpr float kPulseWait = 60;  ///< Ticks, and as long again after each ring.
constexpr float kPulseRadius = 200;
constexpr float kPulseWidth = 2;

}  // namespace

DESCRIBE_CLASS(ASColumnSwitch, HXBaseObject) {
    FIELDS(hbTouch, pressed, columns, newColumnOffset, switchesToActivate, switchesToDeactivate,
           switchSprites, activateOnBossDeath, bossDeathTime, fakeCardActivation, sfxPress);
}

void ASColumnSwitch::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (newColumnOffset.Count() < columns.Count())
        where.ReportAt("newColumnOffset", "`newColumnOffset` needs an offset for each of `columns`");
    if (switchSprites.Count() < kPressedFrame + 1)
        where.ReportAt("switchSprites", "`switchSprites` needs four frames of its blink and one pressed");
}

void ASColumnSwitch::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    // Remembered now, because an empty reference later can't tell a bar that has gone from one
    // that was never set. With no bar at all, the switch stays down until another switch raises
    // it.
    bossExists = static_cast<bool>(activateOnBossDeath);
    StageObject::Begin();
}

void ASColumnSwitch::SwitchPress() {
    pressed = true;
    for (int i = 0; i < columns.Count(); ++i) columns[i]->targetOffset = newColumnOffset[i];
    // Activating lets a switch up and deactivating holds it down. The second loop runs last, so a
    // switch in both lists ends pressed.
    for (const Ref<ASColumnSwitch>& other : switchesToActivate) other->pressed = false;
    for (const Ref<ASColumnSwitch>& other : switchesToDeactivate) other->pressed = true;
}

void ASColumnSwitch::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (pressed) {
        spriteRenderer->sprite = switchSprites[kPressedFrame];
        return WaitForTheBoss();
    }
    Blink();
    Pulse();
    LookForAPresser();
    if (fakeCardActivation && fakeCardActivation->state == &ItemFakeStarCard::State_Faked) {
        // Cleared so that one card presses once; otherwise it could push the switch down again
        // after it had sprung up.
        fakeCardActivation = nullptr;
        SwitchPress();
    }
}

// A switch whose boss bar has gone counts down as though its boss had been beaten.
void ASColumnSwitch::WaitForTheBoss() {
    if (activateOnBossDeath) {
        const Ref<HXBaseEnemy>& boss = activateOnBossDeath->targetBoss;
        // While the bar is still there, a `bossDeathTime` of 0 keeps the switch down. A bar
        // without a boss counts as beaten.
        if ((!boss || boss->health <= 0) && bossDeathTime > 0) bossDeath = true;
    } else if (bossExists) {
        bossDeath = true;
    }
    if (!bossDeath) return;
    bossDeathTime -= HXStage::deltaTime;
    if (bossDeathTime > 0) return;
    pressed = false;
    bossDeath = false;
}

void ASColumnSwitch::Blink() {
    animTimer += HXStage::deltaTime;
    if (animTimer < kBlinkTicks) return;
    animTimer = 0;
    currentFrame = (currentFrame + 1) % kIdleFrames;
    spriteRenderer->sprite = switchSprites[currentFrame];
}

void ASColumnSwitch::Pulse() {
    pulseTimer += HXStage::deltaTime;
    // With a `deltaTime` of 1 the first ring comes on tick 61 and later ones 121 ticks apart, as
    // the timer climbs from -60 to past 60.
    if (pulseTimer <= kPulseWait) return;
    pulseTimer = -kPulseWait;
    const Ref<LinePulse> ring = LinePulse::Spawn(position);
    if (!ring) return;
    ring->spawnCrystals = false;
    ring->maxRadius = kPulseRadius;
    ring->line->SetWidth(kPulseWidth);
}

void ASColumnSwitch::LookForAPresser() {
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || !player.onGround || player.position.y <= position.y) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        SwitchPress();
        HXAudio::PlaySfx(sfxPress);
    }
}

}  // namespace headlong
