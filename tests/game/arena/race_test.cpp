#include "game/arena/arena_race.hpp"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_retry_menu.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/rivals/zuvuv/racer_zuvuv.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/hx_stage_wrapper.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class RaceTest : public PlayerTest {
protected:
    void Start(HXCharacterID hero = HXCharacterID::ZERIV) {
        PlayIn("MachSpeedMelee", hero);
        race = FindObject<ArenaRace>("Race");
        goal = FindObject<ItemGoalLine>("Goal", Inactive::Include);
        ASSERT_TRUE(race && goal);
    }

    /// Puts the hero just past a seam, going that way, for a tick.
    void Cross(std::string_view seam, float way) {
        const Ref<HXStageWrapper> wrapper = FindObject<HXStageWrapper>(seam);
        player->position = Vec2(wrapper->object->Position().x + way * 8, -768);
        player->velocity = {};
        player->groundVel = 0;
        // The seam counts the lap after the race's own step; the race shows it in the next.
        Step(2);
    }
    void Forwards() { Cross("Finish Seam", 1); }
    void Backwards() { Cross("Start Seam", -1); }

    std::string LapShown() const { return race->hudLapText->GetTextMesh()->Text(); }
    float MarkerX() const { return race->hudDistanceMarker->object->LocalPosition().x; }

    Ref<ArenaRace> race;
    Ref<ItemGoalLine> goal;
};

// Three lights over 180 ticks: the second shows from 120 with the first sound, the third from 180 with the
// second sound and the race's music.
TEST_F(RaceTest, TheLightsCountDownInThirdsAndTheMusicStartsAtTheLast) {
    HXAudio::StopMusic();
    ReleaseAll();
    SlotData::character = HXCharacterID::ZERIV;
    Enter("MachSpeedMelee");
    race = FindObject<ArenaRace>("Race");
    const Ref<SpriteRenderer> lights = FindObject<SpriteRenderer>("Start Lights");
    std::vector<std::pair<int, int>> changes;  // (tick, phase)
    int last = -1;
    for (int i = 0; i < 240 && race->lightTimer < 200; ++i) {
        const bool musicBefore = HXAudio::GetCurrentMusic() == race->bgmRace;
        Step();
        const auto at = std::ranges::find(race->lightSprites, lights->sprite);
        const int shown = static_cast<int>(at - race->lightSprites.begin());
        if (shown != last) changes.emplace_back(static_cast<int>(race->lightTimer), shown);
        last = shown;
        if (!musicBefore && HXAudio::GetCurrentMusic() == race->bgmRace) {
            EXPECT_EQ(race->lightTimer, 180);
        }
        if (race->lightTimer >= 180) break;
    }
    EXPECT_THAT(changes, testing::ElementsAre(testing::Pair(testing::Le(120), 0), testing::Pair(120, 1),
                                              testing::Pair(180, 2)));
    EXPECT_EQ(race->lastLight, 2);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), race->bgmRace);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Back over the start line and forwards again, the header does not come a second time; the counter never
