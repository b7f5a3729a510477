/*
 * Turns calls from animation clips, and from the machine, into voice lines, sounds, boulders and
 * bombs. Begin builds three audio sources, and the sound actions do nothing until it has run. Each
 * attack reads position, facing and faction from the weak point on the same object. Attacks thrown
 * from the seat or after the dive also turn with the machine and have it sign where they will
 * strike, so the angles here and those signs must agree.
 */
#include "game/bosses/vaziza_rorirav/vaziza_rorirav_pilot.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/settings.hpp"

namespace headlong {

DESCRIBE_CLASS(VazizaRoriravPilot, Component) {
    FIELDS(silent, rockAnimator, sfxProjectileHit, golmech, vaAttack, vaHardAttack, vaSpecialA, vaSpecialB,
           vaHit, vaSmallHit, vaKO, rockType);
    EVENTS(Action_PlayVoice, Action_PlayVoiceArray, Action_PlaySound, Action_PlaySoundUninterruptable,
           Action_Shake, Action_WarnSparkle, Action_ThrowRocks);
}

void VazizaRoriravPilot::CheckContent(const Node& where) const {
    if (!object->Get<BossWeakpoint>())
        where.Report("a pilot is hurt through the `BossWeakpoint` beside it, which its object lacks");
    if (!golmech) where.Report("a pilot needs the `golmech` it flies");
    if (rockType < 0 || rockType > 2) where.ReportAt("rockType", "`rockType` is 0, 1 or 2");
}

// Dereferences without a check, so the object must carry a BossWeakpoint; CheckContent reports one
// that does not.
BossWeakpoint& VazizaRoriravPilot::Weakpoint() const {
    return *object->Get<BossWeakpoint>();
}

void VazizaRoriravPilot::Begin() {
    // Emptied first, so that a second Begin still leaves exactly kChannels sources, the count that
    // Heard requires.
    audioChannel.clear();
    for (int i = 0; i < kChannels; ++i) {
        const Ref<AudioSource> channel = AudioCheck::CreateSource("PlayerAudioSource", object);
        channel->volume = Settings::volumeSfx;
        audioChannel.push_back(channel);
    }
    audioChannel[CHANNEL_VOICE]->volume = Settings::volumeVoices;
}

// While it speaks the music ducks, as under every boss's voice.
void VazizaRoriravPilot::Tick() {
    if (audioChannel.empty()) return;
    const Ref<AudioSource>& voice = audioChannel[CHANNEL_VOICE];
    // Read again each tick, so a changed voice setting is heard in mid-line; the other two
    // channels keep the volume set in Begin.
    voice->volume = Settings::volumeVoices;
    if (voice->IsPlaying()) HXAudio::quietTimer = BossBase::kVoiceDucking;
}

bool VazizaRoriravPilot::Heard() const {
    return !silent && audioChannel.Count() == kChannels;
}

void VazizaRoriravPilot::PlayOn(int channel, Asset<AudioClip> clip) {
    AudioSource& source = *audioChannel[channel];
    source.Stop();
    source.clip = clip;
    source.Play();
}

void VazizaRoriravPilot::Action_PlayVoice(Asset<AudioClip> clip) {
    if (!Heard()) return;
    // Stopped before the clip is looked at, so an empty clip cuts off the line being spoken.
    audioChannel[CHANNEL_VOICE]->Stop();
    if (clip) PlayOn(CHANNEL_VOICE, clip);
}

void VazizaRoriravPilot::Action_PlayVoiceArray(const std::string& name) {
    if (!Heard()) return;
    // An unknown name or an empty set also silences the current line.
    audioChannel[CHANNEL_VOICE]->Stop();
    const Array<Asset<AudioClip>>* set = name == "Attack"       ? &vaAttack
                                         : name == "HardAttack" ? &vaHardAttack
                                         : name == "SpecialA"   ? &vaSpecialA
                                         : name == "SpecialB"   ? &vaSpecialB
                                                                : nullptr;
    if (!set || set->empty()) return;
    PlayOn(CHANNEL_VOICE, (*set)[Random::Int(0, set->Count())]);
}

void VazizaRoriravPilot::Action_PlaySound(Asset<AudioClip> clip) {
    if (!Heard() || !clip) return;
    audioChannel[CHANNEL_ATTACKSFX]->pitch = 1;
    PlayOn(CHANNEL_ATTACKSFX, clip);
}

// It has a channel to itself, so Action_PlaySound cannot cut it off; a second call to this one
// still does, since PlayOn stops its source first.
void VazizaRoriravPilot::Action_PlaySoundUninterruptable(Asset<AudioClip> clip) {
    if (!Heard() || !clip) return;
    audioChannel[CHANNEL_SFX]->pitch = 1;
    PlayOn(CHANNEL_SFX, clip);
}

void VazizaRoriravPilot::Throw(Vec2 from, float degrees, float speed, Asset<AudioClip> burst) {
    const BossWeakpoint& self = Weakpoint();
    SpawnShot({.at = from,
               .velocity = Direction(degrees) * speed,
               .direction = self.direction,
               .angle = 0,
               .look = rockAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = burst,
               .owner = Ref<HXBaseObject>(&Weakpoint()),
               .faction = self.faction,
               .element = HXResources::ELEMENT_EARTH});
}

// Seated it throws three boulders along its facing, turned with the machine; after its dive it drops a
// shock bomb at its feet; in the crystal attack its hands are full.
void VazizaRoriravPilot::Action_ThrowRocks(int /*amount*/) {
    BossWeakpoint& self = Weakpoint();
    if (rockType == 2) return;
    if (rockType == 1) {
        if (const Ref<StingerBomb> bomb =
                StingerBomb::Spawn(self.position.x, self.position.y - self.halfHeight + kBombAbove)) {
            bomb->explodeTimer = StingerBomb::kInstant;
            bomb->faction = self.faction;
            // Its flames run out from the spot toward the nearer wall only, so that the floor toward the
            // middle of the room, under the machine, is the way out of them: sent both ways, they crossed the
            // whole floor, and a hero had nowhere to stand but in the air.
            const float outward = golmech ? Sign(bomb->position.x - golmech->start.x) : 0.0f;
            // Zero, with no machine or a bomb exactly at its start, leaves the waves unrestricted,
            // and SignFlames then signs both sides.
            if (outward != 0) bomb->SendWavesOnlyTo(outward);
            if (golmech) golmech->SignFlames(bomb->position, outward);
        }
        return;
    }
    // A sign may since have been handed to another parent, so it is taken down only while it is
    // still ours. Clearing the reference also stops State_Rotate from holding the strike signs,
    // which then run out on the durations that SignThrow(true) gives them.
    if (boulderSign && boulderSign->parentObject == self.object) boulderSign->Despawn();
    boulderSign = nullptr;
    // Facing left with the machine at 90, b is 270 and the boulders fly at 240, 270 and 300. All
    // three leave from one point, 40 pixels out along b; SignThrow repeats this sum, so change
    // both together.
    const float b = (self.direction == FACING_RIGHT ? 0.0f : 180.0f) + (golmech ? golmech->angle : 0.0f);
    for (const float d : {b - kThrowSpread, b, b + kThrowSpread})
        Throw(self.position + Direction(b) * kLeaveAt, d, kThrowSpeed, sfxProjectileHit);
    if (golmech) golmech->SignThrow(true);
}

// With `a` at 30 they fly at 120, 180 and on to 420, a full ring. Each starts 40 pixels out along
// its own way, and rockType has no say here.
void VazizaRoriravPilot::Action_RaiseRocks(float a, Vec2 source) {
    for (int k = 0; k < kBurst; ++k) {
        const float d = a + 90 + kBurstSpacing * static_cast<float>(k);
        Throw(source + Direction(d) * kLeaveAt, d, kBurstSpeed, {});
    }
}

}  // namespace headlong
