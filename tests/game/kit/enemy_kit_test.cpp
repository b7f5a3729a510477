/*
 * Checks the helpers that an enemy uses for its extras: child sprites it carries, warning signs it
 * holds up, the decision to come back after leaving, sounds near the view and crossings of a water
 * line. The fixture starts a stage with a TestEnemy called Owner, and the tests pass it to the
 * helpers as the parent or the moving body. Several helpers keep their state in a variable of the
 * caller, an array, a reference or a flag, so the tests look at that variable as well as at the
 * result.
 */
#include "game/kit/enemy_kit.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "engine/scene/tree_builder.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/settings.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class EnemyKitTest : public PlayerTest {
protected:
    void SetUp() override {
        // Owner is ALWAYS_ACTIVE so that its distance from the view cannot put it to sleep in the
        // middle of a test.
        Play(HXCharacterID::ZERIV,
             "- {name: Owner, at: [1200, -700], TestEnemy: {activationMode: ALWAYS_ACTIVE}}");
        owner = FindObject<TestEnemy>("Owner");
    }

    // Gives the component of the template itself, not a copy on the stage; ChildSpriteOf and
    // ChildSpritesOf make the copies.
    static Ref<HXChildSprite> Model(std::string_view name) {
        return TreeBuilder::Template(name)->Get<HXChildSprite>();
    }

    Vec2 ViewCentre() const {
        const HXCamera& view = *HXCamera::stageCamera;
        return {view.left + view.xCenter, view.bottom + view.yCenter};
    }

    Ref<TestEnemy> owner;
};

TEST_F(EnemyKitTest, ChildSpritesFollowTheirOwnerAndOnceLetGoFallAwayAndLeaveItsArrayEmpty) {
    Array<Ref<HXChildSprite>> pods{Model("Blast Cone Pod"), Model("Blast Cone Pod")};
    // The array is changed in place: it goes in with templates and comes out with copies that have
    // the owner as their parent.
    ChildSpritesOf(pods, *owner);
    ASSERT_EQ(pods.Count(), 2);
    EXPECT_FALSE(ChildSpriteOf(nullptr, *owner)) << "no template, no copy";
    owner->position += Vec2(30, 10);
    Step();
    for (const Ref<HXChildSprite>& pod : pods) {
        EXPECT_EQ(pod->parentObject, owner);
        EXPECT_EQ(Vec2(pod->object->Position()), owner->position + Vec2(0, pod->yOffset))
            << "it goes with it";
    }

    // LetGo empties the array, so a reference outside it is needed to watch the sprite. It turns
    // false once the sprite is deleted.
    const Ref<HXChildSprite> first = pods[0];
    owner->velocity = {8, 6};
    LetGo(pods, *owner);
    EXPECT_TRUE(pods.empty()) << "the owner keeps no sprite that will soon delete itself";
    EXPECT_FALSE(first->parentObject);
    // By default a sprite takes half of the owner's (8, 6), which is (4, 3), and scatter may shift
    // either axis by up to 2.
    EXPECT_NEAR(first->velocity.x, 4, 2);
    EXPECT_NEAR(first->velocity.y, 3, 2);
    const Vec2 letGoAt(first->object->Position());
    Step();
    EXPECT_GT(first->object->Position().x, letGoAt.x) << "from where it was, with half the owner's speed";
    EXPECT_LT(StepUntil([&] { return !first; }, 300), 300) << "out of view it is gone";

    Ref<HXChildSprite> single = ChildSpriteOf(Model("Blast Cone Pod"), *owner);
    Step();
    const Ref<HXChildSprite> kept = single;
    const Vec2 droppedAt(kept->object->Position());
    LetGo(single, *owner, {.velocityShare = 0, .scatter = 0});
    EXPECT_FALSE(single);
    EXPECT_EQ(kept->velocity, Vec2(0, 0)) << "a chain link just drops";
    HXStage::DestroyStageObject(owner);  // gone in the same tick, as a burst would
    Step(3);
    EXPECT_TRUE(kept->object->IsActiveInScene()) << "not taken along into the pool";
    EXPECT_LT(kept->object->Position().y, droppedAt.y);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// A held sign gone back to its pool may be handed on to its parent's next warning, a sign on the view's edge
// say: holding the attack's sign again draws a fresh one and leaves that warning as it was.
TEST_F(EnemyKitTest, AHeldSignLetsGoOfOneThatThePoolHasHandedOnToAnotherWarningOfItsParent) {
    const Vec2 ahead = owner->position + Vec2(100, 0);
    Ref<Warning> held;
    HoldSign(held, {.parent = owner->object, .size = {200, 20}, .snap = false, .at = ahead});
    ASSERT_TRUE(held);
    Step(5);
    ASSERT_FALSE(held->object->IsActive()) << "gone two ticks after it was last held";
    const Ref<Warning> edge =
        AttackWarning{.parent = owner->object, .size = {64, 120}, .ticks = 120, .left = true}.Show();
    // An assertion, because with a different sign from the pool the checks that follow would prove
    // nothing.
    ASSERT_EQ(edge, held) << "the pool hands the same sign on";
    const Vec2 edgeAt = edge->position;
    // The variable still refers to the sign that now serves the other warning, so HoldSign has to
    // find that out before it writes a size or a place into it.
    HoldSign(held, {.parent = owner->object, .size = {200, 20}, .snap = false, .at = ahead});
    EXPECT_NE(held, edge);
    EXPECT_EQ(edge->warningBoxSize, Vec2(64, 120));
    EXPECT_EQ(edge->position, edgeAt);
    EXPECT_EQ(edge->duration, 120);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->warningBoxSize, Vec2(200, 20));
    EXPECT_EQ(held->position, ahead);
}

