#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/ruved_ezurave/ruved_ezurave.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"

namespace headlong {
namespace {

constexpr float kChargeEase = 60;
/// The cannon's beam: blasts that shake a little, and sprites that turn back along the chain.
constexpr BackgroundBeam::Look kCannonBeam{.shake = 10, .turnPerSprite = -5};

}  // namespace

// The jaws stand open; two markers spiral in on the core as it closes on the hero, and the first beam of
// the fight is announced.
void RuvedEzurave::State_LaserCharge() {
    if (targetPlayer) {
        const float k = kChargeEase * HXStage::frameScale;
        position = ((k - 1) * position + targetPlayer->position) / k;
    }
    beam.Charge(crosshairA.Get(), crosshairB.Get());
    if (beam.Charged()) {
        beam.Aim(position, targetPlayer ? targetPlayer->position : position);
        shootTimer = 0;
        state = &RuvedEzurave::State_Laser;
        return;
    }
    if (!warning && beam.WarningDue()) {
        warning = true;
        BackgroundBeam::Warn(*this);
        HXAudio::PlaySfx(sfxWarning);
    }
    InteractWithObjects();
    ShaderUpdate();
}

// The cannon fires: blasts round the core while it sweeps toward where the hero stood, burning all within
// reach, until the jaws shut again.
void RuvedEzurave::State_Laser() {
    switch (beam.Fire(*this, kCannonBeam)) {
        case BackgroundBeam::Shot::Lit: HXAudio::PlaySfx(sfxLaserFire); break;
        case BackgroundBeam::Shot::Over:
            shootTimer = 0;
            Show(crosshairA, false);
            Show(crosshairB, false);
            state = &RuvedEzurave::State_ChooseAttack;
            if (jaws) jaws->Close();
            return;
        default: break;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void RuvedEzurave::CollisionCheck() {
    BackgroundBeam::Burn(*this, kCannonBeam);
}

void RuvedEzurave::DrawBeam() {
    const Vec3 mouth = endPoint ? endPoint->Position() : Vec3(position, 0);
    beam.Draw(position, mouth, parallax, kCannonBeam);
}

}  // namespace headlong
