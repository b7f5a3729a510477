#pragma once

#include "engine/base/asset.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXPlayer;

/// A heavy block of the armoury that a hero pushes sideways along a fixed track. Where it stands on its track
/// drives a linked gate or platform in proportion, so that the whole track moves that object by a set
/// offset. A crusher slides back to its far end whenever nobody pushes it. Others that push a switch with
/// their own code move its `position.x` and then call `UpdateMoveableObject`.
class SASwitch final : public StageObject<SASwitch, HXBase360>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbPush;  ///< Built from the collider: a little wider and shorter than it.
    Ref<Object> objectToMove;
    Vec2 objectMoveDistance;       ///< Moved by the linked object over the whole track.
    float switchMoveDistance = 0;  ///< Pixels of track, rightward from where it is placed.
    float switchPushVelocity = 2;  ///< Pixels per tick.
    Asset<AudioClip> sfxPush;      ///< Loops while it is pushed.
    bool isCrusher = false;
    float reverseSpeed = 0;  ///< A crusher's return, pixels per tick.
    float sfxTimer = 0;      ///< Ticks since the last push.
    Vec2 start;
    Ref<Collider> colliderBlock;
    Ref<AudioSource> audioChannel;

    static void Describe(Description<SASwitch>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Makes the linked object follow the switch's move from `previousSwitchPositionX` to where it is now,
    /// after holding the switch to its track.
    void UpdateMoveableObject(float previousSwitchPositionX);

    float FarEnd() const { return start.x + switchMoveDistance; }

    bool LeanedOnBy(const HXPlayer& hero) override;

private:
    bool IsPushing(const HXPlayer& player) const;
    void Push(HXPlayer& player);
    void MoveWithPusher(HXPlayer& player, float speed);
    void QuietenWhenLeft();
};

}  // namespace headlong
