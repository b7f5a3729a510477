/*
 * Covers the star card that ends a stage and the decoy that only pretends to. StarCardTest::Run
 * loads a stage with one card and must come before Touch, which lines the player up with that card
 * and waits until it is taken. The tests then follow the clock, the music, the HUD and the number
 * of results screens, or spawn a second card to watch its flight and pulses. DecoyTest loads a
 * decoy in front of a real card and steps through its whole act in order.
 */
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class StarCardTest : public PlayerTest {
protected:
    /// A card a little ahead of the hero.
    void Run(std::string_view fields = "", HXCharacterID hero = ZERIV) {
        // The fields come after a comma, so with none given the map ends in a trailing comma,
        // which YAML allows in braces.
        Play(hero, fmt::format("- {{template: ItemStarCard, at: [1100, -750], "
                               "ItemStarCard: {{stageHud: Stage HUD, {}}}}}",
                               fields));
        card = FindObject<ItemStarCard>("ItemStarCard");
        hud = HXHudMaster::OfScene();
    }

    // The player takes the card's x and keeps her own height, so this suits a card she can reach
    // from where she stands.
    void Touch() {
        player->position.x = card->position.x;
        StepUntil([&] { return card->IsCollected(); }, 2);
    }

    static int ResultsScreens() { return FindAll<HXResultsMenu>().Count(); }

    Ref<ItemStarCard> card;
    Ref<HXHudMaster> hud;
};

TEST_F(StarCardTest, TheTouchStopsTheClockAndOpensOneResultsScreenAtOnceOrAfterTheDelay) {
    // With no delay the screen is there in the tick of the touch. With 90 the wait has to last
    // exactly 90 ticks, counted from that touch.
    for (const int delay : {0, 90}) {
        Run(fmt::format("resultsMenuDelay: {}", delay));
        const Asset<AudioClip> stageMusic = HXAudio::GetCurrentMusic();
        HXStage::timeEnabled = true;
        Touch();
        EXPECT_FALSE(HXStage::timeEnabled);
        EXPECT_EQ(hud->state, HXHudMaster::STATE_MOVE_OUT);
        EXPECT_EQ(player->state, &HXPlayer::State_Victory);
        if (delay > 0) {
            EXPECT_EQ(ResultsScreens(), 0);
            // The music changes with the results screen and not with the touch, so the stage's
            // tune plays on through the delay.
            EXPECT_EQ(HXAudio::GetCurrentMusic(), stageMusic);
            EXPECT_EQ(StepUntil([&] { return ResultsScreens() > 0; }, 100), delay);
        }
        EXPECT_EQ(ResultsScreens(), 1);
        EXPECT_EQ(HXAudio::GetCurrentMusic(), player->bgmResults);
        EXPECT_EQ(HXAudio::currentJingle, HXAudio::JINGLE_STAGE_COMPLETE);
        const Ref<HXResultsMenu> results = FindFirst<HXResultsMenu>();
        EXPECT_EQ(results->stageHud, hud);
        EXPECT_FALSE(results->challengeMode);
        card->Collect(*player);  // As a mech's pilot would take it, in the same frame.
        // A hundred ticks outlast the longer delay of 90, so a second screen started by the
        // repeated Collect would have opened by now.
        Step(100);
        EXPECT_EQ(ResultsScreens(), 1);
    }
}

TEST_F(StarCardTest, SomeHeroesFinishToTheStagesOwnMusic) {
    Run("noClearMusicForCharacter: [ZERIV]");
    const Asset<AudioClip> stageMusic = HXAudio::GetCurrentMusic();
    // The jingle is static and could still hold a value from an earlier stage, so it is cleared
    // before the touch.
    HXAudio::currentJingle = 0;
    Touch();
    EXPECT_EQ(ResultsScreens(), 1);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), stageMusic);
    EXPECT_EQ(HXAudio::currentJingle, 0);
}

TEST_F(StarCardTest, ForSomeHeroesNoCardCanBeSpawned) {
    // The hero is second in the list, so every entry has to be looked at. The placed card is moved
    // from -750 to 999, and the next stage, whose list leaves her out, registers the card again.
    Run("disableForCharacter: [VADOD, ZERIV]");
    EXPECT_FALSE(ItemStarCard::IsRegistered());
    EXPECT_EQ(card->position.y, 999);
    Run("disableForCharacter: [VADOD]");
    EXPECT_TRUE(ItemStarCard::IsRegistered());
}

TEST_F(StarCardTest, ASpawnedCardFloatsToItsPointAndCannotBeTakenOnTheWay) {
    Run();
    // The card starts right on the player, so only the rule against taking it in flight keeps it
    // from being collected at once.
    const Ref<ItemStarCard> spawned = ItemStarCard::Spawn(player->position);
    spawned->targetPosition = player->position + Vec2(300, 0);
    Step(10);
    EXPECT_FALSE(spawned->IsCollected());
    // Ten ticks cover more than 200 of the 300 units, which shows that the card has really set
    // off.
    EXPECT_GT(spawned->position.x, player->position.x + 200);
    StepUntil([&] { return Abs(spawned->position.x - spawned->targetPosition.x) <= 8; }, 60);
    player->position.x = spawned->position.x;
    StepUntil([&] { return spawned->IsCollected(); }, 2);
}

