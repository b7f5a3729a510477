#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// The park's roller coaster: a head that runs the track with the terrain's physics and a train of cars
/// that trail it. A hero who drops onto the head or a car sits in it, tilted with it, until the jump key;
/// the first boarding starts the drive, which then pushes the train on to the end of the stage.
class ZLCoaster final : public StageObject<ZLCoaster, HXBase360>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBoardReach =
        32;                               ///< Pixels either way of a car's centre in which a faller boards.
    static constexpr float kCarGap = 72;  ///< Between cars of a train at rest.

    Array<Ref<HXBaseObject>> coasterCars;  ///< In train order: car 0 follows the head.
    bool moving = false;                   ///< The drive is on, for good.
    float topSpeed = 24;                   ///< Pixels per tick.
    float gravityStrength = -0.375f;       ///< Pixels per tick per tick.
    Vec2 passengerOffset{0, 16};           ///< From the car, in its tilted frame.
    float acceleration = 0.375f;           ///< Of the drive, pixels per tick per tick.

    static void Describe(Description<ZLCoaster>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void AddPassenger(HXPlayer& player, HXBaseObject& car);
    /// Moves `follower` a step towards its place behind `prevFollower`.
    void DelayedMovement(const HXBaseObject& prevFollower, HXBaseObject& follower) const;

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void ApplySlope();
    void Drive();
    void BoardOrCarry(HXPlayer& player, HXBaseObject& car);
    void Carry(HXPlayer& player, const HXBaseObject& seat);

    RideHold hold;
};

}  // namespace headlong
