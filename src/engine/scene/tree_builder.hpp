#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.hpp"

namespace headlong {

/// A template as content defines it. `FindTemplate` gives the objects built from it.
struct TemplateSource {
    const Node* definition;
};

/// Builds objects from content (see docs/content.md) in two steps, first their shape and then their
/// fields, so that a field can refer to any of them. Mistakes are reported, and building goes on.
class TreeBuilder {
public:
    /// Built on first use. Null when there is none of that name.
    static Object* Template(std::string_view name);
    /// Lets go of the objects built from a template, which the next `Template` builds afresh. For a template
    /// that is copied once and not again, as a long scene's part built only when its turn comes: its objects
    /// would otherwise stay for as long as the game runs. References to them test as empty.
    static void Forget(std::string_view name);

    /// Adds a list of objects to the scene as roots, not yet brought to life.
    static std::vector<Object*> BuildScene(const Node& objects);

private:
    /// A component's fields as one template or placement gives them. Later ones override earlier ones.
    struct Assignment {
        Ref<Component> component;
        const Node* fields;
    };

    explicit TreeBuilder(Object::Home treeHome) : home(treeHome) {}

    void PlaceAll(const Node& placements, Object* parent);
    void Place(const Node& placement, Object* parent);
    /// Fails once there are too many, at the line of the scene that asks for them.
    void CountObjects(const Node& placement, int count);
    Object& NewObject(std::string_view name, Object* parent);
    void Apply(const Node& definition, Object& object);
    void ApplyTemplate(std::string_view name, const Node& where, Object& object);
    void ApplyKey(const Node& key, const Node& value, Object& object);
    void ApplyComponent(const Node& key, const Node& fields, Object& object);
    void Remove(const Node& name, Object& object);
    void AssignFields();

    /// Children that were on the same layer go with it.
    static void MoveToLayer(const Node& layer, Object& object);
    static Object& DescendantAt(const Node& path, const Object& object);
    static void Assign(const Assignment& assignment);

    Object::Home home;
    std::vector<Object*> roots;
    std::vector<Assignment> assignments;
    std::vector<std::string_view> templatesBeingApplied;
    int objectsMade = 0;
    const Node* outermostPlacement = nullptr;  ///< The line of the scene that is being placed.
};

}  // namespace headlong
