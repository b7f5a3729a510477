#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class MeshRenderer;

/// What a scripted event tells the platforms that wait for it. The event classes implement it; while one is
/// armed or running, players cannot set such a platform off.
class PlatformEventGate {
public:
    virtual bool IsArmedOrRunning() const = 0;

protected:
    ~PlatformEventGate() = default;
};

/// A block of terrain, such as a floor, a pillar or a pool of lava, that once set off moves up or down by a
/// set distance for good, rumbling and shaking the view, and carrying whoever stands on it.
class DescendingPlatform final : public StageObject<DescendingPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBossGoneX = -900;  ///< A boss this far left has left the field.
    static constexpr float kOffscreenMargin = 100;

    float descendSpeed = 0;     ///< Pixels per tick; negative is down.
    float descendDistance = 0;  ///< Pixels from the start, signed.
    float screenShakeAmount = 0;
    HXHitBox hbActivate;  ///< Enabled, it replaces the standing test.
    bool activateAtStart = false;
    bool activateonBossKO = false;
    bool noPlayerDependentActivation = false;
    bool speedUpWhileOffscreen = false;
    bool generateWarning = false;
    bool forceQuake = false;  ///< The rumble never ends.
    Ref<HXBaseObject> targetBoss;
    Ref<Component> disableDuringEvent;  ///< A `PlatformEventGate`.
    Asset<AudioClip> sfxEarthquake, sfxEnd;
    float fadeInSound = 1;    ///< Volume per tick; 1 or more does not fade.
    Vec2 textureScrollSpeed;  ///< Per tick, while it moves.
    Ref<HXBaseObject> activateAtEnd;
    /// Moves only while a hero is within the span of `hbActivate`, as a crater's floor and lid that must not
    /// close over the fight while a hero has stepped back out over the rim.
    bool waitsForAHeroInside = false;

    Array<Ref<Collider>> colliderPlatform;
    HXHitBox hbSolid;
    bool descending = false;
    float startY = 0;
    Ref<AudioSource> quakeChannel;
    Ref<MeshRenderer> textureRenderer;  ///< Its own material's texture scrolls.
    bool finished = false;
    float quakeVolume = 1;

    static void Describe(Description<DescendingPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void Activate();
    /// Waits for a new activation, to go `newDescendDistance` from where it is now.
    void Restart(float newDescendDistance);

private:
    float Target() const { return startY + descendDistance; }
    bool ShortOfTarget() const;
    bool AtOrBeyondTarget() const;
    void Move();
    bool AHeroIsInside() const;
    void CarryRiders(Vec2 moved);
    void UpdateRumble();
    void ApplyRumbleVolume();
    void TestActivation();
    bool Stands(const class HXPlayer& player) const;
};

}  // namespace headlong
