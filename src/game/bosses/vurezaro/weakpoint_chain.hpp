#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class BossWeakpoint;
class SpriteRenderer;

/// A limb of a machine made of breakable segments, from its root to its tip. A segment shot down takes every
/// segment beyond it along, and leaves those nearer the root weaker; the root itself gives way with a heavy
/// blow to the machine's heart (`toDamage`).
class WeakpointChain final : public Component {
public:
    static constexpr float kRootBlow = 25;          ///< Of damage to `toDamage`, through its invincibility.
    static constexpr float kWeakenedShare = 0.25f;  ///< Of each segment's health, with `weaken`.
    static constexpr float kShakenShare = 0.75f;  ///< Of health that a segment keeps as one beyond it breaks.
    static constexpr int kBlasts = 3;             ///< Of a breaking segment,
    static constexpr float kBlastScatter = 24;    ///< pixels about it.

    Array<Ref<BossWeakpoint>> weakpoints;  ///< Root first.
    Array<Asset<AudioClip>> sfxKO;         ///< One of them, as a segment breaks.
    bool weaken = false;
    Ref<BossWeakpoint> toDamage;

    Array<Ref<SpriteRenderer>> sprites;  ///< Of each segment.
    Array<bool> destroyed;

    static void Describe(Description<WeakpointChain>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// Every frame, whether or not the stage runs.
    void Tick() override { CheckParts(); }

    void CheckParts();
    /// Breaks segment `j` and everything beyond it.
    void DestroyAtSegment(int j);
    void DestroyPart(int i);

    /// No segment is broken yet.
    bool checkUndamaged() const;
    bool checkUndamaged(int i) const;
    /// Its root has broken: nothing of it is left.
    bool IsGone() const { return !destroyed.empty() && destroyed[0]; }
    /// The intact segment nearest the tip, or none.
    Ref<Object> getTopLivingTransform() const;
};

}  // namespace headlong
