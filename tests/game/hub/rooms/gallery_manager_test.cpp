/*
 * Drives the gallery's keeper through donations by playing a hero in small scenes built from text,
 * then in the `Gallery` scene itself. A press of up at an easel takes the keeper from `State_Main`
 * to `State_BuildStart` and `State_Complete`; a wing's last exhibit adds `State_BuildRobot` and
 * `State_RobotComplete` before `State_Main` returns. The static fields of `HXSaveManager` carry
 * purse, unlocks and records into a scene, so the tests set them before `Open` or `PlayIn`, and
 * loops write them anew for each case. The other tests cover the keeper's lookups, the purse's
 * rows, the content check and a finch that changes perches.
 */
#include "game/hub/rooms/gallery_manager.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/parent_activator.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using testing::HasSubstr;

/// One wing of two exhibits along the test floor: the first under the hero's feet, the second further on;
/// the wing's door and sign, its usher, its trophy and an attendant that a paid exhibit switches on; the
/// purse, the voice of a short purse, and a roped bonus door.
struct Exhibit {
    // Goes into the scene text as it stands, so it must be spelled like a type the gallery knows;
    // the tests here use CRYSTAL, CORE, GOLD, TIK and SHADE.
    std::string_view type = "CRYSTAL";
    int cost = 30;
    // Index into `Save::galleryUnlock` and into the keeper's `signs` and `hbSign`, not the place
    // within the wing. Two exhibits need different ids, which is why `Open` gives the second one
    // 6.
    int id = 5;
};

// Holds the scene text and the references the tests read. Each `Open` plays a new scene and looks
// the references up again, so a test that loops over cases must not carry objects over from the
// case before.
class GalleryManagerTest : public PlayerTest {
protected:
    // The scene is a format string: doubled braces come out as single ones, and {0} to {7} take
    // the places, ids, types and costs of the two exhibits. `roomFields` lands unquoted at the end
    // of the wing's mapping, so it can hold several fields parted by commas, and leaving `sign`
    // out of it makes a wing without a sign.
    void Open(Exhibit first, Exhibit second = {.id = 6}, std::string_view roomFields = "sign: Wing Sign") {
        Play(HXCharacterID::ZERIV, fmt::format(R"(
- {{template: Hub Dialogue Box, name: Hub Dialogue Box}}
- {{template: Gallery Purse, name: Purse}}
- {{name: Donation Point}}
- {{template: Gallery Curator, name: Purse Voice, at: [0, 7200], HXHubNPC: {{activationMode: ALWAYS_ACTIVE, allowFloatPositions: true, dialog: [{{lines: [{{text: Too dear!}}]}}]}}}}
- {{template: Door, name: Wing Door, at: [600, -800]}}
- {{template: Gallery Room Sign, name: Wing Sign, at: [600, -680]}}
- {{template: Gallery Usher, name: Usher, at: [700, -750], HXHubNPC: {{dialog: [{{lines: [{{text: Shut.}}]}}]}}}}
- {{template: Gallery Usher, name: Attendant, at: [1300, -750], HXHubNPC: {{dialog: [{{lines: [{{text: Hello.}}]}}]}}}}
- {{template: Door, name: Bonus Door, at: [300, -800], HXDoor: {{locked: true}}}}
- {{template: Gallery Velvet Rope, name: Bonus Rope, at: [300, -800], ParentActivator: {{}}}}
- {{template: Gallery Bonus Lamp, name: Bonus Lamp, at: [300, -660], ParentActivator: {{activationMode: NEVER_ACTIVE}}}}
- {{name: Exhibit A, at: [{0}, -800], children: [{{name: Plinth, SpriteRenderer: {{sprite: Gallery Plinth}}}}]}}
- {{name: Exhibit B, at: [{1}, -800], children: [{{name: Plinth, SpriteRenderer: {{sprite: Gallery Plinth}}}}]}}
- {{template: Gallery Wing Trophy, name: Trophy, at: [1800, -800]}}
- name: Keeper
  GalleryManager:
    pfSign: {{template: Gallery Price Sign}}
    pfClearSign: {{template: Gallery Clear Sign}}
    currencyUI: Purse
    hudCrystals: Purse/Crystals/Count
    hudCores: Purse/Cores/Count
    hudGoldGems: Purse/Gold Gems/Count
    hudTiks: Purse/Tiks/Count
    hudShades: Purse/Shades/Count
    currencyMessage: Purse Voice
    bonusDoor: Bonus Door
    deactivateOnBonus: [Bonus Rope]
    activateOnBonus: [Bonus Lamp]
    pfParticle: {{template: Gallery Donation Mote}}
    particleSprites: [Currency Crystal, Currency Core, Currency Tik, Currency Shade, Currency Gold Gem]
    particleSource: Donation Point
    confettiSprite: Gong Confetti
    confettiColor: [yellow, pink]
    sfxBuildExhibit: Gallery Donation
    sfxExhibitSpawn: Gallery Unveil
    sfxBuildRobot: Gallery Rumble
    rooms:
      - {{entrance: Wing Door, lockedMessage: Usher, exhibits: [Exhibit A, Exhibit B], exhibitID: [{2}, {3}],
         exhibitType: [{4}, {5}], exhibitCost: [{6}, {7}], activateWhenComplete: [Trophy], npcWhenComplete: [Attendant],
         {8}}}
)",
                                               kStart.x, kStart.x + 500, first.id, second.id, first.type,
                                               second.type, first.cost, second.cost, roomFields));
        keeper = FindFirst<GalleryManager>();
        ASSERT_TRUE(keeper);
        // Looked up with inactive objects included, because a locked exhibit and the trophy of an
        // unfinished wing are switched off when the scene starts.
        exhibitA = FindObject("Exhibit A", Inactive::Include);
        trophy = FindObject("Trophy", Inactive::Include);
    }

    /// Presses up at the sign underfoot and steps until the keeper is back in its main state.
    int Donate(int limit = 900) {
        Tap(kUp);
        return StepUntil([&] { return keeper->state == &GalleryManager::State_Main; }, limit);
    }

    // Counts the coins switched on at this moment. The list also holds hidden ones, so its size
    // would not tell how many are in flight.
    int ShownParticles() const {
        int shown = 0;
        for (const Ref<SpriteRenderer>& particle : keeper->particles)
            shown += particle->object->IsActive() ? 1 : 0;
        return shown;
    }

    // The text on the purse, which lags behind `Save::totalCrystals` while a payment tallies down.
    // It reads the crystal row only, so it tells nothing about a price in another coin.
    std::string Counter() const { return keeper->hudCrystals->Text(); }

    Ref<GalleryManager> keeper;
    Ref<Object> exhibitA;
    Ref<Object> trophy;
};

