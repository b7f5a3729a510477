#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

class AudioClip;

/// The side of the view from which a flying segment's enemy comes in.
enum class HXSchmupActivationMode { UP, DOWN, LEFT, RIGHT };
DESCRIBE_ENUM(HXSchmupActivationMode, UP, DOWN, LEFT, RIGHT)

/// An enemy of a flying segment. It waits where it was placed until the view comes near, then lives in the
/// view's coordinates: `screenPosition` is its offset from the middle of the view, which it keeps as the
/// view travels. Every one comes in, may warn, reacts to a kill and falls burning in the same way.
class HXSchmupEnemy : public HXBaseEnemy {
public:
    static constexpr float kSpentInvincibility = 20000;  ///< Ticks: a wreck is never hurt again.
    static constexpr Vec2 kOutOfView{400, 240};          ///< From the middle of the view, pixels.

    /// Before it wakes, where it was placed; afterwards its offset from the middle of the view.
    Vec2 screenPosition;
    HXSchmupActivationMode screenActivationMode = HXSchmupActivationMode::RIGHT;
    Vec2 initialPosition;  ///< Where in the view it comes in; (0, 0) for where its side puts it.
    Array<Asset<AudioClip>> sfxKO;

    float timer = 0;
    HitFlash flash;  ///< Lit by each blow; a class that shows it runs it.
    bool firstExplosion = true;

    static void Describe(Description<HXSchmupEnemy>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    /// A copy from a pool comes in afresh.
    void ObjectCreated() override;
    /// Joins the segment's waiting enemies: only one placed in the scene, not a pool's copy or its model.
    void Begin() override;
    void Tick() override;

    /// Wakes it: into the view at its side, then its own entry.
    void ActivateEnemy();
    /// Its own entry, from where its side has put it.
    virtual void ActivationEffects() {}
    void PlaceOnScreen();
    void SetInitialPosition();
    /// Parks it for good once it is well out of the view, on any side but the one it came in from.
    void CheckOutOfBounds();
    void CheckOutOfBoundsVert();

    void State_Idle() {}
    void State_Dead() {}

    /// The death fall of those that fall: how often a blast comes, and what each leaves.
    struct DeathFall {
        float interval = 7;        ///< Ticks between blasts.
        bool scalesApart = false;  ///< Later blasts shrink by a draw for each axis, not one for both.
        bool crystals = true;      ///< A crystal flies up with each blast.
    };

protected:
    /// The damage check, once a frame; a kill runs `Killed`.
    virtual void InteractWithObjects();
    /// The kill of most: knock-out sound, a boost for the view, and then the fall.
    virtual void Killed();
    virtual HXObjectState DeathState() const = 0;
    /// After the damage check, before it is placed in the view.
    virtual void AfterInteraction() {}

    /// One frame of the fall, burning; `blastTimer` is the class's tick counter, which the fall shares.
    /// True on the frame of its first blast.
    bool FallBurning(const DeathFall& fall, float& blastTimer);
    /// The flashing box round it as it comes in.
    void ShowWarning();
    void ReleaseCrystal() const;
    void PlayKO() const;
    static float Seconds() { return StageTime::deltaTime / StageTime::kTicksPerSecond; }

private:
    bool onScreen = false;  ///< Woken, and so placed by the view.
    float authoredHealth = 0;
};

/// The shooter enemy `Self`, registered with its pool.
template <class Self>
using SchmupEnemy = StageObject<Self, HXSchmupEnemy>;

}  // namespace headlong
