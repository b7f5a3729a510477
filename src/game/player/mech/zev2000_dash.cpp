/*
 * Switches a dash afterimage between its resting and trailing looks and keeps it turned the way it
 * faces.
 */
#include "game/player/mech/zev2000_dash.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

DESCRIBE_CLASS(ZEV2000Dash, HXBaseObject) {
    FIELDS(hbTouch, hbAttack, playerControlled, normalSprite, dashSprite);
}

void ZEV2000Dash::Create() {
    StageObject::Create();
    trailEffect = object->Get<SpriteTrail>();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void ZEV2000Dash::Tick() {
    if (StageTime::objectsRegistered) scale = {Facing(), 1, 1};
}

void ZEV2000Dash::TrailOn() {
    if (trailEffect) {
        trailEffect->SetEnabled(true);
        trailEffect->isEmitting = true;
    }
    // An enemy's afterimage changes its picture for the dash; the player's keeps the one it has.
    if (!playerControlled) spriteRenderer->sprite = dashSprite;
}

void ZEV2000Dash::TrailOff() {
    // Only the emission stops; the component stays enabled. The sprite is put back for both kinds,
    // which changes nothing for a player's.
    if (trailEffect) trailEffect->isEmitting = false;
    spriteRenderer->sprite = normalSprite;
}

}  // namespace headlong
