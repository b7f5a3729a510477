/*
 * Runs one timer per panel, whose sign tells whether the panel is lit, idle or spent. Each tick
 * first tests every active hero against every panel, which may start, refresh or refuse a light,
 * and then advances all the timers and shows the result. `lightPanels`, `hbTouch`, `colliderPanel`
 * and `lightTimers` share one index, so they must keep the same length and order.
 */
#include "game/stage_objects/go/go_light_screen.hpp"
#include "game/player/pending_hurt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRetouchMargin = 5;  ///< Ticks: a panel touched again this soon lights without a sound.
constexpr float kBurstShake = 5;
constexpr float kBurstDamage = 1;
constexpr float kFadeTicks = 60;  ///< The last of a block's time, in which it turns from white to violet.

}  // namespace

DESCRIBE_CLASS(GOLightScreen, HXBaseObject) {
    FIELDS(lightPanels, lightSprites, blockSprite, blockDuration, explosive, sfxTouch, sfxBlockAppear,
           lightDuration);
}

void GOLightScreen::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (lightSprites.empty()) where.ReportAt("lightSprites", "a light screen needs at least one lit frame");
    if (lightDuration <= 0) where.ReportAt("lightDuration", "a panel's light must last above 0 ticks");
    // The touch boxes are built from each panel's local position, so a panel must be a direct
    // child of the screen. The first bad panel ends the loop, giving one report at most.
    for (const Ref<SpriteRenderer>& panel : lightPanels) {
        if (!panel || !panel->object->Get<Collider>() || panel->object->Parent() != object) {
            where.ReportAt("lightPanels", "each light panel is a child of its screen with a 2D collider");
            break;
        }
    }
}

void GOLightScreen::Begin() {
    const int n = lightPanels.Count();
    hbTouch.assign(n, {});
    colliderPanel.assign(n, nullptr);
    lightTimers.assign(n, 0.0f);
    // A missing panel keeps its empty entries so that the indices still match. A panel at local
    // (48, 32) gets a box from x 24 to 72 and from y 48 down to 16.
    for (int i = 0; i < n; ++i) {
        if (!lightPanels[i]) continue;
        const Vec3 p = lightPanels[i]->object->LocalPosition();
        hbTouch[i] = {p.x - kPanelHalfWidth, p.y + kPanelHalfHeight, p.x + kPanelHalfWidth,
                      p.y - kPanelHalfHeight, true};
        colliderPanel[i] = lightPanels[i]->object->Get<Collider>();
    }
    StageObject::Begin();
}

void GOLightScreen::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        for (int i = 0; i < lightPanels.Count(); ++i) {
            if (HXCollision::CheckOOBB(*this, hbTouch[i], player, player.hbTouch)) Touch(i, player);
        }
    }
    bool busy = false;
    // `UpdatePanel` stands before `busy` because `||` stops at the first true: the other way
    // round, panels after a busy one would freeze.
    for (int i = 0; i < lightPanels.Count(); ++i) busy = UpdatePanel(i) || busy;
    activationMode = busy ? ALWAYS_ACTIVE : XY_RANGE;
}

void GOLightScreen::Touch(int i, HXPlayer& player) {
    float& timer = lightTimers[i];
    if (timer < 0) {
        // With a `blockDuration` of 120 the burst hurts while the timer is between -120 and -115.
        if (explosive && timer <= -blockDuration + kBurstHurtsFor)
            PendingHurt{.damage = kBurstDamage}.On(player, HurtSource::Box(*this, hbTouch[i]));
        return;
    }
    // A lit explosive panel ignores further touches, so its light cannot be prolonged. A plain one
    // is refreshed by each touch and does not run out while a hero stays in it.
    if (explosive && timer != 0) return;
    if (explosive || timer < lightDuration - kRetouchMargin * HXStage::deltaTime) {
        if (lightPanels[i]) lightPanels[i]->color = kWhite;
        HXAudio::PlayOneOf(sfxTouch, HXAudio::PlayStaticSfx);
    }
    timer = lightDuration;
}

// With 4 frames and a duration of 40 each frame lasts 10 ticks: 40 is capped to frame 3, 25 gives
// frame 2 and 5 gives frame 0. Negative timers also give frame 0. `lightSprites` must not be
// empty.
int GOLightScreen::LitFrame(float timer) const {
    const float n = static_cast<float>(lightSprites.Count());
    return std::max(0, static_cast<int>(std::trunc(std::min(timer / (lightDuration / n), n - 1))));
}

void GOLightScreen::RunOut(int i) {
    lightTimers[i] = -blockDuration;
    if (explosive) {
        const Vec2 at = colliderPanel[i] ? Vec2(colliderPanel[i]->object->Position()) : position;
        Explosion::Spawn(at);
        HXCamera::Shake(kBurstShake);
    }
    HXAudio::PlayOneOf(sfxBlockAppear, HXAudio::PlayStaticSfx);
}

bool GOLightScreen::UpdatePanel(int i) {
    SpriteRenderer* panel = lightPanels[i].Get();
    Collider* collider = colliderPanel[i].Get();
    float& timer = lightTimers[i];
    const auto showLit = [&] {
        if (panel && !lightSprites.empty()) panel->sprite = lightSprites[LitFrame(timer)];
        if (collider) collider->SetEnabled(false);
    };
    if (timer > 0) {
        timer -= HXStage::deltaTime;
        // `RunOut` makes the timer negative, so `showLit` draws the dimmest frame once more with
        // the collider off; the block appears on the next tick.
        if (timer <= 0) RunOut(i);
        showLit();
        return true;
    }
    if (timer == 0) {
        if (panel) panel->color = kWhite;
        showLit();
        return false;
    }
    // The clamp lands on exactly 0, which the idle test above compares against.
    timer = std::min(timer + HXStage::deltaTime, 0.0f);
    if (panel) panel->sprite = blockSprite;
    if (collider && !explosive) collider->SetEnabled(true);
    // At -60 the colour is (1, 1, 1), at -30 it is (0.75, 0.5, 1), and near 0 it is (0.5, 0, 1).
    if (panel && timer > -kFadeTicks) panel->color = {0.5f - timer / 120, -timer / kFadeTicks, 1, 1};
    // Still busy on the tick that reaches 0, which keeps the screen active for the idle branch to
    // restore the white colour and switch the collider off.
    return true;
}

}  // namespace headlong
