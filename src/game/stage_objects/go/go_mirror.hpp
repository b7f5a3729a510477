#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;

/// One of a pair of magic mirrors in the opera's dressing rooms. A hero who stands before one shows in the
/// other, fading with distance; one who walks into its glass is drawn in, carried to the other along a
/// straight line, and steps out there with the speed it had, guarding. Each mirror names the other.
class GOMirror final : public StageObject<GOMirror> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFadeDistance = 64;  ///< Pixels at which the reflection has gone.

    HXHitBox hbTouch;  ///< A hero in it shows in the other mirror.
    HXHitBox hbWarp;   ///< A hero in it is drawn in.
    Ref<GOMirror> targetMirror;
    bool followXPosition = false;  ///< The hero arrives at the other mirror's x, else keeps its own.
    bool followYPosition = false;
    Ref<SpriteRenderer> projection;       ///< The reflection shown in this mirror, written by the other.
    Ref<SpriteRenderer> childProjection;  ///< Of the hero's child sprite.
    Asset<AudioClip> sfxWarp;
    float moveSpeed = 40;  ///< Pixels per tick.

    bool hasWarped = false;  ///< On the way out: it sends no one back until a hero is out of its glass.
    Vec2 start;
    Vec2 end;
    float movementTimer = 0;  ///< 0 to 1.
    Vec2 savedVelocity;
    float savedGroundVel = 0;
    HXObjectState state = &GOMirror::State_Default;

    static void Describe(Description<GOMirror>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Teleport();
    void State_Wait();

    HXPlayer* Carried() { return hold.Rider(); }

private:
    void Reflect();
    void ReflectIn(GOMirror& other, const HXPlayer& player);
    float ReflectionAlpha(const HXPlayer& player) const;
    void DrawIn(HXPlayer& player);
    void Arrive(HXPlayer& player);

    RideHold hold;
};

}  // namespace headlong
