/*
 * Six creatures are tested one by one for the way they notice the hero, attack, move and die. Most
 * tests place the creature with Meet, wait for a state with StepUntil, then check damage,
 * positions or the objects left behind; some call a state or action method directly to run a
 * single moment of it without the rest of the world. Many end by asking that no faults were
 * reported. One test drives the mech against a keon, and the last one checks content text instead
 * of play.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/creatures/flash_mouth.hpp"
#include "game/enemies/creatures/folding_snake.hpp"
#include "game/enemies/creatures/iris.hpp"
#include "game/enemies/creatures/keon.hpp"
#include "game/enemies/creatures/line_cutter.hpp"
#include "game/enemies/creatures/mantis.hpp"
#include "game/gimmicks/hazards/plant_block.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/mech/mech_test.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

// Height of the ground the creatures stand on. A keon at rest has its position 16 pixels above it,
// at y -784.
constexpr float kFloor = -800;

class CreaturesTest : public EnemyTest {
protected:
    /// Steps until the hero is hurt, and says whether it was.
    bool HurtWithin(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Health is read afresh before each tick, so what counts is a drop within a single
            // tick, whatever happened earlier. The stepping stops at the first one.
            const float petals = player->health;
            Step();
            if (player->health < petals) return true;
        }
        return false;
    }
};

TEST_F(CreaturesTest, TheMantisCountsOnlyAPlayerWithinItsReachAndPunchesAfterFortyTicks) {
    struct Case {
        Vec2 offset;
        bool close;
    };
    // Offsets are the hero's from the mantis, hence the minus sign when the mantis is placed. 179
    // and 181 lie on either side of an edge at 180 pixels, and the third case is near enough
    // sideways but too far off in height.
    for (const Case& c : {Case{{-179, 0}, true}, Case{{-181, 0}, false}, Case{{-100, 161}, false}}) {
        SCOPED_TRACE(c.offset.x);
        const auto mantis =
            Meet<Mantis>("Mantis", -c.offset, ", Mantis: {walkRange: [0, 0, 0, 0], maxWalkSpeed: 0}");
        player->position.y += c.offset.y;
        // Twenty ticks are enough for the punch timer to have started but too few for the punch at
        // forty, so the timer shows whether the hero was noticed.
        Step(20);
        EXPECT_EQ(mantis->punchTimer > 0, c.close);
        if (!c.close) continue;
        StepUntil([&] { return mantis->state == &Mantis::State_Punch; }, 60);
        EXPECT_EQ(mantis->activationMode, ALWAYS_ACTIVE) << "it finishes a punch wherever the view is";
        EXPECT_EQ(mantis->direction, FACING_LEFT) << "it faces the hero";
    }
}

TEST_F(CreaturesTest, TheMantisPunchStrikesAgainAHeroStillReelingFromIt) {
    const auto mantis =
        Meet<Mantis>("Mantis", {400, 0}, ", Mantis: {walkRange: [0, 0, 0, 0], maxWalkSpeed: 0}");
    // The starting point moves along with the position, so a mantis with no walk range stays where
    // it was put.
    mantis->position.x = mantis->start.x = player->position.x + 60;
    // The state alone is not enough: the attack box is enabled for only a part of the punch, and
    // that is the part that hurts.
    StepUntil([&] { return mantis->state == &Mantis::State_Punch && mantis->hbAttack.enabled; }, 200);
    ASSERT_TRUE(mantis->hbAttack.enabled);
    const float full = player->health;
    Step(2);
    EXPECT_LT(player->health, full) << "the jab lands";
    EXPECT_GT(player->hitStun, 0);
    EXPECT_LE(player->hitStun, 4) << "the short stun of a mantis with knock-back";
    EXPECT_LT(player->velocity.x, 0) << "thrown back the way it faces";
    // Runs the hero's invincibility down to exactly the range in which a second jab may land. The
    // hero must still be reeling by then, which the next assertion checks.
    StepUntil([&] { return player->invincibilityTime <= Mantis::kPunchRehit; }, 100);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hurt));
    player->position = mantis->position - Vec2(50, 0);  // back in its reach
    // The clip, the attack box and the hero's place are set by hand and State_Punch is called
    // directly. That runs one tick of the punch without the hero's own tick, so the damage it
    // hands over can still be read from healthDamage.
    mantis->animator->Play("Punch", 0.5f);
    mantis->hbAttack.enabled = true;
    mantis->State_Punch();
    EXPECT_EQ(player->healthDamage, Mantis::kPunchDamage) << "struck again while reeling";
    EXPECT_EQ(player->invincibilityTime, 0);
    // One above the limit, so the same call that struck a moment ago must now do nothing.
    player->invincibilityTime = Mantis::kPunchRehit + 1;
    player->healthDamage = 0;
    mantis->State_Punch();
    EXPECT_EQ(player->healthDamage, 0) << "not before its invincibility has run down so far";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, ABuriedKeonCannotBeStruckOrAimedAtYetBitesAndBurstsOutAtAHeroNearby) {
    const auto keon = Meet<Keon>("Keon", {450, -64});
    Step(30);
    ASSERT_TRUE(keon->object->IsActive()) << "the view's range switches it on";
    EXPECT_EQ(keon->state, &Keon::State_Default);
    EXPECT_FALSE(keon->CanBeTargeted());
    // This blow is meant to find no target. The striker therefore stays armed, and has to be
    // disarmed further down or it could hit the keon once it comes up.
    Kill(*keon);
    Step(2);
    EXPECT_EQ(keon->state, &Keon::State_Default) << "no blow reaches it underground";
    EXPECT_EQ(keon->health, 4);
    striker->armed = false;

    player->position.x = keon->position.x - 100;
    StepUntil([&] { return keon->state == &Keon::State_Appear; }, 20);
    ASSERT_EQ(keon->state, &Keon::State_Appear);
    EXPECT_FALSE(keon->CanBeTargeted()) << "nor while it rises";
    EXPECT_EQ(keon->activationMode, ALWAYS_ACTIVE);
    StepUntil([&] { return keon->state == &Keon::State_Walk; }, 120);
    EXPECT_TRUE(keon->CanBeTargeted());
    // The walk state begins while the keon is still in the air, so landing is waited for
    // separately.
    StepUntil([&] { return keon->onGround; }, 60);
    EXPECT_NEAR(keon->position.y, kFloor + 16, 2) << "out of its hole and on the ground";
    EXPECT_TRUE(HurtWithin(200)) << "it trundles after the hero and bites";
    // A blow is refused while invincibility lasts, so it is waited out first.
    StepUntil([&] { return keon->invincibility <= 0; });
    Kill(*keon);
    StepUntil([&] { return !keon->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, AKeonThatRespawnsBuriesItselfAgainOnlyOnceItAndItsHoleAreFarOutOfView) {
    const auto keon = Meet<Keon>("Keon", {200, -64}, ", Keon: {respawnEnabled: true}");
    StepUntil([&] { return keon->state == &Keon::State_Walk; }, 200);
    const Vec2 hole = keon->start;
    // Only the keon is far away here, while its hole stays in view, so it must not go back yet.
    keon->position.x = hole.x + 3000;
    Step();
    EXPECT_EQ(keon->state, &Keon::State_Walk) << "its hole is still in view";
    // Moves the view's edges 6000 pixels to the right, which leaves the hole far behind. The keon
    // is then put on the other side of its hole, away from the new view, so that both conditions
    // hold at once.
    HXCamera::stageCamera->left += 6000;
    HXCamera::stageCamera->right += 6000;
    keon->position.x = hole.x - 3000;
    Step();
    EXPECT_EQ(keon->state, &Keon::State_Default);
    EXPECT_EQ(keon->position, hole);
}

using KeonAgainstTheMech = MechTest;

// The suite name is an alias of MechTest, so the mech and Drive come from that fixture and the
// usual lone hero is not used.
TEST_F(KeonAgainstTheMech, ItsBodyHurtsTheMechsWeakPoint) {
    Drive();
    const Vec2 at = mech->position + Vec2(200, 0);
    const auto keon = Place<Keon>(fmt::format("{{template: Keon, at: [{}, {}]}}", at.x, kFloor + 16));
    Step();
    HXStage::ValidateStageListPos(keon);
    StepUntil([&] { return keon->object->IsActive(); }, 30);
    ASSERT_TRUE(keon->object->IsActive());
    // It leaps at the cockpit.
    keon->state = &Keon::State_Walk;
    // Placed right on the weak point and marked as airborne, so the contact does not depend on how
    // the keon would have jumped there.
    keon->position = mech->weakPoint->position;
    keon->onGround = false;
    const float health = mech->weakPoint->health;
    StepUntil([&] { return mech->weakPoint->health < health; }, 10);
    // StepUntil stops at the first loss of health, so this is the damage of one bite.
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, TheSnakeMovesOnlyByItsClipsAndFoldsBackBeforeAWall) {
    // The extra terrain is a wall standing on the floor, from x 1560 to 1660 and 120 pixels high,
    // in the way of a snake that sets off to the right.
    const auto snake =
        Meet<FoldingSnake>("FoldingSnake", {300, -20}, ", FoldingSnake: {direction: FACING_RIGHT}",
                           "- {template: Earth Terrain, at: [1560, -800], "
                           "PathTerrain: {path: \"by 0 120, by 100 0, by 0 -120, close\"}}");
    Step(30);
    ASSERT_TRUE(snake->object->IsActive());
    // The snake's steps come from its animation, so with the animator off its position must stay
    // exactly equal, not just close.
    snake->animator->SetEnabled(false);
    const float x = snake->position.x;
    Step(60);
    EXPECT_EQ(snake->position.x, x) << "without its clips it lies still";
    snake->animator->SetEnabled(true);
    StepUntil([&] { return snake->hitWall; }, 400);
    ASSERT_TRUE(snake->hitWall) << "it sees the wall 128 pixels ahead";
    EXPECT_EQ(snake->animator->StateName(), "Turn");
    const float stop = snake->position.x;
    StepUntil([&] { return snake->direction == FACING_LEFT; }, 60);
    EXPECT_EQ(snake->position.x, stop) << "it turns where it stands";
    // The turn is complete only when hitWall clears. The further 40 ticks give it time to cover
    // some ground the other way.
    StepUntil([&] { return !snake->hitWall; }, 120);
    Step(40);
    EXPECT_LT(snake->position.x, stop) << "and crawls back";
}

TEST_F(CreaturesTest, TheSnakeFiresStraightUpFromEachCannonInTurnOnlyInViewAndBlastsApartIntoItsPlates) {
    const auto snake = Meet<FoldingSnake>("FoldingSnake", {200, -20});
    Step(30);
    ASSERT_TRUE(snake->object->IsActive());
    // With the animator off, no clip can fire a shot, and the two calls below are the only ones
    // that do.
    snake->animator->SetEnabled(false);
    const int cannon = snake->currentCannon;
    const int shots = CountActive<ProjectileBasic>();
    snake->Action_Shoot();
    snake->Action_Shoot();
    // The cannons are used in a ring of three. Starting from 2, two shots lead to 0 and then 1,
    // and (2 + 2) % 3 is 1.
    EXPECT_EQ(snake->currentCannon, (cannon + 2) % 3);
    EXPECT_EQ(CountActive<ProjectileBasic>(), shots + 2);
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) EXPECT_EQ(shot.velocity, Vec2(0, 8));
    // Close to the right edge of the view, where Action_Shoot must neither fire nor move on to the
    // next cannon.
    snake->position.x = HXCamera::stageCamera->right - 20;
    snake->Action_Shoot();
    EXPECT_EQ(snake->currentCannon, (cannon + 2) % 3) << "out of view it holds fire";

    // Read before the kill, because the plates are gone from the snake afterwards. Each must turn
    // up as one piece of debris.
    const int plates = snake->parts.Count();
    Kill(*snake);
    StepUntil([&] { return !snake->object->IsActive(); }, 120);
    EXPECT_EQ(CountActive<Debris>(), plates);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_FALSE(FindObject<Object>("Head", Inactive::Include)) << "its plates fly off as debris";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, TheIrisLeavesItsPerchDivesAtAHeroBelowAndBites) {
    const auto iris = Meet<Iris>("Iris", {60, 140});
    // A result below the limit of 600 means the dive began; reaching the limit would mean it never
    // did.
    EXPECT_LT(StepUntil([&] { return iris->state == &Iris::State_Dive2; }, 600), 600);
    EXPECT_TRUE(HurtWithin(30));
    Kill(*iris);
    StepUntil([&] { return !iris->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    ASSERT_EQ(CountActive<Shade>(), 1);
    // Checked over every active shade, though the assertion above allows just one.
    for (const Shade& shade : Shade::Active()) EXPECT_TRUE(shade.isEyeball);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, TheIrisWingsAreSilentFarFromTheViewAndNeverLouderThanTheSettings) {
    const auto iris = Meet<Iris>("Iris", {100, 200});
    const HXCamera& view = *HXCamera::stageCamera;
    // Ten pixels beyond its range past the right edge of the view, so a flap must not start the
    // sound.
    iris->position = {view.right + iris->soundRange + 10, view.bottom};
    iris->WingFlap();
    EXPECT_FALSE(iris->wings.source->IsPlaying());
    // Exactly at its range from the edge, so the sound still plays. The distance to the centre of
    // the view is longer than the range, and a volume that fades with that distance would come out
    // below zero here if it were not held at 0.
    iris->position = {view.right + iris->soundRange, view.top};  // farther than its range from the centre
    iris->WingFlap();
    EXPECT_TRUE(iris->wings.source->IsPlaying());
    EXPECT_GE(iris->wings.source->volume, 0);
}

TEST_F(CreaturesTest, TheMouthFiresFiftyTicksAfterComingIntoViewOutOfEveryArmAwayFromIt) {
    const auto mouth = Meet<FlashMouth>("FlashMouth", {200, 120}, ", FlashMouth: {moveSpeed: [0, 0]}");
    // It waits out of view, then drifts into it.
    const Vec2 inView = mouth->start;
    // The mouth keeps to its starting point, so moving that point moves the mouth. Out of view its
    // shoot delay goes back to 0, which is waited for so that the count of ticks starts clean.
    mouth->start.x = HXCamera::stageCamera->right + 100;
    StepUntil([&] { return mouth->shootDelay == 0; }, 30);
    // Shots from its first stay would otherwise end the counting loop at once.
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) Destroy(shot.object);
    mouth->start = inView;
    Step();
    // Cleared just as the new stay begins, so the count of spits below covers this stay alone.
    soundsPlayed.clear();
    int frames = 0;
    while (CountActive<ProjectileBasic>() == 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 5);
    EXPECT_GT(CountActive<Dust>(), 0) << "it puffed dust with each volley before";
    // The loop stopped on the first tick with any shot, so exactly one volley is out, one shot for
    // each arm.
    ASSERT_EQ(CountActive<ProjectileBasic>(), mouth->arms.Count());
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
        const Vec2 out = shot.position - mouth->position;
        EXPECT_NEAR(Length(out), 50, 6);
        // A positive dot product means the shot travels to the same side as it lies from the
        // middle, which is away from the mouth.
        EXPECT_GT(Dot(out, shot.velocity), 0) << "outward";
    }
    EXPECT_EQ(mouth->shootDelay, mouth->shootDelayMax + 5);
    Step(20);
    // Twenty ticks at one volley every five bring four more, about five in all. Asking for more
    // than three leaves room for shots that have already gone.
    EXPECT_GT(CountActive<ProjectileBasic>(), 3 * mouth->arms.Count()) << "a volley every fifth tick";
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Flash Mouth Spit"), 1) << "it spits with a sound once a stay";
    Kill(*mouth);
    StepUntil([&] { return !mouth->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, TheCutterDigsOutInASprayOfDirtOutAtSixAndBackAtTwelvePixelsATick) {
    const auto cutter = Meet<LineCutter>("LineCutter", {500, -24});
    player->position.x = cutter->position.x - 100;  // into its box
    StepUntil([&] { return cutter->state == &LineCutter::State_Appear; }, 10);
    ASSERT_EQ(cutter->state, &LineCutter::State_Appear);
    // Shards present before the digging starts are taken off, so only those of these ten ticks are
    // counted.
    const int dirtBefore = CountActive<Glass>();
    std::vector<int> dirt;
    std::vector<float> strides;
    Vec2 last = cutter->position;
    for (int tick = 0; tick < 10; ++tick) {
        const int shards = CountActive<Glass>();
        Step();
        dirt.push_back(CountActive<Glass>() - shards);
        strides.push_back(Length(cutter->position - last));
        last = cutter->position;
    }
    // At 6 pixels a tick the cutter has gone 0, 6, 12, 18, 24, 30 and 36 pixels when a shard
    // comes, which makes seven; the next would be at 42, past the 40.
    EXPECT_EQ(CountActive<Glass>() - dirtBefore, 7) << "a shard a tick over its first 40 pixels";
    // The first stride is left out and the steady speed is asked of the other nine.
    for (int tick = 1; tick < 10; ++tick) EXPECT_NEAR(strides[tick], 6, 0.01f) << tick;

    StepUntil([&] { return cutter->state == &LineCutter::State_Retreat; }, 200);
    // One tick is let go by after the state changes, so the stride measured next lies wholly
    // within the retreat.
    Step();
    last = cutter->position;
    Step();
    EXPECT_NEAR(Length(cutter->position - last), 12, 0.01f) << "it backs down twice as fast";
    StepUntil([&] { return cutter->state == &LineCutter::State_Default; }, 200);
    // Exact equality: the cutter must end on its origin even when the way back is no multiple of
    // 12 pixels.
    EXPECT_EQ(cutter->position, cutter->origin);
    EXPECT_EQ(cutter->activationMode, XY_RANGE);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, TheSpinningCutterGrindsAHeroHeldInItEveryTickOnceItsInvincibilityHasRunDown) {
    const auto cutter = Meet<LineCutter>("LineCutter", {500, -24});
    cutter->activationMode = ALWAYS_ACTIVE;
    cutter->state = &LineCutter::State_Spin;
    cutter->genericTimer = 10;
    // The spin is set up by hand and called directly, so healthDamage still holds what one touch
    // dealt before the hero's own tick uses it.
    cutter->hbAttack.enabled = true;
    player->position = cutter->position + Vec2(-10, 8);
    player->healthDamage = 0;
    cutter->State_Spin();
    EXPECT_FLOAT_EQ(player->healthDamage, 0.2f) << "a fresh touch";
    // The hero stands 10 pixels left of the cutter, so a positive knock-back pulls it in and not
    // away.
    EXPECT_GT(player->hurtKnockbackX, 0) << "drawn towards the blade on its right";
    cutter->state = &LineCutter::State_Delay;  // held still while the hero takes the blow
    // Far below zero, so the delay does not run out and the cutter stays put during the tick that
    // follows.
    cutter->genericTimer = -1000;
    Step();
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hurt));
    // Sets the hero's place, its invincibility, its damage and the spin timer anew each time, so
    // no call depends on what the one before left behind.
    const auto grindAt = [&](float invincibility) {
        player->position = cutter->position + Vec2(-10, 8);
        player->invincibilityTime = invincibility;
        player->healthDamage = 0;
        cutter->genericTimer = 10;
        cutter->State_Spin();
        return player->healthDamage;
    };
    EXPECT_EQ(grindAt(55), 0) << "not while it is freshly invincible";
    // 54 is the highest invincibility at which a reeling hero is ground again, and the damage is
    // half that of a fresh touch.
    EXPECT_FLOAT_EQ(grindAt(54), 0.1f) << "reeling in it";
    // Put back to 0 by the hit itself, so the next tick finds the hero open again. That is how the
    // grinding goes on tick after tick.
    EXPECT_EQ(player->invincibilityTime, 0);
}

TEST_F(CreaturesTest, ACutterBeatenWhileOutShedsItsTrailAndLeavesAShade) {
    const auto cutter = Meet<LineCutter>("LineCutter", {500, -24});
    player->position.x = cutter->position.x - 100;
    StepUntil([&] { return cutter->state == &LineCutter::State_Spin; }, 60);
    ASSERT_EQ(cutter->state, &LineCutter::State_Spin);
    // Makes sure part of the trail is out before the kill, so there is something to shed.
    ASSERT_GT(cutter->currentTailSprite, 2) << "it has laid some of its trail";
    StepUntil([&] { return cutter->state == &LineCutter::State_Delay; }, 80);  // open to blows after a spin
    Kill(*cutter);
    Step();
    ASSERT_EQ(cutter->state, &EnemyBase::State_Death);
    EXPECT_TRUE(cutter->tailSprites.empty());
    int loose = 0;
    // The cutter's own list is empty by now, so the segments are looked for in the whole world and
    // told apart by their detach flag. All seven must be loose, including those not yet laid.
    for (const Ref<HXChildSprite>& segment : FindAll<HXChildSprite>())
        loose += segment->detachFromParent ? 1 : 0;
    EXPECT_EQ(loose, 7) << "every segment falls away";
    StepUntil([&] { return !cutter->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CreaturesTest, APlantBlockOnTheCuttersPathBreaks) {
    const auto cutter = Meet<LineCutter>("LineCutter", {500, -24}, "",
                                         "- {template: Plant Block, name: Block, at: [1440, -768]}");
    const auto block = FindObject<PlantBlock>("Block");
    // The block must still be whole before the hero draws the cutter out, so that its breaking can
    // be put down to the blade.
    Step();
    EXPECT_FALSE(block->IsDead());
    player->position.x = cutter->position.x - 160;
    StepUntil([&] { return block->IsDead(); }, 60);
    EXPECT_TRUE(block->IsDead()) << "its blade cut through";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

using CreatureContent = EngineTest;

TEST_F(CreatureContent, ValuesThatLeaveACreatureUnableToDoItsJobAreReportedWhereTheyStand) {
    Define(R"(templates:
  Deaf Iris: {template: Iris, Iris: {soundRange: 0}}
  Short Cutter:
    template: LineCutter
    LineCutter: {targetAngle: [90], bladeSprites: [Line Cutter Blade]}
  Bare Snake: {template: FoldingSnake, FoldingSnake: {cannons: [], sfxExplosions: [Folding Snake Pop]}}
)");
    // The text defines templates and places none of them, so the check on placed classes is
    // switched off.
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    for (const auto& [line, words] :
         std::vector<std::pair<std::string, std::string>>{{"test:2:", "soundRange"},
                                                          {"test:5:", "targetAngle"},
                                                          {"test:5:", "bladeSprites"},
                                                          {"test:6:", "cannons"},
                                                          {"test:6:", "sfxExplosions"}}) {
        // Line and field name have to occur in the same message, so a right name reported at a
        // wrong line does not pass.
        EXPECT_THAT(mistakes, Contains(AllOf(HasSubstr(line), HasSubstr(words)))) << words;
    }
}

}  // namespace
}  // namespace headlong
