#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXPlayer;

/// A stone block, wall or ledge of the forge that its locks slide about: it travels on its own to where
/// they send it, rumbling and shaking the view, and takes along whoever stands on it or is pressed against
/// it, and the bean stalk seeds that lie or are planted in it. A containment box, when enabled, keeps every
/// hero inside a region that moves with it.
class AFKeyfishMoveable final : public StageObject<AFKeyfishMoveable> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Vec2 moveSpeed;  ///< Top speed on each axis, pixels per tick.
    Vec2 moveAccel;  ///< Pixels per tick per tick on each axis; with neither above 0 it moves at top speed.
    float screenShake = 0;
    Asset<AudioClip> sfxMove;  ///< The rumble, repeated while it travels.
    Asset<AudioClip> sfxStop;
    Vec2 deltaPosition;  ///< Its move in this frame.
    bool alignWithCheckpointX = false;
    bool alignWithCheckpointY = false;
    Vec2 checkpointOffset;  ///< From the last checkpoint, on the axes that align with it.
    Vec2 start;
    Vec2 targetPos;
    Ref<AudioSource> quakeChannel;
    Array<Ref<Collider>> colliders;
    HXHitBox container;  ///< Around its position.

    static void Describe(Description<AFKeyfishMoveable>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    bool Owns(const Collider* collider) const;
    bool Resting() const;

private:
    void AlignWithCheckpoint();
    void Travel(int axis);
    void CarryPlayers();
    void CarrySeeds();
    void Push(HXBaseObject& body) const;
    void Contain(HXPlayer& player) const;
    void Rumble();
};

}  // namespace headlong
