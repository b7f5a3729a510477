#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/blocks/hx_push_block.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AFKeyfishLock;
class AFKeyfishMoveable;
class AudioClip;
class BeanStalk;
class SpriteRenderer;

/// The seed of a bean stalk: a block that heroes push about until it can take root. Planted on firm ground,
/// or wholly on one moving block, it sinks and fades into it and the stalk grows; on poor ground it bursts,
/// hops back out and its lock gives the fish back. It rises again when its stalk is blown apart.
class BeanStalkSeed final : public StageObject<BeanStalkSeed, HXPushBlockBase> {
public:
    static constexpr float kPlantDepth = 64;    ///< Pixels it sinks, a pixel a tick.
    static constexpr float kSlideInTicks = 10;  ///< To the stalk's line.
    static constexpr float kRiseSpeed = 3;
    static constexpr float kFailDepth = 16;
    static constexpr float kBurstAt = 16;  ///< Ticks into a failed planting: the sinking ends.
    static constexpr float kPopAt = 64;    ///< The burst.
    static constexpr float kHopAt = 72;
    static constexpr float kFailEnd = 88;
    static constexpr float kDustTicks = 2;
    static constexpr float kFadeBack = 2;  ///< Times as fast as it fades out.
    static constexpr int kFloorSensors = 5;
    static constexpr float kFeelAbove = 4;  ///< Pixels above its bottom where each floor feeler starts.
    static constexpr float kFeelBelow = 8;
    /// Which floor feelers must touch, on solid ground and on a platform: left, centre, right, then the
    /// quarter points.
    static constexpr bool plantColliderMask_TerrainSolid[kFloorSensors] = {false, true, false, true, true};
    static constexpr bool plantColliderMask_TerrainPlatform[kFloorSensors] = {true, true, true, true, true};

    Asset<AudioClip> sfxPlant;
    Asset<AudioClip> sfxFailedPlant;
    Ref<BeanStalk> stalk;
    Ref<AFKeyfishLock> keyfishActivation;
    bool planting = false;
    Ref<AFKeyfishMoveable> keyfishMoveablePlantTarget;
    Ref<SpriteRenderer> seedRenderer;
    float seedRendererPlantGlowTimer = 0;
    float seedRendererPlantGlowTimerTarget = 30;
    bool seedRendererPlantGlow = false;
    float dustTimer = 1;
    Vec2 plantPos;
    float lerpTimer = 0;
    float failedPlantingTimer = 0;

    static void Describe(Description<BeanStalkSeed>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void SetupProperties() override;

    bool TryPlanting(bool checkGroundForPlantability);
    void Unburrow();
    bool GetPlantingState() const { return planting; }
    Ref<AFKeyfishMoveable> GetAFKeyfishMoveableThisIsPlantedOn() const {
        return planting ? keyfishMoveablePlantTarget : nullptr;
    }
    void MovePlantPosition(Vec2 delta) {
        if (planting) plantPos += delta;
    }
    bool CheckGroundForPlantability(Ref<AFKeyfishMoveable>& keyfishMoveableGround) const;

    void State_Default();
    void State_Planting();
    void State_Idle();
    void State_Cancel();
    void State_FailedPlanting();

private:
    void EnterPlanting(HXObjectState next);
    void Fade();
    void SpawnDust();
    void DustEvery();
    void SetY(float y);
};

}  // namespace headlong