// At the lowest frame rate each frame is four ticks: a sign held at every step of its attacker stands through
// every frame between, as it does at sixty, and goes within two frames of the last time it was held.
TEST_F(EnemyKitTest, ASignHeldAtEveryStepStandsThroughFramesOfAnyLength) {
    for (const float rate : {60.0f, 30.0f, 24.0f, 15.0f}) {
        framesPerSecond = rate;
        Ref<Warning> held;
        const Vec2 ahead = owner->position + Vec2(100, 0);
        int drawn = 0, afresh = 0;
        Ref<Warning> first;
        for (int frame = 0; frame < 20; ++frame) {
            HoldSign(held, {.parent = owner->object, .size = {200, 20}, .snap = false, .at = ahead});
            if (!first) first = held;
            afresh += held != first;  // A sign drawn afresh starts its blink again and is never read.
            Step();
            // Counted after the step, so a sign that went out during any one of the 20 frames
            // leaves the total short.
            drawn += held && held->object->IsActive();
        }
        EXPECT_EQ(drawn, 20) << "at " << rate << " frames a second";
        EXPECT_EQ(afresh, 0) << "at " << rate << " frames a second";
        // A second reference, because DropSign receives held itself and may change it, while the
        // check needs the sign that was dropped.
        const Ref<Warning> last = held;
        DropSign(held, *owner->object);
        Step();
        EXPECT_FALSE(last->object->IsActive()) << "dropped, it goes at once";
        HoldSign(held, {.parent = owner->object, .size = {200, 20}, .snap = false, .at = ahead});
        // The division gives 3 frames at 60, but 1, 1 and 0 at 30, 24 and 15, which the lower
        // limit raises to two frames.
        Step(std::max(2, static_cast<int>(rate / 20)));
        EXPECT_FALSE(held->object->IsActive())
            << "left alone, it goes within two ticks or two frames at " << rate;
    }
}

TEST_F(EnemyKitTest, OneThatHasGoneComesBackOnlyOnceItsPointHasBeenFarOutOfViewAndIsWithinItAgain) {
    const Rect view = HXCamera::stageCamera->View();
    const Vec2 margin = ReturnMargin(*owner);
    EXPECT_EQ(margin, owner->activationRange - Vec2(ComingBack::kBand));
    EXPECT_EQ(ReturnMargin(*owner, {100, 400}), owner->activationRange + Vec2(100, 400));

    const Vec2 inside = view.min + Vec2(10, 10);
    // This point and the two after it lie one unit to either side of the margin, which fixes where
    // the edge is. Upwards is positive, so view.min.y is the lower edge of the view.
    const Vec2 justInsideTheMargin{view.max.x + margin.x - 1, inside.y};
    const Vec2 beyondRight{view.max.x + margin.x + 1, inside.y};
    const Vec2 beyondBelow{inside.x, view.min.y - margin.y - 1};
    ComingBack comeBack;
    EXPECT_FALSE(comeBack.Due(inside, margin)) << "never seen to go";
    EXPECT_FALSE(comeBack.Due(justInsideTheMargin, margin));
    EXPECT_FALSE(comeBack.readyToReset);
    // Each point is too far on one axis and inside on the other, so one axis is enough to count as
    // far. A round runs the whole cycle: being far sets readyToReset, the return answers true and
    // clears it, and the next round starts from the same state as the first.
    for (const Vec2 far : {beyondRight, beyondBelow}) {
        EXPECT_FALSE(comeBack.Due(far, margin));
        EXPECT_TRUE(comeBack.readyToReset);
        EXPECT_FALSE(comeBack.Due(far, margin)) << "not while it is still off";
        EXPECT_TRUE(comeBack.Due(justInsideTheMargin, margin));
        EXPECT_FALSE(comeBack.readyToReset);
        EXPECT_FALSE(comeBack.Due(inside, margin)) << "once";
    }
    EXPECT_TRUE(FarOutOfView(beyondRight, margin));
    EXPECT_FALSE(FarOutOfView(justInsideTheMargin, margin));
}

