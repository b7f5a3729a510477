#include "engine/ui/canvas.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/guard.hpp"

namespace headlong {
namespace {

struct Grip {
    std::int64_t pointer;
    Ref<PointerTarget> target;
};

std::vector<Canvas*> canvases;
std::vector<Grip> grips;

const OnStartup forgetGrips([] { grips.clear(); });

void LayOutBelow(const Object& parent, const Rect& parentArea, float parentAlpha) {
    for (Object* child : parent.Children()) {
        const Ref<UiRect> rect = child->Get<UiRect>();
        const Ref<ElementGroup> group = child->Get<ElementGroup>();
        const float alpha = group ? parentAlpha * group->alpha : parentAlpha;
        if (rect)
            child->SetLocalPosition(parentArea.min + parentArea.Size() * rect->anchor +
                                    rect->anchoredPosition);
        if (const Ref<Renderer> renderer = child->Get<Renderer>()) renderer->opacity = alpha;
        LayOutBelow(*child, rect ? rect->Area() : parentArea, alpha);
    }
}

bool AllGroupsAbove(const Object& object, bool ElementGroup::*flag) {
    const Ref<ElementGroup> group = object.Get<ElementGroup>();
    return (!group || (*group).*flag) && (!object.Parent() || AllGroupsAbove(*object.Parent(), flag));
}

/// Later controls lie over earlier ones.
Ref<PointerTarget> TargetAt(Vec2 screenPoint) {
    Ref<PointerTarget> top;
    for (const Canvas* canvas : canvases) {
        canvas->object->VisitInChildren<UiRect>([&](const UiRect& rect) {
            const Ref<PointerTarget> target = rect.object->GetInParents<PointerTarget>();
            const std::optional<Vec2> point = rect.ScreenToLocal(screenPoint);
            if (!target || !target->IsActiveAndEnabled() || !point || !rect.Area().Contains(*point)) return;
            if (AllGroupsAbove(*rect.object, &ElementGroup::blocksPointers)) top = target;
        });
    }
    return top && AllGroupsAbove(*top->object, &ElementGroup::interactable) ? top : nullptr;
}

void Send(Ref<PointerTarget> target, void (PointerTarget::*handler)(Vec2), Vec2 point) {
    if (target && target->IsActiveAndEnabled())
        RunGuarded(*target, [&](PointerTarget& control) { (control.*handler)(point); });
}

void Dispatch(const Input::PointerEvent& event) {
    using Phase = Input::PointerEvent::Phase;
    const auto grip = std::ranges::find(grips, event.pointer, &Grip::pointer);
    if (event.phase == Phase::Down && grip == grips.end()) {
        grips.push_back({event.pointer, TargetAt(event.position)});
        Send(grips.back().target, &PointerTarget::OnPointerDown, event.position);
    } else if (event.phase == Phase::Move && grip != grips.end()) {
        Send(grip->target, &PointerTarget::OnDrag, event.position);
    } else if (event.phase == Phase::Up && grip != grips.end()) {
        const Ref<PointerTarget> target = grip->target;
        grips.erase(grip);
        const bool isStillHeld =
            std::ranges::any_of(grips, [&](const Grip& other) { return other.target == target; });
        if (!isStillHeld) Send(target, &PointerTarget::OnPointerUp, event.position);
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
    LayOutBelow(*object, Rect::Around({}, camera->ViewSize()), 1);
}

void Canvas::DispatchPointerEvents() {
    for (const Input::PointerEvent& event : Input::PointerEvents()) Dispatch(event);
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPoint) const {
    const Ref<Canvas> canvas = object->GetInParents<Canvas>();
    const Ref<Camera> camera = canvas ? canvas->object->Get<Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return Vec2(object->ToLocal({camera->ScreenToWorld(screenPoint), object->Position().z}));
}

}  // namespace headlong
