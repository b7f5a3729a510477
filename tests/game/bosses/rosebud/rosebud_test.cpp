#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/rosebud/rosebud.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class RosebudTest : public PlayerTest {
protected:
    void Wake() {
        PlayIn("Boss_Rosebud", HXCharacterID::ZERIV);
        boss = FindFirst<Rosebud>();
        ASSERT_TRUE(boss);
        striker = PlaceStriker();
        Hold(kRight);
        AwaitItsFight(*boss, 1200);
        Release(kRight);
        ASSERT_TRUE(boss->bossActivated);
    }

    int StepUntilIn(HXObjectState state, int limit) {
        return StepWhile([&] { return boss->state != state; }, limit);
    }

    std::vector<Ref<BossWeakpoint>> Pods() const {
        std::vector<Ref<BossWeakpoint>> pods;
        for (const Ref<BossWeakpoint>& pod : boss->w) {
            if (pod) pods.push_back(pod);
        }
        return pods;
    }

    void BreakPod(BossWeakpoint& pod) {
        StrikeUntil(*striker, pod, 10, [&] { return pod.health <= 0; });
        Step();
    }

    bool CapShown() const { return boss->headTop->IsEnabled(); }

    Ref<Rosebud> boss;
    Ref<TestStriker> striker;
};

// Its pods break alone: the head takes nothing through them and stays shut under its cap until the last is
// gone, which opens it and makes the blades its next attack. Every 25 health through the open head flinches
// it, which grows every pod back and shuts the head.
TEST_F(RosebudTest, ItsPodsShutTheHeadUntilAllAreBrokenAndAFlinchGrowsThemBack) {
    Wake();
    const std::vector<Ref<BossWeakpoint>> pods = Pods();
    ASSERT_EQ(pods.size(), 3u);
    for (const Ref<BossWeakpoint>& pod : pods) {
        EXPECT_FALSE(pod->parentObject);
        EXPECT_EQ(pod->activationMode, ALWAYS_ACTIVE);
    }
    EXPECT_TRUE(CapShown());
    EXPECT_FALSE(boss->hbWeakpoint.enabled);
    EXPECT_TRUE(boss->hbBlock.enabled);

    const float full = boss->health;
    for (size_t i = 0; i < pods.size(); ++i) {
        BreakPod(*pods[i]);
        EXPECT_EQ(boss->health, full) << "a pod passes its blows on";
        EXPECT_EQ(boss->StandingPods(), static_cast<int>(pods.size() - i - 1));
        EXPECT_EQ(CapShown(), i + 1 < pods.size());
    }
    EXPECT_FALSE(pods[0]->object->Get<SpriteRenderer>()->IsEnabled());
    EXPECT_TRUE(boss->hbWeakpoint.enabled);
    EXPECT_FALSE(boss->hbBlock.enabled);
    EXPECT_EQ(boss->nextAction, 1);

    StrikeUntil(*striker, *boss, 5, [&] { return boss->health <= full - 25; });
    striker->armed = false;
    Step();
    EXPECT_EQ(boss->StandingPods(), 3);
    for (const Ref<BossWeakpoint>& pod : pods) {
        EXPECT_FALSE(pod->KO);
        EXPECT_EQ(pod->health, pod->initialHealth);
        EXPECT_TRUE(pod->object->Get<SpriteRenderer>()->IsEnabled());
    }
    EXPECT_TRUE(CapShown());
    EXPECT_FALSE(boss->hbWeakpoint.enabled);
    EXPECT_EQ(boss->nextAction, 0);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The chain lies stacked on the head until the head has swum one spacing, then unfolds a spacing at a time.
TEST_F(RosebudTest, TheSegmentsUnfoldOneSpacingAtATime) {
    Wake();
    const Vec2 placed = boss->start;
    for (const Ref<Object>& segment : boss->s) EXPECT_EQ(Vec2(segment->Position()), placed);
    const float spacing = boss->segmentSpacing;
    float swum = 0;
    while (swum + boss->moveSpeed < spacing) {
        Step();
        swum += boss->moveSpeed;
    }
    EXPECT_NEAR(boss->movementTimer, swum / spacing, 1e-5f);
    for (const Ref<Object>& segment : boss->s) EXPECT_EQ(Vec2(segment->Position()), placed);
    StepWhile([&] { return boss->state != &Rosebud::State_Move; }, 300);
    StepWhile([] { return true; }, 60);
    // Each segment makes for the point that the one ahead has just left, so that it trails it by two
    // spacings along the path, and the first trails the head by one.
    EXPECT_NEAR(Length(Vec2(boss->s[0]->Position()) - boss->position), spacing, boss->moveSpeed + 1);
    for (int i = 1; i < boss->s.Count(); ++i) {
        const float apart = Length(Vec2(boss->s[i - 1]->Position()) - Vec2(boss->s[i]->Position()));
        EXPECT_NEAR(apart, 2 * spacing, boss->moveSpeed + 1) << i;
    }
}

// The fan leaves 48 below the head, 240 to 300 degrees in five even steps, at `shotVelocity`.
TEST_F(RosebudTest, TheCannonFiresAFanDownward) {
    Wake();
    ASSERT_GE(StepUntilIn(&Rosebud::State_Cannon, 1200), 0);
    std::vector<Ref<ProjectileBasic>> fan;
    StepWhile(
        [&] {
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject == boss) fan.emplace_back(&shot);
            }
            return fan.empty();
        },
        80);
    ASSERT_EQ(fan.size(), 5u);
    std::vector<float> angles;
    for (const Ref<ProjectileBasic>& shot : fan) {
        EXPECT_NEAR(Length(shot->velocity), boss->shotVelocity, 1e-3f);
        angles.push_back(std::round(WrapAngle(Atan2Deg(shot->velocity.y, shot->velocity.x))));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_THAT(angles, testing::ElementsAre(240, 255, 270, 285, 300));
    EXPECT_EQ(boss->shotSpread, 30);
}

