/*
 * Runs a rival's fight in its own scene and checks which states she passes through. Meet loads the
 * scene, waits for her attack pattern and places the striker, so it has to come before the other
 * helpers. StatesUntil then records her changes of state, and Moves reduces that record to the
 * attacks the test compares.
 */
#include "game/rivals/player_boss_dizuz.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/dizuz_boost_breaker_blast.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using Dizuz = PlayerBossDizuz;

/// Dizuz's fight, begun, with the hero kept alive beside her.
class DizuzRivalTest : public PlayerTest {
protected:
    Ref<Dizuz> Meet(std::string_view scene = "Boss_PlayerBossDizuz") {
        PlayIn(scene, HXCharacterID::ZERIV);
        HXStage::timeEnabled = true;
        const Ref<Dizuz> rival = FindFirst<Dizuz>();
        player->position.x = rival->position.x - 300;
        StepUntil([&] { return rival->state == &Dizuz::State_AttackPattern; }, 300);
        striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
        Step();
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
        return rival;
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        // Max leaves a longer invincibility untouched and only raises a shorter one to 2.
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// Each state she enters, in order, until `last` or for `frames`.
    std::vector<HXObjectState> StatesUntil(const Dizuz& rival, HXObjectState last, int frames) {
        // Seeded with her present state, so that `seen.back()` is valid at the first poll.
        std::vector<HXObjectState> seen{rival.state};
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                // Only changes are recorded: polls that read A, A, B, A give A, B, A.
                if (seen.back() != rival.state) seen.push_back(rival.state);
                return rival.state == last;
            },
            frames);
        return seen;
    }

    void StrikeUntil(Dizuz& rival, const std::function<bool()>& done, int frames = 3000) {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                // Cleared before each blow, so that invincibility left from the last one does not
                // swallow the next.
                rival.invincibility = 0;
                striker->Strike(rival.position, Hit{.damage = 10});
                return done();
            },
            frames);
    }

    Ref<TestStriker> striker;
};

// Drops the states between attacks, then merges equal neighbours: RunAttack, AttackPattern,
// RunAttack, AirSlashCombo becomes RunAttack, AirSlashCombo.
std::vector<HXObjectState> Moves(const std::vector<HXObjectState>& states) {
    std::vector<HXObjectState> moves;
    for (const HXObjectState& state : states) {
        if (state != &Dizuz::State_AttackPattern && state != &PlayerBoss::State_Init &&
            (moves.empty() || moves.back() != state))
            moves.push_back(state);
    }
    return moves;
}

bool Contains(const std::vector<HXObjectState>& states, HXObjectState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Left alone she runs at the hero, leaps into her air combo, and in every second round winds up a flurry of
// dragon boosts.
TEST_F(DizuzRivalTest, HerCycleIsARunAnAirComboAndEverySecondRoundAFlurry) {
    const Ref<Dizuz> rival = Meet();
    const std::vector<HXObjectState> moves = Moves(StatesUntil(*rival, &Dizuz::State_DragonBoostPt2, 3000));
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.front() == &Dizuz::State_RunAttack || moves.front() == &Dizuz::State_GroundSlashCombo);
    EXPECT_TRUE(Contains(moves, &Dizuz::State_AirSlashCombo));
    EXPECT_TRUE(Contains(moves, &Dizuz::State_DragonBoostFlurry));
    // Recording stops as soon as this state is seen, so it comes last unless the 3000 frames ran
    // out first.
    EXPECT_TRUE(moves.back() == &Dizuz::State_DragonBoostPt2);
}
}  // namespace
}  // namespace headlong