// Left by a foe high over a hero's head, the card shows itself at its point for two seconds and then comes to
// her, so that she takes it standing still; a card placed in the stage stays where it was put.
TEST_F(StarCardTest, ACardLeftByAFoeWaitsAtItsPointThenComesToAHeroWhoStandsStill) {
    Run();
    const Vec2 placedAt = card->position;
    const Ref<ItemStarCard> spawned = ItemStarCard::Spawn(player->position);
    spawned->targetPosition = player->position + Vec2(300, 250);
    StepUntil([&] { return Distance(spawned->position, spawned->targetPosition) <= 8; }, 120);
    // At 60 ticks a second the wait lasts 120, so after 110 the card must still be at its point.
    Step(110);
    EXPECT_LE(Distance(spawned->position, spawned->targetPosition), 8) << "it waits where it floated";
    StepUntil([&] { return spawned->IsCollected(); }, 180);
    EXPECT_EQ(card->position, placedAt);
    EXPECT_FALSE(card->IsCollected());
}

TEST_F(StarCardTest, AKnockedOutPlayerPassesThroughIt) {
    Run();
    player->Action_Crush();
    player->position.x = card->position.x;
    Step(3);
    // The boxes are shown to overlap, so the card is refused because of the knockout and not
    // because she missed it.
    EXPECT_TRUE(HXCollision::CheckOOBB(*card, card->hbItem, *player, player->hbTouch));
    EXPECT_FALSE(card->IsCollected());
}

TEST_F(StarCardTest, AWaitingCardSendsOutAPulseAfterOneSecondThenEveryTwo) {
    Run();
    // Too far from the hero to come to her, so that it stays where its pulses are.
    const Ref<ItemStarCard> spawned = ItemStarCard::Spawn(player->position + Vec2(1700, 0));
    std::vector<int> pulses;
    int live = 0;
    for (int tick = 1; tick <= 320; ++tick) {
        Step();
        int now = 0;
        // Only pulses at the spawned card's own position count, since the card placed in the stage
        // may send out others.
        for (const LinePulse& pulse : LinePulse::Active()) now += pulse.position == spawned->position;
        // A pulse stays alive for many ticks, so only a rise in the count marks a new one.
        if (now > live) pulses.push_back(tick);
        live = now;
    }
    // One second is 60 ticks and the timer has to go beyond it, which gives 61. Two seconds need
    // 121 ticks in the same way, so the next come at 61 + 121 = 182 and 182 + 121 = 303.
    EXPECT_EQ(pulses, (std::vector<int>{61, 182, 303}));  // Each comes once its timer is past the mark.
}

// Runs a stage through RunWithDecoy in place of Run. That fills in decoy and hud but leaves card
// empty, so Touch, which reads card, cannot be used in these tests.
class DecoyTest : public StarCardTest {
protected:
    void RunWithDecoy(HXCharacterID hero, std::string_view fields = "") {
        Play(hero,
             fmt::format(
                 "- {{template: ItemStarCard, at: [3000, -750], ItemStarCard: {{stageHud: Stage HUD}}}}\n"
                 "- {{template: ItemFakeStarCard, at: [1100, -750], "
                 "ItemFakeStarCard: {{stageHud: Stage HUD, {}}}}}",
                 fields));
        // Inactive objects are searched too, because a decoy that has given way to a real card is
        // switched off.
        decoy = FindObject<ItemFakeStarCard>("ItemFakeStarCard", Inactive::Include);
        hud = HXHudMaster::OfScene();
    }

    Ref<ItemFakeStarCard> decoy;
};

TEST_F(DecoyTest, CelebratesThenVanishesInSmokeAndPlayGoesOn) {
    RunWithDecoy(ZERIV);
    HXStage::timeEnabled = true;
    player->position.x = 1100;
    StepUntil([&] { return decoy->state == &ItemFakeStarCard::State_Collected; }, 2);
    EXPECT_FALSE(HXStage::timeEnabled);
    EXPECT_EQ(player->state, &HXPlayer::State_Victory);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), player->bgmResults);

    // Each wait starts where the last one ended, so the order of these checks matters: about 121
    // ticks until the decoy is moved off to a negative x, 41 more until the player curls up, and
    // 101 more until play resumes, some 263 in all.
    EXPECT_NEAR(StepUntil([&] { return decoy->position.x < 0; }, 200), 121, 1);
    EXPECT_THAT(soundsPlayed, testing::Contains("Star Card Vanish"));
    EXPECT_NEAR(StepUntil([&] { return player->state == &HXPlayer::State_Ball; }, 100), 41, 1);
    EXPECT_THAT(soundsPlayed, testing::Contains("Alarm"));
    EXPECT_NEAR(StepUntil([&] { return decoy->state == &ItemFakeStarCard::State_Faked; }, 200), 101, 1);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_EQ(player->state, &HXPlayer::State_Ground);
    EXPECT_EQ(FindAll<HXResultsMenu>().Count(), 0);
}

TEST_F(DecoyTest, ForSomeHeroesItIsARealCard) {
    RunWithDecoy(DADAZ, "replaceWithRealCard: [DADAZ]");
    EXPECT_FALSE(decoy->object->IsActive());
    int cards = 0;
    // The stage's own card is at 3000, so a card at 1100 can only be the one that took the decoy's
    // place.
    for (const ItemStarCard& card : ItemStarCard::Active()) cards += card.position.x == 1100;
    EXPECT_EQ(cards, 1);
}

}  // namespace
}  // namespace headlong
