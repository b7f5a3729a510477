/*
 * Ties a property path to one value on a live object, lets clips overwrite it and puts the
 * authored value back. The constructor finds the object and binds either one of its own properties
 * or something on a component, which settles `kind` and `type`. Reading and writing both go
 * through Update, which hides whether the value sits in memory or behind a setter. When nothing
 * matches, `type` stays null, and Sample and Restore do nothing.
 */
#include "engine/animation/keyed_field.hpp"

#include "engine/animation/animator_controller.hpp"
#include "engine/content/class_info.hpp"
#include "engine/content/value_types.hpp"

namespace headlong {

// Runs `change` on a field in place, or on a copy that then goes to the setter. Even a `change`
// that only reads, as in the constructor, ends in the setter or in WhenFieldsChanged.
template <class Change>
void KeyedField::Update(Change change) const {
    const auto changed = [&](auto value) {
        change(&value);
        return value;
    };
    // Content gives two numbers, and leaves depth alone.
    const auto changedVector = [&](Vec3 vector) {
        if (axis < 0) return Vec3(changed(Vec2(vector)), vector.z);
        change(&vector[axis]);
        return vector;
    };
    // Binding sets one of these two at most, so only when both are empty is there nothing to
    // change.
    if (!object && !component) return;
    switch (kind) {
        case Kind::Field: change(field); return component->WhenFieldsChanged();
        case Kind::Enabled: return component->SetEnabled(changed(component->IsEnabled()));
        case Kind::Active: return object->SetActive(changed(object->IsActive()));
        case Kind::Position: return object->SetLocalPosition(changedVector(object->LocalPosition()));
        case Kind::Angle: return object->SetLocalAngle(changed(object->LocalAngle()));
        case Kind::Scale: return object->SetLocalScale(changedVector(object->LocalScale()));
    }
}

KeyedField::KeyedField(Object& root, std::string_view propertyPath) : path(propertyPath) {
    constexpr std::string_view kObject = "object.";
    const size_t colon = propertyPath.find(':');
    const bool isOnChild = colon != std::string_view::npos;
    // `Arm:object.angle` looks for the child `Arm` and leaves `object.angle` as the name. Without
    // a colon the whole path applies to the root.
    const Ref<Object> target = isOnChild ? root.FindChild(propertyPath.substr(0, colon)) : root;
    const std::string_view name = propertyPath.substr(isOnChild ? colon + 1 : 0);
    if (!target) return;

    if (name.starts_with(kObject)) {
        BindObjectProperty(*target, name.substr(kObject.size()));
    } else {
        BindField(*target, name);
    }
    if (!type) return;
    // Must happen before any Sample, or Restore would bring back an animated value.
    authored = type->Make();
    Update([&](const void* value) { type->Copy(authored.get(), value, nullptr); });
}

void KeyedField::BindObjectProperty(Object& target, std::string_view name) {
    // `scale.y` becomes the name `scale` with axis 1, and is then a single float instead of a
    // Vec2. The other properties have no axes, so `angle.x` stays unbound.
    if (name.size() > 2 && name[name.size() - 2] == '.' && name.back() >= 'x' && name.back() <= 'z') {
        axis = name.back() - 'x';
        name.remove_suffix(2);
    }
    if (name == "at" || name == "scale") {
        kind = name == "at" ? Kind::Position : Kind::Scale;
        type = axis < 0 ? &TypeOf<Vec2>() : &TypeOf<float>();
    } else if (axis < 0 && name == "angle") {
        kind = Kind::Angle;
        type = &TypeOf<float>();
    } else if (axis < 0 && name == "active") {
        kind = Kind::Active;
        type = &TypeOf<bool>();
    }
    if (type) object = &target;
}

void KeyedField::BindField(const Object& target, std::string_view name) {
    const size_t dot = name.find('.');
    // The part before the dot counts as a class only if there is one of that name. Otherwise, as
    // in `hbAttack.left`, the whole text is passed on as a path to a field's member.
    const ClassInfo* onlyClass =
        dot == std::string_view::npos ? nullptr : ClassInfo::Named(name.substr(0, dot));
    if (onlyClass) name.remove_prefix(dot + 1);

    // The first component that offers the name wins, and finding a type ends the search.
    for (int i = 0; i < target.ComponentCount() && !type; ++i) {
        Component& candidate = target.ComponentAt(i);
        if (onlyClass && !candidate.Class().IsA(*onlyClass)) continue;
        if (const Place place = candidate.Class().fields.Locate(&candidate, name)) {
            field = place.value;
            // Tried after the fields, so a field called `enabled` takes precedence. The switch
            // itself is only reached with a class in the path.
            type = place.type;
        } else if (onlyClass && name == "enabled") {
            kind = Kind::Enabled;
            type = &TypeOf<bool>();
        }
        if (type) component = &candidate;
    }
}

void KeyedField::Sample(const Track& track, float time) const {
    if (!type) return;
    // A seek to a frame's share of the clip can land a rounding error short of that frame.
    constexpr float kSlack = 1e-4f;
    // Counts the keys already reached. With keys at 0, 4 and 8, time 4 gives 2, so the value at
    // index 1 applies.
    const size_t reached = std::ranges::upper_bound(track.times, time + kSlack) - track.times.begin();
    if (reached == 0) return Restore();

    const auto& values = track.ValuesAs(*type);
    const void* from = values[reached - 1].get();
    if (!track.blends || reached == values.size())
        return Update([&](void* value) { type->Copy(value, from, nullptr); });
    // Between keys at 4 and 8, time 5 gives 0.25, a quarter of the way to the later value.
    const float t = InverseLerp(track.times[reached - 1], track.times[reached], time);
    Update([&](void* value) { type->Blend(value, from, values[reached].get(), t); });
}

void KeyedField::Restore() const {
    if (type) Update([&](void* value) { type->Copy(value, authored.get(), nullptr); });
}

}  // namespace headlong