// passes the number of laps, and at lap 0 the hero's marker stays at the start of the bar.
TEST_F(RaceTest, EachNewLapShowsTheHeaderOnceAndTheCounterKeepsWithinTheLaps) {
    Start();
    EXPECT_EQ(LapShown(), "LAP 1/3");
    Forwards();
    EXPECT_EQ(race->currentLap, 2);
    EXPECT_EQ(race->headerState, ArenaRace::HEADER_SHOWING);
    EXPECT_EQ(race->hudHeader->GetTextMesh()->Text(), "LAP 2");
    StepUntil([&] { return race->headerState == ArenaRace::HEADER_PARKED; }, 300);
    Backwards();
    EXPECT_EQ(race->currentLap, 1);
    Forwards();
    EXPECT_EQ(race->currentLap, 2);
    EXPECT_EQ(race->headerState, ArenaRace::HEADER_PARKED);
    EXPECT_EQ(LapShown(), "LAP 2/3");

    Backwards();
    Backwards();
    EXPECT_EQ(race->currentLap, 0);
    EXPECT_EQ(LapShown(), "LAP 0/3");
    EXPECT_EQ(MarkerX(), 0);

    for (int lap = 0; lap < 4; ++lap) Forwards();
    EXPECT_EQ(race->currentLap, 4);
    EXPECT_EQ(LapShown(), "LAP 3/3");
    EXPECT_LE(MarkerX(), 464);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(RaceTest, TheGoalOpensOnTheLastLapAndClosesBehindAHeroWhoTurnsBack) {
    Start();
    EXPECT_EQ(goal->activationMode, NEVER_ACTIVE);
    Forwards();
    Step();
    EXPECT_EQ(goal->activationMode, NEVER_ACTIVE);
    Forwards();
    Step();
    EXPECT_EQ(goal->activationMode, X_RANGE);
    EXPECT_EQ(race->hudHeader->GetTextMesh()->Text(), "FINAL LAP!");
    Backwards();
    Step();
    EXPECT_EQ(goal->activationMode, NEVER_ACTIVE);
    Forwards();
    // Run into the goal: the race is won and the bar and counter go.
    player->position = goal->position + Vec2(-120, 32);
    Hold(kRight);
    StepUntil([&] { return goal->active; }, 300);
    Release(kRight);
    Step();
    EXPECT_FALSE(race->hudDistance->IsActive());
    EXPECT_FALSE(race->hudLap->IsActive());
    EXPECT_TRUE(goal->resultsMenuObj);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(RaceTest, ARivalWhoFinishesFirstWinsAndTheGoalThenDefeatsTheHero) {
    Start();
    ASSERT_EQ(race->bossRef.Count(), 1);
    const Ref<PlayerBoss> zuvuv = race->bossRef[0];
    ASSERT_TRUE(zuvuv);
    EXPECT_EQ(race->hudRivalMarker[0]->Get<SpriteRenderer>()->sprite, race->rivalIcons[0]);
    EXPECT_FALSE(goal->defeatOnTouch);
    race->rivalLap[0] = 4;
    Step();
    EXPECT_TRUE(goal->defeatOnTouch);
    EXPECT_EQ(zuvuv->state, &PlayerBoss::State_Victory);
    EXPECT_EQ(race->hudRivalMarker[0]->LocalPosition().x, 464);
    EXPECT_FALSE(race->goodSportBadge);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Lost to the rival, the race is offered again: the hero's life is whole and no game over is said.
TEST_F(RaceTest, ARaceLostToTheRivalOffersARetryWithoutAGameOver) {
    Start();
    const std::uint8_t lives = player->lives;
    race->rivalLap[0] = 4;
    Forwards();
    Forwards();
    Step();
    ASSERT_TRUE(goal->defeatOnTouch);
    player->position = goal->position + Vec2(-120, 32);
    Hold(kRight);
    StepUntil([&] { return goal->active; }, 300);
    Release(kRight);
    ASSERT_TRUE(Await<ArenaRetryMenu>(600));
    const HXHudMaster& hud = *FindFirst<HXHudMaster>();
    EXPECT_FALSE(hud.gameOverText->object->IsActive());
    EXPECT_EQ(player->lives, lives);
    EXPECT_EQ(player->health, player->healthMax);
    Step(40);
    Shoot("race_lost");
    Press(KeyCode::Z);
    StepUntil([] { return HXScreenTransition::OfScene()->IsEnabled(); }, 120);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MachSpeedMelee");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// A dash that Zuvuv begins short of the finish seam and carries across it ends on the new lap, as far on as
// it was meant to go: the seam steps his goal back with him, so he neither flies back over the track nor
// stalls in mid-air.
TEST_F(RaceTest, RacingZuvuvsDashAcrossTheFinishSeamEndsOnTheNewLap) {
    Start();
    const Ref<RacerZuvuv> zuvuv = FindObject<RacerZuvuv>("Racing Zuvuv", Inactive::Include);
    const Ref<HXStageWrapper> seam = FindObject<HXStageWrapper>("Finish Seam");
    ASSERT_TRUE(zuvuv && seam);
    const float seamX = seam->object->Position().x;
    StepUntil([&] { return HXStage::timeEnabled; }, 600);
    // Beside him, so that the stage keeps him switched on; the hero stays short of the seam.
    player->position = {seamX - 500, -768};
    zuvuv->object->SetActive(true);
    zuvuv->position = {seamX - 460, -768};
    zuvuv->object->SetPosition(zuvuv->position);
    zuvuv->lastJumpLocation = seamX - 450;
    zuvuv->jumpDashLocations = {seamX - 400};
    StepUntil([&] { return zuvuv->state == &RacerZuvuv::State_Dash; }, 300);
    ASSERT_LT(zuvuv->position.x, seamX) << "the dash sets off short of the seam";
    ASSERT_GT(zuvuv->dashTarget.x, seamX) << "and is meant to end past it";

    float widestStep = 0;
    float was = zuvuv->position.x;
    StepUntil(
        [&] {
            float step = zuvuv->position.x - was;
            was = zuvuv->position.x;
            // The seam's step of a lap back is no move of his.
            if (Abs(step - seam->moveDistance.x) < Abs(step)) step -= seam->moveDistance.x;
            widestStep = Max(widestStep, Abs(step));
            return zuvuv->state == &RacerZuvuv::State_Default;
        },
        300);
    EXPECT_EQ(race->rivalLap[0], 2);
    EXPECT_LT(widestStep, 40) << "the dash leaps no further than it runs";
    const float lapStart = seamX + seam->moveDistance.x;
    EXPECT_GT(zuvuv->position.x, lapStart);
    EXPECT_LT(zuvuv->position.x, lapStart + zuvuv->jumpDashLength) << "he lands where the dash meant him to";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Even an attack before the lights go green is no longer a clean race.
TEST_F(RaceTest, ASinglePressOfAttackLosesTheGoodSportBadge) {
    Start();
    StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; }, 900);
    EXPECT_TRUE(race->goodSportBadge);
    Tap(kAttack);
    Step();
    EXPECT_FALSE(race->goodSportBadge);
}

TEST_F(RaceTest, ARaceWithoutLapsOrWithItsSeamsTogetherIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Lapless Race:\n"
        "    ArenaRace: {numberOfLaps: 0, wrapperStart: Seam, wrapperFinish: Seam, goal: Open Goal}\n"
        "    children: [{name: Seam, HXStageWrapper: {}}, {template: ItemGoalLine, name: Open Goal}]\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("at least one lap")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("different x")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("NEVER_ACTIVE")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("lap counter")));
    for (const std::string& mistake : mistakes) EXPECT_THAT(mistake, HasSubstr("test:3:")) << mistake;
}

// Played by keys: hold right through three laps, the loop and the hills, ahead of Zuvuv to the goal and the
// results.
TEST_F(RaceTest, EveryHeroCanRunTheThreeLapsToTheResultsByHoldingRight) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        Start(hero);
        Hold(kRight);
        const int ticks = StepUntil([&] { return goal->active; }, 60 * 120);
        ReleaseAll();
        EXPECT_TRUE(goal->resultsMenuObj);
        EXPECT_FALSE(goal->defeatOnTouch);
        EXPECT_EQ(race->biggestLap, 3);
        // Zuvuv keeps up: he is on the last lap too, or close behind.
        EXPECT_GE(race->rivalLap[0], 2);
        EXPECT_GT(ticks, 60 * 12);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
