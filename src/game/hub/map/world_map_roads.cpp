// The roads and the "new" markers of the world map, laid once as it opens: a road opened while the map is
// shown appears on the next visit.
#include <algorithm>

#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using Type = HXMapLocationType;

constexpr int kCapsuleSet = 3;  ///< The capsule that the others are measured against.
constexpr int kCapsuleCount = 12;
constexpr std::uint8_t kCapsuleDone = 4;
constexpr int kAllCapsulesFlag = 47;
constexpr int kCapsuleHuntFlag = 46;
constexpr int kLinePlane = 1;  ///< The z of every road line, behind the icons.

bool IsExit(Type type) {
    return type == Type::EXIT || type == Type::EXIT_PROMPT;
}

bool IsPlace(Type type) {
    return type == Type::STAGE || type == Type::HUB || type == Type::BATTLE;
}

bool IsCourse(Type type) {
    return type == Type::STAGE || type == Type::BATTLE;
}

// An id without a record counts as not uncleared, so it never earns a marker.
bool Uncleared(int stageID) {
    return Save::timeRecord.HasIndex(stageID) && Save::timeRecord[stageID] < 1;
}

// The piece is placed by world position even though it gets a parent. An empty sprite leaves the
// one that the original carries.
Ref<Object> RoadPiece(const Ref<Object>& original, const Asset<Sprite>& sprite, const Ref<Object>& road,
                      Vec3 at) {
    const Ref<Object> piece =
        Instantiate(original, {.position = at, .parent = road, .keep = Keep::WorldPose});
    if (sprite) piece->Get<SpriteRenderer>()->sprite = sprite;
    return piece;
}

}  // namespace

// Settles which icons show before it lays the roads of each node. A road belongs to the node it
// starts from, so two neighbours that name each other both lay it, each by its own gate.
void MenuWorldMap::Draw_Roads(int m) {
    HXMap& map = maps[m];
    const Ref<Object> road = CreateObject("RoadMap", map.mapObj);
    roadMap[m] = road;
    for (HXMapLocation& node : map.locations) {
        Object& icon = *node.icon->object;
        icon.SetParent(road);
        HXMapRequirement& gates = node.requirements;
        const int v = gates.self >= 0 ? Save::storyFlag[gates.self] : 0;
        // Exits need more than places do: with the flag at 1 a stage icon stays visible while an
        // exit is hidden. A gate of 0 passes both tests untouched.
        if (IsExit(node.type) && gates.self >= 1 && !HXMapRequirement::Opens(v)) icon.SetActive(false);
        if (IsPlace(node.type) && gates.self >= 1 && v == 0) icon.SetActive(false);
        if (gates.self == -1) {
            icon.SetActive(false);
        } else if (node.type == Type::BATTLE && HXMapRequirement::Opens(v)) {
            icon.SetActive(true);
            // This changes the map's own data, not a copy, so it outlasts the drawing.
            gates.skipIfLocked = false;
        }
        // Must follow the gate tests above, since only icons left active, or their children, move
        // out from under the road object to the map itself.
        if (icon.IsActive()) {
            for (const Ref<Object>& kept : map.unparentIfActive)
                if (kept == node.icon->object || kept->Parent() == node.icon->object)
                    kept->SetParent(map.mapObj);
        }

        const bool corners = !gates.dontDrawCorners;
        const auto draw = [&](int neighbour) {
            const HXMapLocation& other = map.locations[neighbour];
            DrawRoadDots(m, icon.Position(), other.icon->object->Position(), node.type, other.type, corners);
        };
        if (node.up >= 0 && HXMapRequirement::Drawn(gates.up)) draw(node.up);
        if (node.down >= 0 && HXMapRequirement::Drawn(gates.down)) draw(node.down);
        // Skips a neighbour already named by up or down, so one node does not lay the same road
        // twice. If left and up are both 4, the gate of up alone decides.
        const auto sideways = [&](int neighbour, int gate) {
            return neighbour >= 0 && neighbour != node.up && neighbour != node.down &&
                   HXMapRequirement::Drawn(gate);
        };
        if (sideways(node.left, gates.left)) draw(node.left);
        if (sideways(node.right, gates.right)) draw(node.right);

        if (IsCourse(node.type) && Uncleared(node.pointers.stageID)) PlaceNewMarker(node);
        if (IsExit(node.type) && icon.IsActive()) {
            // An exit is marked when the map it leads to holds an uncleared course whose flag is
            // raised. Courses with a gate of 0 do not count, and the first match ends the search,
            // so the exit gets one marker from here.
            for (const HXMapLocation& beyond : maps[node.pointers.mapID].locations) {
                const HXMapRequirement& theirs = beyond.requirements;
                if (!IsCourse(beyond.type) || beyond.pointers.stageID < 1 ||
                    !Uncleared(beyond.pointers.stageID) || theirs.self < 1 ||
                    Save::storyFlag[theirs.self] == 0)
                    continue;
                PlaceNewMarker(node);
                break;
            }
        }
    }
}

