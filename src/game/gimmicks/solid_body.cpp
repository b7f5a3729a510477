/*
 * Passes a moving solid's step on to the players: those in contact with its collider are moved
 * along, and a body tagged as solid ground then also blocks them with its box.
 */
#include "game/gimmicks/solid_body.hpp"

#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {

HXHitBox SolidBody::SolidBoxOf(const Object& object) {
    const Ref<BoxCollider> box = object.Get<BoxCollider>();
    if (object.tag != HXResources::STR_TAG_TERRAINSOLID || !box) return {};
    const Vec2 half = box->Size() / 2.0f;
    const Vec2 at = box->Offset();
    // Left, top, right, bottom, with y upwards: a 64 by 32 box at offset (0, 16) gives -32, 32,
    // 32, 0.
    return {at.x - half.x, at.y + half.y, at.x + half.x, at.y - half.y, true};
}

void SolidBody::MeetPlayers(Vec2 moved) const {
    const bool isGround = body.object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool ahead = player.position.x > body.position.x ? body.velocity.x > 0 : body.velocity.x < 0;
        // The first matching contact wins, so a player who both stands on the body and leans on it
        // is moved once.
        if (platform && player.colliderGround == platform) {
            Riders::CarryRider(player, moved);
        } else if (platform && player.colliderWall == platform && (!shovesOnlyAhead || ahead)) {
            player.position.x += moved.x;
        } else if (platform && player.colliderRoof == platform) {
            player.position.y += moved.y;
        }
        // This is outside the chain above, so it also runs for players without contact. A KO'd
        // player is still carried but no longer blocked.
        if (isGround && !player.IsKOd()) Riders::SolidBoxResponse(body, solid, player);
    }
}

}  // namespace headlong
