#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// A small rude creature that sits in the forge, turns to whoever is near and blows a raspberry at them, a
/// spray of sparks. Given an upward push it flies off for good.
class RedadiLockRaspberry final : public StageObject<RedadiLockRaspberry> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSprayFrom = 0.18f;  ///< Of its "Raspberry", while it sprays.
    static constexpr float kSprayTo = 0.46f;
    static constexpr Vec2 kMouth{48, 112};  ///< Pixels from its position, facing right.

    Asset<AudioClip> sfxRaspberry;
    Ref<Animator> animator;

    static void Describe(Description<RedadiLockRaspberry>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void MakeRaspberry();
};

}  // namespace headlong