TEST_F(GalleryManagerTest, AnExactPriceUnveilsTheExhibitWhileOneShortOpensTheCurrencyMessageAndPaysNothing) {
    // One crystal below the price of 30, the closest a purse can come and still be refused.
    Save::totalCrystals = 29;
    Open({.cost = 30});
    EXPECT_FALSE(exhibitA->IsActive()) << "a locked exhibit waits under its sign";
    // The sign is found under the exhibit's id, 5 by default, although this exhibit is the first
    // of its wing.
    ASSERT_TRUE(keeper->signs[5]);
    EXPECT_EQ(keeper->signs[5]->GetInChildren<TextMesh>()->Text(), "30");
    EXPECT_EQ(player->buttonPromptAction, "Donate");

    Tap(kUp);
    Step(2);
    EXPECT_EQ(keeper->currencyMessage->state, &HXHubNPC::State_Talk);
    EXPECT_EQ(keeper->state, &GalleryManager::State_Main);
    EXPECT_EQ(Save::totalCrystals, 29);
    EXPECT_FALSE(Save::galleryUnlock[5]);
    ReadToTheEnd();
    Step(60);
    // The voice was placed at height 7200 while the floor's exhibits stand at -800; still being
    // above 5000 after its talk shows that speaking did not bring it down to the hero.
    EXPECT_GT(keeper->currencyMessage->object->Position().y, 5000) << "the voice stays out of sight";

    // Now exactly the price: 30 against 30 must pass and leave 0, so the comparison has to let
    // equality through.
    Save::totalCrystals = 30;
    Step();
    Tap(kUp);
    // Checked straight after the tap, with no further step: the payment and the hero's change of
    // state belong to the press itself, not to a later stage of the donation.
    EXPECT_EQ(keeper->state, &GalleryManager::State_BuildStart);
    EXPECT_EQ(Save::totalCrystals, 0) << "the total falls at once";
    EXPECT_EQ(player->state, &HXPlayer::State_Ball);
    // The same key pauses the game at the end of this test, once the keeper is back in its main
    // state, so it is the running donation that holds the pause off here.
    Tap(KeyCode::Return);
    EXPECT_FALSE(HXStage::IsPaused()) << "no quitting between the payment and the unveiling";
    Step(10);
    EXPECT_LT(std::stoi(Counter()), 30) << "the counter tallies down";
    // The money is already gone while the flag is still down; the unlock is written only by the
    // time `State_Complete` is reached.
    EXPECT_FALSE(Save::galleryUnlock[5]);

    StepUntil([&] { return keeper->state == &GalleryManager::State_Complete; });
    EXPECT_TRUE(Save::galleryUnlock[5]);
    EXPECT_FALSE(keeper->signs[5]);
    EXPECT_FALSE(keeper->hbSign[5].enabled);
    EXPECT_EQ(Counter(), "0");
    // The exhibit is looked at one step after the state changes, while the flag, the sign and the
    // counter are already settled on entering it.
    Step();
    EXPECT_TRUE(exhibitA->IsActive());
    StepUntil([&] { return keeper->state == &GalleryManager::State_Main; });
    EXPECT_EQ(exhibitA->LocalScale(), Vec3(1, 1, 1)) << "the wobble has died out";
    EXPECT_EQ(player->state, &HXPlayer::State_Ground);
    EXPECT_FALSE(trophy->IsActive()) << "one exhibit of the wing is still covered";
    Press(KeyCode::Return);
    EXPECT_TRUE(HXStage::IsPaused());
}

