/*
 * Plays one sound effect for each of four clip events, using the sounds set in content; the fifth
 * event, Action_ShootSparks, has an empty body in the header and so stays silent.
 */
#include "game/bosses/dezur_oriru/dezur_oriru_audio_only.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {

DESCRIBE_CLASS(DezurOriruAudioOnly, Component) {
    FIELDS(sfxStep, sfxShoot, sfxPunch, sfxMissileRain);
    EVENTS(Action_Punch, Action_Missile, Action_MissileRain, Action_Step, Action_ShootSparks);
}

void DezurOriruAudioOnly::Action_Punch() {
    HXAudio::PlaySfx(sfxPunch);
}

void DezurOriruAudioOnly::Action_Missile() {
    HXAudio::PlaySfx(sfxShoot);
}

void DezurOriruAudioOnly::Action_MissileRain() {
    HXAudio::PlaySfx(sfxMissileRain);
}

void DezurOriruAudioOnly::Action_Step() {
    HXAudio::PlaySfx(sfxStep);
}

}  // namespace headlong
