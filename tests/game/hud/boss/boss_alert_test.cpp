/*
 * Checks the zone that announces a boss: which objects set it off, how the banner's bar and text
 * then leave, and how it changes a boss's figures for one character. LoadZone builds a stage with
 * a hero, a decoy, a lance boss and the zone, then looks up the zone and the hero for the test.
 * MoveHeroTo places the hero and runs one tick, so the zone's answer can be read straight
 * afterwards. Zone fields are spliced into the stage description, so a test states just what
 * differs.
 */
#include "engine/content/description.hpp"
#include "game/hud/boss/boss_alert_banner.hpp"
#include "game/hud/boss/hx_boss_alert_zone.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"
#include "support/test_player.hpp"

namespace headlong {

/// Stands in for the lance boss, whose start health holds only until its fight has begun.
class TestLanceBoss final : public StageObject<TestLanceBoss, HXBaseEnemy>, public RuvudeTuning {
public:
    bool extraAttacks = false;
    float desperationAttackHealth = 10;
    float healthToFlinch = 5;
    bool fightBegun = false;

    void SetExtraAttacks(bool extra) override { extraAttacks = extra; }
    void SetDesperationAttackHealth(float desperation) override { desperationAttackHealth = desperation; }
    // Once fightBegun is set this refuses and leaves both figures as they were; the result tells
    // the caller which of the two happened.
    bool OverrideStartHealth(float startHealth, float flinch) override {
        if (fightBegun) return false;
        health = startHealth;
        healthToFlinch = flinch;
        return true;
    }
};

REGISTER_CLASS(TestLanceBoss, HXBaseEnemy);

namespace {

using Save = HXSaveManager;

constexpr Vec2 kZone{400, -100};

class BossAlertTest : public StageTest {
protected:
    // Doubled braces are fmt's escape for literal ones; the three plain pairs take the zone's x,
    // its y and the extra fields. Calling it again in one test loads a new stage and replaces both
    // handles.
    void LoadZone(std::string_view zoneFields = "") {
        LoadStage(fmt::format(R"(
            - {{name: Hero, at: [100, -100], TestPlayer: {{activationMode: ALWAYS_ACTIVE}}}}
            - {{name: Decoy, at: [100, -100], TestEnemy: {{}}}}
            - name: Lance
              at: [900, -100]
              TestLanceBoss: {{activationMode: ALWAYS_ACTIVE, health: 40}}
              HXBossHud: {{pfHudBase: {{template: Boss Hud Base}}, pfHudLifePetal: {{template: Boss Life Petal}},
                          maxHealth: 40, maxPetals: 4}}
            - {{template: Boss Alert Zone, at: [{}, {}], HXBossAlertZone: {{range: [50, 50], {}}}}})",
                              kZone.x, kZone.y, zoneFields));
        // The search has to include inactive objects, because in cinematic mode the zone is
        // switched off and would otherwise not be found.
        zone = FindFirst<HXBossAlertZone>(Inactive::Include);
        hero = FindFirst<TestPlayer>();
    }
    void MoveHeroTo(Vec2 at) {
        hero->position = at;
        Step();
    }
    static bool IsOut(const HXBaseObject& banner) { return banner.stageListPos < 0; }

