#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteTrail;
class Sprite;

/// A clear capsule that a player who touches it is shut inside. It shoots off along its launch vector,
/// rebounds off floors, ceilings and walls, smashes what breaks and flattens enemies in its way, and after
/// its last rebound bursts and throws the player out. A fresh one stands at the start again at once.
class HamsterBall final : public StageObject<HamsterBall> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    bool respawnEnabled = true;
    Vec2 LaunchVector{1, 1};  ///< Only its direction counts.
    float speed = 12;         ///< Pixels per tick.
    int bounceNum = 4;        ///< Rebounds before it bursts.
    float attackPower = 9000;
    HXHitBox hbAttack;
    Asset<Sprite> digSprite;  ///< The shards of what it smashes; without it, none.
    Vec2 exitVector;          ///< The player's velocity at the burst, mirrored when the ball flies left.
    Asset<AudioClip> sfxShut;
    Asset<AudioClip> sfxBonk;
    Asset<AudioClip> sfxDie;
    Array<Asset<AudioClip>> sfxBreakTerrain;  ///< In turn.
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Ref<Object> arrow;  ///< Shows the launch direction, and stays behind.

    bool enemyCollision = true;  ///< An enemy has just been hit: no other can be for now.
    bool bouncing = false;
    int initialBounce = 4;
    int currentSound = 0;
    Vec2 moveVector;  ///< Of unit length.
    Vec2 startPos;
    float hitstun = 0;  ///< Ticks of standing still.
    float childAngle = 0;

    static void Describe(Description<HamsterBall>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Waiting();
    void State_Closing();
    void State_Bouncing();
    void State_Inactive();

    void Action_Debris(int index, int count);
    void Action_Dismount();
    /// The rider, or null.
    HXPlayer* TargetPlayer() { return hold.Rider(); }

    HXObjectState state = &HamsterBall::State_Waiting;

private:
    void FollowParent();
    void Mount(HXPlayer& player);
    void HoldRider();
    void Rebound();
    void Burst();
    void CheckForBreakables();
    void DustPuff(Vec2 velocity);
    void DustRing();
    Vec2 Launch() const;

    RideHold hold;
    Ref<Object> shell;
    Ref<Object> lid;
    Ref<SpriteTrail> trail;
    Ref<Object> parent;
    Vec3 parentOffset;
};

}  // namespace headlong
