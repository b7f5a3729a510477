#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class AudioSource;
class PlayerBossGudor;

/// Gudor's shield, thrown: it bounces round the arena on its own, hurts whoever it touches, turns blows
/// aside, and flies back to him when its time is up or he is down.
class GudorShield final : public StageObject<GudorShield, HXBaseEnemy> {
public:
    static constexpr int kPoolSize = 1;
    static constexpr float kReturnSpeed = 15;  ///< Pixels a tick, on its way back.

    float explodeTimer = -1;  ///< Ticks of bouncing left.
    float gravityStrength = 0;
    Ref<PlayerBossGudor> parentObject;
    bool collision = false;
    bool playSounds = false;  ///< It is near enough the view to be heard.
    bool collisionX = false;  ///< On a wall; it rebounds once a contact.
    Vec2 start;               ///< Where its flight back began.
    float movementTimer = 0;  ///< 0 to 1, of its flight back.
    float soundRange = 0;     ///< Beyond the view.
    Ref<AudioSource> audioChannel;
    Asset<AudioClip> sfxBounce;
    Asset<AudioClip> sfxBlock;

    static void Describe(Description<GudorShield>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;
    bool CanBeTargeted() const override { return false; }

    void State_Bouncing();
    void State_Return();

private:
    void Bounce();
    void ReboundFromWalls();
    void StrikePlayers();
    void MeetPlayersShields();
    void StartReturn();
    void Finish();
    void PlayBounce();
};

/// Gudor, a shield fighter. Behind his shield he rolls at the hero in bounces that shake the ground, surfs on
/// it until a wall throws him off, then throws it, and fights without it until it comes back. Blows never
/// stagger him; only a knock-out stops him.
class PlayerBossGudor final : public Rival<PlayerBossGudor> {
public:
    static constexpr RivalOptions kRival{.flinches = false,
                                         .energyRate = 0,
                                         .opening = "FightStance",
                                         .stance = "ShieldFightStance",
                                         .tintsInMirrorMatch = false};

    float shotVelocityX = 0;  ///< Of the thrown shield.
    float shotDuration = 0;   ///< Ticks that the shield bounces, once he is down to `phaseBHealth`.
    float phaseBHealth = 0;
    Asset<AudioClip> sfxSlam, sfxRoll, sfxWallBounce, sfxWallBounceBig;
    bool hasShield = true;
    bool wallBounceFlag = false;  ///< This bounce has rebounded from a wall already.

    static void Describe(Description<PlayerBossGudor>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_SelectAttack();
    void State_Bouncing();
    void State_ShieldSurf();
    void State_ShieldThrow();

    /// Turns to the hero; an ally turns to whom it follows, or to the nearest foe.
    void Action_FacePlayer() override;
    void Action_ThrowShield();

    bool KeepsSpin() const override { return state == &PlayerBossGudor::State_Bouncing; }

protected:
    HXObjectState NextMove() override { return &PlayerBossGudor::State_SelectAttack; }
    void OnActivation(bool byTheHero) override;
    void OnBlocked() override;

private:
    void Roll();
    void BounceOnLanding();
    void Slam();
    void SurfIntoWall();
};

}  // namespace headlong
