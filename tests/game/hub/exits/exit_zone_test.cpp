/*
 * Drives exit zones tick by tick in a running stage and checks what they do to the hero: doors
 * taken with Up, pits that put her back on solid ground, exits that load another scene, and map
 * places written at the start. A test starts a stage, gets hold of a zone, puts the hero in it and
 * steps until the zone or the screen wipe changes. A set targetPlayer means that the zone has
 * taken the hero, and null again means that a local warp is over. Save and HXStage fields are
 * static, so tests write the values they depend on first.
 */
#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hub/exits/hx_exit_zone.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class ExitZoneTest : public PlayerTest {
protected:
    // The log may already hold the same sound, so a caller takes this count before acting and
    // compares it with the count afterwards.
    int Played(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
    /// A zone of the content's own, placed about the hero once it stands at the start.
    Ref<HXExitZone> PlaceAtHero(std::string_view templateName, std::string_view fields = "") {
        // The doubled braces are fmt escapes for single ones: with the fields "punish: false" the
        // text ends in "HXExitZone: {punish: false}}", and with no fields the inner map is simply
        // empty.
        const Ref<HXExitZone> zone = Place<HXExitZone>(fmt::format(
            "{{template: {}, at: [{}, {}], HXExitZone: {{{}}}}}", templateName, kStart.x, kStart.y, fields));
        return zone;
    }
    // ASSERT_TRUE compiles only in a function that returns void, so the zone is handed over
    // through the field instead of being returned.
    void CourseWith(std::string_view at) {
        PlayIn("DoorCourse", HXCharacterID::ZERIV);
        zone = FindObject<HXExitZone>(at);
        ASSERT_TRUE(zone);
    }
    /// Stands the hero at the course's zone and lets it settle.
    void WalkTo(const HXExitZone& at) {
        // Up is positive, so the hero starts 32 units above the zone's own place. Clearing
        // groundVel stops speed left from an earlier case from carrying her out of the zone while
        // she settles.
        player->position = Vec2(at.object->Position()) + Vec2(0, 32);
        player->groundVel = 0;
        Step(10);
    }
    HXScreenTransition::State Wipe() const { return HXScreenTransition::OfScene()->state; }

    Ref<HXExitZone> zone;
};

TEST_F(ExitZoneTest, TheCourseDoorTakesUpOnTheGroundAndMovesTheHeroAfterTheLocalWipe) {
    CourseWith("Back Door");
    WalkTo(*zone);
    EXPECT_EQ(player->buttonPromptAction, "Enter");
    EXPECT_EQ(player->buttonPromptLocation, player->object->Position() + Vec3(0, 80, 0));
    player->invincibilityTime = 200;
    const int before = Played("Menu Next");
    Tap(kUp);
    Step();  // The hero reads the press after the zones have looked.
    EXPECT_EQ(zone->targetPlayer, player);
    EXPECT_TRUE(zone->localTransition);
    EXPECT_EQ(Wipe(), HXScreenTransition::STATE_LOCALWIPE);
    EXPECT_EQ(Played("Menu Next"), before + 1);
    EXPECT_TRUE(HXStage::eventIsActive);
    // Without a penalty the hero has exactly 50 ticks, even with more left; its own tick has counted one.
    EXPECT_EQ(player->invincibilityTime, 50 - 1);
    const Vec2 start = FindObject("Course Start")->Position();
    // Counting starts after the tick in which the zone took the hero, so the result is exactly
    // kWarpTicks, with no tick added for the pick-up.
    const int ticks = StepUntil([&] { return player->position == start; }, 60);
    EXPECT_EQ(ticks, HXExitZone::kWarpTicks);
    EXPECT_FALSE(zone->targetPlayer);
    EXPECT_FALSE(HXStage::eventIsActive);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir, &HXPlayer::State_Ground));
    Step(2);
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
}

// At either frame rate the door's prompt shows for as long as the hero stands in it, and goes once she has
// left; a frame of two ticks used to end it in the frame that offered it.
TEST_F(ExitZoneTest, ADoorsPromptShowsWhileTheHeroStandsInItAtEitherFrameRate) {
    for (const float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        framesPerSecond = fps;
        CourseWith("Back Door");
        WalkTo(*zone);
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            EXPECT_EQ(player->buttonPromptAction, zone->buttonLabel);
        }
        player->position.x = zone->edgeRight + 100;
        Step(3);
        EXPECT_EQ(player->buttonPromptAction, "");
    }
}