// With the head open the blades come next: each pod's opens 4 ticks after the one before, the last fully open
// and the chase begun 4 a slot + 10 ticks in; the chase cuts a hero who meets a blade, and the close takes
// 2 a slot + 10 ticks.
TEST_F(RosebudTest, TheBladesOpenChaseAndCloseOnTheirClock) {
    Wake();
    for (const Ref<BossWeakpoint>& pod : Pods()) BreakPod(*pod);
    ASSERT_EQ(boss->nextAction, 1);
    ASSERT_GE(StepUntilIn(&Rosebud::State_BladeOpen, 1200), 0);
    const int slots = boss->w.Count();
    const int opening = StepWhile([&] { return boss->state == &Rosebud::State_BladeOpen; }, 200);
    EXPECT_EQ(opening, 4 * slots + 10);
    for (int i = 0; i < slots; ++i) EXPECT_EQ(boss->bladeScale[i], boss->w[i] ? 1.0f : 0.0f) << i;

    // A hero set on a spinning pod is cut and thrown away from it.
    const Ref<BossWeakpoint> pod = Pods()[0];
    Step();
    player->invincibilityTime = 0;
    player->position = pod->position + Vec2(8, 0);
    const float before = player->health;
    for (int tick = 0; tick < 3 && player->health == before; ++tick) {
        player->position = pod->position + Vec2(8, 0);
        player->invincibilityTime = std::min(player->invincibilityTime, 0.0f);
        Step();
    }
    EXPECT_LT(player->health, before);

    ASSERT_GE(StepUntilIn(&Rosebud::State_BladeClose, 600), 0);
    const int closing = StepWhile([&] { return boss->state == &Rosebud::State_BladeClose; }, 200);
    EXPECT_EQ(closing, 2 * slots + 10);
    for (int i = 0; i < slots; ++i) EXPECT_EQ(boss->bladeScale[i], 0) << i;
    EXPECT_EQ(boss->bladeRotation, 0);
}

