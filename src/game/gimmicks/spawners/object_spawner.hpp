#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Lets out its listed objects one at a time, while it is in range. Place them switched off and
/// `NEVER_ACTIVE`; one that goes back to that waits again.
class ObjectSpawner final : public StageObject<ObjectSpawner> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float startOffset = 0;  ///< Ticks on the clock when it comes into range.
    float spawnDelay = 60;  ///< Ticks between releases.
    Array<Ref<HXBaseObject>> objectList;
    float spawnTimer = 0;

    static void Describe(Description<ObjectSpawner>& type);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
