/*
 * Checks the behavior that bosses share, using a plain test boss: being held by a blow, flinching,
 * speaking, stopping the music when knocked out, and fighting a called companion. The tests wake
 * the boss by bringing the hero near, strike its core through the striker, and then watch its
 * counters and the static audio channels over the following ticks.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "game/player/assists/assist_rerir.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"
#include "support/test_boss.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

AudioSource& Channel(int index) {
    return *HXAudio::audioRef->audioChannel[index];
}

class BossBaseTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             std::string(TestBoss::kScene) + "- {name: Striker, TestStriker: {}, at: [0, -200]}");
        boss = FindObject<TestBoss>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
    }

    // The hero comes within 150 to wake the boss and is then set 600 away, so that the two do not
    // touch while a test strikes the core.
    void StartTheFight() {
        player->position.x = boss->position.x - 150;
        Step();
        ASSERT_TRUE(boss->bossActivated);
        player->position.x = boss->position.x - 600;
    }
    /// A blow on its core, which passes it on in its own tick, after the boss's.
    void StrikeCore(float damage, float invincibility) {
        striker->options.canBeBlocked = false;
        striker->Strike(boss->childWeakpoint->position,
                        Hit{.damage = damage, .invincibility = invincibility});
        Step();
    }
    void KnockOut() {
        // Far more damage than the boss can take in one blow; death follows within a few ticks
        // because the core has to pass the damage on first.
        StrikeCore(400, 1);
        StepUntil([&] { return boss->state == &BossBase::State_Death; }, 5);
    }

    Ref<TestBoss> boss;
    Ref<TestStriker> striker;
};

TEST_F(BossBaseTest, AnOrdinaryBlowHoldsItStillUntilItsCoreIsNearlyReadyButAFlinchLetsItFightOn) {
    StartTheFight();
    StrikeCore(10, 20);
    Step(30);
    // It is held while the core's invincibility runs from 20 to 4, which makes 20 - 4 = 16 ticks.
    EXPECT_EQ(boss->heldTicks, 16) << "from 20 ticks of invincibility down to 4";

    // The count only adds up, so the 16 ticks of the first blow must be cleared before the second
    // is measured.
    boss->heldTicks = 0;
    StrikeCore(50, 20);  // past 150
    Step(30);
    EXPECT_FLOAT_EQ(boss->flinch.next, 100);
    EXPECT_LE(boss->heldTicks, 1) << "only until the flinch, which comes on its next tick";
    EXPECT_GT(boss->childWeakpoint->flash.time, BossBase::kHitStop);
}

TEST_F(BossBaseTest, ItsVoiceDucksTheMusicHoldsWithThePauseAndCutsOffOnlyItsOwnLastLine) {
    StartTheFight();
    const Asset<AudioClip> roar = FindAsset<AudioClip>("Roar");
    const Asset<AudioClip> cry = FindAsset<AudioClip>("Knockout Boss");
    // Started before the voice, so that there is an effect playing which the voice could wrongly
    // cut off.
    HXAudio::PlaySfx(FindAsset<AudioClip>("Explode Large"));
    boss->Action_PlayVoice(roar);
    Step(10);
    EXPECT_TRUE(boss->IsSpeaking());
    EXPECT_TRUE(Channel(HXAudio::CHANNEL_SFX).IsPlaying()) << "its voice leaves the effects alone";
    EXPECT_GT(HXAudio::musicQuietLevel, 0);

    boss->Action_PlayVoice(cry);
    EXPECT_EQ(boss->voiceChannel->clip, cry);
    EXPECT_EQ(boss->voiceChannel->Position(), 0) << "the roar is cut off";
    HXStage::SetStageRunning(false, false);
    Step(20);
    // A paused line also counts as not speaking, so this alone does not mean that the line has
    // ended; it goes on after the stage runs again.
    EXPECT_FALSE(boss->IsSpeaking());
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_TRUE(boss->IsSpeaking());
    EXPECT_GT(boss->voiceChannel->Position(), 0);

    StepUntil([&] { return !boss->IsSpeaking(); }, 60);
    // The music comes back gradually after the last line, so its quiet level gets up to 120 ticks
    // to reach 0.
    StepUntil([] { return HXAudio::musicQuietLevel == 0; }, 120);
    EXPECT_TRUE(Channel(HXAudio::CHANNEL_MUSIC).IsPlaying());
}

TEST_F(BossBaseTest, ItsKnockOutStopsTheMusicUnlessAnotherFightFollows) {
    for (const bool followed : {false, true}) {
        SCOPED_TRACE(followed);
        // Builds the scene anew for each round, since the first round leaves the boss dead and the
        // music stopped.
        SetUp();
        boss->keepsMusicPlaying = followed;
        StartTheFight();
        EXPECT_TRUE(Channel(HXAudio::CHANNEL_MUSIC).IsPlaying());
        KnockOut();
        Step();
        EXPECT_EQ(Channel(HXAudio::CHANNEL_MUSIC).IsPlaying(), followed);
    }
}

TEST_F(BossBaseTest, ACompanionCalledInFightsOnTheHerosSideAgainstTheBoss) {
    StartTheFight();
    boss->waitingForAssist = true;
    const Ref<AssistRerir> rerir = AssistRerir::Spawn(boss->position.x - 200, TestBoss::kFloor - 128);
    ASSERT_TRUE(rerir);
    rerir->direction = FACING_RIGHT;
    rerir->Activate(*boss);
    EXPECT_EQ(rerir->faction, player->faction);
    // Nothing else strikes the boss in this test, so a drop below this value has to come from the
    // companion, once it has ended the boss's wait.
    const float health = boss->health;
    StepUntil([&] { return !boss->waitingForAssist; }, 300);
    StepUntil([&] { return boss->health < health; }, 120);
    EXPECT_LT(boss->health, health);
}

}  // namespace
}  // namespace headlong