TEST_F(ExitZoneTest, ADoorIgnoresUpInTheAirInABallOrOnAGimmickAndAHeroOnItsEdge) {
    CourseWith("Back Door");
    WalkTo(*zone);
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"in the air",
         [&] {
             player->onGround = false;
             player->state = &HXPlayer::State_InAir;
         }},
        {"rolling", [&] { player->state = &HXPlayer::State_Ball; }},
        {"holding a gimmick",
         [&] { player->targetGimmick = FindObject<DrawbridgeLever>("Bridge Lever", Inactive::Include); }},
        {"on the edge", [&] { player->position.x = zone->edgeRight; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkTo(*zone);
        player->buttonPromptAction.clear();
        c.set();
        // Up is held rather than tapped because the zones look before the hero reads the key: the
        // first tick registers the press, and the second is the one in which a door could act on
        // it. The case is set again in between because the hero's own tick may have changed her
        // state.
        Hold(kUp);
        Step();
        c.set();
        Step();
        EXPECT_FALSE(zone->targetPlayer);
        // For these two the offer itself has to be gone, not just the reaction to Up. Standing at
        // exactly x == edgeRight counts as outside the zone.
        if (std::string_view(c.what) == "in the air" || std::string_view(c.what) == "on the edge") {
            EXPECT_EQ(player->buttonPromptAction, "");
        }
        // Undoes what the cases set up, so that the next one starts with Up released and a hero on
        // the ground who holds no gimmick.
        Release(kUp);
        player->targetGimmick = nullptr;
        player->ReturnToGeneralState(true);
        Step(3);
    }
}

TEST_F(ExitZoneTest, TheCoursePitPutsTheHeroBackOnTheEdgeForAPetal) {
    CourseWith("Pit Return");
    player->health = 3;
    Save::perfectRun = true;
    // Twenty ticks on firm ground beside the pit let the stage record lastGround, which is the
    // place the zone must bring the hero back to.
    player->position = Vec2(2360, -768);
    Step(20);
    const Vec2 edge = player->lastGround;
    ASSERT_LT(edge.x, 2400);
    player->position = Vec2(2500, -820);
    player->onGround = false;
    player->state = &HXPlayer::State_InAir;
    StepUntil([&] { return bool(zone->targetPlayer); }, 60);
    // The fall costs one petal, 3 - 1 = 2, and ends the perfect run. A punishing return gives 90
    // ticks of invincibility where a door gives 50, and the hero's own tick has again counted one.
    EXPECT_EQ(player->health, 2);
    EXPECT_FALSE(Save::perfectRun);
    EXPECT_EQ(player->invincibilityTime, 90 - 1);
    EXPECT_TRUE(player->Shows({"Hit1"}));
    StepUntil([&] { return !zone->targetPlayer; }, 40);
    EXPECT_EQ(player->position, edge);
    EXPECT_EQ(player->angle, 0);
}

