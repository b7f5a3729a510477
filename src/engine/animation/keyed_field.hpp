#pragma once

#include <memory>
#include <string>

#include "engine/content/value_type.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

struct Track;

/// What a clip's property is on one animated object, with the value that it was authored with.
/// A path is `[Child/Path:]` followed by `field`, `Class.field`, `Class.enabled`, or one of `object.at`,
/// `object.angle`, `object.scale` and `object.active`; a field may go on to a member, as in `hbAttack.left`.
class KeyedField {
public:
    /// It is left unbound, and harmless, when the object has no such thing.
    KeyedField(Object& root, std::string_view propertyPath);

    const std::string& Path() const { return path; }
    bool IsBound() const { return type != nullptr; }
    const ValueType& Type() const { return *type; }

    /// Before the track's first key, the authored value holds.
    void Sample(const Track& track, float time) const;
    void Restore() const;

private:
    enum class Kind { Field, Enabled, Active, Position, Angle, Scale };

    void BindObjectProperty(Object& target, std::string_view name);
    void BindField(const Object& target, std::string_view name);

    /// Has `change` alter the value, wherever that is kept.
    template <class Change>
    void Update(Change change) const;

    std::string path;
    Kind kind = Kind::Field;
    Ref<Object> object;
    Ref<Component> component;
    void* field = nullptr;
    int axis = -1;  ///< Of a position or a scale; -1 for all of it.
    const ValueType* type = nullptr;
    std::shared_ptr<void> authored;
};

}  // namespace headlong
