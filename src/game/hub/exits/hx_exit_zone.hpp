#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class HXLighting;
class HXPlayer;

/// What an exit needs of something a player carries and lets go of when a wipe moves them within the
/// scene. The key fish derives from it. It is no component of its own, so that a stage object can be one.
class DroppedOnLocalWarp {
public:
    virtual ~DroppedOnLocalWarp() = default;
    virtual bool IsCarriedBy(const HXPlayer& player) const = 0;
    virtual void LetGo() = 0;
};

/// The black wipe that moves a player within the scene, for an exit and for whatever else sets a player down
/// elsewhere. While it runs the stage holds as in an event and cannot be paused; on arrival what follows the
/// player (Dadaz's cube, a shield orb) arrives with it.
struct LocalWarp {
    static void Start(Component& requester);
    static void Arrive(const HXPlayer& player, Vec2 at, Component& requester);
};

/// A rectangle that the player leaves the area through, by walking in or, at a door, by pressing up on the
/// ground. Its fields make it one of three: with `nextScene` a black wipe to that scene; with
/// `targetLocation` a local wipe that moves the player there; with `returnToGround` a local wipe that puts
/// the player back where it last stood, at a price when it `punish`es.
class HXExitZone final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWarpTicks = 28;  ///< Unscaled, from the start of the local wipe to the move.
    static constexpr float kWipeSpeed = 48;
    static constexpr float kSafeTicks = 50;  ///< Invincibility after a warp that costs nothing.
    static constexpr float kHurtTicks = 90;  ///< Invincibility and flashing after one that costs health.
    static constexpr float kInputLockTicks = 12;
    static constexpr float kPromptHeight = 80;
    static constexpr float kMusicFadeSpeed = 0.05f;

    Vec2 range{100, 100};                     ///< Half width and half height, in pixels.
    HXDirection walkDirection = FACING_LEFT;  ///< The way the player walks out of a scene.
    bool buttonActivation = false;            ///< A door: up on the ground, with a prompt.
    std::string buttonLabel = "Exit";
    Ref<Object> targetLocation;
    bool returnToGround = false;
    bool punish = false;
    bool hasTargetVelocity = false;
    Vec2 targetVelocity;  ///< Pixels per tick; its x alone as ground speed on the ground.
    bool restoreLastCollisionLayer = false;
    bool applyInputLock = false;
    SceneName nextScene;
    Asset<AudioClip> changeMusic;  ///< Replaces the stage's music when a local warp ends.
    Ref<HXLighting> lightingSystem;
    bool lightingActivate = false;
    bool forceNewLocation = false;  ///< The scene's start sets the adventure's place on the world map.
    int newMap = 0;
    int newMapLocation = 0;
    int storyFlag = 0;  ///< Raised by a scene exit; 0 or less raises none.
    int storyFlagValue = 0;

    // Run-time state.
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    Ref<HXPlayer> targetPlayer;
    bool localTransition = false;
    float timer = 0;  ///< Unscaled ticks behind the local wipe.
    Vec2 targetPosition;

    static void Describe(Description<HXExitZone>& type);

    void Begin() override;
    void Tick() override;

    /// Strictly inside: a position on an edge is outside.
    bool Contains(Vec2 point) const;

private:
    void WatchForPlayer();
    void StartTransition(HXPlayer& player);
    void StartSceneExit(HXPlayer& player);
    /// False when it ended in a crush knock-out, and no wipe follows.
    bool TakePenalty(HXPlayer& player);
    void StartLocalWipe(HXPlayer& player);
    void RunLocalWarp(HXPlayer& player);
    void HoldMotion(HXPlayer& player) const;
    void EndLocalWarp(HXPlayer& player);
    void WalkOut(HXPlayer& player) const;
};

}  // namespace headlong
