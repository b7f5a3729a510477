/*
 * Gives enemies their shared helpers for warning signs, aiming, falling, water, leaving and
 * re-entering the view, loose sprites, sounds and objects they own. Most are plain functions that
 * keep their memory in what the caller passes in, such as the reference to a sign or the `inWater`
 * flag, so the caller must hand in the same one each time. `OwnedObjects` keeps its own lists and
 * works with the stage's list of objects.
 */
#include "game/kit/enemy_kit.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kSplashDepth = 24;
constexpr float kLowestPitch = 0.9f;
constexpr float kHighestPitch = 1.1f;

}  // namespace

// The place is `at` if given, else the stage position of the parent, else its place in the scene.
Ref<Warning> AttackWarning::Show() const {
    if (!parent) return nullptr;
    const Ref<HXBaseObject> stageObject = parent->Get<HXBaseObject>();
    const Ref<Warning> warning = Warning::Spawn(at            ? *at
                                                : stageObject ? stageObject->position
                                                              : Vec2(parent->Position()));
    if (!warning) return nullptr;
    warning->parentObject = parent;
    warning->warningBoxSize = size;
    warning->duration = ticks;
    warning->snapToParent = snap;
    warning->left = left || everyEdge;
    warning->right = right || everyEdge;
    warning->top = top || everyEdge;
    warning->bottom = bottom || everyEdge;
    // Marks the sign as shown but not held, which `DropSign` looks for. It also wipes the mark
    // that an earlier use may have left; `HoldSign` sets its own afterwards.
    warning->heldSpawn = 0;
    warning->SetUnderHeroes(underHeroes);
    return warning;
}

namespace {

constexpr float kSignHeld =
    2;  ///< Ticks, or frames when they are longer, that a held sign outlasts the last.

// The same sign, for the same parent, in the same spawn: the pool hands a sign that has gone back to it on
// to the next warning, and its parent may well be the same.
bool Holds(const Object& parent, const Ref<Warning>& sign) {
    return sign && sign->parentObject.Get() == &parent && sign->heldSpawn == sign->spawnCount;
}

}  // namespace

// Meant to be called on every tick that the sign should stay. The first call spawns it; later ones
// refresh only size, place and duration, so changed edges or snapping take effect only with a new
// sign. If none could be spawned, the next call tries again.
void HoldSign(Ref<Warning>& sign, const AttackWarning& fresh) {
    if (!fresh.parent) return;
    if (!Holds(*fresh.parent, sign)) {
        AttackWarning held = fresh;
        held.ticks = kSignHeld;
        sign = held.Show();
        if (sign) sign->heldSpawn = sign->spawnCount;
    }
    if (!sign) return;
    if (sign->warningBoxSize != fresh.size) sign->Resize(fresh.size);
    sign->position = sign->start = fresh.at ? *fresh.at : Vec2(fresh.parent->Position());
    // Through the longest frame too, or it would go before the next tick holds it, and come back afresh.
    sign->duration = Max(kSignHeld, kSignHeld * HXStage::deltaTime);
}

// A sign that was only shown, never held, is dropped while it is still out of its pool.
void DropSign(Ref<Warning>& sign, const Object& parent) {
    const bool shown =
        sign && sign->parentObject.Get() == &parent && sign->heldSpawn == 0 && sign->object->IsActive();
    // A sign that has since passed to another use is left alone, but the caller's reference is
    // cleared in either case.
    if (Holds(parent, sign) || shown) sign->Despawn();
    sign = nullptr;
}

Vec2 MuzzlePoint(const HXBaseObject& shooter, Vec2 offset) {
    // Mirrored before it is rotated, so the offset stays in the shooter's own frame. Only the sign
    // of the scale counts: at angle 0, (20, 5) becomes (-20, 5) for any negative `scale.x`.
    const Vec2 mirrored{offset.x * (shooter.scale.x < 0 ? -1.0f : 1.0f), offset.y};
    return shooter.position + Rotated(mirrored, shooter.angle);
}

Vec2 MuzzlePoint(const Object& marker) {
    return Vec2(marker.Position());
}

