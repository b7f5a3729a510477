/*
 * Checks that a fight waiting its turn stays inactive until it is woken, whether its activation
 * parks it or HandOver::Hold switches it off. Waking changes the parked one's activation and
 * leaves the switching to the next stage pass, but switches the held one on directly.
 */
#include "game/runtime/damage/hand_over.hpp"

#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class HandOverTest : public StageTest {};

// Both wait in view: the parked one by its activation, the held one switched off under an activation that
// leaves it as it is.
TEST_F(HandOverTest, ANextFightWaitsParkedOrHeldUntilWokenAndThenKeepsItsOwnActivation) {
    LoadStage(R"(
- {name: Parked, at: [300, -760], TestEnemy: {activationMode: NEVER_ACTIVE}}
- {name: Held, at: [400, -760], TestEnemy: {activationMode: SKIP}}
)");
    const Ref<TestEnemy> parked = FindObject<TestEnemy>("Parked", Inactive::Include);
    const Ref<TestEnemy> held = FindObject<TestEnemy>("Held", Inactive::Include);
    HandOver::Hold(held);
    // An empty reference is accepted and wakes nothing; the steps after it show both fights still
    // off.
    HandOver::Wake(Ref<HXBaseObject>());
    Step(30);
    EXPECT_FALSE(parked->object->IsActive());
    EXPECT_FALSE(held->object->IsActive());

    const Ref<HXBaseObject> next[] = {parked, held};
    HandOver::Wake(next);
    EXPECT_EQ(parked->activationMode, ALWAYS_ACTIVE);
    EXPECT_TRUE(held->object->IsActive()) << "a held fight is switched on at once";
    Step();
    EXPECT_TRUE(parked->object->IsActive()) << "a parked one by the stage's next pass";
    EXPECT_TRUE(held->object->IsActive());

    // Repeated on fights already awake, to show that neither activation is touched again.
    HandOver::Wake(next);
    Step();
    EXPECT_EQ(parked->activationMode, ALWAYS_ACTIVE) << "waking one that is awake changes nothing";
    EXPECT_EQ(held->activationMode, SKIP) << "a held fight keeps its own activation";
    EXPECT_TRUE(held->object->IsActive());
}

}  // namespace
}  // namespace headlong