void MenuWorldMap::DrawRoadDots(int m, Vec3 start, Vec3 end, HXMapLocationType /*startType*/,
                                HXMapLocationType /*endType*/, bool drawCorners) {
    const HXMap& map = maps[m];
    const Ref<Object>& road = roadMap[m];
    const float d = Distance(Vec2(start), Vec2(end));
    // Two nodes on the same spot get no dots, which also keeps the divisions by d away from zero.
    if (d > 0) {
        const float spacing = d / (d / kRoadDotSpacing);
        // Starts one step away from the start, where a corner may sit. With a step of 16 and a
        // length of 40, dots fall at 16 and 32 and the last 8 stay bare.
        for (float t = spacing; t <= d; t += spacing)
            RoadPiece(pfRoad[ROAD_DOT], map.roadDot, road, start + (end - start) * (t / d));
    }
    if (drawCorners) {
        RoadPiece(pfRoad[ROAD_CORNER], map.roadCorner, road, start);
        RoadPiece(pfRoad[ROAD_CORNER], map.roadCorner, road, end);
    }
    for (const Ref<LineRenderer>& original : pfRoadLine) {
        const Ref<LineRenderer> line = Instantiate(original, {.parent = road});
        line->object->SetPosition(Vec3(0, 0, kLinePlane));
        // The template may come with fewer than two points, and both are written below; further
        // points, if it has them, are kept.
        if (line->points.Count() < 2) line->points.resize(2);
        line->points[1] = start;
        line->points[0] = end;
    }
}

// The marker hangs on the icon, so it moves and hides with it. Nothing checks for an earlier
// marker: a second call for the same node stacks another on top.
void MenuWorldMap::PlaceNewMarker(const HXMapLocation& node) {
    const Ref<Object> marker = Instantiate(newIcon, {.parent = node.icon->object});
    marker->SetLocalPosition(Vec3(0, 0, -1));
}

void MenuWorldMap::PlaceCityHallMarker() {
    // The marker shows only between two steps of the story, once the first flag is raised and
    // until the one after it is.
    if (Save::storyFlag[CityHallFlag] == 0 || Save::storyFlag[CityHallFlag + 1] != 0) return;
    PlaceNewMarker(maps[CityHallMap].locations[CityHallLocation]);
}

// A hub off the road, which no pin of a stage leads to: until the heroes have been in to unveil an exhibit,
// it carries a pin of its own once its gate is open, so that the way there shows from the roads around it.
void MenuWorldMap::PlaceGalleryMarker() {
    // A negative location means that there is no gallery to mark; the other two tests keep the
    // lookups below in range.
    if (galleryLocation < 0 || !maps.HasIndex(galleryMap) ||
        !maps[galleryMap].locations.HasIndex(galleryLocation))
        return;
    const HXMapLocation& gallery = maps[galleryMap].locations[galleryLocation];
    // Relies on the icon's visibility being settled already, which Draw_Roads does from the gates.
    if (!gallery.icon || !gallery.icon->object->IsActive()) return;
    if (std::ranges::any_of(SlotData::galleryUnlock, [](bool unveiled) { return unveiled; })) return;
    PlaceNewMarker(gallery);
}