    Ref<HXBossAlertZone> zone;
    Ref<TestPlayer> hero;
};

TEST_F(BossAlertTest, TheHeroStrictlyInsideSetsOffTheBannerOnce) {
    LoadZone();
    // These points lie exactly 50 from the centre on one axis, at x 350 or 450 for instance, so
    // they prove that the border itself does not count as inside.
    for (const Vec2 edge :
         {kZone + Vec2(50, 0), kZone - Vec2(50, 0), kZone + Vec2(0, 50), kZone - Vec2(0, 50)}) {
        MoveHeroTo(edge);
        EXPECT_FALSE(zone->isSetOff);
    }
    MoveHeroTo(kZone + Vec2(49, 49));
    EXPECT_TRUE(zone->isSetOff);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Boss Alert"), 1);
    EXPECT_TRUE(HXAudio::musicFading);
    // Own handles are needed here: the zone clears its two as the banner's pieces leave, and IsOut
    // must still look at them.
    const Ref<BossAlertBar> bar = zone->bossAlertBar;
    const Ref<BossAlertText> text = zone->bossAlertText;
    ASSERT_TRUE(bar && text);
    EXPECT_EQ(bar->position, Vec2(0, -88));
    EXPECT_EQ(text->position, Vec2(320, -88));
    EXPECT_EQ(bar->object->Layer(), 5);

    // The text rests for 85 ticks after the one that set off the zone, and the 86th moves it by
    // its first 50.
    Step(85);
    EXPECT_EQ(text->position.x, 320);
    Step();
    EXPECT_EQ(text->position.x, 370);
    // With these 14 it has made 15 moves, 320 + 750 = 1070, and is still in the stage; the next
    // tick takes it out.
    Step(14);
    EXPECT_EQ(text->position.x, 320 + 15 * 50);
    EXPECT_FALSE(IsOut(*text));
    Step();
    EXPECT_TRUE(IsOut(*text));
    EXPECT_FALSE(zone->bossAlertText);
    // The bar makes its first move in the very tick in which the text goes, so after 12 more it
    // stands at 13 * 50 = 650.
    EXPECT_EQ(bar->position.x, 50);
    Step(12);
    EXPECT_EQ(bar->position.x, 13 * 50);
    EXPECT_FALSE(IsOut(*bar));
    Step();
    EXPECT_TRUE(IsOut(*bar));
    EXPECT_FALSE(zone->bossAlertBar);

    // Leaving and coming back must not raise the count, which shows that a zone stays spent.
    MoveHeroTo(kZone - Vec2(100, 0));
    MoveHeroTo(kZone);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Boss Alert"), 1);
}

TEST_F(BossAlertTest, AHeroWhoIsNotAlertedLeavesItToTheListedObjects) {
    // The list starts with a null entry, which must not keep the decoy behind it from being
    // noticed.
    LoadZone("doNotAlert: [ZERIV], objectsToReactTo: [~, Decoy]");
    MoveHeroTo(kZone);
    EXPECT_FALSE(zone->isSetOff);
    // The hero is still standing in the zone, so the decoy's arrival is the one thing that
    // changes.
    FindFirst<TestEnemy>()->position = kZone;
    Step();
    EXPECT_TRUE(zone->isSetOff);

    // A fresh stage is loaded because the previous zone has already been set off.
    LoadZone("reactToPlayers: false");
    MoveHeroTo(kZone);
    EXPECT_FALSE(zone->isSetOff);
}

TEST_F(BossAlertTest, WithoutItsBannerTheZoneFiresSilently) {
    LoadZone("displayWarning: false, fadeMusic: false");
    MoveHeroTo(kZone);
    EXPECT_TRUE(zone->isSetOff);
    EXPECT_FALSE(zone->bossAlertBar);
    EXPECT_EQ(CountActive<BossAlertBar>() + CountActive<BossAlertText>(), 0);
    EXPECT_TRUE(soundsPlayed.empty());
    EXPECT_FALSE(HXAudio::musicFading);
}

TEST_F(BossAlertTest, InCinematicModeThereIsNoZone) {
    // The mode has to be set before loading, since the zone is expected to be inactive as soon as
    // the stage exists.
    Save::gameMode = HXGameMode::CINEMATIC;
    LoadZone();
    EXPECT_FALSE(zone->object->IsActive());
    MoveHeroTo(kZone);
    EXPECT_FALSE(zone->isSetOff);
}

TEST_F(BossAlertTest, TheLanceBossIsStrongerForVadodAlone) {
    for (const HXCharacterID character :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV, HXCharacterID::DADAZ,
          HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(character));
        LoadZone(R"(bossToChange: Lance, bossHealth: 60, bossHealthToFlinch: 12, bossDesperationHealth: 20,
                    bossHudMaxHealth: 60, bossHudMaxPetals: 6)");
        // The character is chosen before the move, because the zone fires within the move's single
        // tick.
        hero->characterID = character;
        MoveHeroTo(kZone);
        const auto lance = FindFirst<TestLanceBoss>();
        const auto hud = lance->object->Get<HXBossHud>();
        // For Vadod, health goes from 40 to 60 and petals from 4 to 6. The others keep what the
        // stage and the class defaults gave them, such as 5 to flinch.
        const bool stronger = IsVadod(character);
        EXPECT_EQ(lance->extraAttacks, stronger);
        EXPECT_EQ(lance->health, stronger ? 60 : 40);
        EXPECT_EQ(lance->healthToFlinch, stronger ? 12 : 5);
        EXPECT_EQ(lance->desperationAttackHealth, stronger ? 20 : 10);
        EXPECT_EQ(hud->maxHealth, stronger ? 60 : 40);
        EXPECT_EQ(hud->maxPetals, stronger ? 6 : 4);
    }
}

}  // namespace
}  // namespace headlong
