#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXBaseEnemy;

/// A gate of the warship's decks, one of a pair. A hero who runs or falls into it vanishes, streaks along a
/// straight line to the other gate, and comes out there with the speed it went in with, guarding; an enemy
/// is put across at once. A gate whose box is wider than tall lies in a floor or a ceiling and is crossed
/// up or down; a taller one stands in a wall and is crossed sideways.
class BFTeleporter final : public StageObject<BFTeleporter> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    /// Pixels per tick at which a hero who barely moves into a gate is taken through it.
    static constexpr float kLeastCrossing = 2;

    HXObjectState state = &BFTeleporter::State_Default;
    HXHitBox hbTouch;
    Ref<BFTeleporter> destinationTeleporter;
    bool fixedOffset = false;  ///< Arrive at the other gate's very point, else as far along it as it went in.
    Vec2 offset;               ///< Added to where the hero arrives.
    float moveSpeed = 40;      ///< Pixels per tick of the carried hero.
    Asset<AudioClip> sfxStart;
    Asset<AudioClip> sfxStop;
    Vec2 boost;     ///< Pixels per tick added on arrival.
    Vec2 boostMin;  ///< The least speed it leaves, in the boost's direction; 0 takes the boost's.
    bool boostFollowsPlayerVelocity = false;  ///< The boost adds along the way the hero already moves.
    bool teleporterReversesPlayerXVelocity = false;
    bool teleporterReversesPlayerYVelocity = false;
    bool ignoreCameraHotspotsWhenTeleporting = false;
    int priorityForCameraHotspotIgnoreRequest = 0;
    bool hasDurationForCameraHotspotIgnoreRequest = false;
    float durationForCameraHotspotIgnoreRequest = 0;  ///< Ticks.

    Vec2 start;  ///< The carried hero's path.
    Vec2 end;
    bool targetPlayerTerrainCollision = false;
    float movementTimer = 0;  ///< 0 to 1 along the path.
    Vec2 savedVelocity;
    float savedGroundVel = 0;
    Array<Ref<HXBaseEnemy>> useableEnemies;
    HotspotsIgnoreRequest chirOnTeleportation;

    static void Describe(Description<BFTeleporter>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Teleport();
    void State_Wait();

    /// Lies in a floor or a ceiling, crossed up or down.
    bool IsFloorGate() const { return hbTouch.right > hbTouch.top; }
    /// The hero being carried from this gate, or arriving at it.
    HXPlayer* TargetPlayer();

private:
    bool Enters(HXPlayer& player) const;
    void TakeIn(HXPlayer& player);
    void Arrive(HXPlayer& player);
    void ApplyBoost(HXPlayer& player);
    void WithdrawHotspotRequest();
    void MoveEnemiesAcross();
    bool EnemyCrosses(const HXBaseEnemy& enemy) const;

    RideHold hold;        ///< On the source gate, the carried hero.
    Ref<HXPlayer> guest;  ///< On the destination gate, the hero on its way.
};

}  // namespace headlong
