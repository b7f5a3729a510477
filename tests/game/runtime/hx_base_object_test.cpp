/*
 * Checks how a stage object's own position, angle and scale are carried to the engine object that
 * draws it, and when the engine object's pose is carried back instead. The remaining tests cover
 * the screen check and the angle and rounding helpers at their limits.
 */
#include "game/runtime/hx_common.hpp"
#include "support/stage_test.hpp"
#include "support/test_probe.hpp"

namespace headlong {
namespace {

using BaseObject = StageTest;

TEST_F(BaseObject, IsDrawnOnWholePixelsUnlessItOptsOutOrItsPoseLeads) {
    LoadStage("- {name: Probe, TestProbe: {useRotation: true, useScaling: true}}");
    TestProbe& probe = *FindObject<TestProbe>("Probe");
    probe.position = {10.7f, -3.2f};
    probe.angle = 30;
    probe.scale.x = -1;
    Step();
    // Snapping rounds down, not towards zero, so -3.2 becomes -4 while 10.7 becomes 10.
    EXPECT_EQ(Vec2(probe.object->Position()), Vec2(10, -4));
    EXPECT_EQ(probe.object->Angle(), 30);
    EXPECT_EQ(probe.object->LocalScale(), Vec3(-1, 1, 1));

    probe.disablePositionSnap = true;
    Step();
    EXPECT_EQ(Vec2(probe.object->Position()), Vec2(10.7f, -3.2f));

    // From here the pose flows the other way: the object's position is read back, and its angle of
    // 30 overwrites the 0 set below.
    probe.allowFloatPositions = true;
    probe.object->SetPosition(50.5f, -60);
    probe.angle = 0;
    Step();
    EXPECT_EQ(probe.position, Vec2(50.5f, -60));
    EXPECT_EQ(probe.angle, 30);
}

TEST_F(BaseObject, KeepsAScaleThatWasSetBeforeItBegan) {
    LoadStage();
    const Ref<TestProbe> probe = Place<TestProbe>("TestProbe: {}");
    // Set before the first step, so the object's start must not overwrite it with its own scale.
    probe->SetScale({-2, 2, 1});
    Step();
    EXPECT_EQ(probe->scale, Vec3(-2, 2, 1));
}

TEST_F(BaseObject, IsNotOnScreenOnTheEdgeOfTheWidenedView) {
    LoadStage("- {name: Probe, at: [-8, -100], TestProbe: {}}");
    const TestProbe& probe = *FindObject<TestProbe>("Probe");
    // A last argument of -8 puts the widened edge exactly on the probe's x, which counts as
    // outside; one more unit lets it in.
    EXPECT_FALSE(probe.OnScreen(0, 0, 0, -8));
    EXPECT_TRUE(probe.OnScreen(0, 0, 0, -9));
    EXPECT_FALSE(probe.OnScreen(-100, 0, 0, -9));
}

TEST(Angles, ARangeMayPassThroughZeroAndEachEndIsOpenOrClosed) {
    // The flag after each end says whether that end belongs to the range. From 350 to 10 the range
    // runs through zero, so 5 is inside, and -10 means the same as 350.
    EXPECT_TRUE(HXBaseObject::WithinDegreeRange(350, true, 10, false, 5));
    EXPECT_FALSE(HXBaseObject::WithinDegreeRange(350, true, 10, false, 10));
    EXPECT_TRUE(HXBaseObject::WithinDegreeRange(350, true, 10, true, 10));
    EXPECT_FALSE(HXBaseObject::WithinDegreeRange(350, false, 10, true, 350));
    EXPECT_TRUE(HXBaseObject::WithinDegreeRange(-10, true, 10, false, 355));
    EXPECT_FALSE(HXBaseObject::WithinDegreeRange(-10, true, 10, true, 180));
}

TEST(Angles, TurningGoesTheShorterWayAndStopsAtTheAim) {
    using HXCommon::RotateTowards_AngleDegrees;
    EXPECT_NEAR(RotateTowards_AngleDegrees({}, {0, 10}, 0, 30), 30, 0.001f);
    // The aim is at 270, and the shorter way from 10 leads down through zero: 10 - 30 = -20, given
    // back as 340.
    EXPECT_NEAR(RotateTowards_AngleDegrees({}, {0, -10}, 10, 30), 340, 0.001f);
    EXPECT_NEAR(RotateTowards_AngleDegrees({}, {0, 10}, 0, 180), 90, 0.001f);
    // An unlimited step reaches the aim at once, and the last argument is added to it: 90 + 45 =
    // 135.
    EXPECT_NEAR(RotateTowards_AngleDegrees({}, {0, 10}, 0, kInfinity, 45), 135, 0.001f);
    // Two equal points give no direction, so the angle does not turn; -30 is just brought into
    // range as 330.
    EXPECT_EQ(RotateTowards_AngleDegrees({}, {}, -30, 5), 330);
}

TEST(Snapping, OnlyWhatIsNearlyWholeIsMadeWhole) {
    EXPECT_EQ(HXCommon::CleanDirection(90), Vec2(0, 1));
    EXPECT_EQ(HXCommon::GetCleanSin(0.0009f), 0);
    EXPECT_GT(HXCommon::GetCleanSin(0.0011f), 0);
    // 4.9995 is 0.0005 from a whole number and is rounded, while 4.998 is 0.002 away and kept.
    // With a threshold of 0.3, 0.25 lies within reach of a multiple of 0.5 and goes to 0.
    EXPECT_EQ(HXCommon::RoundToQuantumWithinErrorThreshold(4.9995f, 1), 5);
    EXPECT_EQ(HXCommon::RoundToQuantumWithinErrorThreshold(4.998f, 1), 4.998f);
    EXPECT_EQ(HXCommon::RoundToQuantumWithinErrorThreshold(0.25f, 0.5f, 0.3f), 0);
}

}  // namespace
}  // namespace headlong
