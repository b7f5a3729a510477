/*
 * Turns the events of the pilot's clips into shots, warnings and voice lines, while the state they
 * work on stays in the armour, `parent`. The armour supplies the angle, the facing, the bullet
 * count and the sounds, and its Fire makes the projectiles. Tick skips a missing parent, but the
 * actions use it untested, so it must be set before a clip runs; CheckContent reports content that
 * leaves it out.
 */
#include "game/bosses/dezur_oriru/dezur_oriru_pilot.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {
namespace {

constexpr Vec2 kSkyWarning{32, 64};
constexpr float kSkyWarningTicks = 100;

}  // namespace

DESCRIBE_CLASS(DezurOriruPilot, Component) {
    FIELDS(parent, projectileAnimator);
    EVENTS(Action_FireBlaster, Action_FireSkyBullet, Action_PlayVoice, Action_PlayVoiceArray,
           Action_StopVoice);
}

// The armour's sky-bullet attack ends only once the pilot's "Dual_Ground" has fired all of its bullets.
void DezurOriruPilot::CheckContent(const Node& where) const {
    if (!parent) where.Report("the pilot needs the armour it sits in, its `parent`");
    const Ref<Animator> clips = object->Get<Animator>();
    const AnimatorController* controller = clips ? clips->Controller().Get() : nullptr;
    // A missing animator, controller or state all end as -1 here, so the search below never
    // indexes `states` with a bad value.
    const int cast = controller ? controller->FindState("Dual_Ground") : -1;
    const bool fires =
        cast >= 0 && std::ranges::any_of(controller->states[cast].events, [](const ClipEvent& event) {
            return event.method == "Action_FireSkyBullet";
        });
    if (!fires)
        where.Report(
            "the pilot's clip \"Dual_Ground\" must fire `Action_FireSkyBullet`, or the armour's rain "
            "never ends");
}

// The figure is mirrored whenever the pilot looks the other way from the armour.
void DezurOriruPilot::Tick() {
    if (!parent) return;
    const float x = parent->pilotDirection == parent->direction ? -1.0f : 1.0f;
    object->SetLocalScale(Vec3(x, 1, 1));
}

void DezurOriruPilot::Action_FireBlaster(float angleOffset) {
    const Vec2 at(object->Position());
    const float a = parent->angle;
    const float forward = parent->pilotDirection == FACING_RIGHT ? 1.0f : -1.0f;
    // At an angle of 0 the muzzle is 56 pixels ahead and 16 above the pilot: (56, 16) facing
    // right, (-56, 16) facing left.
    const Vec2 from = at + Vec2(forward * CosDeg(a) * kBlasterAhead + SinDeg(a) * kBlasterAbove,
                                CosDeg(a) * kBlasterAbove + forward * SinDeg(a) * kBlasterAhead);
    // Facing left flips the sign of the speed and leaves the angle alone: at 0 degrees with no
    // offset the shot moves by (-20, 0) and still carries angle 0.
    parent->Fire({.at = from,
                  .velocity = Direction(a + angleOffset) * (forward * kBlasterSpeed),
                  .angle = a + angleOffset,
                  .look = projectileAnimator,
                  .sfxExplode = parent->sfxPilotBulletHit});
    HXAudio::PlaySfx(parent->sfxPilotShoot);
}

// Each bullet goes straight up out of sight; the warning marks where it will come down, to either side of
// the pilot in turn and farther out each time.
void DezurOriruPilot::Action_FireSkyBullet(float xOffset) {
    const Vec2 at(object->Position());
    const float a = parent->angle;
    const Vec2 from = at + Vec2(CosDeg(a) * xOffset + SinDeg(a) * kSkyBulletAbove,
                                CosDeg(a) * kSkyBulletAbove + SinDeg(a) * xOffset);
    const Ref<ProjectileBasic> shot = parent->Fire({.at = from,
                                                    .velocity = Direction(a + 90) * kSkyBulletSpeed,
                                                    .angle = a + 90,
                                                    .look = projectileAnimator,
                                                    .ending = HXExplodeType::WHITEBURST,
                                                    .ignoreTerrain = true});
    // Fire can come back empty, so the shot is tested first; the warning and the count below go
    // ahead either way.
    if (shot) shot->ignoreInvincibility = true;
    const int k = parent->currentSkyBullet;
    // The parity of the count gives the side and half of it the distance. Counts 0, 1, 2, 3 land
    // at -1, +1, -2, +2 times `bulletSpacing` from the pilot.
    const float side = static_cast<float>((k % 2) * 2 - 1);
    const float out = static_cast<float>((k + 2) / 2);
    AttackWarning{.parent = object,
                  .size = kSkyWarning,
                  .ticks = kSkyWarningTicks,
                  .snap = false,
                  .bottom = true,
                  .at = Vec2(at.x + parent->bulletSpacing * side * out, at.y)}
        .Show();
    // Counted up only after the warning is placed, so the first bullet uses 0. The count lives in
    // the armour and is not reset here.
    ++parent->currentSkyBullet;
    // The flag keeps the rapid-fire sound to the first bullet; later ones stay silent for as long
    // as the armour leaves it set.
    if (!parent->rapidShoot) {
        HXAudio::PlaySfx(parent->sfxPilotRapidShoot);
        parent->rapidShoot = true;
    }
}

void DezurOriruPilot::Action_PlayVoice(Asset<AudioClip> voiceClip) {
    parent->Action_PlayVoice(voiceClip);
}

void DezurOriruPilot::Action_PlayVoiceArray(const std::string& voiceArray) {
    parent->Action_PlayVoiceArray(voiceArray);
}

void DezurOriruPilot::Action_StopVoice() {
    parent->Action_StopVoice();
}

}  // namespace headlong
