#pragma once

#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// A stage in view, with a floor that ends in a pit.
class ProjectileTest : public StageTest {
protected:
    static constexpr float kFloor = -300;
    static constexpr Vec2 kMidAir{300, -150};

    void LoadRange(std::string_view objects = "") {
        LoadStage(fmt::format(
            "- {{template: Earth Terrain, at: [0, -300], PathTerrain: {{path: 'by 500 0, fill -99'}}}}\n{}",
            objects));
        StepUntil([] { return !FindObject<Component>("Screen Transition")->IsEnabled(); });
    }

    /// A hero who stays in mid-air and leaves the damage done to her pending.
    HXPlayer& LoadRangeWithHero(std::string_view objects = "") {
        LoadRange(fmt::format("- {{template: Zeriv, name: Player 1, at: [300, -150]}}\n{}", objects));
        HXPlayer& hero = *HXPlayer::Active().First();
        hero.SetEnabled(false);
        hero.position = kMidAir;
        hero.invincibilityTime = 0;
        return hero;
    }

    /// Her shield, which stays where it is put.
    static DadazShield& PlaceShield(HXPlayer& hero, Vec2 at) {
        DadazShield& shield = *DadazShield::Raise(hero, hero.faction);
        shield.SetEnabled(false);
        shield.position = at;
        shield.hbAttack.enabled = false;
        return shield;
    }
};

/// Puts one of the ways out of the projectiles back when a test is over.
template <class T>
class Plugged {
public:
    Plugged(T& socket, std::type_identity_t<T> plug) : place(socket), before(std::exchange(socket, plug)) {}
    ~Plugged() { place = before; }

private:
    T& place;
    T before;
};

}  // namespace headlong