// Crystals give one coin for three, rounded down: 2 give none and 30 give 10. Other coins count
// singly, so 5 cores give 5. The cap comes last: 900 crystals would make 300 and 150 gold gems
// 150, and both stop at 100.
TEST_F(GalleryManagerTest, TheCoinsThatGatherFollowThePriceCrystalsByThreesAtMostAHundred) {
    struct Case {
        Exhibit exhibit;
        int coins;
    };
    for (const Case& c : {Case{{"CRYSTAL", 2}, 0}, Case{{"CRYSTAL", 30}, 10}, Case{{"CORE", 5}, 5},
                          Case{{"CRYSTAL", 900}, 100}, Case{{"GOLD", 150}, 100}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.exhibit.type, c.exhibit.cost));
        Save::totalCrystals = Save::totalCores = Save::totalGoldGems = 1000;
        // The case before has unveiled this exhibit, and the flag outlives the scene; left up, it
        // would leave no locked exhibit to pay for.
        Save::galleryUnlock[5] = false;
        Open(c.exhibit);
        Tap(kUp);
        Step(20);
        EXPECT_EQ(ShownParticles(), c.coins);
        // The first case shows no coin at all, so reaching this state proves that the donation
        // does not wait for a coin to arrive.
        StepUntil([&] { return keeper->state == &GalleryManager::State_Complete; });
        EXPECT_TRUE(Save::galleryUnlock[5]) << "it unveils after the coins' time, shown or not";
        EXPECT_EQ(ShownParticles(), 0);
    }
}

