#pragma once

#include "engine/base/array.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

class HXChildSprite;

/// A pink walking machine on two long jointed legs. It strides to and fro between two limits, one foot over
/// the other, turns to face whoever it is after, and now and then, between strides, fires a charge beam from
/// the foot that it has lifted. Beaten, it bursts in a few blasts and scatters crystals.
class Flamingo final : public RegularEnemy<Flamingo> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .startsSwitchedOff = true,
        .killInvincibility = std::nullopt,
        .blockSound = true,
        .ice = {.offset = {0, -8}, .scale = Vec2(1, 2), .frontOrder = std::nullopt},
        .death = DeathForm::BlastOut,
        .blast = {.stopsAnimator = true},
    };
    static constexpr float kStride = 180;  ///< Degrees of the step phase.
    static constexpr float kPixelsPerDegree = 0.4f;
    static constexpr float kTurnTicks = 10;
    static constexpr float kAfterTurn = 2;    ///< Ticks before it may shoot or stride.
    static constexpr float kAfterShot = -40;  ///< Where the stand's clock is set by a shot.
    static constexpr float kAtALimit = 30;    ///< Ticks sooner that the next stride comes.
    static constexpr int kFootPoses = 3;      ///< Planted, rising and lifted.

    float walkSpeed = 0;      ///< Degrees of the step phase per tick.
    float walkFrequency = 0;  ///< Ticks it stands between strides.
    float minStep = 0;        ///< Degrees: the range of the step phase bounds its walk.
    float maxStep = 0;
    float walkStep = 0;  ///< Degrees: the phase now, and the one the stride goes to.
    float targetStep = 0;
    int walkDirection = 1;  ///< +1: strides raise the phase and take it left; -1: right.
    int stepsBeforeShooting = 3;
    bool targetEnemies = false;          ///< Enemies of other sides are fair game too.
    float spriteYOffset = 0;             ///< Pixels from its position up to its hips.
    Ref<HXChildSprite> shoulderSprite;   ///< Templates, each replaced by its copy.
    Ref<HXChildSprite> frontLegSpriteA;  ///< Thigh, knee, shin and foot of each leg.
    Ref<HXChildSprite> frontLegSpriteB;
    Ref<HXChildSprite> frontLegSpriteC;
    Ref<HXChildSprite> frontLegSpriteD;
    Ref<HXChildSprite> backLegSpriteA;
    Ref<HXChildSprite> backLegSpriteB;
    Ref<HXChildSprite> backLegSpriteC;
    Ref<HXChildSprite> backLegSpriteD;
    Array<Asset<Sprite>> frontLegSpriteDFrames{1};  ///< The foot's poses.
    Array<Asset<Sprite>> backLegSpriteDFrames{1};
    Asset<AudioClip> sfxStep;
    Asset<AudioClip> sfxShoot;

    float shootDelayTimer = 0;  ///< Ticks.
    float turnTime = 0;
    bool turning = false;
    bool hasShot = false;  ///< At this stand.
    bool hasTurned = false;
    bool stepped = false;     ///< The foot of this stride has come down.
    int weaponCountdown = 0;  ///< Strides left before it may shoot.
    Ref<HXBaseEnemy> targetEnemy;
    float startY = 0;
    float initX = 0;

    static void Describe(Description<Flamingo>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void Action_ReleaseCrystals();

protected:
    void DropReward() override;
    void EndDeath() override;

private:
    struct Leg {
        Ref<HXChildSprite>& thigh;
        Ref<HXChildSprite>& knee;
        Ref<HXChildSprite>& shin;
        Ref<HXChildSprite>& foot;
        const Array<Asset<Sprite>>& poses;
    };
    Leg Front() {
        return {frontLegSpriteA, frontLegSpriteB, frontLegSpriteC, frontLegSpriteD, frontLegSpriteDFrames};
    }
    Leg Back() {
        return {backLegSpriteA, backLegSpriteB, backLegSpriteC, backLegSpriteD, backLegSpriteDFrames};
    }

    void React();
    void Turn();
    void Stride();
    void PoseWalking();
    void PoseTurning();
    void PoseLeg(const Leg& leg, float hipX, float phase, float footPhase);
    void ShowFootPose(const Leg& leg, float footPhase);
    void StandAndAim();
    void Shoot();
    void DecideStride();
    void ShowShoulder(bool shown);
};

}  // namespace headlong
