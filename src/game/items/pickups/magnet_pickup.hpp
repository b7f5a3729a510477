#pragma once

#include <optional>
#include <string_view>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;

/// What tells one class of magnet pickups from another: a row for each.
struct MagnetRules {
    int shieldElement = 0;  ///< The shield whose wearer pulls it in while it waits.
    Vec2 range;             ///< Half the catch area, as it is handed out.
    float gravity = 0;      ///< While released.
    float landingRadius = 0;
    std::optional<Vec2> rangeOnLanding;  ///< Landing makes it magnetic with this range; or leaves it be.
    std::optional<Vec2> rangeInAir;      ///< Released in the air, it is magnetic at once with this range.
    bool shieldDoublesRange = false;     ///< While the player wears that element, even a spent shield.
    bool knockedOutMayTouch = false;     ///< A knocked-out player takes it by touch too.
    bool anyoneMayTouch = false;         ///< Not only the player it flies to takes it by touch.
};

/// A pickup that waits, falls when released, and once magnetised flies to a player faster and faster until it
/// snaps home. Crystals, petals, gold gems and cores are its classes; what they give is their own.
class MagnetPickup : public HXBaseObject {
public:
    HXObjectState state;
    bool isMagnetic = false;  ///< Any player within `magnetRange` pulls it in.
    Vec2 magnetRange;         ///< Half-width and half-height of the catch area.
    Vec2 start;               ///< Where the flight began.
    float magnetPos = 0;      ///< Of the flight: 0 at `start`, 1 at the player.
    float magnetAccel = 0;
    Ref<HXPlayer> targetPlayer;  ///< It flies to this player, or was taken by it.
    HXHitBox hbItem;             ///< Set as it begins; a player who touches it takes it.

    static void Describe(Description<MagnetPickup>& type);

    /// Starts the flight to the player from outside. Nothing happens for an empty player, or for a pickup
    /// that already has a target or has been taken.
    void SetMagnetic(Ref<HXPlayer> player);
    bool IsCollected() const { return state == &MagnetPickup::State_Collected; }

    void Create() override;
    /// It waits, with its box round it.
    void Begin() override;

    void State_Idle() { Idle(); }
    void State_Released();
    void State_ReleasedInAir();
    void State_Magnet();
    void State_Collected() { Collected(); }

protected:
    virtual const MagnetRules& Rules() const = 0;
    virtual const HXHitBox& PickupBox() const { return hbItem; }
    virtual void Idle() { CheckPlayers(); }
    /// Counts the pickup for the player and shows it being taken.
    virtual void Take(HXPlayer& player) = 0;
    virtual void Collected() = 0;
    /// Before anything else of a visit. True when the pickup has gone and the loop is to end.
    virtual bool LeavesBefore(HXPlayer& /*player*/) { return false; }
    /// After the rest of a visit.
    virtual void Visited(HXPlayer& /*player*/) {}

    /// As a copy is handed out.
    void ResetMagnet();
    /// Its own position leads from now on, not a moving parent's.
    void Detach();
    /// Catch, then collection, for each player in turn.
    void CheckPlayers();

    /// How a gem or a core goes: it spins as that look for a while, then bursts into sparkles.
    void StartSpinOut(Animator& animator, std::string_view look, const Asset<AudioClip>& sound);
    void SpinOut(const Asset<AudioClip>& sound);

    float spinTimer = 0;  ///< Ticks left of the collect effect.
    Ref<Animator> animator;

private:
    bool Catches(const HXPlayer& player) const;
    bool IsTakenBy(const HXPlayer& player) const;
    void FlyTo(HXPlayer& player);
};

}  // namespace headlong
