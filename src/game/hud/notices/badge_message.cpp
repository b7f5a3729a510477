/*
 * Drives the pop-up from a single timer: at or below zero it waits, on passing zero it chimes,
 * then it eases to its resting place and, after `duration`, back to the left. Begin sets the icon
 * and name from the badge's id and shrinks a name too wide for the panel. At the end it fires
 * BadgeTimerExpired before destroying its object.
 */
#include "game/hud/notices/badge_message.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kLeavingTicks = 30;
constexpr std::uint8_t kEarned = 1;
constexpr std::uint8_t kAnnounced = 2;
/// Pixels kept clear inside the panel's right edge, its rim.
constexpr float kPanelRim = 6;
constexpr float kSizeStep = 0.5f;
constexpr int kFitTries = 6;

}  // namespace

DESCRIBE_CLASS(BadgeMessage, BadgeNotice) {
    FIELDS(xOffset, duration, badgeIcon, panel, badgeSprites);
}

void BadgeMessage::Begin() {
    badgeIcon->sprite = badgeSprites[id];
    const Ref<TextMesh> text = object->Get<TextMesh>();
    if (!text) return;
    text->SetText(HXSaveManager::GetBadgeName(id));
    if (panel) FitName(*text);
}

void BadgeMessage::FitName(TextMesh& name) const {
    // Letters come in whole sizes, so the name shrinks by at least a step each time until it fits.
    const float right = panel->Bounds().max.x - kPanelRim;
    for (int tries = 0; tries < kFitTries; ++tries) {
        const Rect bounds = name.Bounds();
        const float room = right - bounds.min.x;
        const float width = bounds.max.x - bounds.min.x;
        // Without room to the right of the name's left edge, the scaling below would give a size
        // of zero or less.
        if (width <= room || room <= 0) return;
        // Size 20 and width 120 in a room of 100 give 16.7; a width of 101 would give 19.8, so the
        // step takes it to 19.5.
        name.size = std::min(name.size * room / width, name.size - kSizeStep);
    }
}

void BadgeMessage::Tick() {
    const float f = HXStage::frame;
    if (timer <= 0) {
        timer += f;
        // The timer is above zero from here on, so this branch is not entered again and the chime
        // sounds once.
        if (timer > 0) Announce();
        return;
    }
    timer += f;
    targetX = timer < duration ? xOffset : kLeftAt;
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(EaseToward(at.x, targetX, Easing::SlowPerFrameRate()), at.y, at.z);
    if (timer > duration + kLeavingTicks) {
        BadgeTimerExpired.Fire(*this);
        Destroy(object);
    }
}

void BadgeMessage::Announce() {
    HXAudio::PlaySfx(HXAudio::SFX_UNLOCKED);
    std::uint8_t& badge = HXSaveManager::badges[id];
    // Any other value is left as it stands.
    if (badge == kEarned) badge = kAnnounced;
}

}  // namespace headlong