// Runs the whole chain of a finished wing three times. The clear sign hangs only where the wing
// names a sign and does not refuse the clear one; the third case names no sign at all, and its
// `noClearSign: false` merely fills the place of the fields.
TEST_F(GalleryManagerTest, TheWingsLastExhibitRaisesTheTrophyThenLetsTheHeroGoAndHangsTheClearSign) {
    struct Case {
        std::string_view roomFields;
        bool clearSignShown;
    };
    for (const Case& c : {Case{"sign: Wing Sign", true}, Case{"sign: Wing Sign, noClearSign: true", false},
                          Case{"noClearSign: false", false}}) {
        SCOPED_TRACE(c.roomFields);
        Save::totalCores = 10;
        Save::galleryUnlock[5] = false;
        // The second exhibit counts as paid from the start, so the single donation for the first
        // completes the wing.
        Save::galleryUnlock[6] = true;
        Open({.type = "CORE", .cost = 4}, {.id = 6}, c.roomFields);
        TakeFaults();  // the content check asks every wing for a sign; without one, the hero still goes free
        EXPECT_EQ(FindObject<HXHubNPC>("Attendant", Inactive::Include)->activationMode, XY_RANGE)
            << "one unveiled exhibit already brings the attendant";
        EXPECT_FALSE(trophy->IsActive());
        // May be empty, as a wing need not have a clear sign. Every later look at it therefore
        // tests the reference first, and an absent sign counts as not shown.
        const Ref<Object> clearSign = keeper->clearSigns[0];
        if (clearSign) {
            EXPECT_FALSE(clearSign->IsActive());
        }

        Tap(kUp);
        StepUntil([&] { return keeper->state == &GalleryManager::State_BuildRobot; });
        EXPECT_TRUE(trophy->IsActive());
        // The trophy is switched on at no size and has grown to full size by
        // `State_RobotComplete`; switched on at full size, it would pop up before the camera
        // instead of rising.
        EXPECT_EQ(trophy->LocalScale(), Vec3(0, 0, 0));
        EXPECT_EQ(HXCamera::stageCamera->target->object, trophy) << "the camera watches it rise";
        StepUntil([&] { return keeper->state == &GalleryManager::State_RobotComplete; }, 300);
        EXPECT_EQ(trophy->LocalScale(), Vec3(1, 1, 1));
        int confetti = 0;
        // Counts only pieces that carry a sprite of their own, so a plain leaf among the active
        // ones does not add to the 64.
        for (const FallingLeaf& piece : FallingLeaf::Active()) confetti += piece.leafSprite ? 1 : 0;
        EXPECT_EQ(confetti, 64);
        EXPECT_EQ(player->state, &HXPlayer::State_Ball);

        StepUntil([&] { return keeper->state == &GalleryManager::State_Main; }, 200);
        EXPECT_EQ(player->state, &HXPlayer::State_Ground) << "the hero is let go, sign or none";
        EXPECT_EQ(HXCamera::stageCamera->target->object, player->object);
        EXPECT_EQ(clearSign && clearSign->IsActive(), c.clearSignShown);
        // Ten cores less the price of four: the trophy and the confetti cost nothing more.
        EXPECT_EQ(Save::totalCores, 6);
    }
}

