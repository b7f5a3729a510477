#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXChildSprite;
class HXWaterSurface;
class Warning;

// What enemies and bosses do alike, beyond their bases. Shots come from `SpawnShot`, crystals from
// `ReleaseFan`, blasts from `Explosion::Spawn`, and shaking from `HXCamera::Shake`.

/// A sign before an attack: a box of `size` round `parent` for `ticks` (negative: while the parent lasts),
/// held inside the flagged edges of the view. Snapped, it is a sign on the screen's edge while the parent
/// is out of view.
struct AttackWarning {
    Ref<Object> parent;
    Vec2 size;
    float ticks;
    bool snap = true;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool everyEdge = false;  ///< Held inside all four edges, as most signs are.
    std::optional<Vec2> at;  ///< Where it stands, when not at its parent.
    /// Its box drawn under the heroes, for a sign that a hero stands in long, its red over her hiding her.
    bool underHeroes = false;

    /// Empty in a scene without the pool.
    Ref<Warning> Show() const;
};

/// A sign held a tick at a time while an attack is coming, however long the frames, and gone two ticks after
/// the last, and no sooner than the frame after it: drawn from the pool as `fresh` says whenever none of its
/// parent's stands (one that went back to the pool no longer counts), then set at `fresh.at` (or its parent)
/// with `fresh.size`.
///     HoldSign(diveSign, {.parent = object, .size = column, .snap = false, .at = below});
void HoldSign(Ref<Warning>& sign, const AttackWarning& fresh);
/// Takes down a sign that `HoldSign` keeps, if it is still its parent's, as the attack leaves.
void DropSign(Ref<Warning>& sign, const Object& parent);

/// Where a shot leaves: `offset` from the object, turned with it and mirrored with its art.
Vec2 MuzzlePoint(const HXBaseObject& shooter, Vec2 offset);
/// Where a marker object stands in the world.
Vec2 MuzzlePoint(const Object& marker);

/// The degrees from one point to another.
float AimAngle(Vec2 from, Vec2 to);
/// Turns `angle` towards the direction of `target`, by at most `maxTurn` degrees.
float TurnHeadToward(float angle, Vec2 from, Vec2 target, float maxTurn);

/// Along the terrain on the ground, and falling by `gravity` a tick in the air.
void FallStep(HXBaseObject& body, float gravity);

enum class WaterCrossing { None, Entered, Left };
/// Splashes as `body` passes the surface either way, and keeps `inWater` in step. Nothing without a surface.
WaterCrossing CrossWater(const HXBaseObject& body, HXWaterSurface* surface, bool& inWater);

/// Whether `point` lies more than `margin` beyond the stage camera's view on some side (x by its x, y by its
/// y), so that an enemy can come back there unseen. A negative margin reaches into the view.
bool FarOutOfView(Vec2 point, Vec2 margin);
inline bool FarOutOfView(Vec2 point, float margin) {
    return FarOutOfView(point, Vec2(margin));
}

/// An enemy that has gone and comes back where it was placed without being seen: once `point` has been
/// beyond the view by `margin`, and is again within it.
///     if (comeBack.Due(position, ReturnMargin(*this))) Reset();
struct ComingBack {
    /// Pixels inside the activation range in which a hidden enemy still runs while the view moves off, so
    /// that it notices before it is switched off.
    static constexpr float kBand = 40;

    bool readyToReset = false;  ///< It has been far enough off.

    /// To be called every tick while it waits. True once, on the tick it should come back.
    bool Due(Vec2 point, Vec2 margin);
};

/// How far beyond the view a hidden enemy must have been to come back: its activation range less the band,
/// or plus `extra` for one that waits farther off: `ReturnMargin(*this, {100, 400})`.
Vec2 ReturnMargin(const HXBaseObject& enemy, Vec2 extra = Vec2(-ComingBack::kBand));

/// A copy of the child-sprite template `model` that follows `owner`: empty without a template.
Ref<HXChildSprite> ChildSpriteOf(const Ref<HXChildSprite>& model, HXBaseObject& owner);
/// Replaces each template of `children` by such a copy, as the owner begins.
void ChildSpritesOf(Array<Ref<HXChildSprite>>& children, HXBaseObject& owner);

/// How the child sprites of an owner that lets them go fly off.
struct LooseFlight {
    float velocityShare = 0.5f;  ///< Of the owner's velocity.
    float scatter = 2;           ///< Pixels per tick at most, either way on each axis, at random.
};
/// Sets `child` loose where it is, off the owner's object, to fall out of the view, and empties the
/// reference: a loose child sprite deletes itself once out of view, so that an owner that kept it would soon
/// hold nothing.
void LetGo(Ref<HXChildSprite>& child, const HXBaseObject& owner, LooseFlight flight = {});
/// The same for each of `children`, which is left empty.
void LetGo(Array<Ref<HXChildSprite>>& children, const HXBaseObject& owner, LooseFlight flight = {});

/// A sound source of an enemy's own, heard only while the enemy is near the view: a wing beat, a bounce.
///     wings = NearSound::Make("WingAudioSource", *this, sfxWingFlap);
///     wings.Play(position, {.range = soundRange});
class NearSound {
public:
    struct Options {
        float range = 400;  ///< Pixels beyond the view within which it is heard.
        bool fades = true;  ///< Quieter by the distance from the view's centre over `range`; else even.
    };

    /// A new child of `owner` with a source of `clip`, which plays only when told and pauses with the stage.
    static NearSound Make(std::string_view name, const HXBaseObject& owner, const Asset<AudioClip>& clip);

    /// Whether `at` lies within the view grown by `range` on every side.
    static bool Heard(Vec2 at, float range);
    /// The effects volume, less by the distance from the view's centre over `range` when it fades, in [0, 1].
    static float Loudness(Vec2 at, const Options& options);

    /// Plays its clip, if `at` is heard, at a pitch of 0.9 to 1.1 and its loudness there. Whether it did.
    bool Play(Vec2 at, const Options& options);

    Ref<AudioSource> source;
};

/// Stage objects that an object makes for itself at run time. Until each has its place in the stage's list,
/// which is sought every tick once the stage's objects are registered, it is switched on and off with its
/// owner.
class OwnedObjects {
public:
    /// A copy of `model` under `parent`, or at the owner's place without one.
    Ref<HXBaseObject> Make(const Ref<HXBaseObject>& model, Vec2 at, const Ref<Object>& parent = nullptr);
    /// To be called every tick.
    void Validate();
    /// From the owner's `OnActivation` and `OnDeactivation`.
    void FollowOwner(bool active);
    /// Done with `copy`: back to the stage's keeping once it has its place in the list, else destroyed, so
    /// that the list never holds an object that has gone.
    void Remove(const Ref<HXBaseObject>& copy);

    const std::vector<Ref<HXBaseObject>>& All() const { return owned; }

private:
    std::vector<Ref<HXBaseObject>> owned;
    std::vector<bool> listed;
};

}  // namespace headlong
