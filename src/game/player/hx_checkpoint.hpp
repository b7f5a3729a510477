#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXBaseObject;

/// A zone that makes its own position the place where the run restarts.
class HXCheckpoint final : public Component {
public:
    Vec2 range;   ///< The size of the zone.
    Vec2 offset;  ///< Of its centre.
    bool faceLeft = false;
    Array<Ref<HXBaseObject>> deleteObjects;  ///< Gone after a restart here.
    Array<Ref<HXBaseObject>> enableObjects;  ///< Woken after a restart here.
    bool removeOnActivation = false;
    float startOfStageCheck = 10;  ///< Frames for which it looks out for a restart.

    static void Describe(Description<HXCheckpoint>& type);

    void Tick() override;

    void PlayerCheck();
    void Set_Checkpoint();

private:
    Vec2 Position() const;
    bool LiesAhead() const;
    void ApplyRestart();
};

}  // namespace headlong
