#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// The Monster Cube as an actor of a story scene. It stands as the scene poses it, and moves only for two
/// poses: "Rise" brings it up out of the ground, and "JumpStart" sends it leaping to land with shockwaves.
class MonsterCubeCutsceneDummy final : public StageObject<MonsterCubeCutsceneDummy> {
public:
    std::string faction;                 ///< Of the waves of its landing.
    bool startInHidingPosition = false;  ///< Buried under its place until the scene raises it.
    Asset<AudioClip> sfxStart;
    Asset<AudioClip> sfxLand;

    HXObjectState state;
    Ref<Animator> animator;
    Vec2 start;
    float genericTimer = 0;
    bool genericFlag = false;  ///< Its landing has thudded.
    bool firstActivationReceived = false;

    static void Describe(Description<MonsterCubeCutsceneDummy>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void OnActivation() override;
    void Tick() override;

    /// Its place and pose, once, whichever of its start and its first activation comes first.
    void CheckFirstActivation();

    void State_Default();
    void State_Rise();
    void State_Jumping();
    void State_Falling();
};

}  // namespace headlong
