#pragma once

#include <array>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;

/// One mouth of a wind tunnel through the sky. A hero who comes near is sucked in as a ball and carried
/// along a ring-lit tunnel that bows back into the screen toward the middle of the view, then shot out
/// sideways at the other mouth, which names this one back.
class GBJetstream final : public StageObject<GBJetstream> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kWaypoints = 100;
    static constexpr float kCatchRadius = 100;  ///< Pixels round the mouth, and 8 round the hero.
    static constexpr float kSuckInTicks = 20;
    static constexpr float kArrivalGuard = 60;  ///< Ticks in which the far mouth lets its arrival be.
    static constexpr float kSpinSpeed = 2;      ///< Degrees per tick of the rings.

    HXObjectState state;
    Ref<Object> pfWaypoint;  ///< One ring of the tunnel; also the template of the travel images.
    Ref<GBJetstream> endPoint;
    float travelSpeed = 1;  ///< Rings per tick where the tunnel is nearest.
    float exitSpeed = 5;    ///< Pixels per tick, sideways, out of the far mouth.
    PlaneLayerIDs tunnelLayer = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs exitLayer = PlaneLayerIDs::FG_PLANE_A;
    bool fixedExitDirection = false;  ///< `exitSpeed` keeps its sign; else it points away from the entry.
    bool drawTunnel = true;
    Asset<AudioClip> sfxEnter;
    Asset<AudioClip> sfxExit;

    /// The tunnel's path; each z holds minus its depth scale, 1 at the mouths and 0.4 at the far middle.
    std::array<Vec3, kWaypoints> waypoints{};
    Array<Ref<SpriteRenderer>> waypointSprites;
    float spinOffset = 0;                   ///< Degrees.
    Ref<SpriteRenderer> playerSprite;       ///< The hero's image in the tunnel.
    Ref<SpriteRenderer> playerChildSprite;  ///< Of its child sprite.
    /// Ticks of cool-down while idle; ticks of sucking in; the share of the way between two rings.
    float moveTimer = 0;
    int currentWaypoint = 0;

    static void Describe(Description<GBJetstream>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void State_Default();
    void State_Start();
    void State_Travel();
    void State_Wait();

    HXPlayer* Carried() { return hold.Rider(); }

private:
    Ref<SpriteRenderer> MakeImage(std::string_view suffix);
    void Catch(HXPlayer& player);
    void Exit(HXPlayer& player);
    void EndTrip();
    void ShapeTunnel();
    void ShowImages(HXPlayer& player);

    RideHold hold;
    Ref<SpriteRenderer> p;   ///< The rider's own renderer, which its image copies.
    Ref<SpriteRenderer> p2;  ///< The rider's child sprite's.
};

}  // namespace headlong
