#pragma once

#include <memory>

#include "engine/math/color.hpp"
#include "game/player/mech/targeting_reticle.hpp"

namespace headlong {

class AudioClip;
class HXBaseEnemy;

/// The ring that spreads from the mech while its missiles are readied, and marks each target that it reaches.
/// Once grown it is hidden, but goes on marking until its owner is done with it.
class TargetingCircle final : public StageObject<TargetingCircle> {
public:
    static constexpr int kPoolSize = 12;

    Asset<AudioClip> sfxTargetLock;
    float width = 0;
    Color startColour = kWhite;
    Color endColour = kWhite;
    float growSpeed = 32;  ///< Pixels per second.
    float lifeTime = 1;    ///< Seconds of growth. It never expires sooner.

    Ref<HXBaseObject> parentObject;
    bool active = false;  ///< Growing and drawn.
    float radius = 0;
    Array<Ref<HXBaseEnemy>> targets;
    ReticleList reticles;
    std::shared_ptr<const ReticleList> parentsOtherReticles;  ///< What they follow is not marked again.

    static void Describe(Description<TargetingCircle>& type);

    void Begin() override;
    void ObjectCreated() override;
    void FixedTick() override;
    void Tick() override;

    void MarkTheTargets(bool markAllTargets = false);
    void FreeThisCircle() { isReadyToBeFreed = true; }
    /// Takes its marks away, and makes no more.
    void RequestDestroy();

private:
    void BuildCircle();
    void UnmarkFormerTargets();
    bool IsMarked(const HXBaseEnemy& enemy) const;
    void Mark(HXBaseEnemy& enemy);
    void ReleaseReticles();
    void Expire();

    Ref<LineRenderer> line;  ///< Optional.
    float timeAlive = 0;
    bool isReadyToBeFreed = false;
    bool isRequestedToBeDestroyed = false;
};

}  // namespace headlong