TEST_F(ExitZoneTest, AReturnNeverPutsTheHeroWhereAPlatformThatMovesOnceWas) {
    struct Case {
        const char* what;
        const char* ride;
        Vec2 standAt;  ///< From the ride's place.
    };
    const Case cases[] = {
        {"a moving platform",
         "- {template: Moving Platform, name: Ride, at: [1300, -640], HXMovingPlatform: {platformSpeed: 4}}",
         {0, 8}},
        {"a rotating sprite", "- {template: Swaying Branch, name: Ride, at: [1300, -640]}", {60, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(HXCharacterID::ZERIV, c.ride);
        // The last ground before the ride. Thirty ticks on the ride must not replace it, since the
        // ride may have moved away by the time a return uses the stored spot.
        const Vec2 floor = player->lastGround;
        ASSERT_EQ(floor.y, kStart.y);
        const Ref<Object> ride = FindObject("Ride");
        // The offset is added to the ride's place: for the branch, (1300 + 60, -640 + 6) gives
        // (1360, -634).
        StandOn(Vec2(ride->Position()) + c.standAt, ride->Get<Collider>());
        Step(30);
        // Without this check the test could pass with a hero who had slipped off the ride and was
        // never on moving ground at all.
        ASSERT_EQ(player->colliderGround, ride->Get<Collider>());
        zone = Place<HXExitZone>(
            fmt::format("{{template: Pit Return, at: [{}, {}], HXExitZone: {{range: [120, 40]}}}}",
                        player->position.x, player->position.y));
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        StepUntil([&] { return bool(zone->targetPlayer); }, 10);
        StepUntil([&] { return !zone->targetPlayer; }, 40);
        // Put back, it has already begun its first tick of falling.
        EXPECT_LT(Length(player->position - floor), 2);
    }
}

TEST_F(ExitZoneTest, APunishingReturnTakesTheShieldThenHealthThenTheHero) {
    struct Case {
        const char* what;
        float health;
        int shield;
        bool ko;
        float healthAfter;
        bool warped;
        bool crushed;
    };
    // The shield pays first: with shield 1 and health 2 the shield drops to 0 and health stays at
    // 2. Without a shield, 0.5 drops to 0 and the hero is still brought back. She is crushed when
    // health is already 0, or when she is knocked out, even with a petal left.
    const Case cases[] = {
        {"a shield takes it", 2, 1, false, 2, true, false},
        {"half a petal left", 0.5f, 0, false, 0, true, false},
        {"no petal left", 0, 0, false, 0, false, true},
        {"already knocked out", 1, 0, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(HXCharacterID::ZERIV);
        player->health = c.health;
        player->shieldHealth = c.shield;
        if (c.shield) player->shieldID = HXPlayer::SHIELD_METAL;
        if (c.ko) {
            player->koStatus = HXPlayerKOStatus::KO;
            player->state = &HXPlayer::State_KO;
        }
        zone = PlaceAtHero("Pit Return");
        Step(2);
        if (c.shield) {
            EXPECT_EQ(player->shieldHealth, 0);
        }
        // A crushed hero's health is not compared; her state is what tells that case apart.
        if (!c.crushed) {
            EXPECT_EQ(player->health, c.healthAfter);
        }
        EXPECT_EQ(zone->localTransition, c.warped);
        EXPECT_EQ(player->IsIn(&HXPlayer::State_CrushKO), c.crushed);
        zone->edgeLeft = zone->edgeRight;  // The hero's ground lies in the zone: let it come back once only.
        Step(30);
        EXPECT_FALSE(zone->targetPlayer);
        TakeFaults();
    }
}

TEST_F(ExitZoneTest, AKnockedOutHeroInAReturnThatForgivesIsLeftAlone) {
    Play(HXCharacterID::ZERIV);
    player->koStatus = HXPlayerKOStatus::KO;
    player->state = &HXPlayer::State_KO;
    // The same knock-out gets the hero crushed in a punishing return. With punish off, the zone
    // neither takes nor crushes her.
    zone = PlaceAtHero("Pit Return", "punish: false");
    Step(2);
    EXPECT_FALSE(zone->targetPlayer);
    EXPECT_FALSE(zone->localTransition);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_KO));
}

TEST_F(ExitZoneTest, TheWarpWaitsTheSameTicksAtHalfSpeed) {
    Play(HXCharacterID::ZERIV);
    Place("{name: Far, at: [1600, -768]}");
    Step();
    zone = PlaceAtHero("Exit Zone", "targetLocation: Far, range: [20, 20]");
    HXStage::SetRequestGameSpeedChange(zone, 0.5f, 1000, GameSpeedChangeRequest::GameSpeedChangePriority_High,
                                       false);
    // The clock runs at 0.5, yet the count is not doubled, so the warp's wait is measured in ticks
    // and not in scaled time. The extra 1 is the tick in which the zone takes the hero, because
    // counting starts before it has run.
    const int ticks = StepUntil([&] { return player->position.x == 1600; }, 120);
    EXPECT_EQ(ticks, 1 + HXExitZone::kWarpTicks);
}

TEST_F(ExitZoneTest, TheLastDoorWipesToTheNextSceneAndRaisesTheStoryFlag) {
    struct Case {
        const char* what;
        HXGameMode mode;
        int flagBefore;
        const char* scene;
        int flagAfter;
    };
    // The flag is only ever raised to storyFlagValue: 1 and 0 become 4, while 7 stays 7. Cinematic
    // mode goes to the main menu instead of the door's own scene.
    const Case cases[] = {
        {"adventure", HXGameMode::ADVENTURE, 1, "PhysicsCourse", 4},
        {"a flag already higher", HXGameMode::ADVENTURE, 7, "PhysicsCourse", 7},
        {"cinematic", HXGameMode::CINEMATIC, 0, "MainMenu", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::gameMode = c.mode;
        // Starting from MENU_MAIN means that MENU_DEBUG at the end can come only from the
        // cinematic exit.
        Save::menuToLoad = Save::MENU_MAIN;
        CourseWith("Way Out");
        zone->storyFlag = 5;
        zone->storyFlagValue = 4;
        Save::storyFlag[5] = static_cast<std::uint8_t>(c.flagBefore);
        HXStage::checkpointEnabled = true;
        WalkTo(*zone);
        Tap(kUp);
        Step();
        EXPECT_EQ(Wipe(), HXScreenTransition::STATE_WIPE);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, c.scene);
        EXPECT_EQ(Save::storyFlag[5], c.flagAfter);
        EXPECT_FALSE(HXStage::checkpointEnabled);
        // 999 ticks outlast the 300 allowed below for the next scene to load.
        EXPECT_EQ(player->invincibilityTime, 999 - 1);
        Step(3);
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
        EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
        StepUntil([&] { return Scenes::CurrentName() == c.scene; }, 300);
        if (c.mode == HXGameMode::CINEMATIC) {
            EXPECT_EQ(Save::menuToLoad, Save::MENU_DEBUG);
        }
    }
}

TEST_F(ExitZoneTest, AWalkThroughExitToNoSceneStaysIdleAndAStoryFlagOfNoneRaisesNothing) {
    Play(HXCharacterID::ZERIV);
    // A copy of the flags as they are now, so that the last check compares against values that the
    // zone cannot touch.
    const std::vector<std::uint8_t> flags(Save::storyFlag.begin(), Save::storyFlag.end());
    zone = PlaceAtHero("Scene Exit");
    Step(5);
    EXPECT_FALSE(zone->targetPlayer);
    // The hero already stands in the zone, and giving it a scene is enough for it to take her
    // without her entering again.
    zone->nextScene = "PhysicsCourse";
    Step(2);
    EXPECT_EQ(zone->targetPlayer, player);
    // No key is pressed in this test, so the input to the right comes from the zone, which walks
    // the hero out.
    EXPECT_TRUE(player->input.right);
    EXPECT_FALSE(player->input.left);
    EXPECT_EQ(std::vector<std::uint8_t>(Save::storyFlag.begin(), Save::storyFlag.end()), flags);
}

TEST_F(ExitZoneTest, AForcedPlaceOnTheMapIsWrittenAtTheStartOutsideClassicMode) {
    struct Case {
        const char* what;
        HXGameMode mode;
        int map, location;
        int lastMap, lastLocation;
    };
    // Numbers are stored just as given, 0 and -1 included; making sense of them is left to the
    // world map.
    const Case cases[] = {
        {"adventure", HXGameMode::ADVENTURE, 2, 5, 2, 5},
        {"classic keeps its tile", HXGameMode::CLASSIC, 2, 5, 0, 9},
        {"map 0, which the world map reads as map 1", HXGameMode::ADVENTURE, 0, 3, 0, 3},
        {"a place that the world map replaces", HXGameMode::ADVENTURE, 2, -1, 2, -1},
        {"a demonstration", HXGameMode::DEMO, 1, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::gameMode = c.mode;
        // The seeds 0 and 9 show whether anything was written: classic mode must leave both. In
        // the case of map 0 the map equals its seed, so the place turning from 9 to 3 is what
        // proves the write.
        Save::lastMap = 0;
        Save::lastMapLocation = 9;
        Play(HXCharacterID::ZERIV);
        Place(fmt::format(
            "{{template: Exit Zone, at: [0, 0], HXExitZone: {{forceNewLocation: true, newMap: {}, "
            "newMapLocation: {}}}}}",
            c.map, c.location));
        Step();
        EXPECT_EQ(Save::lastMap, c.lastMap);
        EXPECT_EQ(Save::lastMapLocation, c.lastLocation);
    }
}

}  // namespace
}  // namespace headlong
