#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class FallingColumn;
class Sprite;
class SpriteRenderer;

/// A clawed engine-room machine that materialises in a glow of sparkles and climbs its arena, bouncing on the
/// diagonal from floor to ceiling to wall. It slashes at a hero who comes near; every second climb it lowers
/// its eye on a lengthening neck and fires beams straight down. At the end of a climb it vanishes, flies to a
/// point above the hero and materialises again. At its desperation level its armour bursts off, it guards a
/// moment, and from then on it climbs faster. Only the core under its shell can be hurt. It may wait for a
/// falling column to come down before it wakes.
class Kakugan final : public Boss<Kakugan> {
public:
    static constexpr BossOptions kBoss{
        .name = "Kakugan",
        .activationRange = 300,
        .facing = BossFacing::None,
        .weakpointTakesFlinch = true,
        .marks = {.climax = 280, .reward = 330},
        .fallsWhileDying = true,
        .hurtsByTouch = false,
        .knockOutForgetsIt = false,
        .levelsAtKnockOut = false,
    };
    static constexpr float kClimbTicks = 300;    ///< Of a climb, less `kSlashShortens` for each slash.
    static constexpr float kSlashShortens = 20;  ///< Ticks.
    static constexpr float kSlashRest = 60;      ///< Ticks between slashes.
    static constexpr float kBeamsUntil = 240;    ///< Ticks into a beam climb.
    static constexpr float kBeamEvery = 30;      ///< Ticks.
    static constexpr float kBeamSlashRest = 10;  ///< Ticks: it does not slash while it fires.
    static constexpr float kVanishTicks = 100;
    static constexpr float kSparklesUntil = 40;  ///< Ticks into a vanish.
    static constexpr float kFirstAppearWait = 20;
    static constexpr float kGuardTicks = 60;   ///< Of invulnerability after its armour bursts.
    static constexpr float kSneakMargin = 50;  ///< Health above the desperation level that it sneaks back.
    static constexpr float kClawDamage = 1;    ///< Petals.
    static constexpr float kMechClawDamage = 12.5f;
    static constexpr float kNeckRest = -48;  ///< Local height of each moving neck segment.
    static constexpr float kHeadRest = -56;
    static constexpr float kNeckReach = 24;  ///< Pixels that each segment lowers below its rest, at most.
    static constexpr float kAimAbove = 160;  ///< Pixels over the hero, where its vanish flies.

    Ref<FallingColumn> parentColumn;  ///< When set, it wakes once this column has fallen.
    float climbSpeed = 0;             ///< Pixels per tick on each axis.
    /// No slow motion at the knock-out, and its activation leaves its `activationMode` as authored.
    bool ignoreSlowdownOnDeath = false;
    HXHitBox hbDetect;        ///< A hero in it is slashed at.
    HXHitBox hbAttack;        ///< The claws, which hurt as it appears and as it slashes.
    Ref<Object> head;         ///< Where its beams leave from.
    Array<Ref<Object>> neck;  ///< Segment 0 stays; each further one lowers the more.
    Array<Ref<SpriteRenderer>> armor;
    Array<Asset<Sprite>> armoredSprites;    ///< Per armour piece, the piece flying off.
    Array<Asset<Sprite>> unarmoredSprites;  ///< Per armour piece, what shows after the break.
    Asset<AudioClip> sfxShoot;

    int nextAction = 0;         ///< 1: the next climb fires beams.
    bool canMove = true;        ///< The climb moves only while set; its clips may key it.
    float slashTimer = 0;       ///< Ticks before it may slash again.
    float climbSpeedScale = 1;  ///< Of its vanishing flight.
    bool destroyArmor = false;
    bool activateLasers = false;  ///< Its neck lengthens and beams fire.
    float laserTimer = 0;
    float laserOffset = -1;  ///< The side of its eye that the next beam leaves from.
    bool bossDismantled = false;

    static void Describe(Description<Kakugan>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    void OnActivation() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Appear();
    void State_WaitForCutscene();
    void State_Climb();
    void State_Slash();
    void State_Block();
    void State_Vanish();

    void Action_PlaySound(Asset<AudioClip> sfx) { PlaySound(sfx); }
    void Action_GlowStart();
    void Action_GlowStop();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    bool SlowsOnKnockOut() const override { return !ignoreSlowdownOnDeath; }
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void HoldAppear();
    void BreakArmor();
    void MoveNeck();
    void ClawDamageCheck();
    void WallCheck();
    void FacePlayer();
    void FireBeam();
    void Sparkles(float every);
    void EndClimb();
    bool ClipEnded() const;

    HXActivationMode authoredActivation = XY_RANGE;
};

/// Kakugan's silent double, which a story scene poses with the boss's own clips: it glows as they say, and
/// makes none of their sounds.
class KakuganCutsceneDummy final : public StageObject<KakuganCutsceneDummy> {
public:
    Array<Ref<Renderer>> parts;  ///< What glows.

    static void Describe(Description<KakuganCutsceneDummy>& type);

    void ResetStaticVars() override { classID = -1; }

    void Action_PlaySound(Asset<AudioClip>) {}
    void Action_GlowStart();
    void Action_GlowStop();
};

}  // namespace headlong
