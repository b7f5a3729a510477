#pragma once

#include "engine/base/asset.hpp"
#include "engine/content/scene_file.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;
class SpriteRenderer;

/// The lift of the arena's lobby. A hero who stands at its doors and holds up or down is taken inside,
/// curled up behind its glass, and carried a floor at a time; holding on at a floor carries on past it. Once
/// the story allows it, holding up at the top floor rides on up the shaft and out to the arena above.
class BSControlledLift final : public StageObject<BSControlledLift> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPromptHeight = 64;
    static constexpr float kSoundMargin = 200;  ///< Beyond the view by this, the lift is not heard.
    static constexpr float kAboveTopReturn =
        4;  ///< Speed-ups of the way back down from the shaft, and up it.
    static constexpr float kAboveTopClimb = 2;
    static constexpr float kStageTop = 0;  ///< Where the exit run reaches the top of the stage.
    static constexpr float kExitInvincibility = 999;

    HXObjectState state;
    HXHitBox hbTouch;            ///< Where a hero can call it.
    int sortingOrderChange = 1;  ///< How far behind the lift's own sprite its rider is drawn.
    float increment = 256;       ///< Pixels from floor to floor.
    int startingFloor = 0;
    int maxFloors = 2;         ///< The top floor.
    float movementDelay = 30;  ///< Ticks that the doors take to close, and to open.
    float movementSpeed = 4;   ///< Pixels per tick.
    Vec2 playerOffset;         ///< Its y is the rider's height above the lift.
    Asset<AudioClip> sfxLiftClose;
    Asset<AudioClip> sfxLiftMove;
    Asset<AudioClip> sfxLiftOpen;
    bool followPlayer = false;  ///< With no rider, it goes to the floor of the hero that the camera follows.
    float followTopRange = 0;
    float followBottomRange = 0;
    bool goToStageBoundary = false;  ///< With the story flag, the top floor leads on out of the stage.
    int requiredStoryFlag = 0;
    int requiredStoryFlagValue = 0;
    SceneName nextScene;

    Ref<HXPlayer> targetPlayer;
    int currentFloor = 0;
    int targetFloor = 0;
    Vec2 start;
    Ref<SpriteRenderer> renderer;
    Ref<Animator> animator;
    int tempSortingOrder = 0;
    float genericTimer = 0;  ///< Ticks.
    bool boundaryActive = false;
    bool soloMovement = false;  ///< It moves with no rider.

    static void Describe(Description<BSControlledLift>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void Action_PlaySound(Asset<AudioClip> clip);
    void HideSprites();

    void State_Default();
    void State_Close();
    void State_Move();
    void State_MoveToTop();
    void State_Open();
    void State_Transition() {}

    float FloorY(int floor) const { return start.y + increment * static_cast<float>(floor); }
    /// Where the exit run leads: the arena's menus, by how far the hero has come on its ladder.
    static std::string_view ArenaScene(std::string_view scene);

private:
    bool TryToBoard(HXPlayer& player);
    void Board(HXPlayer& player, int floor, std::string_view pose);
    void FollowTheCamerasHero();
    void Arrive();
    void OpenDoors();
    void HoldRider();
    void ZoomOut();
    void LeaveTheStage();
    void SetRiderOrder(int order);
    void PlayNearby(const Asset<AudioClip>& clip);
};

}  // namespace headlong
