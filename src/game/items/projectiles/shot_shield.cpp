/*
 * Finds the active shields that a shot touches and sends it back as the shield owner's. `TurnBack`
 * walks `ActiveShields`, sorts out the shields by owner, faction and layer, and leaves the contact
 * test to `Blocks`. It writes through the references in `TurnedBack`, so the caller's own body,
 * owner and faction change in place.
 */
#include "game/items/projectiles/shot_shield.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {
namespace {

constexpr float kSparkScatter =
    10;  ///< Pixels either way, about the point between the shield and what it met.

}  // namespace

DESCRIBE_CLASS(ShotShield, HXBaseObject) {
    FIELDS(hbBlock, sfxBlock);
}

ActiveRange<ShotShield> ShotShield::ActiveShields() {
    static const ClassInfo& shieldClass = ClassInfo::Of(typeid(ShotShield));
    static int classID = -1;
    return StageRegistry::ForEach<ShotShield>(StageRegistry::FindDerivedType(shieldClass, classID));
}

bool ShotShield::Blocks(const HXBaseObject& shot, const HXHitBox& box) const {
    return HXCollision::CheckOOBB(shot, box, *this, hbBlock);
}

bool ShotShield::TurnBack(const TurnedBack& thrown) {
    bool turned = false;
    for (const ShotShield& shield : ActiveShields()) {
        const std::optional<Reflector> player = shield.PlayerOwner();
        // The faction is read anew for each shield. Once one has turned the shot, further shields
        // of that player's faction let it pass, so two that overlap do not reverse it twice.
        if (!player || player->faction == thrown.faction) continue;
        if (thrown.sameLayerOnly && shield.collisionLayer != thrown.body.collisionLayer) continue;
        if (!shield.Blocks(thrown.body, thrown.box)) continue;
        HXAudio::PlaySfx(shield.sfxBlock);
        thrown.body.velocity = -thrown.body.velocity;
        thrown.owner = player->owner;
        thrown.faction = player->faction;
        const Vec2 scatter{Random::Float(-kSparkScatter, kSparkScatter),
                           Random::Float(-kSparkScatter, kSparkScatter)};
        HitBlock::Spawn((shield.position + thrown.body.position) * 0.5f + scatter);
        turned = true;
    }
    return turned;
}

}  // namespace headlong
