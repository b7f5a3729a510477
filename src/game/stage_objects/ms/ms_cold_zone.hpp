#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// A cold spring on a hot mountain: standing in it empties a hero's heat meter, and he steams while it
/// does. Marked as hot, it is a patch of hot ground instead, which heats whoever stands in it even where the
/// stage itself is cool.
class MSColdZone final : public StageObject<MSColdZone> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kCooling = 0.005f;     ///< Of a full meter, per tick: empty in 200.
    static constexpr float kSteamRhythm = -20;    ///< Ticks; the steam's rhythm runs from here up to 0.
    static constexpr float kSteamEvery = 3;       ///< Ticks between puffs.
    static constexpr Vec2 kSteamScatter{24, 32};  ///< Pixels either way of the hero.
    static constexpr float kSteamRise = 3;        ///< Pixels per tick.

    HXHitBox hbTouch;            ///< The area.
    float sparkleFrequency = 0;  ///< Ticks between glints in the area; 0 or less, none.
    bool heat = false;           ///< A hot zone instead of a cold one.
    float sparkleTimer = 0;
    float zoneTimer = 0;  ///< The steam's rhythm; 0 while nobody cools in it.

    static void Describe(Description<MSColdZone>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    void Glint();
    /// Whether `player` is inside and was cooled or heated.
    bool Affect(HXPlayer& player);
    void Steam(const HXPlayer& player);
};

}  // namespace headlong
