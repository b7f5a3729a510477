#pragma once

#include "game/player/assists/hx_assist.hpp"

namespace headlong {

/// Keeps running under the boss, and holds her shield up against its shots.
class AssistDadaz final : public StageObject<AssistDadaz, HXAssist> {
public:
    static constexpr int kPoolSize = 16;

    float jumpUpSpeed = 0;
    Asset<AudioClip> sfxDadazShieldSummon;

    static void Describe(Description<AssistDadaz>& type);

    void OnDeactivation() override { DropShield(); }

    void Activate(AssistCaller& boss);

    void State_Jumpup();
    void State_Running();
    void State_Shield();
    void State_JumpDown();

    void Action_Despawn();

private:
    float OffsetOfBoss() const;
    void RaiseShield();
    void DropShield() { SetDadazShieldCurrent(nullptr); }
};

}  // namespace headlong