float AimAngle(Vec2 from, Vec2 to) {
    return AngleOf(to - from);
}

float TurnHeadToward(float angle, Vec2 from, Vec2 target, float maxTurn) {
    // `maxTurn` is the limit for one call. Frame time is not applied here, so a caller that wants
    // a steady rate must scale it.
    return MoveTowardsAngle(angle, AimAngle(from, target), maxTurn);
}

void FallStep(HXBaseObject& body, float gravity) {
    // Runs before `onGround` is read, so that the test follows this tick's movement step.
    body.Process360Movement();
    if (body.onGround) {
        body.velocity.y = 0;
        return;
    }
    // Moves by the old speed and only then adds gravity. From rest, with gravity 0.5 and a
    // `deltaTime` of 1, the first call moves nothing and the second moves 0.5 down. A positive
    // `gravity` pulls down.
    body.position.y += body.velocity.y * HXStage::deltaTime;
    body.velocity.y -= gravity * HXStage::deltaTime;
}

// Reports each crossing once, by comparing the side with the one stored in `inWater`. With the
// surface at 100 and `inWater` false, heights of 104, 100 and 97 give None, None and Entered.
WaterCrossing CrossWater(const HXBaseObject& body, HXWaterSurface* surface, bool& inWater) {
    if (!surface) return WaterCrossing::None;
    const float height = surface->object->Position().y;
    if (body.position.y == height) return WaterCrossing::None;  // on the line it is neither in nor out
    const bool below = body.position.y < height;
    if (below == inWater) return WaterCrossing::None;
    inWater = below;
    surface->CreateSplash(body.position.x, below ? kSplashDepth : -kSplashDepth, true);
    HXAudio::PlaySfx(surface->sfxSplash);
    return below ? WaterCrossing::Entered : WaterCrossing::Left;
}

bool FarOutOfView(Vec2 point, Vec2 margin) {
    const Rect view = HXCamera::stageCamera->View();
    // Being out past one edge is enough. With the right edge at 400 and a margin of 50, x = 450 is
    // not yet out but 451 is.
    return view.max.x < point.x - margin.x || view.min.x > point.x + margin.x ||
           view.max.y < point.y - margin.y || view.min.y > point.y + margin.y;
}

Vec2 ReturnMargin(const HXBaseObject& enemy, Vec2 extra) {
    return enemy.activationRange + extra;
}

// Returns true once for each return. It has to be called while the point is outside too, since
// that call arms the flag which the first call back inside uses up.
bool ComingBack::Due(Vec2 point, Vec2 margin) {
    if (FarOutOfView(point, margin)) {
        readyToReset = true;
        return false;
    }
    if (!readyToReset) return false;
    readyToReset = false;
    return true;
}

Ref<HXChildSprite> ChildSpriteOf(const Ref<HXChildSprite>& model, HXBaseObject& owner) {
    if (!model) return nullptr;
    const Ref<HXChildSprite> copy = Instantiate(model, {.parent = owner.object});
    copy->parentObject = &owner;
    return copy;
}

// Replaces each template in the list with its copy. A second run would copy the copies and lose
// hold of the first ones.
void ChildSpritesOf(Array<Ref<HXChildSprite>>& children, HXBaseObject& owner) {
    for (Ref<HXChildSprite>& child : children) child = ChildSpriteOf(child, owner);
}

void LetGo(Ref<HXChildSprite>& child, const HXBaseObject& owner, LooseFlight flight) {
    if (!child) return;
    child->detachFromParent = true;
    child->parentObject = nullptr;
    // At once, where it is: an owner that goes back to its pool in the same tick would take it along.
    child->object->SetParent(nullptr);
    // Drawn in separate statements so that x takes the first number: the order in which a call
    // evaluates its arguments is not fixed.
    const float spreadX = Random::Float(-flight.scatter, flight.scatter);
    const float spreadY = Random::Float(-flight.scatter, flight.scatter);
    // An owner at (4, 0) with a share of 0.5 and a scatter of 2 gives x from 0 to 4 and y from -2
    // to 2.
    child->velocity = owner.velocity * flight.velocityShare + Vec2(spreadX, spreadY);
    child = nullptr;
}

