#pragma once

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class Animator;
class SpriteRenderer;

/// An effect that plays its default clip, and goes back to its pool when that sets `animationFinished`.
class OneShotEffect : public HXBaseObject {
public:
    bool animationFinished = false;
    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<OneShotEffect>& type);

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

    /// Shows the first frame of that state at once, so that nothing of its last use is drawn.
    void Restart(std::string_view stateName);

protected:
    virtual void Move() {}
    void Drift();
    void TurnByRandomQuarters();
};

/// One that can be pinned to where it was spawned, with an offset that is turned as its parent then was.
class AnchoredEffect : public OneShotEffect {
public:
    float xOffset = 0;
    float yOffset = 0;

    static void Describe(Description<AnchoredEffect>& type);

    void ObjectCreated() override;

    void SetParentObject(Ref<HXBaseObject> parent);
    Ref<HXBaseObject> GetParentObject() const { return parentObject; }

protected:
    void Move() override;
    /// Its velocity moves the offset while it has a parent.
    void DriftAnchored();

    Ref<HXBaseObject> parentObject;
    Vec2 origin;
    float originAngle = 0;
};

}  // namespace headlong
