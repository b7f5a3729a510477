#pragma once

#include "engine/physics/world_shape.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

/// A shape that casts can hit, on its object's layer and with its object's tag. Nothing is simulated.
/// Any change holds for the very next cast.
class Collider : public Component {
public:
    static void Describe(Description<Collider>& type);

    void WhenEnabled() override;
    void WhenMoved() override { MarkChanged(); }
    void WhenFieldsChanged() override { MarkChanged(); }
    void WhenDestroyed() override;

    bool HasTag(Tag tag) const { return object->tag == tag; }

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 newOffset) { Change(offset, newOffset); }

    /// In the world.
    Rect Bounds();

protected:
    virtual void Build(WorldShape& shape) const = 0;

    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        MarkChanged();
    }

private:
    friend class BroadPhase;

    void MarkChanged();

    Vec2 offset;
    WorldShape worldShape;
    int proxy = -1;
    int id = 0;  ///< Counts up as colliders enter the world, and settles ties. 0 until then.
    bool isStale = false;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Description<BoxCollider>& type);

    Vec2 Size() const { return size; }
    void SetSize(Vec2 newSize) { Change(size, newSize); }

private:
    void Build(WorldShape& shape) const override;

    Vec2 size{32, 32};
};

/// It stays round: the larger of the object's two scales counts.
class CircleCollider final : public Collider {
public:
    static void Describe(Description<CircleCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float newRadius) { Change(radius, newRadius); }

private:
    void Build(WorldShape& shape) const override;

    float radius = 16;
};

class PathCollider : public Collider {
public:
    static void Describe(Description<PathCollider>& type);

    const Array<Vec2>& Points() const { return points; }
    void SetPoints(Array<Vec2> newPoints) { Change(points, std::move(newPoints)); }

private:
    Array<Vec2> points;
};

/// A filled outline, which may be concave and may run either way round.
class PolygonCollider final : public PathCollider {
    void Build(WorldShape& shape) const override;
};

/// An open chain of edges with no inside, hit from either side: what one-way platforms are made of.
class EdgeCollider final : public PathCollider {
    void Build(WorldShape& shape) const override;
};

}  // namespace headlong
