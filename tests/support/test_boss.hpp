#pragma once

#include "game/bosses/base/boss.hpp"
#include "game/player/assists/assist_caller.hpp"

namespace headlong {

/// A boss of the last fight's kind, for tests of what every boss shares: it calls the hero's companions in,
/// flinches its core with a flash, and in its one fight state only notes when a blow holds it still.
/// `kScene` places one, with its core, at `kAt`.
class TestBoss final : public Boss<TestBoss>, public AssistCaller {
public:
    static constexpr BossOptions kBoss{.name = "TestBoss", .weakpointTakesFlinch = true};
    static constexpr Vec2 kAt{1600, -700};
    static constexpr float kFloor = -800;
    static const char* const kScene;

    int heldTicks = 0;  ///< Of the fight, in which a blow held it still.

    static void Describe(Description<TestBoss>& type);

    void State_Fight();

    HXBaseEnemy& Body() override { return *this; }
    HXPlayer& AssistedPlayer() const override;

protected:
    void EnterFight() override { state = &TestBoss::State_Fight; }
};

}  // namespace headlong