TEST_F(GalleryManagerTest, TheHundredAndThirtyEighthExhibitOpensTheBonusDoor) {
    // Ids 10 to 145 make 136 flags, and id 6 makes 137; the donation for id 5 brings the 138th.
    // The wing in this scene holds only ids 5 and 6, so the count comes from the save's flags and
    // not from the exhibits present.
    for (int id = 10; id < 10 + 136; ++id) Save::galleryUnlock[id] = true;
    Save::galleryUnlock[6] = true;  // 137 in all
    Save::totalCrystals = 30;
    Open({});
    const Ref<HXDoor> door = FindObject<HXDoor>("Bonus Door", Inactive::Include);
    // A few steps in the main state, where the door would open if the count sufficed; without them
    // the check could pass before the keeper had looked.
    Step(3);
    EXPECT_TRUE(door->locked) << "137 are not enough";
    EXPECT_EQ(FindObject<ParentActivator>("Bonus Lamp", Inactive::Include)->activationMode, NEVER_ACTIVE);

    Tap(kUp);
    StepUntil([&] { return keeper->state == &GalleryManager::State_Complete; });
    EXPECT_TRUE(door->locked) << "it waits for the hall's main state";
    // This payment also finishes the wing, so the trophy's rise comes between `State_Complete` and
    // the main state, and the wait has to cover both.
    StepUntil([&] { return !door->locked; }, 600);
    EXPECT_EQ(keeper->state, &GalleryManager::State_Main);
    EXPECT_EQ(FindObject<ParentActivator>("Bonus Rope", Inactive::Include)->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(FindObject<ParentActivator>("Bonus Lamp", Inactive::Include)->activationMode, XY_RANGE);
}

TEST_F(GalleryManagerTest, AWingOpensByItsStageAndChallengeOrByTheSecondChallengeAlone) {
    struct Case {
        std::string_view fields;
        int stageRecord, challengeRecord, secondRecord;
        bool locked;
    };
    // A record above zero counts as done. The stage alone opens a wing that names no challenge,
    // but with `challengeToUnlock` both are needed: 900 and 0 stay shut, 900 and 1 open. A
    // `secondChallenge` opens the wing even with the stage's record at 0.
    const Case cases[] = {
        {"sign: Wing Sign, stageToUnlock: 3", 0, 0, 0, true},
        {"sign: Wing Sign, stageToUnlock: 3", 900, 0, 0, false},
        {"sign: Wing Sign, stageToUnlock: 3, challengeToUnlock: 2", 900, 0, 0, true},
        {"sign: Wing Sign, stageToUnlock: 3, challengeToUnlock: 2", 900, 1, 0, false},
        {"sign: Wing Sign, stageToUnlock: 3, secondChallenge: 7", 0, 0, 1, false},
        {"sign: Wing Sign, stageToUnlock: 3, secondChallenge: 7", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            fmt::format("{} / {} {} {}", c.fields, c.stageRecord, c.challengeRecord, c.secondRecord));
        // All three records are written for each case, also those its fields do not name, so that
        // a record from an earlier case cannot open a later wing.
        Save::timeRecord[3] = c.stageRecord;
        Save::challengeRecord[2] = c.challengeRecord;
        Save::challengeRecord[7] = c.secondRecord;
        Open({}, {.id = 6}, c.fields);
        // Read without a step after `Open`: door, sign and usher are already settled when the
        // scene has started. Sign and usher are opposites, the sign for an open wing and the usher
        // for a shut one.
        EXPECT_EQ(FindObject<HXDoor>("Wing Door", Inactive::Include)->locked, c.locked);
        EXPECT_EQ(FindObject("Wing Sign", Inactive::Include)->IsActive(), !c.locked);
        EXPECT_EQ(FindObject<HXHubNPC>("Usher", Inactive::Include)->activationMode,
                  c.locked ? XY_RANGE : NEVER_ACTIVE);
    }
}

TEST_F(GalleryManagerTest, LookupsOfAnIdThatNoWingHoldsAnswerCrystalNothingAndTheFirstWing) {
    Open({.type = "SHADE", .cost = 7, .id = 40}, {.type = "TIK", .cost = 3, .id = 41});
    EXPECT_EQ(keeper->GetSignType(41), GalleryType::TIK);
    EXPECT_EQ(keeper->GetSignCost(40), 7);
    EXPECT_EQ(keeper->GetExhibit(40), exhibitA);
    // No wing holds 99. Apart from the empty exhibit, the answers look like real ones: 0 is also
    // the index of the first wing, so a caller must know that the id exists before relying on
    // them.
    EXPECT_EQ(keeper->GetSignType(99), GalleryType::CRYSTAL);
    EXPECT_EQ(keeper->GetSignCost(99), 0);
    EXPECT_FALSE(keeper->GetExhibit(99));
    EXPECT_EQ(keeper->GetRoomID(99), 0);
    EXPECT_FALSE(FindObject("Tiks", Inactive::Include)->IsActive()) << "no tiks carried, no tik counter";
}

// The purse shows the crystals, and of the other coins only those carried, each row closed up under the last.
TEST_F(GalleryManagerTest, ThePurseListsTheCrystalsAndOnlyTheOtherCoinsCarriedInRowsWithoutGaps) {
    Save::totalCrystals = 12;
    Save::totalCores = 0;
    Save::totalGoldGems = 3;
    Save::totalTiks = 0;
    Save::totalShades = 5;
    Open({});
    // Includes inactive objects, since a row without coins is switched off and would otherwise not
    // be found.
    const auto row = [&](std::string_view name) { return FindObject(name, Inactive::Include); };
    EXPECT_TRUE(row("Crystals")->IsActive());
    EXPECT_FALSE(row("Cores")->IsActive());
    EXPECT_FALSE(row("Tiks")->IsActive());
    ASSERT_TRUE(row("Gold Gems")->IsActive());
    ASSERT_TRUE(row("Shades")->IsActive());
    // With no cores and no tiks, gold gems move up to the first place under the crystals, at -22,
    // and shades to the second, at -44. A hidden row that kept its place would push them further
    // down.
    const float step = -22;  // as the purse's rows are laid out
    EXPECT_FLOAT_EQ(row("Gold Gems")->LocalPosition().y, row("Crystals")->LocalPosition().y + step);
    EXPECT_FLOAT_EQ(row("Shades")->LocalPosition().y, row("Crystals")->LocalPosition().y + 2 * step);
    EXPECT_EQ(keeper->hudGoldGems->Text(), "3");
    EXPECT_EQ(keeper->hudShades->Text(), "5");
}

TEST_F(GalleryManagerTest, AGalleryThatWouldIndexPastItsSignsOrStrandTheHeroIsReported) {
    // The mistakes are found by their place in this text, counted from `templates:` as 1: `pfSign`
    // stands at 5, the first wing at 11 and the second at 12. A line added or removed above them
    // shifts the numbers expected below.
    const std::vector<std::string> mistakes = MistakesIn(R"(templates:
  Bare Sign: {SpriteRenderer: {sprite: Gallery Easel}, children: [{name: Price, TextMesh: {}}]}
  Bad Gallery:
    GalleryManager:
      pfSign: {template: Bare Sign}
      pfClearSign: {template: Gallery Clear Sign}
      pfParticle: {template: Gallery Donation Mote}
      particleSprites: [Currency Crystal, Currency Core, Currency Tik, Currency Shade, Currency Gold Gem]
      particleSource: Point
      rooms:
        - {entrance: Door, sign: Sign, exhibits: [A, B], exhibitID: [3, 150], exhibitType: [CRYSTAL, CORE], exhibitCost: [1, 1], activateWhenComplete: [Trophy]}
        - {entrance: Door, exhibits: [A], exhibitID: [3], exhibitType: [GOLD], exhibitCost: [1]}
    children: [{name: Point}, {name: Door, template: Door}, {name: Sign}, {name: A}, {name: B}, {name: Trophy}]
)");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:5:")));   // one sprite on the sign
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:11:")));  // id 150
    EXPECT_THAT(mistakes, testing::Contains(testing::AllOf(HasSubstr("test:12:"), HasSubstr("used twice"))));
    // The exact count also catches a check that reports too much; the message lists all the
    // mistakes found when it differs.
    EXPECT_EQ(mistakes.size(), 5u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

/// A finch with two perches, the second twice as far off as the first, on either side of the hero.
class GalleryFinchTest : public PlayerTest {};

// Perches stand at -200, +200 and +600 from the start. With the hero at 0 the first two tie at 200
// and index 0 wins; with the hero at +500 the distances are 700, 300 and 100, so index 2 does. The
// finch faces right from the hero's left side and left from the right side.
TEST_F(GalleryFinchTest, TheFinchFliesToThePerchNearestTheHeroSettlesInItsPoseAndFacesTheHero) {
    Play(HXCharacterID::ZERIV, fmt::format(R"(
- {{name: Left Perch, at: [{0}, -700]}}
- {{name: Right Perch, at: [{1}, -700]}}
- {{name: Far Perch, at: [{2}, -700]}}
- {{template: Gallery Finch, name: Finch, at: [{0}, -700],
   GTExhibit: {{activationMode: ALWAYS_ACTIVE, stageHud: Stage HUD, perchPoints: [Left Perch, Right Perch, Far Perch], perchPose: [Perch, Pose1, Perch]}}}}
)",
                                           kStart.x - 200, kStart.x + 200, kStart.x + 600));
    const Ref<GTExhibit> finch = FindFirst<GTExhibit>();
    ASSERT_TRUE(finch);
    StepUntil([&] { return finch->perched; }, 300);
    EXPECT_EQ(finch->targetPerch, 0) << "of two perches as near, the first";
    EXPECT_EQ(finch->direction, FACING_RIGHT);

    player->position.x = kStart.x + 500;
    // Waits for the finch to leave first; it is still perched when the hero moves, so waiting for
    // `perched` alone would end at once on the old perch.
    StepUntil([&] { return !finch->perched; }, 30);
    EXPECT_EQ(finch->targetPerch, 2);
    StepUntil([&] { return finch->perched; }, 300);
    EXPECT_EQ(finch->position, Vec2(kStart.x + 600, -700));
    EXPECT_EQ(finch->direction, FACING_LEFT);

    player->lives = 0;
    Step();
    // There is no `GalleryManager` in this scene, so the life given back does not depend on the
    // keeper.
    EXPECT_EQ(player->lives, 1) << "nobody runs out of lives among the exhibits";
}

}  // namespace
}  // namespace headlong

