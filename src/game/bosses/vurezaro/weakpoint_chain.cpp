/*
 * Watches the health of a row of segments and breaks the limb off from the first one that has run
 * out. Begin builds `sprites` and `destroyed` in step with `weakpoints`, so one index serves all
 * three and the other methods count on it having run. CheckParts finds a spent segment,
 * DestroyAtSegment spreads the break along the limb, and the queries read `destroyed` alone.
 */
#include "game/bosses/vurezaro/weakpoint_chain.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"

namespace headlong {

DESCRIBE_CLASS(WeakpointChain, Component) {
    FIELDS(weakpoints, sfxKO, weaken, toDamage);
}

void WeakpointChain::CheckContent(const Node& where) const {
    if (weakpoints.empty()) where.ReportAt("weakpoints", "a limb needs its segments, root first");
    for (const Ref<BossWeakpoint>& segment : weakpoints) {
        if (!segment) where.ReportAt("weakpoints", "an empty segment cannot be shot off");
    }
    if (!toDamage) where.ReportAt("toDamage", "its root's break strikes `toDamage`, the machine's heart");
    if (sfxKO.empty()) where.ReportAt("sfxKO", "a breaking segment plays one of `sfxKO`: give one at least");
}

void WeakpointChain::Begin() {
    sprites.clear();
    destroyed.clear();
    for (const Ref<BossWeakpoint>& segment : weakpoints) {
        sprites.push_back(segment->object->Get<SpriteRenderer>());
        destroyed.push_back(false);
        if (weaken) segment->health *= kWeakenedShare;
    }
}

void WeakpointChain::CheckParts() {
    // Going root first makes one break of several in a tick: with segments 1 and 3 both spent, 1
    // takes 3 along, and 3 is then skipped.
    for (int i = 0; i < destroyed.Count(); ++i) {
        if (!destroyed[i] && weakpoints[i]->health <= 0) DestroyAtSegment(i);
    }
}

void WeakpointChain::DestroyAtSegment(int j) {
    // The losses multiply: 100 health falls to 75, then to 56.25 at a second break further out.
    for (int i = 0; i < j; ++i) weakpoints[i]->health *= kShakenShare;
    for (int i = j; i < destroyed.Count(); ++i) {
        if (!destroyed[i]) DestroyPart(i);
    }
    if (j == 0 && toDamage) {
        toDamage->ApplyDamageDirectly(
            {.damage = kRootBlow, .ignoreInvincibility = true, .nullifyFinishBadges = true});
    }
    if (!sfxKO.empty()) HXAudio::PlaySfx(sfxKO[Random::Int(0, sfxKO.Count())]);
}

void WeakpointChain::DestroyPart(int i) {
    if (sprites[i]) sprites[i]->SetEnabled(false);
    // Health is left as it was, so this flag is what keeps CheckParts from breaking a spent
    // segment again each frame.
    destroyed[i] = true;
    BossWeakpoint& segment = *weakpoints[i];
    const Vec2 at(segment.object->Position());
    for (int blast = 0; blast < kBlasts; ++blast) Explosion::Spawn(at + Scatter(kBlastScatter));
    segment.activationMode = NEVER_ACTIVE;
}

// Lost health does not count, only a break; with no segments the answer is true.
bool WeakpointChain::checkUndamaged() const {
    for (const bool broken : destroyed) {
        if (broken) return false;
    }
    return true;
}

// `i` is not checked: it must be the index of a segment.
bool WeakpointChain::checkUndamaged(int i) const {
    return !destroyed[i];
}

Ref<Object> WeakpointChain::getTopLivingTransform() const {
    for (int i = destroyed.Count() - 1; i >= 0; --i) {
        if (!destroyed[i]) return weakpoints[i]->object;
    }
    return nullptr;
}

}  // namespace headlong
