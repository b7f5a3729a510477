#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class ASBlockDoorKey;

/// A heavy bulkhead that shoves back whoever leans on it from the side it faces. Once every one of its key
/// blocks has been knocked home into it, it shakes and rises, and the keys with it.
class ASBlockDoor final : public StageObject<ASBlockDoor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPush = 16;        ///< Pixels per tick, for each of its boxes that a player is in.
    static constexpr float kShakeTicks = 30;  ///< Before it starts to rise.
    static constexpr float kRiseSpeed = 6;    ///< Pixels per tick.

    Array<Ref<ASBlockDoorKey>> keys;
    float openOffset = 192;  ///< Pixels that it rises.
    int keysCollected = 0;
    float startY = 0;
    float genericTimer = 0;
    Array<HXHitBox> hbPush;  ///< One for each box collider on it and on its children.
    HXObjectState state = &ASBlockDoor::State_Default;

    static void Describe(Description<ASBlockDoor>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Open();
    void State_Done() {}

private:
    void TakeTheKeys();
    void PushBack();
};

}  // namespace headlong
