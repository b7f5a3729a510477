/*
 * Checks that an object's world position and angle follow its parent at once, read back exactly as
 * set and survive a change of parent, and that poses holding NaN or infinity are reported.
 * Comparisons are exact where a value must come back unchanged and go through IsNear where
 * rounding may creep in.
 */
#include "engine/scene/pose_check.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

MATCHER_P(IsNear, expected, "") {
    return glm::length(arg - expected) < 1e-3f;
}

using Pose = EngineTest;

TEST_F(Pose, WorldValuesFollowAParentAtOnce) {
    const Ref<Object> parent = Place("{at: [100, 0], children: [{name: child, at: [10, 0], angle: 30}]}");
    const Ref<Object> child = parent->Child(0);
    EXPECT_EQ(child->Position(), Vec3(110, 0, 0));
    parent->SetAngle(90);
    parent->SetLocalScale(2, 2);
    // The offset (10, 0) doubles to (20, 0), turns by 90 degrees to (0, 20) and is added to (100,
    // 0); the angles add up to 120.
    EXPECT_EQ(child->Position(), Vec3(100, 20, 0));
    EXPECT_EQ(child->Angle(), 120);

    parent->SetLocalScale(-1, 1);
    // A mirrored parent reverses the child's turn: 90 - 30 = 60.
    EXPECT_EQ(child->Angle(), 60);
    parent->SetLocalScale(0, 0);
    // Under a scale of zero no local position reaches (5, 5), so the child stays at its parent's
    // place.
    child->SetPosition(5, 5);
    EXPECT_EQ(child->Position(), Vec3(100, 0, 0));
}

TEST_F(Pose, AnglesAndPositionsReadBackExactlyAsSet) {
    const Ref<Object> child =
        Place("{at: [0.3, 7.7], angle: 33.3, scale: [-1.7, 1], children: [{}]}")->Child(0);
    // Angles read from 0 up to but not including 360. Adding 360 to -1e-9 rounds to 360 in a
    // float, yet it must read as 0.
    for (const auto& [set, read] :
         {std::pair{12.345f, 12.345f}, {-90.0f, 270.0f}, {360.0f, 0.0f}, {-1e-9f, 0.0f}}) {
        child->SetAngle(set);
        EXPECT_EQ(child->Angle(), read);
    }
    child->SetPosition(4001, -977);
    EXPECT_EQ(child->Position(), Vec3(4001, -977, 0));
}

TEST_F(Pose, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    const Ref<Object> parent = Place("{at: [50, 50, 1], angle: 90, scale: [-2, 2]}");
    const Ref<Object> child = Place("{at: [10, 20], angle: 10}");
    const Vec2 corner = child->World() * Vec2(3, 4);
    child->SetParent(parent);
    parent->Translate({1, 0});
    EXPECT_THAT(child->World() * Vec2(3, 4), IsNear(corner + Vec2(1, 0)));

    const Vec3 local = child->LocalPosition();
    child->SetParent(nullptr, Keep::LocalPose);
    EXPECT_EQ(child->Position(), local);
    child->SetParent(parent);
    // The parent would become its own ancestor.
    EXPECT_THROW(parent->SetParent(child), Fault);
}

TEST_F(Pose, TurnsInThreeDimensions) {
    const Ref<Object> object = Place("{at: [10, 0]}");
    object->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_THAT(object->Position(), IsNear(Vec3(0, 0, -10)));
    object->LookAt({0, 5, -10});
    EXPECT_THAT(object->Rotation() * Vec3(0, 0, 1), IsNear(Vec3(0, 1, 0)));
}

TEST_F(Pose, APoseThatIsNotANumberIsReportedWithItsObjectAndClasses) {
    const Ref<Object> parent = Place("{name: Kite, children: [{name: Tail, SpriteRenderer: {}}]}");
    const Ref<Object> tail = parent->Child(0);
    CheckPoses();
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const auto& spoil : std::initializer_list<std::function<void()>>{
             [&] { tail->SetLocalPosition(nan, 0); },
             [&] { tail->SetLocalScale(1, infinity); },
             [&] { tail->SetLocalRotation(Quat(nan, 0, 0, 1)); },
         }) {
        // Clears what the last round spoiled, so that each round has one bad value and one report.
        tail->SetLocalPosition(0, 0, 0);
        tail->SetLocalScale(1, 1, 1);
        tail->SetLocalRotation(Quat(1, 0, 0, 0));
        spoil();
        CheckPoses();
        EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::StartsWith(
                                      "Kite/Tail (SpriteRenderer) has a pose that is not a number")));
    }
}

}  // namespace
}  // namespace headlong
