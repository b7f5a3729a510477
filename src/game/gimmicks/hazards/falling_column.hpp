#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXCamera;
class SpriteRenderer;

/// A line across the stage that a running player crosses to bring down the columns that hang on it. The
/// stone that marks it shows, shakes the screen and rises out of sight; the columns fall a second later.
class FallingColumnTrigger final : public StageObject<FallingColumnTrigger> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRiseTicks = 200;

    float triggerXPosition = 0;  ///< A player between this and 200 pixels on sets it off.
    Asset<AudioClip> sfxTrigger;
    bool active = false;
    float genericTimer = 0;  ///< Ticks since it was set off, up to `kRiseTicks`.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<FallingColumnTrigger>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }
};

/// A stone column that drops a set distance once its trigger has been set off, with a warning, smashing
/// what breaks in its way and crushing whoever is caught under it, and lands with a heavy shake. One that
/// `shutsBehind` closes an arena behind the hero, between her and the way she came: while a hero stands back
/// on that side of it, it holds, so that one who turns back at the wrong moment is not shut out.
class FallingColumn final : public StageObject<FallingColumn> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFallDelay = 60;  ///< Ticks of its trigger's timer.
    static constexpr float kFallSpeed = 16;  ///< Pixels per tick.
    static constexpr float kBreakSoundGap = 6;

    Ref<FallingColumnTrigger> parentObject;
    Ref<HXCamera> targetCamera;  ///< Shaken by the landing; none for no shake.
    float fallDistance = 0;      ///< Added to its height: negative to fall.
    HXHitBox hbSolid;
    Asset<AudioClip> sfxAlarm;
    Asset<AudioClip> sfxHitGround;
    Array<Asset<AudioClip>> sfxBreakTerrain;
    bool giveWarning = false;
    float warningDuration = 0;  ///< Ticks.
    bool shutsBehind = false;

    bool hasFallen = false;
    float startY = 0;
    float terrainSfxTimer = 0;

    static void Describe(Description<FallingColumn>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    /// A hero stands on the far side of it from its trigger.
    bool AHeroIsShutOut() const;
    void Warn();
    void Fall();
    void SmashThrough();
    void PushPlayers();
};

}  // namespace headlong
