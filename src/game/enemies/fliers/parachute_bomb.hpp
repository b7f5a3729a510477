#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"

namespace headlong {

class BossWeakpoint;

/// A ticking bomb that floats down under a parachute, swaying. It goes off in a big blast where it meets the
/// terrain or a player, or as soon as an attack damages or freezes it; shooting its parachute, a part that
/// can be hit by itself, drops it like a stone. One set to respawn hides after its blast and comes back
/// where it was placed, parachute and all, once the view has left it and returned.
class ParachuteBomb final : public RegularEnemy<ParachuteBomb> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true};
    /// It sways down onto the hero's side from high up.
    static constexpr EnemyTraits kTraits{.above = 200};
    static constexpr float kSwaySpeed = 2;         ///< Degrees per tick: a sway every 180 ticks.
    static constexpr float kTilt = 30;             ///< Degrees either way.
    static constexpr float kDrift = 2;             ///< Pixels per tick at most, to either side.
    static constexpr float kSinkSpeed = 2;         ///< Pixels per tick.
    static constexpr float kFallGravity = 0.375f;  ///< Pixels per tick per tick, once the parachute is gone.
    static constexpr float kRighting = 1;          ///< Degrees per tick, as it falls.
    /// The radius of the circle round the bomb that meets the terrain.
    static constexpr float kTerrainProbe = 24;
    static constexpr float kBlastShake = 15;

    Ref<Object> bombSprite;        ///< The bomb itself, round which it meets the terrain.
    Ref<BossWeakpoint> parachute;  ///< Once knocked out, the bomb falls.
    /// After its blast it hides, and comes back, rather than leaving the stage.
    bool respawnEnabled = false;
    Asset<AudioClip> sfxTick;  ///< Played by its clip's events.

    float movementTimer = 0;  ///< Degrees of its sway.
    Vec2 start;               ///< Where it was placed, and comes back.
    ComingBack comeBack;

    static void Describe(Description<ParachuteBomb>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;

    void State_Default();
    void State_Fall();
    void State_Hide();

    /// Sets it off if it meets the terrain or a player, or an attack damages or freezes it.
    void InteractWithObjects();
    void Action_Bomb();
    void Action_Tick();
    void RespawnCheck();

private:
    void ShowParachute(bool shown);

    HXActivationMode startActivationMode = XY_RANGE;
};

}  // namespace headlong
