#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class ArcPulseSpawner;
class AudioClip;
class HXMovingPlatform;
class Renderer;
class Sprite;

/// A machine that is wrecked once its parent object has gone: it marks that in the stage's door flags,
/// stops its neck and its pulses, explodes a while, falls apart and lets out what it held back. On a restart
/// in the same run it is gone at once, and what it held back is free.
class Beacon final : public StageObject<Beacon> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBurstAt = 60;  ///< Ticks after it is wrecked.
    static constexpr float kBurstDone = 160;
    static constexpr float kGoneAt = 190;

    HXObjectState state = &Beacon::State_Default;
    HitFlash flash;
    float genericTimer = 0;  ///< Ticks since it was wrecked.
    int stageDoorFlag = 0;   ///< Which door flag records it.
    Ref<Object> parentObject;
    Ref<HXMovingPlatform> neck;
    Ref<ArcPulseSpawner> arcPulseSpawner;
    Asset<AudioClip> sfxExplode;
    Array<Ref<HXBaseObject>> activateOnExplode;
    Ref<Object> arenaSpawner;  ///< The arena's spawner object, removed once it is wrecked.
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Ref<Renderer> render;
    bool parented = false;

    static void Describe(Description<Beacon>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Death();

private:
    bool ParentHasGone() const;
    void Burst();
    void Flash();
};

}  // namespace headlong
