#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class HXHubNPC;
class SpriteRenderer;
struct AnimatorController;

/// A companion that rides along with a hub character until the hero first talks to it: then it hops off,
/// the character changes its look and starts to stroll, and where the companion lands another character can
/// take its place.
class HXHubNPCPartner final : public StageObject<HXHubNPCPartner> {
public:
    static constexpr float kJumpRise = 5;  ///< Pixels per tick.
    static constexpr float kGravity = 0.25f;
    static constexpr float kFallLimit = -30;
    static constexpr float kParentIdleTime = 180;  ///< Ticks, so that the character starts strolling.

    HXObjectState state;
    Ref<HXHubNPC> parent;
    float jumpSpeed = 0;  ///< Pixels per tick, sideways.
    Ref<HXHubNPC> activateOnLanding;
    Asset<AnimatorController> parentAnimator;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Animator> animator;
    bool active = false;  ///< It has jumped off.

    static void Describe(Description<HXHubNPCPartner>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    void RideAlong();
    void JumpOff();
    void Fall();
    void Land();
};

}  // namespace headlong
