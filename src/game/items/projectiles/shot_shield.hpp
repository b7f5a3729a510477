#pragma once

#include <optional>
#include <string_view>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// Whose a shot becomes when a shield turns it back.
struct Reflector {
    Ref<HXBaseObject> owner;
    std::string_view faction;
};

/// The base of the shield that turns back shots, rockets and bombs: `StageObject<DadazShield, ShotShield>`.
class ShotShield : public HXBaseObject {
public:
    HXHitBox hbBlock;
    Asset<AudioClip> sfxBlock;

    static void Describe(Description<ShotShield>& type);

    static ActiveRange<ShotShield> ActiveShields();

    /// Its owner, if that is not of the shot's faction. A generic owner comes first, with the shield's own
    /// faction; then the player, the rival and the shadow.
    virtual std::optional<Reflector> ReflectorAgainst(std::string_view shotFaction) const = 0;
    /// Only a player's shield turns back rockets.
    virtual std::optional<Reflector> PlayerOwner() const = 0;

    bool Blocks(const HXBaseObject& shot, const HXHitBox& box) const;
};

}  // namespace headlong
