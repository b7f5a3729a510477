/*
 * Turns content nodes into trees of objects. A placement makes its objects, lays the template it
 * names over each and then applies its own keys, so what is written nearer to the scene wins over
 * what lies deeper. Keys that name a component attach it at once but only queue its fields. When
 * the whole tree stands, the queue is read in the order it was filled, and each component is then
 * checked. Faults are caught around each placement, key and assignment, so that one mistake does
 * not end the build.
 */
#include "engine/scene/tree_builder.hpp"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <unordered_set>
#include <utility>

#include "engine/content/catalog.hpp"
#include "engine/content/value_types.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {
namespace {

/// Far more than a long stage places in one row, and few enough to build in a moment.
constexpr int kMostRepeats = 10'000;
/// Objects that one scene or template may make, its templates' included. A long stage makes some thousands.
constexpr int kMostObjects = 100'000;
/// Templates within templates, by `template` or through `children`. Content that goes deeper is a mistake,
/// and without a bound a long enough chain would take the stack, and checking every template of a chain would
/// take time by the square of its length.
constexpr size_t kDeepestTemplates = 64;

// The asset holds a pointer to the catalog's node, not a copy, so the node has to outlive it.
const Catalog::Section templates("templates", [](const std::string& name, const Node& definition) {
    Catalog::Offer<TemplateSource>(name, definition, [&] { return MakeAsset<TemplateSource>(&definition); });
});

/// Keys that say which objects to make, not what they are like.
bool IsPlacementKey(std::string_view key) {
    // `ApplyKey` passes over these because others read them: `template` is read by `Place` and
    // `Apply`, `each` and `repeat` by `OffsetsOf`, `group` by `TemplatesInGroup`. `everyIn` is not
    // among them, since `Place` returns before such a placement's own keys are applied.
    return key == "template" || key == "group" || key == "each" || key == "repeat";
}

/// In alphabetical order. Worked out once for all groups, since every stage asks and there are many
/// templates.
const std::vector<std::string>& TemplatesInGroup(const Node& group) {
    static int revision = -1;
    static std::map<std::string, std::vector<std::string>, std::less<>> groups;
    // The exchange stores the current revision and yields the one stored before. With 3 stored and
    // 4 current the map is refilled; the next call compares 4 with 4 and reuses it.
    if (std::exchange(revision, Catalog::Revision()) != Catalog::Revision()) {
        groups.clear();
        for (const std::string& name : Catalog::Names<TemplateSource>()) {
            const Node& definition = *FindAsset<TemplateSource>(name)->definition;
            const Node* ownGroup = definition.IsMap() ? definition.Find("group") : nullptr;
            if (ownGroup) groups[std::string(ownGroup->AsText())].push_back(name);
        }
    }
    // Static, because the result is a reference and a group without members needs something
    // lasting to refer to.
    static const std::vector<std::string> kNone;
    const auto found = groups.find(group.AsText());
    return found == groups.end() ? kNone : found->second;
}

/// One offset for each object that a placement makes.
std::vector<Vec2> OffsetsOf(const Node& placement) {
    // `each` wins when both are given, and an empty list makes no objects. With neither, the
    // single zero offset makes one object.
    if (const Node* each = placement.Find("each")) return ReadAs<Array<Vec2>>(*each);
    const Node* repeat = placement.Find("repeat");
    if (!repeat) return {Vec2()};

    repeat->ExpectKeys({"count", "step"});
    const Vec2 step = ReadAs<Vec2>(repeat->Require("step"));
    const Node& countNode = repeat->Require("count");
    const int count = countNode.AsInt();
    // Checked before the loop, which would otherwise fill memory for a huge count before
    // `CountObjects` could refuse it.
    if (count < 1 || count > kMostRepeats)
        countNode.Fail(fmt::format("a count is from 1 to {}, not {}", kMostRepeats, count));
    std::vector<Vec2> offsets;
    // The first object stays where the placement puts it: a count of 3 with a step of (2, 0) gives
    // (0, 0), (2, 0) and (4, 0).
    for (int i = 0; i < count; ++i) offsets.push_back(step * static_cast<float>(i));
    return offsets;
}

/// "AudioSource 2" is an object's second `AudioSource`.
struct ComponentKey {
    // Null when there is no such class. `ApplyComponent` reports that, while in `FindOn` a null
    // type matches nothing, so that `Remove` goes on to look for a descendant.
    const ClassInfo* type;
    int number = 1;

    explicit ComponentKey(std::string_view key) {
        // One digit from 1 to 9 after a space counts as a number. "AudioSource 2" becomes
        // "AudioSource" with number 2, but "AudioSource 12" has no space before its last character
        // and is looked up whole.
        if (key.size() > 2 && key[key.size() - 2] == ' ' && key.back() >= '1' && key.back() <= '9') {
            number = key.back() - '0';
            key.remove_suffix(2);
        }
        type = ClassInfo::Named(key);
    }

