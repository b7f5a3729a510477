#include "game/boss_forms/eclipse_armour/eclipse_armour.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// The armour's terrace, the hero kept unhurt 200 to its left.
class EclipseArmourTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_EclipseArmour", HXCharacterID::ZERIV);
        armour = FindObject<EclipseArmour>("Armour", Inactive::Include);
    }
    void StepNear(int frames = 1, float offset = -200) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            player->position.x = armour->start.x + offset;
            player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
            Step();
        }
    }
    /// Until it has risen and fights.
    void WakeIt() {
        for (int i = 0; i < 400 && armour->state != &EclipseArmour::State_Fight; ++i) StepNear();
        ASSERT_TRUE(armour->bossActivated);
        ASSERT_EQ(armour->state, &EclipseArmour::State_Fight);
    }

    Ref<EclipseArmour> armour;
};

// Asleep, alone on its terrace, it stands still, its gauntlet lowered and no sign before it, until the hero
// comes near; it rises, still, with no sign over a body that no hero stands in, and then rears.
TEST_F(EclipseArmourTest, AsleepItStandsStillWithNoSignUntilTheHeroComesNear) {
    const Ref<Object> gauntlet = armour->object->FindChild("Gauntlet");
    ASSERT_TRUE(gauntlet);
    const auto signed_ = [] {
        return Warning::IsRegistered() && Warning::Active().begin() != Warning::Active().end();
    };
    int signs = 0;
    int raised = 0;
    for (int i = 0; i < 300; ++i) {
        StepNear(1, -700);
        signs += signed_();
        raised += gauntlet->LocalAngle() != 0;
    }
    EXPECT_FALSE(armour->bossActivated);
    EXPECT_EQ(signs, 0);
    EXPECT_EQ(raised, 0);
    for (int i = 0; i < 400 && armour->state != &EclipseArmour::State_Fight; ++i) {
        StepNear();
        signs += signed_();
    }
    ASSERT_EQ(armour->state, &EclipseArmour::State_Fight);
    EXPECT_EQ(signs, 0) << "a sign over it as it rose";
    StepNear(60);
    EXPECT_NE(gauntlet->LocalAngle(), 0) << "woken, it rears";
}

// In the chain it waits parked until the fight before it is won, and only then turns on the hero.
TEST_F(EclipseArmourTest, ParkedItWaitsForTheHandOverThenFights) {
    armour->activationMode = NEVER_ACTIVE;
    StepNear(60);
    EXPECT_FALSE(armour->bossActivated);
    HandOver::Wake(armour);
    WakeIt();
    EXPECT_EQ(armour->state, &EclipseArmour::State_Fight);
}

// Alone on its terrace it waits for a hero to come near; parked in the stage, where the form before it may
// fall anywhere across the floor, it turns on the hero as soon as it is woken, however far off they stand.
TEST_F(EclipseArmourTest, AloneItWaitsForAHeroNearButWokenInTheStageItFightsAtOnce) {
    StepNear(60, -700);
    EXPECT_FALSE(armour->bossActivated);

    PlayIn("Dizuz", HXCharacterID::ZERIV);
    armour = FindObject<EclipseArmour>("Eclipse Armour", Inactive::Include);
    ASSERT_TRUE(armour);
    StepNear(30, -700);
    EXPECT_FALSE(armour->bossActivated);
    HandOver::Wake(armour);
    StepNear(30, -700);
    EXPECT_TRUE(armour->bossActivated);
    StepNear(EclipseArmour::kRiseTicks, -700);
    EXPECT_EQ(armour->state, &EclipseArmour::State_Fight);
}

// Woken in the stage with the hero standing in it, waiting where Lilith fell, it rises under a sign over its
// body and hurts nobody until it has risen; then its touch hurts as before.
TEST_F(EclipseArmourTest, WokenOnTheHeroItRisesUnderASignBeforeItsTouchHurts) {
    PlayIn("Dizuz", HXCharacterID::ZERIV);
    armour = FindObject<EclipseArmour>("Eclipse Armour", Inactive::Include);
    ASSERT_TRUE(armour);
    const auto standInIt = [&] {
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->position = armour->position;
        Step();
    };
    standInIt();
    HXSaveManager::previousBoss.clear();
    HandOver::Wake(armour);
    bool signed_ = false;
    for (int tick = 0; tick < EclipseArmour::kRiseTicks - 2; ++tick) {
        standInIt();
        ASSERT_TRUE(HXSaveManager::previousBoss.empty()) << "hurt " << tick << " ticks into its wake";
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject != armour->object) continue;
            const float x = sign.object->Position().x;
            signed_ |= std::abs(player->position.x - x) < sign.warningBoxSize.x / 2;
        }
    }
    EXPECT_TRUE(armour->bossActivated);
    EXPECT_TRUE(signed_) << "no sign over the hero as it rose";
    // Risen, its first lunge is the first touch that hurts.
    for (int tick = 0; tick < 150 && HXSaveManager::previousBoss.empty(); ++tick) standInIt();
    EXPECT_EQ(HXSaveManager::previousBoss, "ArmoredDizuz");
}