TEST_F(EnemyKitTest, ANearSoundIsHeardOnlyNearTheViewAndFadesWithDistanceFromItsCentre) {
    NearSound wings = NearSound::Make("WingAudioSource", *owner, FindAsset<AudioClip>("Blast Cone Lob"));
    ASSERT_TRUE(wings.source);
    EXPECT_EQ(wings.source->object->Parent(), owner->object);
    EXPECT_FALSE(wings.source->IsPlaying()) << "it waits to be told";

    Settings::volumeSfx = 0.8f;
    const Vec2 centre = ViewCentre();
    const NearSound::Options options{.range = 400};
    struct Case {
        Vec2 at;
        float loudness;
    };
    // Loudness falls in a straight line from the centre: at 200 of 400, half of the 0.8 remains.
    // At 600 the line would give 1 - 1.5 = -0.5 of it, which is held at zero.
    const Case cases[] = {
        {centre, 0.8f},
        {centre + Vec2(200, 0), 0.4f},
        {centre + Vec2(0, -400), 0},
        {centre + Vec2(600, 0), 0},  // farther than its range from the centre, yet heard: never below silence
    };
    for (const Case& c : cases) EXPECT_NEAR(NearSound::Loudness(c.at, options), c.loudness, 1e-5f) << c.at.x;
    EXPECT_EQ(NearSound::Loudness(centre + Vec2(300, 0), {.range = 400, .fades = false}), 0.8f);
    EXPECT_EQ(NearSound::Loudness(centre, {.range = 0}), 0)
        << "a range of nothing is silence, not a division by it";
    // A setting above full volume is cut to 1. It then goes back to exactly 1, so that the volume
    // read from the source below is the plain share left by distance.
    Settings::volumeSfx = 1.5f;
    EXPECT_EQ(NearSound::Loudness(centre, options), 1);
    Settings::volumeSfx = 1;

    const Rect view = HXCamera::stageCamera->View();
    // Whether it plays at all is measured from the edge of the view, here 401 against a range of
    // 400, unlike the loudness, which is measured from the centre.
    EXPECT_FALSE(wings.Play({view.max.x + 401, centre.y}, options));
    EXPECT_FALSE(wings.source->IsPlaying());
    ASSERT_TRUE(wings.Play(centre + Vec2(100, 0), options));
    EXPECT_TRUE(wings.source->IsPlaying());
    EXPECT_GE(wings.source->pitch, 0.9f);
    EXPECT_LE(wings.source->pitch, 1.1f);
    // At 100 of 400 from the centre a quarter is lost.
    EXPECT_NEAR(wings.source->volume, 0.75f, 1e-5f);
}

// One that comes to rest exactly on the water's line neither enters nor leaves it: a splash each way takes a
// crossing.
TEST_F(EnemyKitTest, OnTheWatersLineExactlyNothingCrosses) {
    const Ref<HXWaterSurface> water = Place<HXWaterSurface>("{template: Water Surface, at: [1200, -600]}");
    Step();
    // CrossWater takes the flag by reference and remembers the side in it between calls. Both
    // values are tried on the line, since neither may be flipped there.
    bool inWater = true;
    owner->position.y = -600;
    EXPECT_EQ(CrossWater(*owner, water.Get(), inWater), WaterCrossing::None);
    EXPECT_TRUE(inWater);
    inWater = false;
    EXPECT_EQ(CrossWater(*owner, water.Get(), inWater), WaterCrossing::None);
    EXPECT_FALSE(inWater);
    owner->position.y = -601;
    EXPECT_EQ(CrossWater(*owner, water.Get(), inWater), WaterCrossing::Entered);
    // This counts as leaving because the call before it set inWater to true; the flag is not
    // touched by hand in between.
    owner->position.y = -599;
    EXPECT_EQ(CrossWater(*owner, water.Get(), inWater), WaterCrossing::Left);
}

}  // namespace
}  // namespace headlong
