#pragma once

#include "game/player/assists/hx_assist.hpp"

namespace headlong {

struct AnimatorController;

/// Leaps in the way that she is facing, and fires her freeze ray straight up.
class AssistRerir final : public StageObject<AssistRerir, HXAssist> {
public:
    static constexpr int kPoolSize = 16;

    float jumpUpSpeed = 11;
    float moveSpeed = 5;

    static void Describe(Description<AssistRerir>& type);

    void Activate(AssistCaller& boss);

    void State_Jumpup();
    void State_Attack();
    void State_JumpDown();

    void Action_RerirFreezeRay(Asset<AnimatorController> projectileAnimator);
    void Action_ScreenShake(float intensity);

private:
    void Rise(float rate);
};

}  // namespace headlong
