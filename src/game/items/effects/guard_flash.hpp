#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A flash that sticks to whatever guards, boosts or is launched.
class GuardFlash final : public StageObject<GuardFlash, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    Ref<HXBaseObject> parentObject;

    static Ref<GuardFlash> SpawnOn(HXBaseObject& parent);

    void ObjectCreated() override;

private:
    void Move() override;
};

}  // namespace headlong