// The two arrays are read in parallel, so count must not exceed the shorter one; callers pass that
// length.
void MenuWorldMap::MarkNodes(const Array<int>& mapsOf, const Array<int>& locationsOf, int count) {
    for (int k = 0; k < count; ++k) PlaceNewMarker(maps[mapsOf[k]].locations[locationsOf[k]]);
}

// Brings the stored capsule states up to date, then marks the places for the current step of the
// hunt. Both corrections are written back to the save, even when no marker follows.
void MenuWorldMap::UpdateTimeCapsules() {
    Array<std::uint8_t>& capsules = Save::timeCapsules;
    if (Save::storyFlag[kAllCapsulesFlag] != 0) {
        for (std::uint8_t& capsule : capsules)
            if (capsule == 1 || capsule == 2) capsule = kCapsuleDone;
        return;
    }
    // Comes before the hunt flag is tested, so this capsule is settled even if the hunt has not
    // begun. A value of 0 stays 0.
    if (capsules[kCapsuleSet] >= 1 && capsules[kCapsuleSet] <= 3) capsules[kCapsuleSet] = kCapsuleDone;
    if (Save::storyFlag[kCapsuleHuntFlag] == 0) return;

    // With the badge a capsule counts as done from 2, otherwise only from 4: twelve capsules at 2
    // give a done count of 12 with it and 0 without.
    const int threshold = Save::badges[Save::BADGE_TRUE_ENDING] != 0 ? 2 : 4;
    int found = 0;
    int done = 0;
    // Runs over indices 0 to 12 and leaves out kCapsuleSet, which makes twelve capsules; the array
    // therefore needs at least thirteen entries.
    for (int i = 0; i <= kCapsuleCount; ++i) {
        if (i == kCapsuleSet) continue;
        found += capsules[i] != 0;
        done += capsules[i] >= threshold;
    }
    const auto shorter = [](const Array<int>& a, const Array<int>& b) {
        return std::min(a.Count(), b.Count());
    };
    if (capsules[kCapsuleSet] != 0) {
        // The steps are tried in order: eleven found marks the places to obtain them, twelve found
        // but not all done marks the terminals, and twelve done marks the final places.
        if (found < kCapsuleCount) {
            MarkNodes(timeCapsuleObtainMaps, timeCapsuleObtainLocations,
                      shorter(timeCapsuleObtainMaps, timeCapsuleObtainLocations));
        } else if (done < kCapsuleCount) {
            const int count = std::min(shorter(timeCapsuleTerminalMaps, timeCapsuleTerminalLocations),
                                       timeCapsuleTerminalStoryReqs.Count());
            for (int k = 0; k < count; ++k) {
                const int req = timeCapsuleTerminalStoryReqs[k];
                // A negative requirement means none. One beyond the story flags counts as unmet,
                // so its terminal is left unmarked.
                if (req >= 0 && !(Save::storyFlag.HasIndex(req) && Save::storyFlag[req] != 0)) continue;
                PlaceNewMarker(maps[timeCapsuleTerminalMaps[k]].locations[timeCapsuleTerminalLocations[k]]);
            }
        } else {
            MarkNodes(timeCapsuleMaps, timeCapsuleLocations, shorter(timeCapsuleMaps, timeCapsuleLocations));
        }
    } else if (found == kCapsuleCount) {
        MarkNodes(timeCapsuleDiscoverMaps, timeCapsuleDiscoverLocations,
                  shorter(timeCapsuleDiscoverMaps, timeCapsuleDiscoverLocations));
    }
}

}  // namespace headlong
