#include "game/stage_objects/rg/rg_snowball_maker.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/rg/rg_snowball.hpp"

namespace headlong {

DESCRIBE_CLASS(RGSnowballMaker, HXBaseObject) {
    FIELDS(hbTouch, sfxSnowballForm, cooldownMax);
}

void RGSnowballMaker::Begin() {
    state = &RGSnowballMaker::State_Default;
    StageObject::Begin();
}

void RGSnowballMaker::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
}

void RGSnowballMaker::State_Default() {
    cooldown = std::max(0.0f, cooldown - HXStage::deltaTime);
    if (cooldown > 0) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Takes(player)) RollUp(player);
    }
}

bool RGSnowballMaker::Takes(const HXPlayer& player) const {
    return player.onGround && player.state != &HXPlayer::State_Ball_Physics &&
           !player.IsKOdOrRecovering(false) && HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch);
}

// Without a ball to hold him the rolling state would never end, so a hero is rolled only inside one.
void RGSnowballMaker::RollUp(HXPlayer& player) {
    const Ref<RGSnowball> ball = RGSnowball::Spawn(player.position);
    if (!ball) return;
    player.Action_StopSound();
    if (player.groundVel >= 0) {
        player.groundVel = std::max(player.groundVel, kLeastRollSpeed);
    } else {
        player.groundVel = std::min(player.groundVel, -kLeastRollSpeed);
    }
    // A hero rolled up just after landing would otherwise take his landing speed back.
    player.DropGroundFallbackTimer();
    player.Hold(HXPlayer::HoldFor::Roll);
    ball->targetPlayer = &player;
    HXAudio::PlaySfx(sfxSnowballForm);
    cooldown = cooldownMax;
}

}  // namespace headlong
