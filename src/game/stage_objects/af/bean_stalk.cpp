/*
 * Grows a stalk out of a tree of parts and shrinks it away again. The tree is built once from
 * `baseSegmentObject`, the stage objects it carries are checked until all pass, and then the whole
 * tree is shrunk once. Growth spreads through the `isGrowing` flags: each tick advances the
 * flagged parts, and a part that is far enough along flags its children. `growing` stays set after
 * the last part is full, so a lock that gives up its fish brings down a finished stalk as well as
 * a growing one.
 */
#include "game/stage_objects/af/bean_stalk.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/af/af_keyfish_lock.hpp"
#include "game/stage_objects/af/bean_stalk_seed.hpp"

namespace headlong {
namespace {

// Children before their parent.
void WalkChildrenFirst(BeanStalkElement& part, const std::function<void(BeanStalkElement&)>& visit) {
    for (int i = 0; i < part.GetChildStalkElementsLength(); ++i) {
        if (const Ref<BeanStalkElement> child = part.GetChildStalkElementAt(i))
            WalkChildrenFirst(*child, visit);
    }
    visit(part);
}

void WalkParentFirst(BeanStalkElement& part, const std::function<void(BeanStalkElement&)>& visit) {
    visit(part);
    for (int i = 0; i < part.GetChildStalkElementsLength(); ++i) {
        if (const Ref<BeanStalkElement> child = part.GetChildStalkElementAt(i))
            WalkParentFirst(*child, visit);
    }
}

}  // namespace

DESCRIBE_CLASS(BeanStalkElement, Component) {
    FIELDS(childElementObjects, beanStalkElementType, segmentLength);
}

Ref<BeanStalkElement> BeanStalkElement::GetChildStalkElementAt(int index) const {
    // Null for an index out of range or while there is no list of children yet, so each walk tests
    // the child it gets.
    if (!childElements || !childElements->HasIndex(index)) return nullptr;
    return (*childElements)[index];
}

void BeanStalkElement::InitiateChildElementHierarchy() {
    if (isInitiated) return;
    // Set before the children are visited, so a part that leads back to this one ends the
    // recursion. The test below also leaves a part under the first parent that reached it.
    isInitiated = true;
    hxBaseObjectsAssociated = object->GetAllInChildren<HXBaseObject>(Inactive::Include);
    Array<Ref<BeanStalkElement>> found;
    for (const Ref<Object>& child : childElementObjects) {
        if (!child || child == object) continue;
        const Ref<BeanStalkElement> element = child->Get<BeanStalkElement>();
        if (!element || element->isInitiated) continue;
        found.push_back(element);
        element->InitiateChildElementHierarchy();
    }
    childElements = found;
}

bool BeanStalkElement::ValidateAssociatedHXBaseObjects() {
    if (hxBaseObjectsAssociatedValidated || hxBaseObjectsAssociated.empty()) return true;
    // The check stands left of `&&`, so it runs for every carried object even after one has
    // failed. A single failure leaves the part unvalidated, and the next attempt goes through them
    // all again.
    bool all = true;
    for (const Ref<HXBaseObject>& carried : hxBaseObjectsAssociated)
        all = StageRegistry::ValidateStageListPos(carried) && all;
    hxBaseObjectsAssociatedValidated = all;
    return all;
}

void BeanStalkElement::SetActivationOfSegmentAndAssociatedHXBaseObjects(bool active) {
    for (const Ref<HXBaseObject>& carried : hxBaseObjectsAssociated) {
        if (!carried) continue;
        const bool was = carried->object->IsActiveInScene();
        carried->object->SetActive(active);
        // The callbacks run only on a real change in the scene: an object under a switched-off
        // parent is still inactive after SetActive(true) and gets no OnActivation.
        if (was == carried->object->IsActiveInScene()) continue;
        if (active)
            carried->OnActivation();
        else
            carried->OnDeactivation();
    }
}

DESCRIBE_CLASS(BeanStalk, HXBaseObject) {
    FIELDS(baseSegmentObject, segmentHeight, growSpeed, proximityTriggered, proximity, seed, sfxGrow,
           sfxCancel);
}

// Each walk over the tree would run for ever round a part that two others grow from.
void BeanStalk::CheckContent(const Node& where) const {
    // GrowPart divides by `segmentHeight` to find a segment's full scale.
    if (segmentHeight <= 0) where.ReportAt("segmentHeight", "a bean stalk needs a `segmentHeight` above 0");
    // With both, a hero in range would start the growth while the lock is empty, and TendTheSeed
    // would destroy it on the next tick.
    if (seed && seed->keyfishActivation && proximityTriggered)
        where.ReportAt(
            "proximityTriggered",
            "a stalk whose seed has a lock grows by the lock alone: `proximityTriggered` must be off");
    if (!baseSegmentObject) return;
    std::set<const Object*> reached;
    std::function<void(const Object&)> walk = [&](const Object& part) {
        // Returning here also keeps this check itself from following a loop of parts for ever.
        if (!reached.insert(&part).second) {
            where.ReportAt("baseSegmentObject",
                           fmt::format("the stalk's part \"{}\" is reached twice", part.name));
            return;
        }
        const Ref<BeanStalkElement> element = part.Get<BeanStalkElement>();
        if (!element) return;
        for (const Ref<Object>& child : element->childElementObjects) {
            // A part that lists itself is passed over, as InitiateChildElementHierarchy does.
            if (child && child.Get() != &part) walk(*child);
        }
    };
    walk(*baseSegmentObject);
}

void BeanStalk::Begin() {
    segmentsReceived = segmentsValidated = shrunkAtStart = false;
    StageObject::Begin();
    CreateStalkHierarchy();
    // This gets nowhere while the stage's objects are not yet registered; OnActivation and Tick
    // then try again.
    ValidateStalkHierarchy();
}

void BeanStalk::OnActivation() {
    HXBaseObject::OnActivation();
    if (!segmentsReceived) CreateStalkHierarchy();
    if (!segmentsValidated) ValidateStalkHierarchy();
    SetActivationForNonValidStalkSegments(true);
}

void BeanStalk::OnDeactivation() {
    HXBaseObject::OnDeactivation();
    SetActivationForNonValidStalkSegments(false);
}

void BeanStalk::CreateStalkHierarchy() {
    if (segmentsReceived) return;
    if (baseSegmentObject) baseSegment = baseSegmentObject->Get<BeanStalkElement>();
    if (!baseSegment) {
        // With no base part there is nothing to build or check, so both flags are set and later
        // ticks do not search again.
        segmentsReceived = segmentsValidated = true;
        return;
    }
    baseSegment->InitiateChildElementHierarchy();
    segmentsReceived = true;
}

void BeanStalk::ValidateStalkHierarchy() {
    if (!segmentsReceived || segmentsValidated || !HXStage::objectsRegistered || !baseSegment) return;
    bool all = true;
    WalkParentFirst(*baseSegment,
                    [&](BeanStalkElement& part) { all = part.ValidateAssociatedHXBaseObjects() && all; });
    segmentsValidated = all;
}

void BeanStalk::SetActivationForNonValidStalkSegments(bool active) {
    // Until the tree is validated, the stalk switches the carried objects along with itself;
    // afterwards this does nothing.
    if (!segmentsReceived || segmentsValidated || !baseSegment) return;
    WalkParentFirst(*baseSegment, [&](BeanStalkElement& part) {
        part.SetActivationOfSegmentAndAssociatedHXBaseObjects(active);
    });
}

void BeanStalk::Tick() {
    if (!segmentsReceived) CreateStalkHierarchy();
    if (!segmentsValidated) ValidateStalkHierarchy();
    // Once per Begin, and only after validation, so the parts are not yet shrunk while their
    // objects are being checked.
    if (!shrunkAtStart && segmentsReceived && segmentsValidated && HXStage::objectsRegistered) {
        shrunkAtStart = true;
        ShrinkPlatforms(false);
    }
    if (seed) TendTheSeed();
    if (proximityTriggered && !growing) {
        const Vec2 at(object->Position());
        for (const HXPlayer& player : HXPlayer::Active()) {
            const Vec2 d = player.position - at;
            // Compares squares, and the edge itself is outside: a hero 48 across and 64 up is 80
            // away, which does not trigger a `proximity` of 80.
            if (d.x * d.x + d.y * d.y < proximity * proximity) StartGrowing();
        }
    }
    // Comes last, so a stalk started by a hero above takes its first step in the same tick.
    if (growing) GrowPlatforms();
}

// A seed with a lock is planted while the lock holds its fish, one with none once it lies at the stalk's
// foot.
void BeanStalk::TendTheSeed() {
    AFKeyfishLock* lock = seed->keyfishActivation.Get();
    if (growing) {
        if (lock && !lock->unlocked) Destroy();
        return;
    }
    const Vec2 d = seed->position - Vec2(object->Position());
    // With a lock, where the seed lies does not count.
    const bool plant = lock ? lock->unlocked : Abs(d.x) < kSeedReach && Abs(d.y) < kSeedDepth;
    if (!plant) return;
    // A seed that already names a stalk keeps it.
    if (!seed->stalk) seed->stalk = this;
    // Tried on every tick while the condition holds and the stalk is not growing. When it is
    // refused, a lock is given a callback time of `kCallbackHold`.
    if (seed->TryPlanting(true))
        HXAudio::PlaySfx(sfxGrow);
    else if (lock)
        lock->SetCustomCallbackTime(kCallbackHold);
}

// Uses `seed` untested, so it must be set; TendTheSeed runs only with one. Clearing `growing` lets
// the seed be planted again once the lock is refilled.
void BeanStalk::Destroy() {
    seed->stalk = nullptr;
    seed->Unburrow();
    growing = false;
    ShrinkPlatforms(true);
    if (HXCamera::stageCamera) HXCamera::Shake(kCancelShake);
    HXAudio::PlaySfx(sfxCancel);
}

void BeanStalk::ShrinkPlatforms(bool explode) {
    if (!baseSegment) return;
    WalkChildrenFirst(*baseSegment, [&](BeanStalkElement& part) {
        part.growthFactor = 0;
        part.object->SetActive(false);
        part.SetActivationOfSegmentAndAssociatedHXBaseObjects(false);
        const bool segment = part.beanStalkElementType == BeanStalkElementType::Segment;
        // The start sizes GrowPart builds on: a segment keeps its full width and has no length, a
        // node has no size at all.
        part.object->SetLocalScale(Vec3(segment ? 1.0f : 0.0f, 0, 1));
        // Without this, parts caught in mid-growth would go on growing beside the base when the
        // stalk starts again.
        part.isGrowing = false;
        if (segment && explode && Explosion::IsRegistered()) Explosion::Spawn(Vec2(part.object->Position()));
    });
}

void BeanStalk::StartGrowing() {
    if (growing) return;
    growing = true;
    // Only the base is flagged here; the other parts are reached through their parents in
    // GrowPart.
    if (baseSegment) baseSegment->isGrowing = true;
}

void BeanStalk::GrowPlatforms() {
    if (!baseSegment) return;
    // Parts set growing in this walk start on the next frame.
    Array<Ref<BeanStalkElement>> growingNow;
    WalkChildrenFirst(*baseSegment, [&](BeanStalkElement& part) {
        if (part.isGrowing) growingNow.push_back(&part);
    });
    for (const Ref<BeanStalkElement>& part : growingNow) {
        if (part) GrowPart(*part);
    }
}

void BeanStalk::GrowPart(BeanStalkElement& part) {
    if (!part.object->IsActive()) part.object->SetActive(true);
    const float step = HXStage::deltaTime * growSpeed;
    auto startChildren = [&] {
        for (int i = 0; i < part.GetChildStalkElementsLength(); ++i) {
            if (const Ref<BeanStalkElement> child = part.GetChildStalkElementAt(i)) child->isGrowing = true;
        }
    };
    // A node swells evenly on both axes and starts its children only at full size.
    if (part.beanStalkElementType == BeanStalkElementType::Node) {
        part.growthFactor = Clamp01(part.growthFactor + step);
        part.object->SetLocalScale(Vec3(part.growthFactor, part.growthFactor, 1));
        if (part.growthFactor >= 1) {
            startChildren();
            part.isGrowing = false;
        }
        return;
    }
    // A segment stretches along y alone, to its length over `segmentHeight`: 96 over 64 gives a
    // scale of 1.5. The step is the same as a node's, so at a `growSpeed` of 0.05 it takes about
    // 30 ticks against a node's 20. A length of 0 is full on its first tick and still starts its
    // children.
    const float full = part.segmentLength / segmentHeight;
    part.growthFactor = Clamp(part.growthFactor + step, 0.0f, full);
    part.object->SetLocalScale(Vec3(1, part.growthFactor, 1));
    // Repeats on each tick until the segment is full. A child that is full by then is flagged
    // again, but the clamp holds its size and its own GrowPart clears the flag.
    if (part.growthFactor >= kNextPartAt * full) startChildren();
    if (part.growthFactor >= full) part.isGrowing = false;
}

}  // namespace headlong
