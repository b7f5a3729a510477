/*
 * Flies the whole course by a simple autopilot, once for each of four heroes, and checks that a
 * flight reaches the results in reasonable time without losing a life. In each frame `Steer` asks
 * `AimY` for a height and turns the distance to it into held or released keys, so the ship is
 * flown through the same input as a player's. `FlyAs` enters the scene, runs that loop until the
 * results menu appears, and saves pictures on the way.
 */
#include <fmt/format.h>

#include <iostream>

#include "game/hud/results/hx_results_menu.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/save/slot_data.hpp"
#include "game/shooter/hx_schmup_enemy.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

/// A new player's flight: fire held down all the way, line up with the nearest enemy ahead, and duck out of
/// the way of shots that come close. Through the spires it keeps to the middle, as the course says.
class ShooterCourse : public ShooterTest {
protected:
    static constexpr float kSpiresFrom = 3600;
    static constexpr float kSpiresTo = 5800;
    static constexpr float kDodgeReach = 70;

    // The order sets the priority: between the spires the middle of the view wins even over a shot
    // close by, then comes dodging, then the nearest enemy. With no enemy ahead the ship returns
    // to the middle.
    float AimY() const {
        const Vec2 view = segment->ProxyPosition();
        if (view.x > kSpiresFrom && view.x < kSpiresTo) return view.y;
        if (const std::optional<float> away = Dodge()) return *away;
        float best = kInfinity;
        float aim = view.y;
        for (const Ref<HXSchmupEnemy>& enemy : segment->activeEnemies) {
            if (!enemy || enemy->activationMode != ALWAYS_ACTIVE || !segment->IsOnScreen(enemy->position))
                continue;
            const float ahead = enemy->position.x - ship->position.x;
            // Enemies behind, beside or less than 40 ahead are passed over. `best` starts at
            // infinity, so the first one that qualifies is taken and then gives way to nearer
            // ones.
            if (ahead < 40 || ahead > best) continue;
            best = ahead;
            aim = enemy->position.y;
        }
        return aim;
    }

    // Answers to the first shot found within reach, which need not be the nearest. One that is
    // level with the ship sends it up, as only a shot above it sends it down.
    std::optional<float> Dodge() const {
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.faction == "Player") continue;
            const Vec2 apart = shot.position - ship->position;
            if (Length(apart) > kDodgeReach) continue;
            return ship->position.y + (apart.y > 0 ? -kDodgeReach : kDodgeReach);
        }
        return std::nullopt;
    }

    void Steer() {
        // The ship leaves the keys alone within 4 of its goal, which keeps it from flicking up and
        // down around it.
        const float climb = AimY() - ship->position.y;
        SetKey(kUp, climb > 4);
        SetKey(kDown, climb < -4);
        // Zero when the ship's offset is -140, so it is held between -148 and -132.
        const float back = ship->Offset().x + 140;
        SetKey(KeyCode::LeftArrow, back > 8);
        SetKey(KeyCode::RightArrow, back < -8);
    }

    void SetKey(KeyCode key, bool down) { down ? Hold(key) : Release(key); }

    void FlyAs(HXCharacterID character);
};

TEST_F(ShooterCourse, ANewPlayerFliesItToTheResultsAsEveryHero) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(fmt::format("hero {}", static_cast<int>(hero)));
        FlyAs(hero);
    }
}

void ShooterCourse::FlyAs(HXCharacterID character) {
    SlotData::character = character;
    Enter("ShooterCourse");
    segment = HXSchmupManager::current;
    ship = FindFirst<PlayerShip>();
    Board();
    // `Steer` may have left a direction held when the previous hero's flight ended.
    for (const KeyCode key : {kUp, kDown, KeyCode::LeftArrow, KeyCode::RightArrow}) Release(key);
    Hold(kAttack);
    int frame = 0;
    const int frames = StepUntil(
        [&] {
            if (ship->targetPlayer) Steer();
            // A picture every 240 frames, numbered in seconds: frame 480 gives 008.
            if (++frame % (60 * 4) == 0)
                Shoot(fmt::format("storm_flight_{}_{:03}", static_cast<int>(character), frame / 60));
            return !FindAll<HXResultsMenu>().empty();
        },
        60 * 150);
    Step(90);
    Shoot(fmt::format("storm_flight_{}_results", static_cast<int>(character)));
    // The loop gives up only after 150 seconds, so a flight that is a little too slow still ends
    // and fails here with its length.
    EXPECT_LT(frames, 60 * 120) << "a flight of a minute or two";
    EXPECT_GT(frames, 60 * 40);
    EXPECT_GE(segment->nodeIndex, segment->nodes.Count() - 2) << "the results come over the last node";
    EXPECT_TRUE(ship->targetPlayer) << "the ship went down for good";
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    EXPECT_EQ(hero->lives, 2) << "a new player finishes it on the first try";
    std::cout << fmt::format("flown in {:.1f} s, with {} petals left\n", frames / 60.0f, hero->health);
    Release(kAttack);
}

}  // namespace
}  // namespace headlong
