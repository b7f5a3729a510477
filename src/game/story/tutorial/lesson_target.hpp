#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class TutorialManager;

/// A practice target of a tutorial stage: it flashes at each hit, and when its health runs out it bursts and
/// sets its lesson flag.
class LessonTarget final : public StageObject<LessonTarget, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFlashTicks = 8;

    Ref<TutorialManager> tutMan;
    int barrierFlag = 0;
    Asset<AudioClip> sfxHit;
    Asset<AudioClip> sfxBreak;
    float flashTimer = 0;

    static void Describe(Description<LessonTarget>& type);

    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override { return true; }

private:
    void Break();
};

}  // namespace headlong
