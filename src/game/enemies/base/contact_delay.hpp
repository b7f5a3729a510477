#pragma once

#include "game/player/hazard_hit.hpp"

namespace headlong {

class HXBaseObject;

/// A touch that hurts only once it has lasted: one count of ticks of contact over all players, which a break
/// starts again. A hot plate or a swinging ball tests each player in turn, and any player out of contact
/// breaks it:
///     contact.Strike(*this, HazardHit::Touch(hbAttack, {.damage = 0.5f, .rule = PendingHurt::ADD}), 4);
/// A juggler tests several boxes in a tick, which counts once, whatever touched:
///     if (contact.Ripe(damageDelayMax)) hit.On(player, *this);  ...  contact.EndTick(anyTorchTouched);
struct ContactDelay {
    float held = 0;  ///< Ticks of unbroken contact.

    /// Each player in turn: one whom the box touches and who is not invincible adds this tick to the count,
    /// and once it has reached `needed` ticks takes `hit`; any other starts the count again. How many it
    /// hurt.
    int Strike(const HXBaseObject& owner, const HazardHit& hit, float needed);

    /// Whether a contact found in this tick hurts: the count before it is beyond `needed` ticks.
    bool Ripe(float needed) const { return held > needed; }
    /// After this tick's tests: the count grows by the tick when some box touched a player who is not
    /// invincible, else starts again.
    void EndTick(bool touched);
};

}  // namespace headlong
