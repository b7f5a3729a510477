/*
 * Joins two content files into the ordered list of stage scenes: the board file gives the order of
 * the tiles, and the map file gives the scene at each stage id. The join runs once, on the first
 * call, and its result is kept for every later one.
 */
#include "support/stage_list.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/catalog.hpp"
#include "engine/content/node.hpp"

namespace headlong {
namespace {

Node ReadContent(const std::filesystem::path& file) {
    const std::filesystem::path path = Catalog::DefaultFolder() / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Node::Parse(text.str(), path.filename().string());
}

/// The value of the first `key` met depth-first in `node`, or null.
const Node* FindDeep(const Node& node, std::string_view key) {
    if (node.IsList()) {
        for (const Node& item : node.Items()) {
            if (const Node* found = FindDeep(item, key)) return found;
        }
    }
    if (!node.IsMap()) return nullptr;
    // A map's own `key` is tried before its entries are searched, so a shallow match wins over one
    // nested in an earlier entry.
    if (const Node* found = node.Find(key)) return found;
    for (const Node::Entry& entry : node.Entries()) {
        if (const Node* found = FindDeep(entry.value, key)) return found;
    }
    return nullptr;
}

std::vector<std::string_view> ReadStageScenes() {
    // Static, because the list returned holds views into the parsed text.
    static const Node board = ReadContent("Scenes/Menu/ClassicMenu.yaml");
    static const Node map = ReadContent("hub/map/classic_map.yaml");
    const Node* tiles = FindDeep(board, "stages");
    const Node* scenes = FindDeep(map, "sceneToLoad");
    if (!tiles || !scenes) return {};
    std::vector<std::string_view> order;
    for (const Node& tile : tiles->Items()) {
        const Node* hub = tile.Find("hub");
        if (hub && hub->AsBool()) continue;
        // The id indexes the scenes from zero, so 2 takes the third. A negative id turns into a
        // huge unsigned number and is dropped by the range check.
        const auto stage = static_cast<std::size_t>(tile.Require("stageID").AsInt());
        if (stage < scenes->Items().size()) order.push_back(scenes->Items()[stage].AsText());
    }
    return order;
}

}  // namespace

std::span<const std::string_view> StageScenes() {
    static const std::vector<std::string_view> scenes = ReadStageScenes();
    return scenes;
}

}  // namespace headlong
