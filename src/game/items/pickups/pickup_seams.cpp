// Where the heroes, the mech and the projectiles meet the pickups.

#include "engine/base/startup.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_seams.hpp"

namespace headlong {
namespace {

// A fire shield's reward: thrown up, it falls back for a moment and then flies to the player.
void DropShieldPetal(HXPlayer& player) {
    constexpr Vec2 kThrow{0, 4};
    constexpr Vec2 kReach{2000, 2000};
    constexpr float kDelay = 15;
    const Ref<ItemPetal> petal = ItemPetal::Spawn(player.position);
    if (!petal) return;
    petal->object->SetLayer(player.object->Layer());
    petal->state = &ItemPetal::State_Released;
    petal->velocity = kThrow;
    petal->magnetRange = kReach;
    petal->magnetDelay = kDelay;
}

template <class Pickup>
void Attract(PlayerZEV2000& mech) {
    for (Pickup& pickup : Pickup::Active()) {
        if (mech.Attracts(pickup.position)) pickup.SetMagnetic(mech.targetPlayer);
    }
}

void AttractPickups(PlayerZEV2000& mech) {
    Attract<ItemCrystal>(mech);
    Attract<ItemPetal>(mech);
    Attract<ItemGoldGem>(mech);
    Attract<ItemCore>(mech);
}

const OnStartup plugIn([] {
    playerSeams.dropPetal = DropShieldPetal;
    projectileSpawns.releasedCrystal = [](Vec2 at, Vec2 velocity) { ItemCrystal::Release(at, velocity); };
});

// The mech's steps are a list: they are added once, not at every start.
const bool drawnByTheMech = [] {
    MechContacts::All().magnet.push_back(AttractPickups);
    return true;
}();

}  // namespace
}  // namespace headlong
