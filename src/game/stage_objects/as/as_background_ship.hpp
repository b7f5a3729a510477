#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Animator;
class Ruvude;

/// An airship of the fleet far off in the sky, which bobs on the spot and drifts after the hero's progress.
/// One carries Ruvude's figure on its deck: the knight leaps off as the real one drops into its fight, comes
/// back down when it flies off at its last stand, and then that ship sails away while its missiles streak
/// off the other way. Scenery: it touches nothing.
class ASBackgroundShip final : public Component {
public:
    static constexpr float kLeapAt = 0.9f;     ///< Of the leap clip, when the figure leaves the deck.
    static constexpr float kLeapSpeed = 10;    ///< Pixels per tick, up.
    static constexpr float kOutOfSight = 400;  ///< Pixels above the deck, where a leaping figure is gone.
    static constexpr float kHidden = 9999;
    static constexpr float kFallFrom = 1600;     ///< Pixels above the deck.
    static constexpr float kFallSpeed = 12;      ///< Pixels per tick.
    static constexpr float kNearItsExit = 2000;  ///< Pixels below where the boss leaves.
    static constexpr float kSailSpeed = 4;       ///< Pixels per tick, of the ship leaving.
    static constexpr float kMissileSpeed = 15;   ///< Pixels per tick, of its missiles, the other way.
    static constexpr float kFollowShare = 20;    ///< Of the way to its place, every 1/60 s.
    static constexpr float kFollowsHalfTheHero = 0.5f;

    Vec2 moveRange;           ///< Pixels of its bob on each axis.
    Vec2 moveSpeed;           ///< Degrees of its bob per tick on each axis.
    Ref<Object> ruvude;       ///< The knight's figure on its deck; without it, it only bobs and follows.
    float ruvudeTargetX = 0;  ///< Twice the farthest that it follows the hero to.
    Ref<Ruvude> ruvudeBoss;
    Array<Ref<Object>> missiles;  ///< Hidden until the figure is back on board.

    Vec2 start;       ///< Where it bobs about.
    Vec2 moveOffset;  ///< Degrees of the two phases of its bob.
    Ref<Animator> ruvudeAnimator;
    float ruvudeOffset = 0;  ///< The figure's height on the deck.
    int state = 0;           ///< 0 aboard, 1 leaping, 2 away, 3 coming back, 4 the ship sails off.
    float lastPlayerPositionX = 0;

    static void Describe(Description<ASBackgroundShip>& type);

    void Begin() override;
    void Tick() override;

    void FollowPlayer();

private:
    void StepTheFigure();
    void Bob();
    void SetFigureHeight(float y) const;
    float FigureHeight() const;
};

}  // namespace headlong
