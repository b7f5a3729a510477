#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/story/dialog_records.hpp"

namespace headlong {

class AudioClip;
class MenuText;

// The world map as its scene authors it: screens of locations joined by roads, with the story flags that open
// them. The records only hold values; the map's menus give them their meaning.

/// What a location on the map is.
enum class HXMapLocationType { NONE, EXIT, HUB, STAGE, BATTLE, EXIT_PROMPT };
DESCRIBE_ENUM(HXMapLocationType, NONE, EXIT, HUB, STAGE, BATTLE, EXIT_PROMPT)

/// The story flags that show a location and open its four roads. Each gate is a story-flag index: -1 is
/// never, 0 always, and a flag opens a road once it reaches 2.
struct HXMapRequirement {
    /// The value of a gate's story flag that opens it. A flag of 1 marks a gate that has just been earned,
    /// which the world map raises to this.
    static constexpr int kOpenFlag = 2;

    int self = 0;
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
    bool skipIfLocked = false;  ///< A walk passes through to the skip target of its direction.
    int skipUp = 0;
    int skipDown = 0;
    int skipLeft = 0;
    int skipRight = 0;
    bool dontDrawCorners = false;

    static void Describe(Description<HXMapRequirement>& type);

    /// Whether a gate's flag of `flagValue` has opened it.
    static constexpr bool Opens(int flagValue) { return flagValue >= kOpenFlag; }
    /// Open for walking.
    static bool Walkable(int gate);
    /// Drawn: gate 0 is open but never drawn.
    static bool Drawn(int gate);
};

/// Where a location leads, and what the header shows of it.
struct HXMapPointer {
    int stageID = 0;  ///< Of a stage or battle; of the hub for a hub.
    int mapID = 0;    ///< Of an exit's map, and the location where it arrives there.
    int locationID = 0;
    int hudVinylID = -1;  ///< Its music track minus one; -1 for none.
    HXPowerup hudChestItem = HXPowerup::NONE;

    static void Describe(Description<HXMapPointer>& type);
};

/// One location, and its neighbours by direction in the same map; -1 for none.
struct HXMapLocation {
    Ref<MenuText> icon;  ///< Its position is the location's; its first paragraph is its name.
    HXMapLocationType type = HXMapLocationType::NONE;
    int up = -1;
    int down = -1;
    int left = -1;
    int right = -1;
    HXMapRequirement requirements;
    HXMapPointer pointers;

    static void Describe(Description<HXMapLocation>& type);
};

/// One screen of the map.
struct HXMap {
    Ref<Object> mapObj;   ///< The root of its pictures, which its roads are made under.
    float mapHeight = 0;  ///< Below y = 0.
    Asset<AudioClip> music;
    Asset<Sprite> roadDot;  ///< In place of the road templates' own, when set.
    Asset<Sprite> roadCorner;
    Array<HXMapLocation> locations;
    Array<Asset<Sprite>> vehicle;  ///< The second for Vadod on foot or on his bike.
    Array<int> vehicleLocations;   ///< A trip between two of them is made by vehicle.
    bool waterVehicle = false;
    Asset<AudioClip> sfxVehicle;
    Array<Ref<Object>> unparentIfActive;  ///< Kept on the map when the icon they are placed under shows.

    static void Describe(Description<HXMap>& type);
};

/// The object of one map screen.
class HXMapScreen final : public Component {
public:
    Ref<Component> parentMenu;
    int parentID = 0;
    HXMap map;

    static void Describe(Description<HXMapScreen>& type);
};

/// A map event: once a story flag is high enough, one location takes new gates.
struct HXMapRequirementChanger {
    std::string name;
    int storyFlag = 0;
    int storyFlagValue = 0;
    int mapToChange = 0;
    int locationToChange = 0;
    HXMapRequirement newRequirements;

    static void Describe(Description<HXMapRequirementChanger>& type);
};

/// The conversation that plays when a location's panel opens, until a story flag retires it.
struct HXMapDialog {
    int sceneID = 0;
    int disableAtStoryFlag = 0;  ///< Above 0: retired once that flag reaches `storyFlagValue`.
    int storyFlagValue = 0;
    Array<DialogCall> dialogSequence;

    static void Describe(Description<HXMapDialog>& type);
};

/// A scene on the map, played once its flags are all set, while it stands where it asks. An empty
/// `requiredStoryFlags` never plays.
struct HXCutscene {
    std::string name;
    int sceneID = 0;
    Array<DialogCall> dialogSequence;  ///< It plays only for a hero who hears one of its lines.
    Array<int> requiredStoryFlags;
    Array<int> deactivateAtFlag;  ///< Any one of them set retires it.
    int requiredMap = -1;         ///< -1 for anywhere; 0 is the first map.
    int requiredLocation = -1;

    static void Describe(Description<HXCutscene>& type);

    /// Whether it waits to be played now, by the saved flags and map position.
    bool Due() const;
};

}  // namespace headlong
