#pragma once

#include <string_view>

namespace headlong {

/// The scenes of the stages that the maps lead to, in the order that a new game meets them.
inline constexpr std::string_view kStageScenes[] = {
    "RodovaZeruri", "SezirPark",     "AerieMuseum",     "PylonHighway",    "AirshipZerazed",
    "ThunderFalls", "RustGraveyard", "ShadeArsenal",    "Snowfields",      "DuzorOvudi1",
    "ZazEdud",      "DuzorOvudi2",   "Auditorium",      "PalaceCourtyard", "TorrentGate",
    "ZizirEzezuv",  "NuvorLake",     "DizizarovIvode",  "AncientForge",    "MagmaSummit",
    "SkyBridge",    "DiamondPoint",  "GravityBubble",   "ZazivireChase",   "Dizuz",
    "ZazivireRush", "RefineryRoom",  "ClockworkGarden", "InversionEngine", "LunarCannon",
    "WarshipCore",
};

/// The hubs that a naive runner can cross: walking on to their end leads out, as a stage's end does.
inline constexpr std::string_view kHubScenes[] = {
    "Gallery",
};

}  // namespace headlong
