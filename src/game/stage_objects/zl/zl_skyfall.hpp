#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// The drop tower: a seat that a hero lands on, which climbs high, drops back shaking the screen, and does
/// it again while the hero stays on. Jump leaps off with part of the seat's rise; down or guard lets go.
class ZLSkyfall final : public StageObject<ZLSkyfall>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kCycleStart = -215;  ///< Degrees of the ride's phase.
    static constexpr float kCycleEnd = 300;

    HXObjectState state = &ZLSkyfall::State_Default;
    float startY = 0;  ///< The bottom of the ride.
    float step = kCycleStart;
    float maxHeight = 1600;  ///< Pixels; the top of the climb is about 0.92 of it.
    HXHitBox hbTouch;        ///< The seat.
    Asset<AudioClip> sfxRise;

    static void Describe(Description<ZLSkyfall>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Launch();

    HXPlayer* TargetPlayer() { return hold.Rider(); }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    bool Catches(const HXPlayer& player) const;
    void Seat(HXPlayer& rider, float rise);
    void LetOff(HXPlayer& rider, float rise);

    RideHold hold;
};

}  // namespace headlong
