#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class HXHudMaster;
class HXResultsMenu;
class MenuText;
class TrainingTarget;

/// The training ground's five games.
enum class TrainingChallenge { TARGET_SLOW, TARGET_FAST, DODGEBALL, JUGGLE, TARGET_PASSIVE };
DESCRIBE_ENUM(TrainingChallenge, TARGET_SLOW, TARGET_FAST, DODGEBALL, JUGGLE, TARGET_PASSIVE)

/// Runs the training ground's game. In the target games, chains swing new targets down into reach, a few
/// at a time in a shuffled order: ten rounds to clear, or thirty targets against the clock of each round. In
/// dodgeball spiked balls are thrown at the hero, who scores by letting them pass, blocking them with a
/// shield or guarding. Target practice never ends. The results record it under 21 and on.
class TrainingController final : public Component {
public:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_ACTIVE = 1;
    static constexpr int STATE_COMPLETE = 2;
    static constexpr int STATE_PASSIVE = 3;
    static constexpr int CHALLENGE_OFFSET = 21;
    static constexpr int kGoals[] = {10, 30, 1000, 10};

    TrainingChallenge currentChallenge = TrainingChallenge::TARGET_SLOW;
    bool useGlobalChallengeID = true;  ///< The training select chose the game.
    bool rewardTimeCapsule = false;
    Array<int> timeCapsuleID;  ///< By game: the capsule that its first clear reveals, or -1.
    Ref<Object> hudRound;      ///< Templates of the goal counter, with a `MenuText` under them.
    Ref<Object> hudTargets;
    Ref<Object> hudDodgeball;  ///< A template of the dodgeball's messages.
    Ref<Object> hudGoal;       ///< Made from a template, or the authored counter for the other games.
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template.
    Asset<AudioClip> sfxComplete;
    Array<Ref<TrainingTarget>> targets;  ///< `targetsPerChain` in a row for each chain.
    int targetsPerChain = 2;
    Array<Ref<Object>> chains;
    float chainHeight = 400;  ///< Pixels: how far a chain's swing lifts and lowers its targets.
    Asset<AudioClip> sfxChain;
    float moveSpeed = 2;          ///< Degrees per tick.
    float chainTimeSpacing = 10;  ///< Ticks between chains starting.
    float roundTimeLimit = -1;    ///< Ticks after the chains have started; -1 for none.
    Ref<Object> dodgeballStartPoint;
    Ref<Object> dodgeballEndPoint;  ///< A ball past it has been dodged.
    float dodgeballSpawnHeight = 0;
    float dodgeballVelocity = 7;

    Ref<MenuText> hudGoalText;
    Ref<MenuText> hudDodgeballText;
    float chainStart = 0;
    Array<float> chainOffset;
    Array<Vec2> targetOffset;
    Array<float> currentAngle;  ///< Degrees.
    Array<bool> chainActivation;
    int activatedTargets = 0;
    Array<int> shuffleList;
    float roundTimer = 9999;  ///< Ticks; past the window at the start, so that the first round ends at once.
    int targetsDestroyed = 0;
    int dodgeballScore = 0;
    int currentRound = 0;
    float dodgeballAngle = 0;  ///< Degrees.
    bool guardFlag = false;
    float dodgeballTextTimer = 0;
    float genericTimer = 0;
    int state = STATE_INIT;

    static void Describe(Description<TrainingController>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void TargetUpdate();
    void DodgeballUpdate();

    int Challenge() const { return static_cast<int>(currentChallenge); }
    int Goal() const;

private:
    void Start();
    void ShowScore();
    void Finish();
    void Complete();
    void RunPassive();
    void SwingChain(int chain);
    void ArmChain(int chain);
    bool RoundIsOver() const;
    void NextRound();
    void ThrowBall();
    void ScoreBalls();
    void ScoreGuard();
    void ScoreHit();
    void Say(int paragraph, int amount);
    float WindowTicks() const;
};

}  // namespace headlong
