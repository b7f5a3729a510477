#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Sprite;
class SpriteRenderer;

/// A ball-shaped seat at the park's batting stall. A hero who drops into it is loaded as the ball; a giant
/// bat and an arrow sway through the aim, and the attack key swings the bat, which sends the seat flying
/// along the aim, hero aboard, through whatever enemies stand in the way. It drops the hero off with a bounce
/// where it meets a wall or the ground, falls away, and is back in its place once out of view. Jump gets out
/// before the swing, and in flight.
class ZLBaseballFlyer final : public StageObject<ZLBaseballFlyer, HXBase360>, public BotHints {
public:
    static constexpr float kFlightSpeed = 40;  ///< Pixels per tick.

    Ref<Object> targetBat;
    Ref<Object> arrow;  ///< Shown while it aims.
    HXHitBox hbTouch;   ///< The seat; enemies' block boxes meet it too.
    HXHitBox hbAttack;  ///< Strikes enemies in flight.
    /// The seat empty, then loaded with Zeriv, Vadod, Dadaz and Rerir.
    Array<Asset<Sprite>> characterSprites;
    Asset<AudioClip> sfxEnter, sfxSwing, sfxBat, sfxHitWall;

    float launchAngle = 45;  ///< Degrees.
    Vec2 start;
    float launchTimer = 0;   ///< The aim's phase in degrees; then ticks of shaking, then of flight.
    float angleTimer = 0;    ///< Ticks of the bat's swing.
    bool playSound = false;  ///< This swing's strike has been heard.
    Vec2 batStart;
    float batStartAngle = 0;  ///< Degrees, as placed.
    float hitStun = 0;        ///< Ticks in which it stands still after striking an enemy.

    static void Describe(Description<ZLBaseballFlyer>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Default();
    void State_Target();
    void State_Swing();
    void State_Flying();
    void State_Falling();

    HXPlayer* TargetPlayer() { return hold.Rider(); }

    HXObjectState state = &ZLBaseballFlyer::State_Default;

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void Load(HXPlayer& player);
    void HoldTheRider();
    void LetGo(HXPlayer& rider);
    void DropOff(bool landed);
    void BatSwing(bool updatePosition);
    void EaseBatBehind();
    void ResetBat();
    void Strike(float side);
    void ShowRider(const HXPlayer* rider);
    void Reset();

    RideHold hold;
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
