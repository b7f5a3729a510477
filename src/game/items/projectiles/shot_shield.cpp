#include "game/items/projectiles/shot_shield.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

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

}  // namespace headlong
