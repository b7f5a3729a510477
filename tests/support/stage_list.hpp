#pragma once

#include <string_view>

namespace headlong {

/// The scenes of the stages that the maps lead to, in the order that a new game meets them.
inline constexpr std::string_view kStageScenes[] = {
    "RodovaZeruri", "SezirPark",     "AerieMuseum",    "PylonHighway",    "AirshipZerazed",
    "ThunderFalls", "RustGraveyard", "ShadeArsenal",   "Snowfields",      "DuzorOvudi1",
    "ZazEdud",      "DuzorOvudi2",   "Auditorium",     "PalaceCourtyard", "TorrentGate",
    "ZizirEzezuv",  "NuvorLake",     "DizizarovIvode", "AncientForge",    "MagmaSummit",
    "SkyBridge",    "DiamondPoint",  "GravityBubble",  "ZazivireChase",   "Dizuz",
};

}  // namespace headlong
