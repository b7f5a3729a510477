#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AFKeyFish;
class AudioClip;
class RedadiLockMischief;
class SpriteRenderer;

/// The stand at a key fish's home: raised while its fish is home or swimming back, sunk into the floor
/// while a hero carries it off, or for good once a thief has stolen what it held. It throws up dust as it
/// moves.
class AFKeyfishContainer final : public StageObject<AFKeyfishContainer> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kUnstick = 0.1f;  ///< Pixels it moves off an end to start a trip.
    static constexpr float kDustTicks = 1;

    Ref<AFKeyFish> key;
    float dropSpeed = 1;            ///< Pixels per tick, down and up.
    float dropDistance = 0;         ///< Pixels.
    int startLayer = 0;             ///< Sorting order as it rises.
    int endLayer = -2;              ///< Sorting order as it sinks, behind the floor.
    float dustWidth = 80;           ///< Pixels either side of it.
    float dustOffset = -48;         ///< Pixels from its raised height.
    Ref<RedadiLockMischief> thief;  ///< With no `key`: it sinks once the thief has made off with its loot.
    Asset<AudioClip> sfxOpen;
    float startY = 0;
    float dustTimer = 0;
    Array<Ref<SpriteRenderer>> sr;

    static void Describe(Description<AFKeyfishContainer>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

private:
    /// Whether what it guards has gone: its fish carried off, or the thief's loot taken.
    bool Robbed() const;
    void Sink();
    void Rise();
    void SetSortingOrder(int order);
    void ThrowDust();
    void MoveTo(float y);
};

}  // namespace headlong