namespace headlong {
namespace {

using GalleryHallTest = PlayerTest;

// The hall itself: the museum's record opens the first wing but not the Opera's, and the first easel past
// the wing's door takes a donation.
TEST_F(GalleryHallTest, TheMuseumOpensTheFirstWingWhoseFirstEaselTakesADonation) {
    // The first wing opens by the record of stage 3. No other record is set, which keeps the
    // second wing shut.
    Save::timeRecord[3] = 5000;
    Save::totalCrystals = 500;
    PlayIn("Gallery", HXCharacterID::ZERIV);
    const Ref<GalleryManager> keeper = FindFirst<GalleryManager>();
    ASSERT_TRUE(keeper);
    const Ref<HXDoor> meadow = FindObject<HXDoor>("Wing Door 0", Inactive::Include);
    EXPECT_FALSE(meadow->locked);
    EXPECT_TRUE(FindObject<HXDoor>("Wing Door 1", Inactive::Include)->locked);

    player->position = Vec2(meadow->object->Position()) + Vec2(0, 32);
    Step();
    Tap(kUp);
    const Vec2 inside = Vec2(FindObject("Wing Return 0", Inactive::Include)->Position());
    // Nearness alone is not enough: the hero must also have left the door's passage and stand on
    // the ground before the test moves on to the easel.
    StepUntil(
        [&] { return Distance(player->position, inside) < 64 && player->state == &HXPlayer::State_Ground; });

    const Ref<Object> first = FindObject("Exhibit 000", Inactive::Include);
    EXPECT_FALSE(first->IsActive());
    // Taken from the keeper rather than written here, so the hall's prices can change without
    // breaking the test, as long as this one stays within the 500 crystals given.
    const int cost = keeper->GetSignCost(0);
    player->position = Vec2(first->Position()) + Vec2(0, 32);
    Step(2);
    EXPECT_EQ(player->buttonPromptAction, "Donate");
    Tap(kUp);
    Step(30);
    Shoot("gallery_donation");
    // The main state also holds before any payment, so the flag is asked for as well; otherwise a
    // tap that did nothing would end the wait at once.
    StepUntil([&] { return keeper->state == &GalleryManager::State_Main && Save::galleryUnlock[0]; }, 300);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(Save::totalCrystals, 500 - cost);
    EXPECT_EQ(player->state, &HXPlayer::State_Ground);
}

// The Meadow Wing with one easel left: paying it raises the wing's trophy before the camera, and its clear
// sign hangs over the wing's door in the lobby.
TEST_F(GalleryHallTest, TheMeadowWingsLastEaselRaisesItsTrophyAndHangsItsClearSign) {
    Save::timeRecord[3] = 5000;
    // Both coins are filled, so the last easel can be paid whether it asks for crystals or cores.
    Save::totalCrystals = Save::totalCores = 500;
    // This first visit only serves to read which ids the wing holds, so the test keeps no list of
    // its own.
    PlayIn("Gallery", HXCharacterID::ZERIV);
    const Ref<GalleryManager> keeper = FindFirst<GalleryManager>();
    const GalleryRoom& meadow = keeper->rooms[0];
    const int last = meadow.exhibitID.back();
    // Raises the flag of every exhibit of the wing but the last and lowers that one, leaving a
    // single payment to make.
    for (const int id : meadow.exhibitID) Save::galleryUnlock[id] = id != last;
    // The hall is entered anew so that its keeper starts from the flags just written. From here on
    // only `again` is used; `keeper` and `meadow` belong to the first visit.
    PlayIn("Gallery", HXCharacterID::ZERIV);
    const Ref<GalleryManager> again = FindFirst<GalleryManager>();
    EXPECT_FALSE(again->clearSigns[0]->IsActive());

    // Puts the hero straight at the easel, without the walk through the wing's door that the test
    // before this one covers.
    player->position = Vec2(again->GetExhibit(last)->Position()) + Vec2(0, 32);
    Step(2);
    Tap(kUp);
    // The two states are awaited one after the other, which also proves their order: the trophy
    // has to start rising before it can be complete.
    StepUntil([&] { return again->state == &GalleryManager::State_BuildRobot; }, 200);
    StepUntil([&] { return again->state == &GalleryManager::State_RobotComplete; }, 300);
    Step(30);
    Shoot("gallery_trophy");
    StepUntil([&] { return again->state == &GalleryManager::State_Main; }, 200);
    EXPECT_TRUE(again->rooms[0].activateWhenComplete[0]->IsActive());
    EXPECT_TRUE(again->clearSigns[0]->IsActive());
    EXPECT_EQ(player->state, &HXPlayer::State_Ground);
}

}  // namespace
}  // namespace headlong
