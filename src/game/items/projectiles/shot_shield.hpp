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

/// A ball or bomb that a player's shield can send back, as that player's.
struct TurnedBack {
    HXBaseObject& body;
    HXHitBox box;  ///< On the body, against the shield's.
    Ref<HXBaseObject>& owner;
    std::string& faction;
    bool sameLayerOnly = false;  ///< Only a shield on the body's own collision layer meets it.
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

    /// Each player's shield of another side that meets `thrown` sends it back the way it came, as the
    /// player's, with the shield's clank and a spark between the two. Whether any did.
    static bool TurnBack(const TurnedBack& thrown);
};

}  // namespace headlong
