/*
 * Offers a hovering capsule that boosts the first player or mech found touching it, then hides for
 * 600 ticks before it appears again. State_Idle looks for the touch, State_Collected counts the
 * time away, and Show switches between them.
 */
#include "game/items/item_fuel.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

DESCRIBE_CLASS(ItemFuel, HXBaseObject) {
    FIELDS(light, itemIcon, iconSprite, sfxCollect);
}

void ItemFuel::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void ItemFuel::State_Idle() {
    Hover();
    if (!BoostWhoeverTouches()) return;
    Show(false);
    HXAudio::PlaySfx(sfxCollect);
}

void ItemFuel::State_Collected() {
    constexpr float kTicksAway = 600;
    respawnTimer += HXStage::deltaTime;
    if (respawnTimer <= kTicksAway) return;
    respawnTimer = 0;
    Show(true);
}

void ItemFuel::Hover() {
    // One cycle lasts 120 ticks, in which the light's alpha swings between 0.5 and 1 and the
    // icon's height between 16 and 24.
    hover = WrapAngle(hover + 3 * HXStage::deltaTime);
    light->color = kWhite.WithAlpha(0.75f + 0.25f * SinDeg(hover));
    itemIcon->SetLocalPosition(0, 20 + 4 * SinDeg(hover), 1);
    // The character's number is the index, so iconSprite needs an entry for each character who can
    // come near.
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, 1000))
        itemIcon->Get<SpriteRenderer>()->sprite = iconSprite[static_cast<int>(player->characterID)];
}

bool ItemFuel::BoostWhoeverTouches() {
    // Players are tried before mechs, and the first match ends the search, so one capsule boosts
    // one taker.
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || player.state == &HXPlayer::State_Victory) continue;
        if (!HXCollision::CheckOOBB(*this, hbItem, player, player.hbTouch)) continue;
        Boost(player);
        return true;
    }
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbItem, mech, mech.collisionBox)) continue;
        mech.weakPoint->invincibility = 300;
        mech.invincible = true;
        return true;
    }
    return false;
}

void ItemFuel::Boost(HXPlayer& player) const {
    constexpr float kPowerupTicks = 600;
    constexpr float kBikeInvincibility = 240;
    // The first two cases return from inside the switch and so skip the sound at the end.
    switch (player.characterID) {
        case HXCharacterID::VADOD:
            if (player.state == &HXPlayer::State_GrindRail) {
                player.barTimer = 0;
                player.Action_Jump();
            }
            return player.Action_Vadod_AddBike();
        case HXCharacterID::DIZIRADAV:
            player.invincibilityTime = Max(player.invincibilityTime, kBikeInvincibility);
            player.flash.AtLeast(kBikeInvincibility);
            return HXAudio::PlaySfx(HXAudio::SFX_GUARDSUCCESS);
        case HXCharacterID::DADAZ: player.Action_DadazMultiCube(); break;
        case HXCharacterID::ZERIV:
        case HXCharacterID::RERIR:
            // Max keeps a longer boost: 900 ticks left stay 900, while 100 go up to 600.
            player.powerupTimer = Max(player.powerupTimer, kPowerupTicks);
            player.flash.AtLeast(kPowerupTicks);
            if (player.Is(HXCharacterID::RERIR)) player.Action_SpeedShoes(1.5f);
            break;
    }
    HXAudio::PlaySfx(sfxCollect);
}

void ItemFuel::Show(bool isThere) {
    WhiteBurst::Spawn(Vec2(itemIcon->Position()));
    light->SetEnabled(isThere);
    itemIcon->SetActive(isThere);
    // State, visibility and activation mode have to change together: while hidden, the capsule
    // must stay active wherever the players go, or its respawn timer could stop.
    state = isThere ? &ItemFuel::State_Idle : &ItemFuel::State_Collected;
    activationMode = isThere ? XY_RANGE : ALWAYS_ACTIVE;
}

}  // namespace headlong
