#include "game/bosses/kakugan/kakugan_mine.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/object.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// A mine hung `away` from the hero, in the air over the floor, once she stands ready: it waits out of her
/// sight until then.
class KakuganMineTest : public PlayerTest {
protected:
    void Start(Vec2 away, bool detectInvinciblePlayers = true) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Kakugan Mine, name: Mine, at: [{}, {}], KakuganMine: "
                         "{{detectInvinciblePlayers: {}}}}}",
                         kStart.x + 2000, kStart.y + away.y, detectInvinciblePlayers));
        mine = FindObject<KakuganMine>("Mine", Inactive::Include);
        ASSERT_TRUE(mine);
        ASSERT_TRUE(mine->state == &KakuganMine::State_Default);
        mine->position = player->position + away;
    }

    int Explosions() const {
        return static_cast<int>(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Explode Large"));
    }

    Ref<KakuganMine> mine;
};

TEST_F(KakuganMineTest, AHeroStillReelingFromAHitWakesItOnlyIfItDetectsInvincibleHeroes) {
    struct Case {
        bool detectInvincible;
        float invincibility;
        bool wakes;
    };
    for (const Case& c : {Case{true, 30, true}, Case{false, 30, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(fmt::format("detecting the invincible: {}, invincibility {}", c.detectInvincible,
                                 c.invincibility));
        Start({100, 60}, c.detectInvincible);
        player->invincibilityTime = c.invincibility;
        Step(2);
        EXPECT_EQ(mine->state == &KakuganMine::State_Follow, c.wakes);
        EXPECT_EQ(mine->activationMode == ALWAYS_ACTIVE, c.wakes);
    }
}

// Its touch and the end of its time in the same tick: one blast, not a second from the mine already gone back
// to its pool.
TEST_F(KakuganMineTest, ItBlowsUpOnceWhenItsTouchAndItsTimeRunOutInTheSameTick) {
    Start({100, 60});
    Step(2);
    ASSERT_TRUE(mine->state == &KakuganMine::State_Follow);
    mine->decayTimer = KakuganMine::kChaseTicks;
    player->position = mine->position;
    const int before = Explosions();
    Step();
    EXPECT_EQ(Explosions() - before, 1);
    EXPECT_EQ(CountActive<BigExplosion>(), 1);
    EXPECT_FALSE(mine->object->IsActiveInScene());
}

TEST_F(KakuganMineTest, LeftToChaseItTurnsByItsTurnSpeedBeepsFasterAfter140AndBlowsUpAt200) {
    Start({100, 100});
    Step(2);
    ASSERT_TRUE(mine->state == &KakuganMine::State_Follow);
    player->position.x -= 3000;  // Far out of its reach.
    std::vector<int> beeps;
    float angle = mine->moveAngle;
    float sharpest = 0;
    int ticks = 0;
    StepUntil(
        [&] {
            ++ticks;
            if (mine->flashTime > 1.5f) beeps.push_back(ticks);
            sharpest = Max(sharpest, Abs(mine->moveAngle - angle));
            angle = mine->moveAngle;
            return !mine->object->IsActiveInScene();
        },
        260);
    EXPECT_NEAR(ticks, 201, 1) << "its last tick, and the one in which it is gone";
    EXPECT_LE(sharpest, mine->turnSpeed + 1e-3f);
    ASSERT_GE(beeps.size(), 9u);
    EXPECT_EQ(beeps[1] - beeps[0], 20);
    EXPECT_LT(beeps.back() - beeps[beeps.size() - 2], 9);
}

TEST_F(KakuganMineTest, ItBlowsUpOnTheTerrainItFliesInto) {
    Start({140, 100});
    Step(2);
    ASSERT_TRUE(mine->state == &KakuganMine::State_Follow);
    // The hero stands past a low spot of floor in its way: it dives at her and meets the floor first.
    player->position = {mine->position.x - 60, -790};
    const int taken = StepUntil([&] { return !mine->object->IsActiveInScene(); }, 200);
    EXPECT_LT(taken, 100);
    EXPECT_EQ(Explosions(), 1);
}

}  // namespace
}  // namespace headlong
