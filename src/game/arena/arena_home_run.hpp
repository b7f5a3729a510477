#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class ArenaCameraFlash;
class HXBaseObject;
class HXHudMaster;
class HXVictoryMenu;
class MenuText;
class TextMesh;
class ZLBaseballFlyer;

/// The home-run challenge: round after round the hero is batted across a field of gongs, and each gong that
/// the flight knocks down scores. The rounds' scores add up to the total, which may set the record; then the
/// victory menu leads on. The stage clock never runs here.
class ArenaHomeRun final : public Component {
public:
    static constexpr int kFirstRecord = 81;  ///< Home run 0's record; the best round is kept 3 further on.
    static constexpr int kBestRoundShift = 3;
    static constexpr int kHomeRuns = 3;

    enum State {
        STATE_INIT,
        STATE_SPAWNPLAYER,
        STATE_READY,
        STATE_ACTIVE,
        STATE_LANDED,
        STATE_NEXTROUND,
        STATE_COMPLETE,
    };

    Ref<Object> pfScore;   ///< A template of one round's score, with a `MenuText` below it.
    Ref<Object> hudRound;  ///< A template of the round counter, then its copy.
    Ref<TextMesh> hudVictory;
    Ref<TextMesh> hudRecord;
    Ref<Object> hudNewRecord;
    Ref<HXVictoryMenu> victoryMenu;             ///< A template, then its copy.
    Array<Ref<HXBaseObject>> challengeGroups;   ///< The field of each home run.
    Array<Ref<ZLBaseballFlyer>> baseballFlyer;  ///< The bat machine of each home run.
    Ref<HXHudMaster> stageHud;
    Array<int> score;                      ///< One for each round.
    Ref<ArenaCameraFlash> cameraFlashRef;  ///< The crowd, which cheers a long flight.
    bool debug = false;

    int challengeID = 0;  ///< Which home run, from 0.
    bool rewardTimeCapsule = false;
    Array<int> timeCapsuleID;  ///< By home run: the capsule that its first clear reveals, or -1.
    Ref<MenuText> hudRoundText;
    Vec2 hudRoundBasePosition;
    Array<Ref<Object>> hudScore;
    Array<Ref<MenuText>> hudScoreText;
    int currentRound = 0;
    float victoryTimer = 0;
    float resetTimer = 0;
    Vec2 playerStart;
    int totalScore = 0;
    int bestRoundScore = 0;
    State state = STATE_INIT;

    static void Describe(Description<ArenaHomeRun>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// A gong's points, for the round in flight; the round's end waits for the last of them.
    void Score(int points);

    /// The record of this home run's total, and of its best round.
    int RecordSlot() const { return kFirstRecord + challengeID; }
    int BestRoundSlot() const { return RecordSlot() + kBestRoundShift; }
    /// The bat machine of this home run.
    ZLBaseballFlyer* Flyer() const;
    /// Where round `round`'s score stands on the screen.
    Vec2 ScorePlace(int round) const;

private:
    void Hide();
    void Init();
    void SpawnPlayer();
    void Ready();
    void Active();
    void Landed();
    void NextRound();
    void Complete();
    void ShowTotal();
    void SayNothingWasScored() const;
    void PutThePlayerBack();
    void Place();

    int ClampedIndex(int count) const;
};

}  // namespace headlong