    Component* FindOn(const Object& object) const {
        for (int i = 0, seen = 0; i < object.ComponentCount(); ++i) {
            // The class has to be the same one, not a derived one. `seen` grows only on a match,
            // so number 2 passes over the first match, where `seen` is 1, and takes the next.
            if (&object.ComponentAt(i).Class() == type && ++seen == number) return &object.ComponentAt(i);
        }
        return nullptr;
    }
};

/// The first name of `path` may lie at any depth below `root`.
Ref<Object> FindBelow(const Object& root, std::string_view path) {
    // A match directly below `root` wins over deeper ones. After that the search goes depth first,
    // so a deep match under the first child comes before a shallower one under the second.
    if (const Ref<Object> child = root.FindChild(path)) return child;
    for (const Object* child : root.Children()) {
        if (const Ref<Object> match = FindBelow(*child, path)) return match;
    }
    return {};
}

Ref<Object> FindWithin(Object& root, std::string_view path) {
    if (path == root.name) return root;
    // The equality test above has to come first: a path that is just the root's name would be
    // indexed here one past its end. For a root "Stage", the path "Stage/Door" leaves "Door" to
    // look for.
    const bool startsAtRoot = path.starts_with(root.name) && path[root.name.size()] == '/';
    if (const Ref<Object> child =
            startsAtRoot ? root.FindChild(path.substr(root.name.size() + 1)) : nullptr) {
        return child;
    }
    return FindBelow(root, path);
}

/// Looks below `holder`, then below each of its parents in turn, and last through the whole scene.
Ref<Object> FindNearest(Object& holder, std::string_view path) {
    if (path == ".") return holder;
    // For a root this is empty, and the caller reports an unknown object.
    if (path == "..") return holder.Parent();
    // Each round widens the search by one parent, so the nearest match wins. What lies below a
    // scope is tried before the scope's own name.
    for (Ref<Object> scope = holder; scope; scope = scope->Parent()) {
        if (const Ref<Object> match = FindBelow(*scope, path)) return match;
        if (scope->name == path) return scope;
    }
    // Names in a template are looked up within its own tree and do not reach into the scene.
    if (holder.IsTemplate()) return {};
    for (Object* root : World::Current().roots) {
        if (const Ref<Object> match = FindWithin(*root, path)) return match;
    }
    return {};
}

Object& ReadObjectReference(const Node& node, Object* holder) {
    if (node.IsMap()) {
        node.ExpectKeys({"template"});
        const std::string_view name = node.Require("template").AsText();
        Object* root = TreeBuilder::Template(name);
        if (!root) node.Fail(fmt::format("unknown template '{}'", name));
        return *root;
    }
    // Without a holder there is nowhere to start from, so a name given as text is reported as
    // unknown.
    const Ref<Object> object = holder ? FindNearest(*holder, node.AsText()) : nullptr;
    if (!object) node.Fail(fmt::format("unknown object '{}'", node.AsText()));
    return *object;
}

}  // namespace

Referent* ReadReference(const Node& node, Object* holder, const std::type_info& type,
                        bool (*accepts)(Referent*)) {
    if (node.IsNull()) return nullptr;
    Object& object = ReadObjectReference(node, holder);
    // The object itself is offered first, then its components in order, and the first one accepted
    // is the answer.
    if (accepts(&object)) return &object;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (accepts(&object.ComponentAt(i))) return &object.ComponentAt(i);
    }
    node.Fail(fmt::format("'{}' has no {}", object.name, ReadableName(type)));
}

Object* TreeBuilder::Template(std::string_view name) {
    auto& built = World::Current().templates;
    if (const auto known = built.find(name); known != built.end()) return known->second.get();
    const Asset<TemplateSource> source = FindAsset<TemplateSource>(name);
    if (!source) return nullptr;

    // It can be found before its fields are read, which lets templates refer to each other.
    TreeBuilder builder(Object::Home::Template);
    Object& root = builder.NewObject(name, nullptr);
    // The map owns the tree from here on. A template with faults stays in it as well, so later
    // lookups return what was built instead of building and reporting again.
    built[std::string(name)].reset(&root);
    // Going through `ApplyTemplate` puts the name on the list of templates being applied, which is
    // how a template that contains itself is noticed.
    ReportingFaults([&] { builder.ApplyTemplate(name, *source->definition, root); });
    builder.AssignFields();
    return &root;
}

void TreeBuilder::Forget(std::string_view name) {
    auto& built = World::Current().templates;
    if (const auto known = built.find(name); known != built.end()) built.erase(known);
}

