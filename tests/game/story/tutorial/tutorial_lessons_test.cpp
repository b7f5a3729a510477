/*
 * Tests the zones that set a barrier flag while the hero meets their condition, and the
 * televisions that lay out a prompt and time its animation. PlayTutorial comes first in each test,
 * because the placing helpers read the player's position and the flags live on the manager it
 * looks up. After that the tests write fields directly and step a few ticks, or ask a zone's
 * condition without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "game/story/tutorial/tutorial_tv.hpp"
#include "game/story/tutorial/tutorial_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TutorialLessonTest : public PlayerTest {
protected:
    void PlayTutorial(HXCharacterID hero, std::string_view extra) {
        Play(hero, std::string("- {template: Tutorial Manager}\n") + std::string(extra));
        manager = TutorialManager::OfScene();
    }
    // `width` is the full extent, centred on `x`, and the flag is fixed at 4, the one read back
    // later. The doubled braces are fmt escapes for single ones.
    Ref<TutorialZone> ZoneAround(float x, float width, PlayerStates wanted) {
        return Place<TutorialZone>(fmt::format(
            "{{template: Tutorial Zone, at: [{}, {}], TutorialZone: {{range: [{}, 200], barrierFlag: 4, "
            "requiredState: {}}}}}",
            x, player->position.y, width, NameOf(wanted)));
    }
    Ref<TutorialManager> manager;
};

TEST_F(TutorialLessonTest, ZoneSetsItsFlagOnlyWhenThePlayerIsStrictlyInside) {
    PlayTutorial(HXCharacterID::VADOD, "");
    // The hero stands exactly on the zone's right edge, then well inside a wider one.
    const Ref<TutorialZone> edge = ZoneAround(player->position.x - 50, 100, PlayerStates::VADOD_NOBIKE);
    Step(2);
    EXPECT_FALSE(manager->barrierFlags[4]);
    // Half of 101 is 50.5, so the hero, 50 from the centre, is now 0.5 inside the edge.
    edge->range.x = 101;
    Step(1);
    EXPECT_TRUE(manager->barrierFlags[4]);
    // A zero width leaves no inside, so the zone cannot be what keeps the flag set on these ticks.
    edge->range.x = 0;
    Step(2);
    EXPECT_TRUE(manager->barrierFlags[4]) << "a zone never clears its flag";
}

TEST_F(TutorialLessonTest, EachZoneConditionAsksForItsOwnMove) {
    PlayTutorial(HXCharacterID::VADOD, "");
    const Ref<TutorialZone> zone = ZoneAround(player->position.x, 200, PlayerStates::VADOD_NOBIKE);
    struct Case {
        PlayerStates wanted;
        HXCharacterID as;
        bool holds;
    };
    const Case cases[] = {
        {PlayerStates::VADOD_NOBIKE, HXCharacterID::VADOD, true},
        {PlayerStates::VADOD_NOBIKE, HXCharacterID::DIZIRADAV, false},
        {PlayerStates::VADOD_HASBIKE, HXCharacterID::DIZIRADAV, true},
        {PlayerStates::VADOD_HASBIKE, HXCharacterID::VADOD, false},
        // On the ground the bike's leap is not yet under way.
        {PlayerStates::VADOD_BIKERECALL, HXCharacterID::DIZIRADAV, false},
        {PlayerStates::DADAZ_REFLECT, HXCharacterID::VADOD, false},
        {PlayerStates::RERIR_FREEZE, HXCharacterID::VADOD, false},
        {PlayerStates::RERIR_FOCUS, HXCharacterID::VADOD, false},
    };
    for (const Case& c : cases) {
        zone->requiredState = c.wanted;
        // No tick runs between the change of id and the question, so the player's own update
        // cannot alter what the condition reads.
        player->characterID = c.as;
        EXPECT_EQ(zone->ConditionHolds(*player), c.holds) << NameOf(c.wanted);
    }

    // In the air the animation decides: the same hero and state pass with Rolling and fail with
    // Idle. The zero-length updates let no time pass before each check.
    player->characterID = HXCharacterID::DIZIRADAV;
    zone->requiredState = PlayerStates::VADOD_BIKERECALL;
    player->state = &HXPlayer::State_InAir;
    player->animator->Play("Rolling");
    player->animator->Update(0);
    EXPECT_TRUE(zone->ConditionHolds(*player));
    player->animator->Play("Idle");
    player->animator->Update(0);
    EXPECT_FALSE(zone->ConditionHolds(*player));

    // The table has this same id and condition failing; here powerupTimer is 1 and it holds,
    // though the id is not RERIR.
    player->characterID = HXCharacterID::VADOD;
    zone->requiredState = PlayerStates::RERIR_FOCUS;
    player->powerupTimer = 1;
    EXPECT_TRUE(zone->ConditionHolds(*player));
}

/// The prompt's parts after the layout, as offsets from the television.
class TutorialPromptTest : public TutorialLessonTest {
protected:
    Ref<TutorialTV> PlaceTV(std::string_view fields) {
        return Place<TutorialTV>(fmt::format("{{template: Zeriv TV, at: [{}, -742], TutorialTV: {{{}}}}}",
                                             player->position.x, fields));
    }
    float OffsetOf(const TutorialTV& tv, std::string_view child) {
        return tv.object->FindChild(child)->Position().x - tv.object->Position().x;
    }
};

TEST_F(TutorialPromptTest, HeldCommandsShiftThePairAndHoldTexts) {
    PlayTutorial(HXCharacterID::ZERIV, "");
    // Expected offsets are the authored ones plus shifts. With both keys held: -26 - 48 = -74 and
    // 26 + 16 = 42. With only the second held, the joining text moves by -32 and the others to -26
    // - 32 = -58 and 26 - 16 = 10.
    struct Case {
        const char* fields;
        float text, hold, hold2;
    };
    // Authored: the joining text at 0, the held texts at -26 and 26.
    const Case cases[] = {
        {"tutorialButton: RIGHT, tutorialComboButton: GUARD, holdInput: true, holdInput2: true", 0, -74, 42},
        {"tutorialButton: RIGHT, tutorialComboButton: GUARD, holdInput2: true", -32, -58, 10},
        {"tutorialButton: RIGHT, tutorialComboButton: GUARD, holdInput: true", 32, -42, 58},
        {"tutorialButton: JUMP, comboType: THEN, tutorialComboButton: JUMP", 2, -26, 26},
        {"tutorialButton: JUMP, holdInput: true", -16, -26, 26},
    };
    for (const Case& c : cases) {
        const Ref<TutorialTV> tv = PlaceTV(c.fields);
        Step(1);
        EXPECT_FLOAT_EQ(OffsetOf(*tv, "Combo Text"), c.text) << c.fields;
        EXPECT_FLOAT_EQ(OffsetOf(*tv, "Hold Text"), c.hold) << c.fields;
        EXPECT_FLOAT_EQ(OffsetOf(*tv, "Hold Text 2"), c.hold2) << c.fields;
        Destroy(*tv->object);
    }
    const Ref<TutorialTV> held = PlaceTV("tutorialButton: JUMP, holdInput: true");
    Step(1);
    EXPECT_EQ(held->comboText->Text(), "Hold");
    EXPECT_FALSE(held->object->FindChild("Button")->IsActive())
        << "a held single command uses the pair's second place";
}

TEST_F(TutorialPromptTest, AttackLessonKeepsItsTimerRemainderAndPounceWaitsFifty) {
    PlayTutorial(HXCharacterID::ZERIV, "");
    const Ref<TutorialTV> attack = PlaceTV("tutorialAnimation: ANY_ATTACK, tutorialButton: ATTACK");
    Step(2);
    // One tick takes 59.5 to 60.5, and 60.5 - 60 leaves 0.5; a plain reset to zero would fail
    // here.
    attack->genericTimer = 59.5f;
    Step(1);
    EXPECT_FLOAT_EQ(attack->genericTimer, 0.5f);
    EXPECT_EQ(attack->tutorialAnimator->StateName(), "HairWhip1");

    const Ref<TutorialTV> pounce = PlaceTV("tutorialAnimation: VADOD_POUNCE");
    Step(2);
    pounce->tutorialAnimator->Play("Jumping_Loop");
    pounce->tutorialAnimator->Update(0);
    // One tick takes 19.5 past 20, and the timer drops to exactly -30 with no remainder kept; the
    // climb from -30 to 20 is the wait of fifty.
    pounce->genericTimer = 19.5f;
    Step(1);
    EXPECT_FLOAT_EQ(pounce->genericTimer, -30);
}

}  // namespace
}  // namespace headlong
