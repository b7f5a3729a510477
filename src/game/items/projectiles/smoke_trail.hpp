#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class LineRenderer;
class Texture;

/// The ribbon of smoke behind a rocket. It follows its parent, or whoever moves it, until it is cut.
class SmokeTrail final : public StageObject<SmokeTrail> {
public:
    static constexpr int kPoolSize = 64;

    Ref<HXBaseObject> parentObject;
    float speed = 0;       ///< At which the smoke is blown back, in pixels per tick. A parent sets it.
    Vec2 fixedVector;      ///< Bends the way that it is blown.
    float widthScale = 1;  ///< Of its authored widths, as a distant parent's smoke is thinner.
    bool animationFinished = false;

    static void Describe(Description<SmokeTrail>& type);

    void Create() override;
    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// It fades where it is, and then goes.
    void CutTrail();
    void SetTexture(Asset<Texture> texture);
    /// Both of its ends take the colour.
    void SetColor(Color color);
    /// Gathers its ribbon back to where it is, as if it had just begun.
    void Clear() { GatherPoints(); }
    void Action_AnimationFinished() { animationFinished = true; }

private:
    void GatherPoints();
    void ShowPoints();
    void LayPoint();
    void BlowBack();

    Ref<Animator> animator;
    Ref<LineRenderer> line;
    Asset<Texture> initTex;
    float startWidth = 0;  ///< The line's authored widths.
    float endWidth = 0;
    Color startColor;  ///< The line's authored colours.
    Color endColor;
    int layer = 0;  ///< Its authored one, which a parent far off changes.

    Array<Vec2> tPoints;   ///< Newest first.
    Vec2 offset;           ///< Of the texture.
    float trailTimer = 0;  ///< Seconds until the next point.
    float lifeTime = 0;    ///< 1 once it has its full width.
};

}  // namespace headlong
