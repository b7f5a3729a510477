#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class Sprite;
class SpriteRenderer;

/// A barrier of the forge that knows the key fish: it opens while a hero carries one near, and closes once
/// none is near and nobody stands in its way. A reversed one does the opposite. Blows on it while it is
/// shut are turned away with a clang.
class AFKeyBlock final : public StageObject<AFKeyBlock, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSpaceMargin = 4;  ///< Pixels round its collider that count as standing in it.

    Array<Asset<Sprite>> sprites;  ///< From shut to open.
    float animationLength = 10;    ///< Ticks a picture.
    bool locked = false;           ///< No fish is near.
    bool reverse = false;
    float uRange = 80;  ///< Pixels on each axis from it that a carried fish reaches.
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxClose;
    Ref<BoxCollider> collider;
    Ref<SpriteRenderer> spriteRenderer;
    float animTimer = 0;
    int currentFrame = 0;
    HXHitBox hbSolid;
    bool soundState = false;

    static void Describe(Description<AFKeyBlock>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override {
        classID = -1;
        HXBaseEnemy::ResetStaticVars();
    }
    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override { return false; }

    void InteractWithObjects();
    bool Solid() const { return reverse != locked; }

private:
    void StepTowards(int frame);
    void Shut();
    void Open();
    void Relock();
    void UnlockForAFish();
};

}  // namespace headlong
