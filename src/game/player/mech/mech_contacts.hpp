#pragma once

#include <vector>

namespace headlong {

class PlayerZEV2000;

/// What the mech does to the things of a stage, each at its own point of the mech's frame. A class adds its
/// part from its own file, once (an `OnStartup` runs again with every engine):
///     const bool meetsMech = [] { MechContacts::All().magnet.push_back(AttractCrystals); return true; }();
struct MechContacts {
    using Steps = std::vector<void (*)(PlayerZEV2000& mech)>;

    Steps boarding;    ///< Once, just before `PlayerMountedBFF`: spirals change to their mech mode.
    Steps collecting;  ///< Before it moves: the rider takes a star card that she touches.
    Steps magnet;      ///< Pickups for which `Attracts` holds fly to the rider.
    Steps bouncing;    ///< After it has moved: a spring under `bottomProxy` launches it.
    Steps trampling;   ///< In every frame with a rider: breakable springs in `collisionBox` break.

    static MechContacts& All() {
        static MechContacts contacts;
        return contacts;
    }

    static void Run(const Steps& steps, PlayerZEV2000& mech) {
        for (const auto step : steps) step(mech);
    }
};

}  // namespace headlong