// The variant that does not wait starts on its first tick with no hero near, and its fall skips the small
// blasts; the one that waits bursts from tail to head and leaves its card.
TEST_F(RosebudTest, ItsFallBurstsTheChainFromTheTailAndLeavesACard) {
    PlayIn("Boss_Rosebud", HXCharacterID::ZERIV);
    boss = FindFirst<Rosebud>();
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->bossActivated);
    striker = PlaceStriker();
    Hold(kRight);
    StepUntil([&] { return boss->bossActivated; }, 1200);
    Release(kRight);
    for (const Ref<BossWeakpoint>& pod : Pods()) BreakPod(*pod);
    boss->health = 1;
    StrikeUntil(*striker, *boss, 5, [&] { return boss->IsDown(); });
    EXPECT_EQ(boss->genericTimer, 35);
    std::vector<int> burst;
    const int n = boss->s.Count();
    StepWhile(
        [&] {
            KeepTheHeroAlive();
            if (boss->segmentToDestroy < n - 1 - static_cast<int>(burst.size()))
                burst.push_back(boss->segmentToDestroy + 1);
            return boss && boss->object && boss->object->IsActive() && boss->state == &BossBase::State_Death;
        },
        2400);
    std::vector<int> tailFirst;
    for (int i = n - 1; i >= 0; --i) tailFirst.push_back(i);
    EXPECT_EQ(burst, tailFirst);
    EXPECT_TRUE(FindFirst<ItemStarCard>());
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(RosebudTest, TheVariantThatDoesNotWaitStartsAtOnceAndSkipsTheSmallBlasts) {
    PlayIn("Boss_Rosebud", HXCharacterID::ZERIV);
    boss = FindFirst<Rosebud>();
    ASSERT_TRUE(boss);
    boss->spawnStarCard = false;
    boss->activationMode = X_RANGE;
    Step();
    Step();
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_EQ(boss->activationMode, X_RANGE);
    striker = PlaceStriker();
    for (const Ref<BossWeakpoint>& pod : Pods()) BreakPod(*pod);
    boss->health = 1;
    StrikeUntil(*striker, *boss, 5, [&] { return boss->IsDown(); });
    EXPECT_EQ(boss->genericTimer, Rosebud::kBoss.marks.bigBlasts);
    EXPECT_FALSE(boss->slowMotion.request);
}

// A chain that could never move on, a pod that would pass its blows through the shut bud, and a chain with
// fewer pods' entries than segments are each reported where they are written.
// At the top of its loops, over a hero who jumps and runs about, the bud swims far above the bed: the view
// draws back after it, so that it stays in sight under the gauges along the top of the screen.
TEST_F(RosebudTest, AtTheTopOfItsLoopsTheBudStaysInSightUnderTheGauges) {
    constexpr float kUnderTheGauges = 64;  ///< Rows of the screen's 360 from its top.
    Wake();
    float highest = 1e9f;
    float highestY = -1e9f;
    for (int frame = 0; frame < 1800; ++frame) {
        KeepTheHeroAlive();
        if (frame % 40 == 0) Hold(kJump);
        if (frame % 40 == 12) Release(kJump);
        Hold(frame % 480 < 240 ? kLeft : kRight);
        Release(frame % 480 < 240 ? kRight : kLeft);
        Step();
        const HXCamera& camera = *HXCamera::stageCamera;
        highest = Min(highest, (camera.top - boss->position.y) / camera.zoom);
        highestY = Max(highestY, boss->position.y);
    }
    EXPECT_GT(highestY, boss->start.y + 300) << "it never swam up its loops";
    EXPECT_GT(highest, kUnderTheGauges);
}

TEST_F(RosebudTest, AChainThatCannotWorkIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Stuck Rosebud: {template: Rosebud, Rosebud: {segmentSpacing: 0}}\n"
        "  Leaky Rosebud: {template: Rosebud, Rosebud: {weakpoints: [~, {template: Rosebud Pod, "
        "BossWeakpoint: {parentObject: .}}, ~, ~, ~, ~, ~]}}\n"
        "  Short Rosebud: {template: Rosebud, Rosebud: {weakpoints: [~, ~]}}\n");
    EXPECT_EQ(mistakes.size(), 3u) << testing::PrintToString(mistakes);
    for (const int line : {2, 3, 4}) {
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
    }
}

}  // namespace
}  // namespace headlong
