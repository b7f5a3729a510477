/*
 * Places the elements below each canvas and brings pointer events to the controls under them.
 * Layout walks down the tree, handing each child its parent's area and opacity. A pointer that
 * comes down on a control takes a grip, and the control follows the oldest of its grips until the
 * last is lifted. Enabled canvases enter themselves in a shared list, which the search for a
 * control goes through.
 */
#include "engine/ui/canvas.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/class_info.hpp"
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/guard.hpp"

namespace headlong {
namespace {

using Phase = Input::PointerEvent::Phase;

struct Grip {
    std::int64_t pointer;
    Ref<PointerTarget> target;
    Vec2 point;
};

std::vector<Canvas*> canvases;
std::vector<Grip> grips;  ///< Oldest first.

const OnStartup forgetGrips([] { grips.clear(); });

float AlphaOf(const Object& element) {
    const Ref<ElementGroup> group = element.Get<ElementGroup>();
    return group ? Clamp01(group->alpha) : 1;
}

/// The first of each that an element has. The layout runs every frame over every element, so it tells them
/// by their class descriptions, which it reads anyway, in one pass over the components.
struct LaidOutParts {
    const UiRect* rect = nullptr;
    const ElementGroup* group = nullptr;
    Renderer* renderer = nullptr;

    // Rects and groups are matched by their exact class, a mere comparison of addresses, while a
    // renderer may be of any derived class.
    explicit LaidOutParts(const Object& element) {
        static const ClassInfo& rectClass = ClassInfo::Of(typeid(UiRect));
        static const ClassInfo& groupClass = ClassInfo::Of(typeid(ElementGroup));
        static const ClassInfo& rendererClass = ClassInfo::Of(typeid(Renderer));
        for (int i = 0; i < element.ComponentCount(); ++i) {
            Component& component = element.ComponentAt(i);
            const ClassInfo& type = component.Class();
            if (&type == &rectClass) {
                if (!rect) rect = static_cast<const UiRect*>(&component);
            } else if (&type == &groupClass) {
                if (!group) group = static_cast<const ElementGroup*>(&component);
            } else if (!renderer && type.IsA(rendererClass)) {
                renderer = static_cast<Renderer*>(&component);
            }
        }
    }
};

void LayOutBelow(const Object& parent, const Rect& parentArea, float parentAlpha) {
    for (Object* child : parent.Children()) {
        const LaidOutParts parts(*child);
        // Opacities multiply on the way down: a group at 0.5 inside another at 0.5 shows its
        // renderers at 0.25.
        const float alpha = parentAlpha * (parts.group ? Clamp01(parts.group->alpha) : 1);
        // The anchor is a share of the parent's area. In an area from (-100, -50) of size (200,
        // 100), anchor (1, 0.5) with an anchored position of (-10, 0) gives (90, 0).
        if (parts.rect)
            child->SetLocalPosition(parentArea.min + parentArea.Size() * parts.rect->anchor +
                                    parts.rect->anchoredPosition);
        if (parts.renderer) parts.renderer->opacity = alpha;
        // An element without a rect is not moved and hands its parent's area on, though its
        // group's alpha still counts.
        LayOutBelow(*child, parts.rect ? parts.rect->Area() : parentArea, alpha);
    }
}

// An object without a group puts nothing in the way, but a single group with the flag off decides
// for everything below it.
bool AllGroupsAbove(const Object& object, bool ElementGroup::*flag) {
    const Ref<ElementGroup> group = object.Get<ElementGroup>();
    return (!group || (*group).*flag) && (!object.Parent() || AllGroupsAbove(*object.Parent(), flag));
}

/// Later controls lie over earlier ones, and canvases lie as their cameras draw.
Ref<PointerTarget> TargetAt(Vec2 screenPoint) {
    // Sorted at each search, as a camera's depth may have changed. The serial settles equal
    // depths, so that the order does not waver between searches.
    std::ranges::sort(canvases, {}, [](const Canvas* canvas) {
        const Ref<Camera> camera = canvas->object->Get<Camera>();
        return std::pair(camera ? camera->depth : 0, canvas->Serial());
    });
    Ref<PointerTarget> top;
    for (const Canvas* canvas : canvases) {
        canvas->object->VisitInChildren<UiRect>([&](const UiRect& rect) {
            const Ref<PointerTarget> target = rect.object->GetInParents<PointerTarget>();
            const std::optional<Vec2> point = rect.ScreenToLocal(screenPoint);
            if (!target || !target->IsActiveAndEnabled() || !point || !rect.Area().Contains(*point)) return;
            // The last hit wins, being the one on top. Where a group does not block pointers, the
            // control is passed over and one beneath it can be found.
            if (AllGroupsAbove(*rect.object, &ElementGroup::blocksPointers)) top = target;
        });
    }
    // Asked only of the topmost control, so one that is not interactable still keeps the pointer
    // from those beneath it.
    return top && top->IsInteractable() ? top : nullptr;
}

void Send(Ref<PointerTarget> target, void (PointerTarget::*handler)(Vec2), Vec2 point) {
    if (target && target->IsActiveAndEnabled())
        RunGuarded(*target, [&](PointerTarget& control) { (control.*handler)(point); });
}

/// The grip that a control follows, or null.
const Grip* LeadingGripOn(Ref<PointerTarget> target) {
    const auto found = std::ranges::find_if(grips, [&](const Grip& grip) { return grip.target == target; });
    return found == grips.end() ? nullptr : &*found;
}

void TakeGrip(const Input::PointerEvent& event) {
    const Ref<PointerTarget> target = TargetAt(event.position);
    if (!target) return;
    // Asked before the new grip is added, which would otherwise be found itself, and no control
    // would ever get `OnPointerDown`.
    const bool leads = !LeadingGripOn(target);
    grips.push_back({event.pointer, target, event.position});
    if (leads) Send(target, &PointerTarget::OnPointerDown, event.position);
}

void MoveOrLift(const Input::PointerEvent& event) {
    const auto grip = std::ranges::find(grips, event.pointer, &Grip::pointer);
    if (grip == grips.end()) return;
    grip->point = event.position;
    // Copied, like `leads` below, because erasing the grip makes the iterator invalid.
    const Ref<PointerTarget> target = grip->target;
    const bool leads = LeadingGripOn(target) == &*grip;
    if (event.phase != Phase::Move) grips.erase(grip);
    // A pointer that does not lead has only its point stored, which is needed if it takes over
    // later.
    if (!leads) return;

    // After a move this is the same grip. After a lift it is the next oldest: with fingers A and B
    // on a control, lifting A sends a drag to where B is, and only lifting B sends `OnPointerUp`.
    if (const Grip* leader = LeadingGripOn(target)) {
        Send(target, &PointerTarget::OnDrag, leader->point);
    } else {
        Send(target, &PointerTarget::OnPointerUp, event.position);
    }
}

}  // namespace

REGISTER_CLASS(Canvas, Component);

DESCRIBE_CLASS(UiRect, Component) {
    FIELDS(anchor, anchoredPosition, size, pivot);
}

DESCRIBE_CLASS(ElementGroup, Component) {
    FIELDS(alpha, interactable, blocksPointers);
}

void Canvas::Create() {
    // `LayOut` uses this without asking, so the camera must be on the object by now.
    camera = object->Get<Camera>();
}
void Canvas::WhenEnabled() {
    canvases.push_back(this);
}
void Canvas::WhenDisabled() {
    std::erase(canvases, this);
}

void Canvas::CheckContent(const Node& where) const {
    if (!object->Get<Camera>()) where.Report("a canvas needs a Camera on its object");
}

void Canvas::LayOut() {
    LayOutBelow(*object, Rect::Around({}, camera->ViewSize()), AlphaOf(*object));
}

void Canvas::DispatchPointerEvents() {
    // A control that is gone or switched off loses its grips without an `OnPointerUp`. This comes
    // before the events, so that they meet only grips on active controls at the start.
    std::erase_if(grips, [](const Grip& grip) { return !grip.target || !grip.target->IsActiveAndEnabled(); });
    for (const Input::PointerEvent& event : Input::PointerEvents()) {
        // A pointer that comes down while it still has a grip was lifted unseen.
        MoveOrLift(event);
        if (event.phase == Phase::Down) TakeGrip(event);
    }
}

bool PointerTarget::IsInteractable() const {
    return AllGroupsAbove(*object, &ElementGroup::interactable);
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPoint) const {
    const Ref<Canvas> canvas = object->GetInParents<Canvas>();
    const Ref<Camera> camera = canvas ? canvas->object->Get<Camera>() : nullptr;
    if (!camera) return std::nullopt;
    // The camera's point gets the element's own depth before it is turned into local space.
    // Without a canvas or camera there is no point, which `TargetAt` takes as a miss.
    return Vec2(object->ToLocal({camera->ScreenToWorld(screenPoint), object->Position().z}));
}

}  // namespace headlong