std::vector<Object*> TreeBuilder::BuildScene(const Node& objects) {
    TreeBuilder builder(Object::Home::Scene);
    // Faults of single placements are caught in `PlaceAll`; this guard is for the list as a whole.
    // What has been placed by then still gets its fields.
    ReportingFaults([&] { builder.PlaceAll(objects, nullptr); });
    builder.AssignFields();
    return builder.roots;
}

void TreeBuilder::PlaceAll(const Node& placements, Object* parent) {
    for (const Node& placement : placements.Items()) ReportingFaults([&] { Place(placement, parent); });
}

void TreeBuilder::Place(const Node& placement, Object* parent) {
    if (objectsMade > kMostObjects) return;  // That has been reported.
    // Stays set while the children are placed, so that `CountObjects` can blame the scene's own
    // line. When a template is built every placement has a parent, so this stays null and the
    // placement itself is blamed.
    if (!parent) outermostPlacement = &placement;
    if (const Node* group = placement.Find("everyIn")) {
        placement.ExpectKeys({"everyIn"});
        // A copy, since a template applied below may hold an `everyIn` of its own, and that call
        // clears the shared map if the catalog's revision has changed.
        const std::vector<std::string> members = TemplatesInGroup(*group);
        CountObjects(placement, static_cast<int>(members.size()));
        for (const std::string& name : members) ApplyTemplate(name, *group, NewObject(name, parent));
        return;
    }
    const std::vector<Vec2> offsets = OffsetsOf(placement);
    CountObjects(placement, static_cast<int>(offsets.size()));
    for (const Vec2 offset : offsets) {
        const Node* base = placement.Find("template");
        Object& object = NewObject(base ? base->AsText() : "Object", parent);
        // An unknown template throws out of the loop and ends the placement, so a row of 50
        // reports it once, not 50 times.
        Apply(placement, object);
        // Added after the keys, because `at` sets the position outright and would wipe the offset
        // out. An `at` of (5, 1) with an offset of (2, 0) ends at (7, 1).
        object.SetLocalPosition(Vec2(object.LocalPosition()) + offset);
    }
}

void TreeBuilder::CountObjects(const Node& placement, int count) {
    // Added before the check, so that the total stays above the limit and `Place` turns every
    // later placement away. With 99,990 made, a request for 20 gives 100,010 and fails before one
    // of them is made. Objects that `without` removes still count.
    objectsMade += count;
    if (objectsMade > kMostObjects) {
        (outermostPlacement ? *outermostPlacement : placement)
            .Fail(fmt::format("this makes the scene hold more than {} objects", kMostObjects));
    }
}

Object& TreeBuilder::NewObject(std::string_view name, Object* parent) {
    Object& object = *new Object(name, home);
    object.Link(parent);
    if (parent) {
        // Inherited before any key is applied, so a `layer` key can still change it.
        object.layer = parent->layer;
    } else {
        roots.push_back(&object);
    }
    return object;
}

void TreeBuilder::Apply(const Node& definition, Object& object) {
    // The template comes first, so that the keys below override it and `edit` and `without` find
    // the parts it made. The keys run in the order they are written: an `edit` sees children that
    // an earlier key added.
    if (const Node* base = definition.Find("template")) ApplyTemplate(base->AsText(), *base, object);
    for (const Node::Entry& entry : definition.Entries()) {
        ReportingFaults([&] { ApplyKey(entry.key, entry.value, object); });
    }
}

void TreeBuilder::ApplyTemplate(std::string_view name, const Node& where, Object& object) {
    const Asset<TemplateSource> source = FindAsset<TemplateSource>(name);
    if (!source) where.Fail(fmt::format("unknown template '{}'", name));
    // The list holds the chain of templates now being applied, not those already done, so using
    // one template twice side by side is fine. If A holds B and B holds A, the list is A, B when A
    // comes up again.
    if (std::ranges::find(templatesBeingApplied, name) != templatesBeingApplied.end()) {
        where.Fail(fmt::format("the template '{}' contains itself", name));
    }
    if (templatesBeingApplied.size() >= kDeepestTemplates) {
        where.Fail(
            fmt::format("the template '{}' lies more than {} templates deep", name, kDeepestTemplates));
    }
    templatesBeingApplied.push_back(name);
    // Caught here so that the name is taken off the list whatever happens. If a fault got past,
    // the next use of this template would be reported as containing itself.
    ReportingFaults([&] { Apply(*source->definition, object); });
    templatesBeingApplied.pop_back();
}

