/*
 * Keeps the list of attacks that break things, sorted by `Breaker`, and carries out what a landed
 * blow does to its attacker.
 */
#include "game/runtime/damage/breakers.hpp"

#include <algorithm>
#include <vector>

#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "game/runtime/damage/damage_effects.hpp"

namespace headlong {
namespace {

std::vector<BreakerEntry>& Entries() {
    // Built on first use, so that a `Breaks` object set up before `main` can add to it from
    // whichever file it stands in.
    static std::vector<BreakerEntry> entries;
    return entries;
}

}  // namespace

bool Blow::Lands(HXBaseObject& attacker, const HXBaseObject& struck, const HXHitBox& struckBox,
                 OverlapOptions options) const {
    if (!HXCollision::CheckOOBB(attacker, box, struck, struckBox, options)) return false;
    // A longer stun already running is kept.
    if (hitStun) *hitStun = Max(*hitStun, stunTicks);
    if (hitFlag) *hitFlag = true;
    if (sparkSpread) SparkBetween(struck.position, attacker.position, *sparkSpread);
    return true;
}

void SparkBetween(Vec2 struck, Vec2 striker, float spread) {
    const Vec2 scatter{Random::Float(-spread, spread), Random::Float(-spread, spread)};
    damageEffects.hitSpark((striker + 2.0f * struck) / 3.0f + scatter);
}

void BreakerEntry::Add(BreakerEntry entry) {
    // The upper bound puts an entry after those of equal order, so they stay in the sequence in
    // which they were added.
    const auto place = std::ranges::upper_bound(Entries(), entry.order, {}, &BreakerEntry::order);
    Entries().insert(place, std::move(entry));
}

std::span<const BreakerEntry> BreakerEntry::All() {
    return Entries();
}

}  // namespace headlong
