#pragma once

#include <string>
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;

/// A spike of ice. It hurts the other side, turns its shots back and springs its own side up, each only once.
class RerirIceWall final : public StageObject<RerirIceWall, HXBase360> {
public:
    static constexpr int kPoolSize = 32;

    float gravityStrength = 0;
    float attackPower = 0;
    float attackEnemyInvTime = 5;
    HXHitBox hbTouch;
    float soundRange = 0;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxExplode;

    std::string faction;
    float explodeTimer = -1;  ///< Ticks left, or -1 for no limit.
    Vec2 attackKnockback;
    bool enemyCollision = false;

    static void Describe(Description<RerirIceWall>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override { stop ? State_Done() : State_Default(); }

    void Collide() { stop = true; }

private:
    void State_Default();
    void State_Done();
    void Settle();
    void Melt();
    void MeetPlayers();
    void ReflectShots();

    Ref<SpriteRenderer> render;
    bool stop = false;
    float sparkleTimer = 0;
    float wallTimer = 0;  ///< Ticks for which it has been inside terrain.
};

/// A patch of the ice that Rerir leaves when she sprints.
class IceFloor final : public StageObject<IceFloor> {
public:
    static constexpr int kPoolSize = 64;

    float parentSpeed = 0;

    void ObjectCreated() override;
    void Tick() override;

private:
    float genericTimer = 0;
};

}  // namespace headlong