void TreeBuilder::ApplyKey(const Node& keyNode, const Node& value, Object& object) {
    const std::string_view key = keyNode.AsText();
    // A capital letter marks the name of a component class. The cast is needed because `isupper`
    // is undefined for a negative `char`.
    if (!key.empty() && std::isupper(static_cast<unsigned char>(key.front()))) {
        ApplyComponent(keyNode, value, object);
    } else if (key == "name") {
        object.name = value.AsText();
    } else if (key == "tag") {
        object.tag = Tag(value.AsText());
    } else if (key == "layer") {
        MoveToLayer(value, object);
    } else if (key == "active") {
        object.SetOwnFlag(value.AsBool());
    } else if (key == "at") {
        object.SetLocalPosition(ReadAs(value, object.LocalPosition()));
    } else if (key == "angle") {
        object.SetLocalEulerAngles(value.IsList() ? ReadAs<Vec3>(value) : Vec3(0, 0, value.AsFloat()));
    } else if (key == "scale") {
        // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1).
        object.SetLocalScale(value.IsList() ? ReadAs(value, Vec3(1)) : Vec3(Vec2(value.AsFloat()), 1));
    } else if (key == "children") {
        PlaceAll(value, &object);
    } else if (key == "edit") {
        for (const auto& [path, changes] : value.Entries()) Apply(changes, DescendantAt(path, object));
    } else if (key == "without") {
        for (const Node& name : value.Items()) Remove(name, object);
    } else if (!IsPlacementKey(key)) {
        keyNode.Fail(fmt::format("unknown key '{}'", key));
    }
}

void TreeBuilder::MoveToLayer(const Node& layer, Object& object) {
    if (layer.AsInt() < 0 || layer.AsInt() >= Object::kLayerCount) layer.Fail("layers run from 0 to 31");
    // The children go first, since they are compared with the layer the object is leaving. An
    // object on layer 0 with children on 0 and 5, moved to 3, ends with its children on 3 and 5;
    // nothing below the child on 5 is looked at.
    for (Object* child : object.children) {
        if (child->layer == object.layer) MoveToLayer(layer, *child);
    }
    object.SetLayer(layer.AsInt());
}

Object& TreeBuilder::DescendantAt(const Node& path, const Object& object) {
    const Ref<Object> descendant = FindBelow(object, path.AsText());
    if (!descendant) path.Fail(fmt::format("'{}' has no '{}'", object.name, path.AsText()));
    return *descendant;
}

void TreeBuilder::ApplyComponent(const Node& key, const Node& fields, Object& object) {
    const ComponentKey wanted(key.AsText());
    if (!wanted.type) key.Fail(fmt::format("unknown class '{}'", key.AsText()));
    if (!wanted.type->make) key.Fail(fmt::format("'{}' is only a base for other classes", key.AsText()));
    // A component that is there already is written to again, which is how a placement changes
    // single fields of its template's component. The fields are kept by pointer, so their node has
    // to last until `AssignFields`.
    Component* component = wanted.FindOn(object);
    assignments.push_back({component ? component : &object.Attach(*wanted.type), &fields});
}

void TreeBuilder::Remove(const Node& name, Object& object) {
    // A component wins over a descendant of the same name. Fields already queued for it stay in
    // the queue, where their reference turns empty.
    if (const Component* component = ComponentKey(name.AsText()).FindOn(object)) {
        std::erase_if(object.components, [&](const auto& owned) { return owned.get() == component; });
        return;
    }
    Object& descendant = DescendantAt(name, object);
    // Taken out of its parent first, which would otherwise be left with a pointer to a deleted
    // object.
    descendant.Unlink();
    delete &descendant;
}

void TreeBuilder::AssignFields() {
    // Drops what was queued for components that `without` has since removed, before anything below
    // follows the reference.
    std::erase_if(assignments, [](const Assignment& assignment) { return !assignment.component; });
    for (const Assignment& assignment : assignments) ReportingFaults([&] { Assign(assignment); });

    // Each component is checked once, against the place where it was last written to.
    std::unordered_set<const Component*> checked;
    // Going backwards meets the last assignment of a component first. With a light, a sound and
    // the light again in the queue, the light is checked against the third entry, the sound
    // against the second, and the first is skipped.
    for (auto assignment = assignments.rbegin(); assignment != assignments.rend(); ++assignment) {
        if (!checked.insert(assignment->component.Get()).second) continue;
        ReportingFaults([&] { assignment->component->CheckContent(*assignment->fields); });
    }
}

void TreeBuilder::Assign(const Assignment& assignment) {
    Component& component = *assignment.component;
    const FieldList& fields = component.Class().fields;
    for (const auto& [key, value] : assignment.fields->Entries()) {
        // `enabled` is the component's own switch unless its class has a field of that name, which
        // then takes the value.
        if (key.AsText() == "enabled" && !fields.Find("enabled")) {
            component.SetEnabled(value.AsBool());
        } else {
            fields.ReadField(&component, key, value, component.object);
        }
    }
}

}  // namespace headlong
