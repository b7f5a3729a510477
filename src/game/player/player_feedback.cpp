/*
 * Gives the player her sparkles, voice, camera shake, clip speed and after-images. Voice lines
 * share one channel: a new one stops the line before it, and none starts while isTalking is set.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

void HXPlayer::Effect_Regen_Sparkle() {
    for (int i = 0; i < 4; ++i) {
        const Vec2 offset = Scatter({32, 24});
        const Ref<Sparkle> sparkle = Sparkle::Spawn(position + offset);
        sparkle->xOffset = offset.x;
        sparkle->yOffset = offset.y;
    }
    Action_PlaySoundUninterruptable(sfxRegen);
    flash.AtLeast(6);
    regenSparkleCount = 7;
}

void HXPlayer::Action_PlayVoice(Asset<AudioClip> voiceClip) {
    // An empty clip leaves before the stop, so it does not cut off the line that is playing.
    if (isTalking || !voiceClip) return;
    Action_StopVoice();
    audioChannel[CHANNEL_VOICE]->PlayOneShot(voiceClip);
}

void HXPlayer::Action_PlayVoiceArray(std::string voiceArray) {
    static constexpr std::pair<std::string_view, Clips HXPlayer::*> kSets[] = {
        {"Attack", &HXPlayer::vaAttack},     {"HardAttack", &HXPlayer::vaHardAttack},
        {"SpecialA", &HXPlayer::vaSpecialA}, {"SpecialB", &HXPlayer::vaSpecialB},
        {"Clear", &HXPlayer::vaClear},       {"ItemGet", &HXPlayer::vaItemGet}};
    if (isTalking) return;
    // Comes before the look-up, so a name that is in no set still silences the voice and then
    // plays nothing.
    Action_StopVoice();
    for (const auto& [name, clips] : kSets) {
        if (name == voiceArray) Action_PlayVoice(Random::Pick(this->*clips));
    }
}

void HXPlayer::Action_ScreenShake(float intensity) {
    HXCamera::Shake(intensity);
}

void HXPlayer::SetAnimSpeedToVelocity() {
    const float least = Is(HXCharacterID::RERIR) && IsFocused() ? 1.5f : 1;
    // On the ground a speed of 20 plays at 2, and 5 would give 0.5 but is raised to `least`. In
    // the air the whole velocity counts, so a fast fall speeds the clip up too.
    animator->speed = Max(least, onGround ? Abs(groundVel) * 0.1f : Length(velocity) * 0.08f);
}

void HXPlayer::Ghost() {
    const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*render, position);
    ghost->SetUp(render->sprite, kWhite, kWhite.WithAlpha(0), 0.2f, 0);
    ghost->activationMode = ALWAYS_ACTIVE;
}

}  // namespace headlong