// Between its slams it stands open: a hero against it is hurt only from its lunge until it stands again, 36
// ticks later, and not in the second and a half before its next lunge.
TEST_F(EclipseArmourTest, ItsTouchHurtsOnlyFromItsLungeUntilItStandsAgain) {
    WakeIt();
    std::vector<int> hurtAt;
    std::vector<int> lungeAt;
    for (int tick = 0; tick < 300; ++tick) {
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        player->position = armour->position;
        const float before = player->health;
        const bool still = armour->groundVel == 0;
        Step();
        if (player->health < before) hurtAt.push_back(tick);
        if (still && armour->groundVel != 0) lungeAt.push_back(tick);
    }
    ASSERT_FALSE(lungeAt.empty());
    ASSERT_FALSE(hurtAt.empty());
    for (const int tick : hurtAt) {
        const bool striking =
            std::ranges::any_of(lungeAt, [&](int lunge) { return tick >= lunge && tick <= lunge + 37; });
        EXPECT_TRUE(striking) << "hurt " << tick << " ticks in, its lunges at " << lungeAt.front();
    }
}

TEST_F(EclipseArmourTest, ItsClipLungesAtTheHeroAndSlamsTheFloor) {
    WakeIt();
    const float from = armour->position.x;
    float nearest = from;
    for (int i = 0; i < 150; ++i) {
        StepNear();
        nearest = Min(nearest, armour->position.x);
    }
    EXPECT_EQ(armour->direction, FACING_LEFT);
    EXPECT_LT(nearest, from - 40);
    EXPECT_GE(nearest, armour->start.x - armour->lungeRange);
    EXPECT_TRUE(std::ranges::count(soundsPlayed, "Eclipse Armour Slam") > 0);
}

// As its gauntlet rears, a warning covers the floor before it, and stays until the slam: the slam lands
// within it, at least half a second after it showed.
TEST_F(EclipseArmourTest, AWarningCoversWhereItsLungeAndSlamStrikeBeforeTheyDo) {
    WakeIt();
    // From the end of one round, so that the next is seen whole.
    soundsPlayed.clear();
    for (int i = 0; i < 200 && std::ranges::count(soundsPlayed, "Eclipse Armour Slam") == 0; ++i) StepNear();
    StepNear(10);
    int tick = 0;
    int shown = -1;
    float signLeft = 0;
    float signRight = 0;
    soundsPlayed.clear();
    while (tick < 400 && std::ranges::count(soundsPlayed, "Eclipse Armour Slam") == 0) {
        StepNear();
        ++tick;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject != armour->object || shown >= 0) continue;
            shown = tick;
            signLeft = sign.object->Position().x - sign.warningBoxSize.x / 2;
            signRight = sign.object->Position().x + sign.warningBoxSize.x / 2;
        }
    }
    ASSERT_GE(shown, 0) << "no warning before the slam";
    EXPECT_GE(tick - shown, 30);
    // Facing the hero on its left, it strikes from where it stands to the end of its gauntlet.
    ASSERT_EQ(armour->direction, FACING_LEFT);
    const float gauntlet = armour->position.x - armour->hbBlock.right;
    EXPECT_LE(signLeft, gauntlet);
    EXPECT_GE(signRight, armour->position.x);
}

TEST_F(EclipseArmourTest, OnlyItsCoreGivesWayAndItFlinchesEvery50) {
    WakeIt();
    const Ref<TestStriker> striker = PlaceStriker();
    striker->box = HXHitBox::Around(4, 4);
    striker->options.canBeBlocked = true;
    StepNear();
    const Ref<BossWeakpoint> core = armour->childWeakpoint;

    soundsPlayed.clear();
    striker->Strike(armour->position + Vec2(12, -30), 10);  // its legs, clear of the core
    StepNear();
    EXPECT_EQ(striker->lastResult, BLOCKED);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Block"), 1);
    EXPECT_FLOAT_EQ(armour->health, armour->startHealth);

    // Blows on the core: 45 of its health gone, no flinch; 50, and the flinch shuts the core.
    const float full = armour->health;
    for (const float damage : {45.0f, 5.0f}) {
        core->invincibility = 0;
        striker->Strike(Vec2(core->object->Position()), damage);
        StepNear(2);
    }
    EXPECT_FLOAT_EQ(armour->health, full - 50);
    EXPECT_NEAR(core->invincibility, 59, 1);
    EXPECT_FALSE(core->IsOpen());
}

// Touched, the hero's fall is put down to the armoured Dizuz; the card comes 235 ticks after the knock-out
// and floats to where the armour stood.
TEST_F(EclipseArmourTest, BeatenItBlowsApartAndLeavesTheCardWhereItStood) {
    WakeIt();
    HXSaveManager::previousBoss.clear();
    for (int i = 0; i < 150 && HXSaveManager::previousBoss.empty(); ++i) {
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        player->position = armour->position;
        Step();
    }
    EXPECT_EQ(HXSaveManager::previousBoss, "ArmoredDizuz");

    armour->health = 0;
    StepNear();
    ASSERT_TRUE(armour->IsDown());
    EXPECT_TRUE(HXSaveManager::previousBoss.empty());
    float ticks = 0;
    for (int i = 0; i < 900 && CountActive<ItemStarCard>() == 0; ++i) {
        StepNear();
        ticks += HXStage::deltaTime;
    }
    EXPECT_NEAR(ticks, 235, 1);
    Ref<ItemStarCard> card;
    for (ItemStarCard& each : ItemStarCard::Active()) card = &each;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->targetPosition, armour->start);
}

}  // namespace
}  // namespace headlong