void LetGo(Array<Ref<HXChildSprite>>& children, const HXBaseObject& owner, LooseFlight flight) {
    for (Ref<HXChildSprite>& child : children) LetGo(child, owner, flight);
    children.clear();
}

NearSound NearSound::Make(std::string_view name, const HXBaseObject& owner, const Asset<AudioClip>& clip) {
    NearSound sound;
    sound.source = AudioCheck::CreateSource(name, owner.object);
    sound.source->clip = clip;
    return sound;
}

bool NearSound::Heard(Vec2 at, float range) {
    return HXCamera::stageCamera->View().Grown(Vec2(range)).Contains(at);
}

// Fades with the distance from the middle of the view: at 200 of a range of 500 and a volume
// setting of 0.5, it gives 0.6 * 0.5 = 0.3. `Heard` instead adds the range to the view's edges, so
// a sound may play at volume 0. A range of 0 or less also gives silence when fading.
float NearSound::Loudness(Vec2 at, const Options& options) {
    if (!options.fades) return Clamp01(Settings::volumeSfx);
    const HXCamera& view = *HXCamera::stageCamera;
    const float distance = Length(at - Vec2(view.left + view.xCenter, view.bottom + view.yCenter));
    const float nearness = options.range > 0 ? 1 - distance / options.range : 0;
    return Clamp01(nearness * Settings::volumeSfx);
}

bool NearSound::Play(Vec2 at, const Options& options) {
    if (!source || !Heard(at, options.range)) return false;
    source->pitch = Random::Float(kLowestPitch, kHighestPitch);
    source->volume = Loudness(at, options);
    source->Play();
    return true;
}

Ref<HXBaseObject> OwnedObjects::Make(const Ref<HXBaseObject>& model, Vec2 at, const Ref<Object>& parent) {
    bool validated = false;
    const Ref<HXBaseObject> copy = HXStage::InstantiateHXBaseObject(
        model, {.at = at, .parent = parent, .keep = Keep::WorldPose}, &validated);
    copy->position = at;
    // `owned` and `listed` share their indices, so both must grow and shrink together.
    owned.push_back(copy);
    listed.push_back(validated);
    return copy;
}

// Can be called again and again: it does nothing until the stage has registered its objects, and
// then retries only the copies that are not yet listed.
void OwnedObjects::Validate() {
    if (!HXStage::objectsRegistered) return;
    for (size_t i = 0; i < owned.size(); ++i) {
        if (!listed[i] && owned[i]) listed[i] = HXStage::ValidateStageListPos(owned[i]);
    }
}

void OwnedObjects::FollowOwner(bool active) {
    for (size_t i = 0; i < owned.size(); ++i) {
        if (listed[i] || !owned[i]) continue;
        listed[i] = HXStage::ValidateStageListPos(owned[i]);
        if (listed[i]) continue;  // The stage switches it from now on.
        // The state in the scene also depends on the parents. Under an inactive parent `SetActive`
        // changes nothing there, and so neither callback runs.
        const bool wasActive = owned[i]->object->IsActiveInScene();
        owned[i]->object->SetActive(active);
        if (owned[i]->object->IsActiveInScene() == wasActive) continue;
        if (active) {
            owned[i]->OnActivation();
        } else {
            owned[i]->OnDeactivation();
        }
    }
}

void OwnedObjects::Remove(const Ref<HXBaseObject>& copy) {
    for (size_t i = 0; i < owned.size(); ++i) {
        // A null `copy` is refused, or it would match the first entry whose object is already
        // gone.
        if (!copy || owned[i] != copy) continue;
        // A listed copy must go through the stage, which has it in its list; one that is not
        // listed is destroyed directly.
        if (listed[i]) {
            HXStage::DestroyStageObject(copy);
        } else {
            Destroy(copy->object);
        }
        owned.erase(owned.begin() + static_cast<std::ptrdiff_t>(i));
        listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing has shifted the later entries, so the walk stops here.
        return;
    }
}

}  // namespace headlong
