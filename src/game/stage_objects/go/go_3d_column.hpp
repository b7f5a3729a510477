#pragma once

#include "engine/base/array.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

enum class GOColumnTypes { HORIZONTAL, VERTICAL };
DESCRIBE_ENUM(GOColumnTypes, HORIZONTAL, VERTICAL)

/// A turning drum of bars in the opera's fly tower, drawn in depth. A hero who jumps into it grabs the
/// nearest bar and turns with the drum, sliding along the bar with the direction buttons, and jumps off with
/// a push that depends on where the bar is on the drum. Lying, its bars run across and circle up and down;
/// standing, they run up and down and circle across. Behind the axis the hero cannot be hurt.
class GO3DColumn final : public StageObject<GO3DColumn>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSlideSpeed = 4;  ///< Pixels per tick along the bar.
    static constexpr float kDepth = 16;      ///< Of the bars' circle, front to back.
    static constexpr float kJumpCooldown = 10;
    static constexpr float kHurtCooldown = 30;

    GOColumnTypes type = GOColumnTypes::HORIZONTAL;
    Ref<Object> bar;       ///< A template.
    Ref<Object> cylinder;  ///< The drum, turned every tick.
    int numberOfBars = 8;
    float barDistance = 0;  ///< Pixels from the axis, in the picture's plane.
    HXHitBox hbTouch;       ///< Where it grabs; its edges bound the slide.
    float turnSpeed = 3;    ///< Degrees per tick.
    float launchSpeed = 1;  ///< Of the push off.

    Array<Ref<Object>> bars;
    float touchTimer = 0;  ///< Ticks before it grabs again.
    int targetBar = 0;
    float angleOffset = 0;  ///< Degrees, 0 to 360.
    HXObjectState state = &GO3DColumn::State_Default;

    static void Describe(Description<GO3DColumn>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Hanging();

    HXPlayer* Rider() { return hold.Rider(); }
    /// Degrees round the drum of bar `i`.
    float BarAngle(int i) const {
        return 360.0f / static_cast<float>(numberOfBars) * static_cast<float>(i) + angleOffset;
    }
    bool Vertical() const { return type == GOColumnTypes::VERTICAL; }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void Grab(HXPlayer& player);
    int NearestBar(const HXPlayer& player) const;
    void Hang(HXPlayer& player);
    /// Whether it let go.
    bool CheckRider(HXPlayer& player);
    void Dismount(float cooldown);

    RideHold hold;
};

}  // namespace headlong
