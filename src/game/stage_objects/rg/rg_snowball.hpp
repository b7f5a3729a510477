#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXPlayer;
class Sprite;

/// A snowball rolled around a hero by a snowball maker. It grows as he rolls, sheds snow, knocks enemies
/// hard out of the way and bursts into a ring of chunks when the roll ends.
class RGSnowball final : public StageObject<RGSnowball> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kBurstChunks = 36;
    static constexpr float kLargeChunksAtFullWeight = 30;
    static constexpr float kEnemyDamage = 50;
    static constexpr float kEnemyInvincibility = 2;

    HXHitBox hbTouch;  ///< Grows with its scale; enemies meet it as an attack.
    float weight = 0;  ///< 0 .. 1, from the smallest ball to the largest.
    Ref<HXPlayer> targetPlayer;
    Asset<Sprite> snowDebris;
    Asset<Sprite> snowDebrisLarge;
    Asset<AudioClip> sfxRolling;
    Asset<AudioClip> sfxBreak;
    float snowTimer = 0;        ///< Pixels rolled since it last shed a chunk.
    bool readyToSmash = false;  ///< It has fallen, so the next landing bursts it.

    static void Describe(Description<RGSnowball>& type);

    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

private:
    bool Rolls() const;
    /// Returns false once the roll has ended on this step.
    bool Roll(HXPlayer& player);
    void ShedChunk(const HXPlayer& player);
    void Burst();

    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
