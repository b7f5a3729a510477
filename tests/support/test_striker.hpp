#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// An attacker that lands the hit it is given on whatever it touches, once, in the enemy's next damage check.
/// Place one with `{TestStriker: {}}` and call `Strike`.
class TestStriker final : public StageObject<TestStriker> {
public:
    Hit hit;
    ContactOptions options;
    HXHitBox box = HXHitBox::Around(4, 4);
    bool armed = false;
    DamageResult lastResult = NO_DAMAGE;

    TestStriker() { activationMode = ALWAYS_ACTIVE; }

    /// Moves onto `at` and lands `with` once.
    void Strike(Vec2 at, const Hit& with) {
        position = at;
        hit = with;
        armed = true;
    }
    /// A hit of that much damage.
    void Strike(Vec2 at, float damage) { Strike(at, Hit{.damage = damage, .invincibility = 10}); }
    void Freeze(Vec2 at) { Strike(at, Hit{.freezeTime = 300}); }
    /// Lands `with` on `foe` where a blow hurts it: a weak point that passes its damage on first, else one of
    /// the parts that it reads while that part is open, else where it glows when it is its own weak point. An
    /// armed blow follows its part until the part next takes damage, as a boss rising to its place does not.
    void StrikeTheFoe(HXBaseEnemy& foe, const Hit& with);
};

}  // namespace headlong
