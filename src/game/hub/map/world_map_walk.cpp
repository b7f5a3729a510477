// How the hero's icon gets about the world map: it stands on its place, takes the road that is pressed
// when it is open, walks or rides it with dust and footsteps, and passes through a place that is skipped.
#include <algorithm>
#include <cmath>

#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/effects/dust.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// Moves the hero's icon between the nodes of the map. TryWalk turns a press into a new
// currentLocation, Walk sets up the trip, State_Walking slides the icon along it tick by tick, and
// Arrive hands back to State_Default. The indices change before the icon does, so during a trip
// currentLocation is already the destination and previousLocation the origin. lastDirection lasts
// the whole trip, because a skipped place uses it to pick the next leg.
Vec3 IconPosition(const HXMapLocation& node) {
    return node.icon->object->Position();
}

}  // namespace

void MenuWorldMap::PlaceOnNode() {
    playerIcon->SetPosition(IconPosition(CurrentNode()) + playerOffset);
}

// The first direction pressed is the one taken: a closed road stops there, and the others are not tried.
bool MenuWorldMap::TryWalk() {
    const HXMenuInput& input = HXStage::menuInput;
    const HXMapLocation& node = CurrentNode();
    const HXMapRequirement& gates = node.requirements;
    // The rows must keep the order DIR_UP to DIR_RIGHT: the direction is the index here and again
    // into skips in State_Walking.
    const struct {
        bool pressed;
        int neighbour;
        int gate;
    } roads[] = {{input.up, node.up, gates.up},
                 {input.down, node.down, gates.down},
                 {input.left, node.left, gates.left},
                 {input.right, node.right, gates.right}};
    for (int direction = DIR_UP; direction <= DIR_RIGHT; ++direction) {
        const auto& road = roads[direction];
        if (!road.pressed) continue;
        // A negative neighbour means no road that way. Nothing has been written yet, so a refusal
        // leaves the icon standing.
        if (road.neighbour < 0 || !HXMapRequirement::Walkable(road.gate)) return false;
        ChangeIconSprite(node, 0);
        previousLocation = currentLocation;
        lastDirection = direction;
        currentLocation = road.neighbour;
        animTimer = 0;
        Walk();
        return true;
    }
    return false;
}

bool MenuWorldMap::InVehicleLocations(int location) const {
    const Array<int>& listed = maps[currentMap].vehicleLocations;
    return std::ranges::find(listed, location) != listed.end();
}

// Walk runs again for each leg through a skipped place, so the flags keep either sound to once a
// trip until Arrive clears them.
void MenuWorldMap::PlayTripSound(bool vehicle) {
    bool& played = vehicle ? flightSound : walkSound;
    if (played) return;
    HXAudio::PlaySfx(vehicle ? CurrentMap().sfxVehicle : sfxWalk);
    played = true;
}

void MenuWorldMap::Walk() {
    if (previousLocation < 0) {
        vehicleMode = false;
    } else {
        const Array<int>& listed = CurrentMap().vehicleLocations;
        // A ride needs both ends in the list: with {4, 7} listed, 4 to 7 counts two and rides, 4
        // to 5 counts one and walks.
        const auto ends = std::ranges::count_if(
            listed, [this](int at) { return at == currentLocation || at == previousLocation; });
        vehicleMode = ends > 1;
    }
    PlayTripSound(vehicleMode);
    startPoint = playerIcon->Position();
    endPoint = IconPosition(CurrentNode()) + playerOffset;
    movementTimer = 0;
    state = &MenuWorldMap::State_Walking;
}

void MenuWorldMap::State_Walking() {
    const float t = HXStage::deltaTime;
    const float distance = Distance(Vec2(startPoint), Vec2(endPoint));
    // movementTimer is the share of the road covered, 0 to 1. Dividing by the distance keeps the
    // speed even: speed 4 over 200 units adds 0.02 a tick. A road of no length ends at once,
    // without dividing by zero.
    movementTimer = distance > 0 ? Clamp(movementTimer + playerWalkSpeed / distance * t, 0.0f, 1.0f) : 1;
    const float lastX = playerIcon->Position().x;
    const Vec2 at = Vec2(startPoint) + (Vec2(endPoint) - Vec2(startPoint)) * movementTimer;
    playerIcon->SetPosition(Vec3(at, 0));
    // On a vertical road x does not change, and the icon keeps the way it faced.
    if (at.x < lastX)
        playerIcon->SetLocalScale(Vec3(-1, 1, 1));
    else if (at.x > lastX)
        playerIcon->SetLocalScale(Vec3(1, 1, 1));

    if (!vehicleMode) {
        dustTimer += playerWalkSpeed * t;
        animTimer += t * kWalkRate;
    }
    if (dustTimer >= kDustEvery) {
        dustTimer -= kDustEvery;
        Dust::Blow({.at = {at.x, at.y - kDustDrop}, .scale = kDustScale});
    }
    if (movementTimer >= 1) {
        const HXMapLocation& node = CurrentNode();
        if (node.requirements.skipIfLocked) {
            const HXMapRequirement& gates = node.requirements;
            const int skips[] = {gates.skipUp, gates.skipDown, gates.skipLeft, gates.skipRight};
            previousLocation = currentLocation;
            currentLocation = skips[lastDirection];
            Walk();
            return;
        }
        Arrive();
    }
    if (animTimer >= kFootstepFrames) {
        animTimer -= kFootstepFrames;
        HXAudio::PlaySfx(sfxWalk);
    }
    SetPlayerSprite(true);
}

void MenuWorldMap::Arrive() {
    // Standing here takes only this place in the list to show the vehicle, whereas Walk asks for
    // both ends.
    vehicleMode = InVehicleLocations(currentLocation);
    animTimer = 0;
    movementTimer = 0;
    flightSound = walkSound = false;
    state = &MenuWorldMap::State_Default;
    HXAudio::PlaySfx(sfxStage);
}

void MenuWorldMap::SetPlayerSprite(bool walking) {
    SpriteRenderer& sprite = *playerSpriteRenderer;
    SpriteRenderer& shadow = *playerShadowRenderer;
    if (vehicleMode) {
        const HXMap& map = CurrentMap();
        const bool vadod =
            Save::character == HXCharacterID::VADOD || Save::character == HXCharacterID::DIZIRADAV;
        sprite.sprite = map.vehicle[vadod ? 1 : 0];
        if (map.waterVehicle) {
            shadow.sprite = {};
            sprite.object->SetLocalPosition(Vec3(0, 0, 0));
        } else {
            shadow.sprite = sprite.sprite;
            sprite.object->SetLocalPosition(Vec3(0, kFloatHeight * SinDeg(2 * HXStage::platformTimer), 0));
        }
        return;
    }
    // Idle frames come first and walking frames after them, four sprites to a frame, one for each
    // set: set 2 at frame 3 is sprite 14.
    const float frame =
        walking ? animTimer + kIdleFrames : std::fmod(animTimer, static_cast<float>(kIdleFrames));
    sprite.sprite = playerSprite[playerSpriteSet + 4 * static_cast<int>(frame)];
    shadow.sprite = {};
    sprite.object->SetLocalPosition(Vec3(0, 0, 0));
}

}  // namespace headlong
