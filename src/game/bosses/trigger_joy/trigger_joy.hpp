#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class HXCameraHotspot;
class Warning;

/// A walking gun on two legs that haunts the armoury. On the way it drops in at each of its
/// `activationPoint`s as the hero comes near, fires a burst, stomps about and leaps off to the next, and
/// cannot be beaten there. In its arena it drops in for good and paces between its walking bounds, in turn
/// firing a burst of cannon shots ahead, lobbing lasers backwards, dropping a trail of egg bombs behind it
/// and, once worn down, leaping across the arena. Only the glowing cannon base on its back takes blows; its
/// body does not hurt to touch.
class TriggerJoy final : public Boss<TriggerJoy> {
public:
    static constexpr BossOptions kBoss{
        .name = "TriggerJoy",
        .musicAtActivation = false,  // It starts after the first landing.
        .facing = BossFacing::DrawnRight,
        .weakpointTakesFlinch = true,
        .flashMaterial = HXResources::MATERIAL_FLASH,
        .marks = {.start = 35, .bigBlasts = 70, .climax = 320, .reward = 370},
        .hurtsByTouch = false,
        .knockOutForgetsIt = false,
    };

    HXHitBox engageRange;  ///< Round its final position: the hero inside it starts the fight.
    /// How far to the right of it, waiting at an ambush, the hero springs it.
    float activationPointCyclingRange = 600;
    bool slowdownOnInitialLanding = true;
    HXHitBox walkRange;                ///< From where a drop begins; only `left` and `right` count.
    float startYOffset = 0;            ///< How high above its final position it waits for the fight.
    float walkSpeed = 1;               ///< Of its strides and their clip.
    float shotDecay = -1;              ///< Ticks that its backward lasers last; -1 for ever.
    float cannonFiringPeriod = 6;      ///< Ticks between cannon shots.
    float cannonFiringTimeOffset = 5;  ///< Head start of the first.
    /// No slow-downs; with at most one ambush point it walks and fires from the start.
    bool skipIntro = false;
    Ref<HXCameraHotspot> camHotspot;  ///< The arena's camera zone, which lets go of the hero's height.
    Array<Vec2> activationPoint;      ///< Where it waits for its ambushes, in order along the stage.
    /// Per drop (one more than the ambush points): the height below which it meets the terrain.
    Array<float> checkCollisionAtY;
    Ref<Object> childTorso;   ///< Flashes with the cannon base; the big blasts centre on it.
    Ref<Object> childCannon;  ///< The gun: its muzzle and its angle.
    Asset<AnimatorController> eggBombAnimator, laserAnimator, bulletAnimator, bulletCaseAnimator;
    Asset<AudioClip> sfxStep, sfxProjectileHit, sfxShoot, sfxLaserHit, sfxBomb, sfxSquawk;

    int currentActivationPoint = 0;  ///< Ambush points passed.
    float walkDirection = 1;         ///< +1 right, -1 left; it walks backwards when that is behind it.
    int nextAction = 0;              ///< 0 cannon, 1 lasers, 2 egg bombs, 3 the leap, 4 a warned cannon.
    float leftBoundary = 0, rightBoundary = 0;
    float targetX = 0;  ///< Where the leap across comes down.
    float eggBombTimer = 0;
    float cannonTimer = 0;

    static void Describe(Description<TriggerJoy>& type);
    void CheckContent(const Node& where) const override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Falling();
    void State_Stand();
    void State_Walking();
    void State_Ambush();
    void State_Jumping();
    void State_Shoot();
    void State_BackShoot();
    void State_EggBomb();

    // For its clips.
    void Movement(float distance);
    void PlaySoundForward(Asset<AudioClip> clip);

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult) override {}
    bool SlowsOnKnockOut() const override { return !skipIntro; }
    void WhileDying() override;
    /// Its breech, where it broke: its last blast, its card and its shade.
    Vec2 ClimaxAt() const override;
    void LeaveReward() override;

private:
    void Walk();
    void ChooseAction();
    void CreateWarning();
    void StartBurst(bool warned);
    void SignTheLineOfFire();
    void FireCannon();
    void FireLasers();
    void ThrowEggBomb();
    void StartEggBombs();
    void SignTheHatch();
    void SignItsBombs();
    void EndAttack();
    void Drop();
    /// Full health for a drop; an ambush's cannon base cannot be broken.
    void ResetHealth(bool ambush);
    void MoveToActivationPoint(int k);
    void Land();
    void ThrowDebris();
    bool PlayerAhead(float distance) const;
    bool PlayerBehind(float distance) const;
    float AnimationTime() const;
    void SetAnimationSpeed(float speed);

    bool isInitialLanding = true;
    bool slowdownOnLanding = false;
    bool wallCollision = false;
    bool debrisThrown = false;
    float startWeakpointHealth = 0;
    bool startCannotBeKilled = false;
    bool startWeakpointCannotBeKilled = false;
    SpeedRequest gscrSlowdownOnLanding;
    Rect lineOfFire;  ///< Where its last burst's shots fly.
    Ref<Warning> lineOfFireSign;
    Ref<Warning> hatchSign;
    struct BombSign {
        Ref<Object> bomb;
        Ref<Warning> sign;
    };
    std::vector<BombSign> bombSigns;  ///< Each scattered bomb's, with the bomb it is held over.
};

}  // namespace headlong
