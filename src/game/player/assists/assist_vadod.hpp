#pragma once

#include "game/player/assists/hx_assist.hpp"

namespace headlong {

/// Lands in the arena, throws her disc at the boss and warps after it.
class AssistVadod final : public StageObject<AssistVadod, HXAssist> {
public:
    static constexpr int kPoolSize = 16;
    static constexpr float SINGLE_VadodDiscWarp_WaitBeforeWarping = 15;

    float jumpUpSpeed = 11.5f;
    Asset<AudioClip> sfxJumpDiscThrow;
    Asset<AudioClip> sfxJumpDiscBurst;

    static void Describe(Description<AssistVadod>& type);

    void Activate(AssistCaller& boss);

    void State_Jumpup();
    void State_JumpDiscThrow();
    void State_JumpDiscWarp();
    void State_JumpDown();

    /// False, and nothing happens, unless it is her disc and nobody has warped to it.
    bool Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc);

    bool KeepsSpin() const override { return Shows({"Rolling", "ShieldRolling"}); }
    bool IsWarpingToDisc() const override { return state == &AssistVadod::State_JumpDiscWarp; }

private:
    void AttackStats_VadodRoll();

    void ThrowDisc();
    void WatchDisc();
    void Burst();
    /// An event may have sent it back to its pool.
    bool HasDisc() const;
    void Leave();

    float storedVelocity = 0;  ///< Her speed before the warp.
    float timerPauseBeforeWarping = 0;
};

}  // namespace headlong
