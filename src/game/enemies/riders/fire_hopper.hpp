#pragma once

#include "game/enemies/base/contact_delay.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

class BouncyBall;

/// A little imp that juggles burning torches high over its head, dropping embers. When a hero comes level
/// with it, it turns and hops at the hero; landing on a free bouncy ball, it climbs on and rides it along.
/// The torches burn whoever stays in them; a blow to the ball throws the imp off.
class FireHopper final : public RegularEnemy<FireHopper> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .facing = Facing::None,
        .startsSwitchedOff = true,
        .killAnimation = "Destroyed",
        .ice = {.offset = {0, 0}, .scale = Vec2(1, 1.5f), .frontOrder = std::nullopt},
        .death = DeathForm::Tumble,
        .reward = Reward::Shade};
    static constexpr float kRideHeight = 58;  ///< Pixels over the ball's middle.

    Array<Ref<HXChildSprite>> torch;  ///< Templates, replaced by copies as it begins.
    float torchJuggleHeight = 160;    ///< Pixels, of the high arc.
    float torchJuggleWidth = 48;      ///< Pixels to either side.
    float torchJuggleSpeed = 4;       ///< Degrees per tick.
    float damageDelayMax = 2;         ///< Ticks in the torches before they burn.
    HXHitBox hbGround;                ///< At its feet, which climb on a ball.
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxLand;

    Array<float> juggleTimer;  ///< Degrees round its arc, for each torch.
    HXHitBox hbAttack;         ///< Round the torch being tested.
    ContactDelay contact;      ///< In the torches, over them all.
    bool torchTouch = false;
    float emberSpawnTimer = 0;
    Ref<BouncyBall> ball;  ///< The one it rides.
    bool canMount = true;

    FireHopper() { genericTimer = 50; }

    static void Describe(Description<FireHopper>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_JumpingPt1();
    void State_JumpingPt2();
    void State_Landing();
    void State_Ball();
    void State_Frozen();

    void LookAtPlayer();

protected:
    void OnHit(DamageResult result) override;
    void ShapeDebris(Debris& piece, int sprite) override;

private:
    /// Climbs on a free ball underfoot, then the damage check.
    void React();
    void Mount();
    void Fall();
    void Juggle();
    void LetGoOfTorches();
    void LeaveBall();
};

}  // namespace headlong
