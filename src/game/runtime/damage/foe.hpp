#pragma once

#include <optional>
#include <vector>

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class BossWeakpoint;
class HXBaseEnemy;

/// What the tests that play every fight, and the bot that plays the stages, must be told of a foe because
/// they cannot see it: a class declares its own beside its options, and a class that declares none has its
/// base's:
///     static constexpr FoeTraits kFoe{.leavesStarCard = false};
struct FoeTraits {
    bool attacks = true;  ///< Left alone, it goes through its attacks; false for one that only takes blows.
    /// How many states those attacks take it through, at least: fewer for one that plays every attack in
    /// one state, and has others only once it is hurt.
    int statesLeftAlone = 3;
    /// Beaten, it leaves its star card; false for one that is only removed, whose stage places the card.
    bool leavesStarCard = true;
    /// Its knock-out hands the scene to a story scene of its own, which ends it.
    bool endsInAStoryScene = false;
    /// It is fought from a craft in flight, so that the hero never stands on a floor of its fight.
    bool flown = false;
    /// Ticks of its fight, at most, before its weak point first opens to a blow.
    int opensWithin = 600;
    /// It has a blow that ends the hero outright, whatever the hero's health, which spares only a hero
    /// still flashing from another: a test that keeps the hero alive keeps it flashing too.
    bool killsOutright = false;
};

/// Whoever the hero must beat to win a fight: a boss, or a rival built like a hero. An arena's rounds, the
/// trace and the tests ask a fight only these, so that a new one joins them by existing. `BossBase` and
/// `PlayerBoss` answer for their families; a class whose fight ends otherwise overrides what differs.
class Foe {
public:
    /// What `enemy` answers as a foe; none for any other enemy.
    static const Foe* Of(const HXBaseEnemy& enemy);
    /// The hero's foe among the active enemies, preferring one whose fight has begun.
    static Ref<HXBaseEnemy> Find();

    /// Whether it fights the hero: a rival on the heroes' side does not, nor a shadow of the hero.
    virtual bool IsFoeOfTheHero() const { return true; }
    /// Whether it fights as a hero does, with a hero's moves, guard and fall; then the whole of it is its
    /// weak point.
    virtual bool IsBuiltLikeAHero() const { return false; }
    /// Its fight has begun.
    virtual bool IsActivated() const = 0;
    /// Knocked out: a boss in its death, a rival thrown on its back. The fight may go on after it.
    virtual bool IsDown() const = 0;
    /// The fight with it is won: a foe in two parts, or one that falls on after its last blow, says when.
    /// (`HXBaseEnemy` asks the same of every enemy in an arena's round.)
    virtual bool IsBeaten() const = 0;
    /// Its fight goes on in others after it has gone, as in the copies that it bursts into, so that it holds
    /// an arena's round until it is beaten, wherever it is.
    virtual bool FightGoesOnWithoutIt() const { return false; }
    /// Its weak points in play, those that pass their damage on to it first. None for one that is its own.
    virtual std::vector<Ref<BossWeakpoint>> Weakpoints() const { return {}; }
    /// Where one that is its own weak point shows it by a glow, and whether a blow there would hurt now.
    struct WeakSpot {
        Vec2 at;
        bool open = false;
    };
    virtual std::optional<WeakSpot> OwnWeakSpot() const { return std::nullopt; }
    virtual const FoeTraits& Traits() const = 0;

protected:
    ~Foe() = default;
};

}  // namespace headlong
