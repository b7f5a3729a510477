#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;

/// A corkscrew of water standing on end. A hero who rolls onto one of its two entry floors the right way is
/// taken as a rolling ball to its middle and then rides it down (from the top) or up (from the bottom),
/// swinging to and fro about the middle and passing behind and in front of its turns, until the ride leaves
/// its range or the hero jumps.
class TGSpiralSlide final : public StageObject<TGSpiralSlide>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kLeastSpeed = 3;     ///< Pixels per tick, of a ride's start either way.
    static constexpr float kFastestFall = -12;  ///< Pixels per tick.
    static constexpr float kPull = 0.05f;       ///< Pixels per tick per tick, down.
    static constexpr float kEntryTicks = 45;    ///< The most that the roll to the middle takes.
    static constexpr int kOwnSortingOrder = 3;  ///< The hero's, off the spiral.
    static constexpr int kBehind = -3;          ///< The hero's, rolling in behind the spiral.

    HXObjectState state;
    Ref<Collider> entryTop, entryBottom;
    float range = 0;           ///< Half the ride's height.
    float rangeOffset = 0;     ///< Of the ride's middle over the object.
    float floorHeight = 0;     ///< Over the object, below which the rider's feet do not go.
    float spiralWidth = 104;   ///< Pixels, either way of the middle.
    float spiralHeight = 160;  ///< Pixels, of one turn.
    float angleOffset = 0;     ///< Pixels of height, by which the turn is shifted.
    Asset<AudioClip> sfxEnter;

    float speed = 0;  ///< Pixels per tick, up.
    HXDirection targetDir = FACING_RIGHT;
    float fidgetTimer = 0;

    static void Describe(Description<TGSpiralSlide>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Entry();
    void State_Spiral();
    void Action_Dismount(float xSpeed, bool jump);

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    bool Enters(const HXPlayer& player) const;
    void Take(HXPlayer& player);
    void StartRide(HXPlayer& rider);
    /// Lets go of a rider that something else has taken out of the ride.
    void LetGo(HXPlayer& rider);

    RideHold hold;
};

}  // namespace headlong
