#pragma once

#include "game/bosses/base/boss.hpp"
#include "game/player/mech/missile_targets.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class Warning;

struct AnimatorController;
class HXEventSequence;

/// A living block of stone that climbs out of the lake shore's floor, leaps at the hero a few times, and
/// then swells into one of its three forms in turn: one that stomps shockwaves along the ground, one that
/// flies over the hero firing a beam down and ends in a sweep of it, and one that sprays acid. Only the eye
/// in its face can be hurt. Outside classic mode, on a first visit, it waits for its story scene.
class MonsterCube final : public Boss<MonsterCube>, public MissileAimArea {
public:
    static constexpr BossOptions kBoss{
        .name = "MonsterCube",
        .activationRange = 400,
        .musicAtActivation = false,
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchFlash = 60,
        .weakpointTakesFlinch = true,
        .touchRule = PendingHurt::ADD,
        .touchThrowsOff = Vec2{4, 4},
        .fallsWhileDying = true,
        .slowsOnlyWithMusic = true,
        .ownDeath = false,
    };
    static constexpr int kForms = 3;
    static constexpr float kFormDamage = 1;
    static constexpr float kLaserMechDamage = 12.5f;

    bool skipIntro = false;         ///< It fights at once where it stands, with no climb and no story scene.
    int jumpCycles = 2;             ///< Leaps between two forms, beyond the first.
    int currentTransformation = 1;  ///< The next form: 1, 2 or 3.
    float morphDuration = 300;      ///< Ticks of a form, paused while a blow holds its eye.
    float laserFrequency = 100;     ///< Ticks between the flying form's shots.
    HXHitBox hbAttack;              ///< Of the forms; their clips shape it.
    HXHitBox hbLaser;               ///< Of the beam, on only while a shot lasts.
    Asset<AnimatorController> projectileAnimator;  ///< The acid's look.
    bool dropStarCard = true;
    bool makeStompsIgnoreTerrain = false;
    /// The story scenes that bring it on, one or more per hero; it waits for whichever has the hero's zone.
    Array<Ref<HXEventSequence>> eventSequence;
    /// The beam, drawn hanging down from it: its x scale is the shot's strength, its y scale its reach.
    Ref<Object> laser;
    Asset<AudioClip> sfxStart, sfxLand, sfxMorphStart, sfxMorphA, sfxMorphB, sfxMorphC, sfxLaser, sfxSpawn;

    int jumps = 0;
    float stompOffset = 0;  ///< Of a stomp its clip asked for; 0 for none.
    float laserTimer = 0;
    float laserScale = 0;
    Ref<Warning> landingSign;  ///< Where a leap will come down, until it does.
    Array<int> listCharacterZoneIDs;
    bool gotCharacterZoneIDs = false;

    static void Describe(Description<MonsterCube>& type);
    void CheckContent(const Node& where) const override;
    void OnActivation() override;

    void State_WaitForEvent();
    void State_Intro();
    void State_Jumping();
    void State_Falling();
    void State_Morph();
    void State_MorphIdle();
    void State_Laser();
    void State_MorphEnd();

    // For its clips.
    void Stomp(float offset);
    void Acid(float offsetX);
    void CreateWarning();
    void PlaySoundForward(Asset<AudioClip> clip);

    /// The mech's missiles make for its eye.
    HXHitBox AimBox() const override;

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnKnockOut() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    /// A blow still holds its eye, which keeps it and its form's clock still; a flinch does not.
    bool EyeRecovering() const;
    /// The zones of the story scenes that play for this hero, read once.
    void ReadZones();
    bool WaitsForItsScene() const;
    bool ItsSceneHasRun() const;
    void StartLeap();
    void EnterForm();
    void LeaveForm();
    void FlyAboutTheHero();
    void PulseTheBeam();
    void SignTheLanding();
    /// The thin line's width: wider as a shot nears.
    float BeamTell() const;
    void BeamOff();
    /// What its form and beam do to the heroes and the mech.
    void LocalDamageCheck();
    std::string Form(std::string_view clip) const;

    bool sceneHasRun = false;
};

}  // namespace headlong
